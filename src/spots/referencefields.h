#pragma once
#include <QStringView>

// Small readers shared by the reference-file loaders.
namespace ReferenceFields {
// The leading number of a text, as the classic runtime's Val reads it:
// blanks first, a sign, digits with one decimal point and an exponent;
// 0 when the text does not begin with a number.
double valueOf(QStringView text);
}
