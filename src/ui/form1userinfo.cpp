#include "ui/form1.h"
#include "ui/twips.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
QLabel *caption(QWidget *parent, const char *text, double l, double t, double w)
{
    auto *x = new QLabel(QString::fromLatin1(text), parent);
    Twips::place(x, l, t, w, 255);
    return x;
}

QLineEdit *box(QWidget *parent, double l, double t, double w)
{
    auto *x = new QLineEdit(parent);
    Twips::place(x, l, t, w, 285);
    return x;
}
}

// The node's copy of the user's personal data (the node fills the boxes; they
// start empty under "Cluster Information Unknown") and the frame that shows
// the node's answer to a station query.
void Form1::buildUserInfo()
{
    QWidget *settings = tabPage(0);
    auto *frame = fraUserInfo.load(0, new QGroupBox(QStringLiteral("Cluster Information Unknown"), settings));
    Twips::place(frame, 5400, 3120, 5040, 2655);
    caption(frame, "Name", 120, 240, 1335);
    txtMyName.load(0, box(frame, 120, 480, 2295));
    caption(frame, "QTH", 2520, 240, 1335);
    txtMyQTH.load(0, box(frame, 2520, 480, 2400));
    lblLocation.load(0, caption(frame, "Location", 120, 840, 1335));
    txtMyLocation.load(0, box(frame, 120, 1080, 3255));
    lblMyQRA.load(0, caption(frame, "Grid", 3480, 840, 1335));
    txtMyQRA.load(0, box(frame, 3480, 1080, 1440));
    caption(frame, "Home Node", 120, 1440, 1335);
    txtMyHomeNode.load(0, box(frame, 120, 1680, 1695));
    lblEmail.load(0, caption(frame, "E-mail Address", 1920, 1440, 1695));
    txtMyEmail.load(0, box(frame, 1920, 1680, 3000));

    auto *who = fraWho.load(0, new QGroupBox(QString(), tabPage(4)));
    Twips::place(who, 120, 5400, 8760, 2175);
    static const char *const designCaptions[6] = {"1", "2", "3", "4", "5", "6"};
    // The header line is two lines high; the others follow it.
    static const int tops[6] = {240, 795, 1050, 1305, 1560, 1815};
    for (int i = 0; i <= 5; ++i) {
        QLabel *l = lblCall.load(i, caption(who, designCaptions[i], 120, tops[i], 8520));
        l->setTextFormat(Qt::PlainText); // node text, never markup
    }
    Twips::place(lblCall[0], 120, 240, 8520, 555);
    lblCall[0]->setWordWrap(true);
    who->hide();
}
