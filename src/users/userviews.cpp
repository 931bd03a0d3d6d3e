/*
 * Fills the users tab from the data in NodeUsers and LocalUser, in one of two layouts chosen by
 * the node link's ReplyMode. Mode 5 builds one text list with up to five users to a row; mode 4
 * fills port, telnet and node lists laid out from left to right. The mode 5 update leaves its row
 * count and width in LocalUser, from which Frame5_Resize sizes the frames before
 * LstLocalUpdateVisible decides whether Frame1 fits beside them. It also leaves a grid of cells in
 * which who() looks up the call under a click.
 */
#include "users/userviews.h"
#include "program/core.h"
#include "program/program.h"
#include "core/stringhelpers.h"
#include "core/stringlists.h"
#include "nodelink/nodelink.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include "users/localuser.h"
#include "users/nodeusers.h"
#include "users/userlistings.h"
#include "users/userlogins.h"
#include "users/userstab.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

namespace {
const QString kHeading = QStringLiteral(" Node      Connected Stations");
constexpr int kUsersTab = 4;

void setCaptionIfDiffers(QGroupBox *f, const QString &text)
{
    if (f->title() != text)
        f->setTitle(text);
}
} // namespace

UserViews::UserViews(Program &program) : program_(program) {}

// Overwrites in place and leaves the row's length alone; characters past its end are dropped. In
// the 71-character rows the fifth user column starts at 59, so a full 12-character value ends
// exactly on the last index, 70.
void UserViews::writeCell(QString &row, int at, const QString &value)
{
    const QString v = value.left(12);
    for (int i = 0; i < v.size() && at + i < row.size(); ++i)
        row[at + i] = v[i];
}

// The bracket goes first so that "N:(CALL)" and "N:CALL)" are equal when repeats are sought. The
// closing ")" stays as the mark by which UpdateLocalsNonSysop puts the opening one back.
void UserViews::tidyPairs(QStringList &pairs)
{
    for (QString &p : pairs)
        p.replace(QStringLiteral(":("), QStringLiteral(":"));
    // std::unique drops adjacent repeats alone, so the sort has to come before it.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    pairs.removeAll(QString());
}

// Turns the position into a 1-based character number and divides by the column width of 12. An x
// of 1400 gives 11.67 + 0.5, rounded to 12, so column 1; 1300 gives 11.33, rounded to 11, so
// column 0. The border thus lies at character index 11, where writeCell starts the first user.
int UserViews::whoColumn(int clickX)
{
    const int p = int(RoundTo(double(clickX) / kFixedsysCharWidth + 0.5, 0));
    return std::clamp(p / 12, 0, 5);
}

bool UserViews::usersTabShown() const
{
    QTabWidget *tabs = program_.form1().SSTab1;
    return tabs && tabs->currentIndex() == kUsersTab;
}

// Takes the configured nodes in their own order and picks their users from the tidied pairs, so a
// pair of an unlisted node gets no row though it counts in the totals. `building` holds the row
// under construction. Twelve users of one node take three rows of 5, 5 and 2.
void UserViews::UpdateLocalsNonSysop()
{
    NodeLink &nl = program_.nodeLink();
    if (nl.ReplyMode != 5)
        return;
    NodeUsers &nu = program_.nodeUsers();
    LocalUser &u = nu.local;
    UsersTab &t = nu.tab();
    QListWidget *list = t.lstLocalUsers;

    u.UsersListRows = 0;
    u.UsersListWidth = 67;
    QString building = u.CfgListing ? kHeading : QString();
    tidyPairs(u.NodeUserPairs);

    std::vector<std::array<QString, 8>> cells(1);
    auto writeRow = [&](int row, const QString &text) {
        // rowText gives an empty string beyond the list, so an empty row to be appended looks
        // unchanged; the count test makes sure it is still added.
        if (UsersTab::rowText(list, row) != text || row >= list->count()) {
            list->setUpdatesEnabled(false);
            UsersTab::setRow(list, row, text);
            list->setUpdatesEnabled(true);
        }
    };
    QString lastNode;
    bool anyRow = false;
    const QStringList &nodes = nu.ConfigNodeCalls;
    for (const QString &node : nodes) {
        int count = 0, column = 0;
        for (const QString &pair : std::as_const(u.NodeUserPairs)) {
            const qsizetype colon = pair.indexOf(QLatin1Char(':'));
            if (colon < 0 || pair.left(colon) != node)
                continue;
            QString user = pair.mid(colon + 1);
            if (user.endsWith(QLatin1Char(')')))
                user.prepend(QLatin1Char('('));
            // The finished row, at first the heading, must be written before the row number moves
            // on and `building` is blanked.
            if (count % 5 == 0) {
                writeRow(u.UsersListRows, building);
                ++u.UsersListRows;
                cells.resize(size_t(u.UsersListRows + 1));
                building = QString(71, QLatin1Char(' '));
                column = 0;
                if (!anyRow || node != lastNode) {
                    cells[size_t(u.UsersListRows)][0] = node;
                    writeCell(building, 0, node);
                }
                lastNode = node;
                anyRow = true;
            }
            ++column;
            ++count;
            // The cell keeps the full text while writeCell cuts the visible one to 12 characters,
            // so who() can return more than the row shows.
            cells[size_t(u.UsersListRows)][size_t(column)] = user;
            writeCell(building, 12 * column - 1, user);
            // The fifth column can push the row past the standard width of 67: a nine-character
            // user gives 70, one of six or fewer changes nothing.
            if (column == 5)
                u.UsersListWidth = std::max(u.UsersListWidth, int(user.size()) + 61);
        }
        writeRow(u.UsersListRows, building);
    }
    if (nodes.isEmpty())
        writeRow(0, building);
    nu.UserCells.create(7, u.UsersListRows);
    for (int r = 0; r <= u.UsersListRows; ++r)
        for (int c = 0; c < 8; ++c)
            nu.UserCells.cells[size_t(r * 8 + c)] = cells[size_t(r)][size_t(c)];

    // Rows left from a longer listing go from the end. takeItem hands the item to the caller, so
    // it has to be deleted here.
    if (list->count() > u.UsersListRows + 1) {
        list->setUpdatesEnabled(false);
        while (list->count() > u.UsersListRows + 1)
            delete list->takeItem(list->count() - 1);
        list->setUpdatesEnabled(true);
    }
    Frame5_Resize();
    u.NodeUserPairCount = int(u.NodeUserPairs.size());
    u.PeakLocalUsers = std::max(u.PeakLocalUsers, u.NodeUserPairCount);
    t.Frame5->setTitle(QStringLiteral("Local Users = ") + QString::number(u.NodeUserPairCount)
                       + QStringLiteral("     Peak = ") + QString::number(u.PeakLocalUsers));
    UsersTab::setRed(t.Frame5, false);
    list->show();
    if (!usersTabShown() && program_.form1().SSTab1)
        program_.form1().SSTab1->setTabText(kUsersTab,
                                            QStringLiteral("Users = ") + QString::number(u.NodeUserPairCount));
    if (nl.slot(0).SysopLogin)
        t.cmdUpdate[3]->show();
    t.cboUsers->clear();
}

static QString fixNrRow(int n, const QString &cell) { return UserListings::FixNr(n) + cell; }

// Lays the frames out in a chain: the port lists set the width of Frame3(1), that places
// fraTelnet, both give Frame5 its width, Frame5 places fraNodes, and its right edge gives Frame4's
// width. Another order would use sizes from the previous update.
void UserViews::UpdateLocalsSysop()
{
    NodeLink &nl = program_.nodeLink();
    if (nl.ReplyMode != 4)
        return;
    NodeUsers &nu = program_.nodeUsers();
    LocalUser &u = nu.local;
    UsersTab &t = nu.tab();
    nu.logins().UpdateLoginTotal();
    const int shown = u.RadioUserCount + u.UserEntryCount;
    u.PeakLocalUsers = std::max(u.PeakLocalUsers, shown);
    for (int i : {0, 3, 4, 5, 8, 9})
        t.cmdUpdate[i]->hide();
    UsersTab::setTwips(t.Frame5, "twipsHeight", UsersTab::twips(t.Frame4, "twipsHeight"));
    if (!usersTabShown() && program_.form1().SSTab1)
        program_.form1().SSTab1->setTabText(kUsersTab, QStringLiteral("Users = ") + QString::number(shown));

    // Telnet users.
    setCaptionIfDiffers(t.fraTelnet, QStringLiteral("Telnet Users = ") + QString::number(u.UserEntryCount));
    QListWidget *telnet = t.lstTelnet[0];
    if (u.UserEntryCount == 0) {
        t.fraTelnet->hide();
        UsersTab::setTwips(t.fraTelnet, "twipsWidth", 0);
    } else {
        const double w = UsersTab::twips(telnet, "twipsWidth") + 240;
        if (UsersTab::twips(t.fraTelnet, "twipsWidth") != w)
            UsersTab::setTwips(t.fraTelnet, "twipsWidth", w);
        QStringList want;
        for (int i = 1; i <= u.UserEntryCount && i < nu.UserEntries.size(); ++i)
            want << fixNrRow(i, nu.UserEntries[i].left(11));
        // An unchanged listing is left alone, so its selection and scroll position survive the
        // update.
        bool same = telnet->count() == want.size();
        for (int i = 0; same && i < want.size(); ++i)
            same = telnet->item(i)->text() == want[i];
        if (!same) {
            t.fraTelnet->hide();
            telnet->clear();
            telnet->addItems(want);
        }
        t.fraTelnet->show();
    }
    // Node links.
    QListWidget *nodes = t.lstTelnet[1];
    nodes->clear();
    for (int i = 1; i <= u.NodeRowCount && i < u.ListedCalls.size(); ++i)
        nodes->addItem(fixNrRow(i, u.ListedCalls[i]));
    setCaptionIfDiffers(t.fraNodes, QStringLiteral("Nodes = ") + QString::number(u.NodeRowCount));
    // Ports.
    QGroupBox *ports = t.Frame3[1];
    // With both kinds of row seen the later BPQ caption stands; with neither, the old caption
    // stays.
    if (u.AgwRowSeen)
        setCaptionIfDiffers(ports, QStringLiteral("AGW Users = ") + QString::number(u.RadioUserCount));
    if (u.BpqRowSeen)
        setCaptionIfDiffers(ports, QStringLiteral("BPQ Users = ") + QString::number(u.RadioUserCount));
    // x is the left edge of the next list, and a port without users takes no room. With users on
    // ports 0 and 2 the lists stand at 100 and 2080, x ends at 4060, the frame is 4100 wide and
    // fraTelnet starts at 4300.
    double x = 100;
    for (int p = 0; p < 8; ++p) {
        QListWidget *l = t.lstLocals[p];
        l->clear();
        const int n = u.PortUserCount[size_t(p)];
        for (int i = 1; i <= n && i < u.PortUsers[size_t(p)].size(); ++i)
            l->addItem(fixNrRow(i, u.PortUsers[size_t(p)][i].left(11)));
        if (n > 0) {
            UsersTab::setTwips(l, "twipsLeft", x);
            l->show();
            x += 1980;
        } else {
            l->hide();
        }
    }
    UsersTab::setTwips(ports, "twipsWidth", x + 40);
    ports->show();
    UsersTab::setTwips(t.fraTelnet, "twipsLeft", UsersTab::twips(ports, "twipsWidth") + 200);
    // isHidden() tells whether the frame itself was hidden, not whether it can be seen, so the
    // layout also holds while another tab is in front.
    if (!t.fraTelnet->isHidden()) {
        UsersTab::setTwips(telnet, "twipsLeft", 100);
        UsersTab::setTwips(t.Frame5, "twipsWidth",
                           UsersTab::twips(t.fraTelnet, "twipsLeft") + UsersTab::twips(t.fraTelnet, "twipsWidth")
                               + 120);
    } else {
        UsersTab::setTwips(t.Frame5, "twipsWidth", UsersTab::twips(t.fraTelnet, "twipsLeft"));
    }
    UsersTab::setTwips(t.fraNodes, "twipsLeft",
                       t.Frame5->isHidden() ? UsersTab::twips(t.Frame5, "twipsLeft")
                                            : UsersTab::twips(t.Frame5, "twipsWidth") + 100);
    UsersTab::setTwips(nodes, "twipsLeft", 100);
    nodes->show();
    UsersTab::setTwips(t.Frame4, "twipsWidth",
                       UsersTab::twips(t.fraNodes, "twipsLeft") + UsersTab::twips(t.fraNodes, "twipsWidth"));
    t.fraNodes->show();
    t.cmdUpdate[1]->show();
    t.cmdUpdate[2]->show();
    t.lstLocalUsers->hide();
    for (int i : {0, 8, 3})
        t.cmdUpdate[i]->hide();
    u.LocalUserCount = shown;
    // One port in use without telnet users makes Frame5 2320 twips wide and gets the short
    // caption; two make it 4300 and get the long one.
    const bool wide = UsersTab::twips(t.Frame5, "twipsWidth") > 3000;
    t.Frame5->setTitle(QStringLiteral("Local Users = ") + QString::number(u.LocalUserCount)
                       + (wide ? QStringLiteral("  Maximum Hit = ") : QStringLiteral("  Max Hit = "))
                       + QString::number(u.PeakLocalUsers));
    UsersTab::setRed(t.Frame5, false);
    nu.WriteHTML();
}

void UserViews::Frame5_Resize()
{
    NodeUsers &nu = program_.nodeUsers();
    LocalUser &u = nu.local;
    UsersTab &t = nu.tab();
    Form1 &f = program_.form1();
    QListWidget *list = t.lstLocalUsers;
    const double rowsHeight = std::max(1, u.UsersListRows + 1) * 225.0 + 60;
    UsersTab::setTwips(list, "twipsHeight", rowsHeight);
    const double h = (f.fraWho[0] && !f.fraWho[0]->isHidden()) ? Twips::fromPixelsY(&f, f.fraWho[0]->height()) : 0;
    t.Frame3[1]->hide();
    t.fraTelnet->hide();
    t.fraNodes->hide();
    const double tabHeight = f.SSTab1 ? Twips::fromPixelsY(&f, f.SSTab1->height()) : 8880;
    // Adds two characters of width once the rows reach the height left in the tab. With a tab
    // height of 8880 and fraWho hidden the limit is 7780: 33 rows need 7710 and add nothing, 34
    // need 7935 and do.
    const int allowance = (u.UsersListRows * 225 + 285 >= tabHeight - 1100 - h && u.UsersListWidth > 61) ? 2 : 0;
    const double frameHeight = UsersTab::twips(list, "twipsTop") + rowsHeight + 120;
    if (UsersTab::twips(t.Frame5, "twipsHeight") != frameHeight)
        UsersTab::setTwips(t.Frame5, "twipsHeight", frameHeight);
    if (UsersTab::twips(t.Frame4, "twipsHeight") != frameHeight)
        UsersTab::setTwips(t.Frame4, "twipsHeight", frameHeight);
    const double listWidth = double(u.UsersListWidth + allowance) * kFixedsysCharWidth;
    if (UsersTab::twips(list, "twipsWidth") != listWidth)
        UsersTab::setTwips(list, "twipsWidth", listWidth);
    UsersTab::setTwips(t.Frame5, "twipsWidth", listWidth + 240);
    UsersTab::setTwips(t.Frame4, "twipsWidth", listWidth + 240);
    UsersTab::setTwips(t.Frame1, "twipsLeft",
                       UsersTab::twips(t.Frame4, "twipsLeft") + UsersTab::twips(t.Frame5, "twipsLeft")
                           + listWidth + 240 + 200);
    LstLocalUpdateVisible();
}

void UserViews::LstLocalUpdateVisible()
{
    NodeUsers &nu = program_.nodeUsers();
    UsersTab &t = nu.tab();
    Form1 &f = program_.form1();
    const double windowWidth = Twips::fromPixelsX(&f, f.width());
    const bool fits = UsersTab::twips(t.Frame1, "twipsLeft") + UsersTab::twips(t.Frame1, "twipsWidth")
                      < windowWidth - 100;
    // List 0 must have an entry even while the tally in list 1 is the one to be shown.
    if (usersTabShown() && t.lstLocalUpdate[0]->count() >= 1 && fits) {
        t.Frame1->show();
        t.lstLocalUpdate[1]->setVisible(nu.local.LoginTallyShown);
        t.lstLocalUpdate[0]->setVisible(!nu.local.LoginTallyShown);
        return;
    }
    // With the box ticked the frame is left as it was, shown or hidden.
    QCheckBox *logins = f.chkSettings[9];
    if (!(logins && logins->isChecked()))
        t.Frame1->hide();
}

// Mode 1 looks in NodeCells, the other modes in UserCells. Mode 2 and row -1 give an empty string
// without a log entry, while a cell outside the grid is first logged as error 9.
QString UserViews::who(int row)
{
    NodeUsers &nu = program_.nodeUsers();
    const int mode = program_.nodeLink().ReplyMode;
    if (mode == 2 || row == -1)
        return QString();
    const int column = whoColumn(nu.local.UsersClickX);
    const NodeUsers::Cells &cells = mode == 1 ? nu.NodeCells : nu.UserCells;
    if (row < 0 || row >= cells.rows || column >= cells.columns) {
        program_.core().LogError(QStringLiteral("who"), 9, QStringLiteral("Subscript out of range"));
        return QString();
    }
    return cells.at(column, row);
}
