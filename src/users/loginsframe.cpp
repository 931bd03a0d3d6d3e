// The "Local Logins" frame: its two lists (the log by time and the tally by
// call), the button that switches between them and the one that empties the
// list shown.
#include "program/program.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include "users/localuser.h"
#include "users/nodeusers.h"
#include "users/userlogins.h"
#include "users/userstab.h"
#include "users/userviews.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {
// Design sizes of the frame and its lists, in twips.
constexpr double kListWidth = 2340, kFrameWidth = 2580, kEmptyFrameHeight = 475;

// A new size; the widget's own place is what the layouts read back.
void resizeTwips(QWidget *w, double width, double height)
{
    if (!w)
        return;
    w->resize(width >= 0 ? Twips::toPixelsX(w, width) : w->width(),
              height >= 0 ? Twips::toPixelsY(w, height) : w->height());
}

double widthTwips(const QWidget *w) { return Twips::fromPixelsX(w, w->width()); }

// The caption names the order a press switches to.
QString orderCaption(bool tallyShown) { return tallyShown ? QStringLiteral(">Time") : QStringLiteral(">Call"); }
}

void UserViews::buildLoginButtons(UsersTab &t, bool tallyShown)
{
    Form1 &f = program_.form1();
    if (!t.Frame1)
        return;
    // In the row of the "Node" box, which the tab stands below the caption.
    const double top = t.chkNode ? UsersTab::twips(t.chkNode, "twipsTop") : 200;
    const double height = t.chkNode ? UsersTab::twips(t.chkNode, "twipsHeight") : 255;
    QPushButton *clear = f.cmdClear.load(5, new QPushButton(QStringLiteral("Clear"), t.Frame1));
    UsersTab::place(clear, 1080, top, 500, height);
    QPushButton *order = f.cmdClear.load(6, new QPushButton(orderCaption(tallyShown), t.Frame1));
    UsersTab::place(order, 1680, top, 675, height);
}

void UserViews::cmdClearLogins_Click()
{
    NodeUsers &nu = program_.nodeUsers();
    UsersTab &t = nu.tab();
    if (nu.local.LoginTallyShown) {
        // A new tally also starts a new "All Users" period on the users page.
        t.lstLocalUpdate[1]->clear();
        resizeTwips(t.lstLocalUpdate[1], kListWidth, -1);
        t.Frame1->setTitle(QString());
        nu.UsersSince.clear();
    } else {
        t.lstLocalUpdate[0]->clear();
        resizeTwips(t.lstLocalUpdate[0], kListWidth, -1);
    }
    resizeTwips(t.Frame1, kFrameWidth, kEmptyFrameHeight);
    afterLoginButton();
}

void UserViews::cmdLoginOrder_Click()
{
    NodeUsers &nu = program_.nodeUsers();
    UsersTab &t = nu.tab();
    LocalUser &u = nu.local;
    u.LoginTallyShown = !u.LoginTallyShown;
    QListWidget *shown = t.lstLocalUpdate[u.LoginTallyShown ? 1 : 0];
    QListWidget *other = t.lstLocalUpdate[u.LoginTallyShown ? 0 : 1];
    shown->setCurrentRow(-1);
    shown->show();
    other->hide();
    if (QPushButton *order = program_.form1().cmdClear[6])
        order->setText(orderCaption(u.LoginTallyShown));
    afterLoginButton();
}

void UserViews::afterLoginButton()
{
    if (QTabWidget *tabs = program_.form1().SSTab1)
        tabs->setFocus();
    program_.mainShell().LayoutLocalUsers();
}

void UserViews::fitLoginLog(int textLength)
{
    UsersTab &t = program_.nodeUsers().tab();
    QListWidget *log = t.lstLocalUpdate[0];
    const double wanted = double(textLength + 12) * kFixedsysCharWidth;
    if (!log || widthTwips(log) >= wanted)
        return;
    resizeTwips(log, wanted, -1);
    resizeTwips(t.Frame1, widthTwips(log) + 240, -1);
}
