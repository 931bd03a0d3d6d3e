#include "ui/form1.h"
#include "ui/twips.h"
#include <QGroupBox>
#include <QLabel>

namespace {
QLabel *caption(QWidget *parent, const char *text, double l, double t, double w)
{
    auto *x = new QLabel(QString::fromLatin1(text), parent);
    Twips::place(x, l, t, w, 255);
    return x;
}
}

// The frame that shows the node's answer to a station query (the user-data
// frame itself is built with the node settings page).
void Form1::buildUserInfo()
{
    auto *who = fraWho.load(0, new QGroupBox(QString(), tabPage(4)));
    Twips::place(who, 120, 5400, 8760, 2175);
    static const char *const designCaptions[6] = {"1", "2", "3", "4", "5", "6"};
    // The header line is two lines high; the others follow it.
    static const int tops[6] = {240, 795, 1050, 1305, 1560, 1815};
    for (int i = 0; i <= 5; ++i) {
        QLabel *l = lblCall.load(i, caption(who, designCaptions[i], 120, tops[i], 8520));
        l->setTextFormat(Qt::PlainText); // node text, never markup
    }
    // It ends short of the frame's "X" (at 7920), which would cover its
    // end; a long header wraps onto its second line instead.
    Twips::place(lblCall[0], 120, 240, 7740, 555);
    lblCall[0]->setWordWrap(true);
    who->hide();
}
