#pragma once
#include <QStringView>
#include <functional>

class QLineEdit;

// A band edge in kHz that the user edits: its text is kept as a plain number
// ("12a" becomes 12, "007" 7, "18 00" 1800, an emptied field 0). While the
// user is typing a decimal ("1.", "14000.5", "1.50") the text is left as it
// is, or the point could never be typed; Enter or the focus leaving writes
// the normal form. A change the program makes is normalised at once. Every
// change marks the field as edited (underlined) and then runs `changed`.
namespace RangeField {

// A number whose decimal point is being typed: digits, ".", digits or none.
bool decimalInProgress(QStringView text);
void attach(QLineEdit *field, std::function<void()> changed);

}
