/*
 * Builds a separate window laid out in twips: a read-only text box, two red lines on white and a
 * row of three buttons. It connects no signals and leaves the box and the lines without text.
 */
#include "updates/frmupgrade.h"
#include "platform/controlcolours.h"
#include "program/filehelpers.h"
#include "ui/twips.h"
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QPushButton *button(QWidget *parent, const char *name, const char *caption, double left, double width)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The buttons share one top and height and end at 4935 twips, inside the window's 5025.
    Twips::place(b, left, 4560, width, 375);
    return b;
}
}

frmUpgrade::frmUpgrade(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmUpgrade"));
    setWindowTitle(QStringLiteral("How to Update Program"));
    // Closing deletes the window and its child controls, so it must be created with new, and a
    // plain pointer to it is invalid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Twips::toPixelsX(this, 10680), Twips::toPixelsY(this, 5025));

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Twips::place(Text1, 240, 120, 10335, 3135);

    QFont bold = font();
    bold.setPointSizeF(13.5);
    bold.setBold(true);
    for (int i = 0; i < 2; ++i) {
        QLabel *l = lblUpgrade.load(i, new QLabel(this));
        l->setFont(bold);
        ControlColours::setBack(l, Qt::white);
        ControlColours::setFore(l, Qt::red);
        // The tops are 3360 and 3960 twips, below the text box, which ends at 3255.
        Twips::place(l, 240, 3360 + 600 * i, 10335, 375);
    }

    Command2 = button(this, "Command2", "Read Me !", 4560, 1695);
    cmdStartDownLoad = button(this, "cmdStartDownLoad", "Update", 7920, 1215);
    Command1 = button(this, "Command1", "Later", 9360, 1215);
    SetFormFont(this);
}
