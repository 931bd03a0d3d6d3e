#include "filters/rangefield.h"
#include "filters/bandrows.h"
#include "ui/events.h"
#include <QLineEdit>

namespace RangeField {

bool decimalInProgress(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 1 || text.indexOf(u'.', point + 1) >= 0)
        return false;
    for (QChar c : text)
        if (c != u'.' && !c.isDigit())
            return false;
    return true;
}

namespace {
// True when the text stays; false when it was rewritten (the rewrite is a
// change of its own).
bool keepOrNormalise(QLineEdit *field, bool typing)
{
    const QString text = field->text();
    if (typing && decimalInProgress(text))
        return true;
    const QString normal = BandRows::normalised(text);
    if (normal == text)
        return true;
    field->setText(normal);
    return false;
}
}

void attach(QLineEdit *field, std::function<void()> changed)
{
    // A text the user types leaves the field "modified"; one set by code does not.
    Events::onTextChange(field, [field, changed] {
        if (!keepOrNormalise(field, field->isModified()))
            return;
        QFont font = field->font();
        if (!font.underline()) {
            font.setUnderline(true);
            field->setFont(font);
        }
        if (changed)
            changed();
    });
    QObject::connect(field, &QLineEdit::editingFinished, field,
                     [field] { keepOrNormalise(field, false); });
}

}
