#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The classic runtime's sequential-file records and number rules: fields
// separated by commas, text in double quotes with nothing escaped, numbers
// with "." whatever the locale, lines ended by CR LF.
namespace VbRecords {

inline const QString kLineEnd = QStringLiteral("\r\n");

// Write # forms of one field.
QString quoted(const QString &text);
QString whole(qint64 value);
// Shortest decimal form of a single-precision number, no exponent ("2000", "1.001").
QString decimal(float value);
QString flagWord(bool on);
// One record: the fields joined by commas, ended by CR LF.
QString record(const QStringList &fields);

// Input # over a whole text: commas and line ends separate fields; a field
// starting with a double quote runs to the next double quote (what follows up
// to the next separator is dropped); a bare field is trimmed.
QStringList readFields(const QString &text);

// The leading number of a text and banker's rounding are the runtime's own
// rules: Vb::Val and Vb::roundHalfEven (platform/vbruntime.h).

// The whole text as a number: optional sign, digits with "." as decimal
// point, surrounding blanks allowed; nothing when it is not one.
std::optional<double> strictNumber(const QString &text);
// A number written back as text: whole numbers without a decimal part, other
// values in their shortest form, "." as decimal point.
QString numberText(double value);

}
