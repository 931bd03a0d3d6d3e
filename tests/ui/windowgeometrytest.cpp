// Every window of the program, opened as a user opens it (its menu entry or
// its button) at the size it opens with: each visible control lies inside
// its frame and the window, shows its whole caption, covers no other
// control, and a press at a button's centre lands on that button.
#include "controlfaults.h"
#include "messages/chatgroups.h"
#include "messages/nodemessages.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include "support/fakenode.h"
#include "support/fakenoderow.h"
#include "support/pageserver.h"
#include "support/spiderscripts.h"
#include "support/startedprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include "users/userviews.h"
#include "updates/updates.h"
#include "updates/webviews.h"
#include <QApplication>
#include <QCheckBox>
#include <QMenuBar>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray kSpiderBanner = "Welcome to DXSpider\r\nlogin: ";
QByteArray spiderLogin(const QString &nodeCall)
{
    return QStringLiteral("Hello W1AW-2, this is %1 running DXSpider V1.50 build 0.40\r\n"
                          "W1AW-2 de %1 27-Dec-2026 1234Z dxspider >\r\n")
        .arg(nodeCall)
        .toLatin1();
}

// Pairs a window puts one over the other on purpose.
const std::pair<const char *, const char *> kDesignedOver[] = {
    {"WebBrowser2", "cmdBack"},
};

const QSize kScreen(1280, 1024);

// The main window's pages put these over one another on purpose (a web view
// in place of its pane, list buttons over their labels).
const std::pair<const char *, const char *> kPagesOver[] = {
    {"Web1", "txtWWV"},          {"WebWx", "rtbWx"},         {"WebWx", "cmdRawplus(8)"},
    {"WebWx", "cmdRawplus(9)"},  {"WebWx", "cmdRawplus(12)"}, {"Web1", "cmdRawplus(10)"},
    {"Web1", "cmdRawplus(11)"},  {"RtbDxLocked", "RtbDx"},    {"RichTextBox1", "RtbDx"},
    {"RichTextBox1", "RtbDxLocked"},
};

// The program with a window of its own size, the ways a user opens each of
// its windows, and a Spider node to log in to for those that need one.
class WindowsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UrlOpener::setInstance(&pages);
        p->updates().webViews().SiteHost = site.base();
        site.page(QStringLiteral("/kavlo/downloader.htm"), "<p>Help</p>");
        p.answerModal = [this](QDialog &dialog) {
            modal(dialog);
            return int(QDialog::Rejected);
        };
        p->form1().resize(1160, 800);
        p->form1().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p->form1()));
    }
    void TearDown() override { UrlOpener::setInstance(nullptr); }
    // A modal window the program shows, while it is up.
    virtual void modal(QDialog &) {}

    Form1 &form() { return p->form1(); }
    void trigger(QAction *entry) { entry->trigger(); }
    // The page holding a control, shown as the user shows it: by its tab.
    void showPageOf(QWidget *control)
    {
        QTabWidget *tabs = form().SSTab1;
        for (int i = 0; i < Form1::TabCount; ++i)
            if (form().tabPage(i)->isAncestorOf(control))
                tabs->setCurrentIndex(i);
        ASSERT_TRUE(waitUntil([&] { return control->isVisible(); }));
    }
    // Row 1 named nodeName (the test row's name when empty), the node
    // calling itself nodeCall in its prompt.
    void loggedInToSpider(const QString &nodeName = QString(), const QString &nodeCall = QStringLiteral("GB7DJK"))
    {
        if (p->nodeLink().slot(1).SlotLoggedIn)
            return;
        node.setBanner(kSpiderBanner);
        node.whenLineIs(QStringLiteral("W1AW-2"), spiderLogin(nodeCall));
        node.whenLineIs(QStringLiteral("stat/user"),
                        SpiderScripts::statUser({{"Callsign", "W1AW"},
                                                 {"Req Beacon Spot", "Yes"},
                                                 {"Chat Group", "ALL, CONTEST, VHF, DX"},
                                                 {"Type of User", "U"}}));
        pointRowAtFakeNode(p->nodeRows(), 1, node);
        if (!nodeName.isEmpty())
            p->nodeRows().row(1).txtNode = nodeName;
        p->nodeLink().txtConn_Click(1);
        ASSERT_TRUE(waitUntil([&] { return p->nodeLink().slot(1).SlotLoggedIn; }));
        ASSERT_TRUE(node.waitForLine(QStringLiteral("stat/user")));
    }

public:
    // ---- the ways in
    void userInfo() { trigger(form().CS); }
    void selectTelnetCluster() { trigger(form().TelnetClus); }
    void connectionTable() { trigger(form().OutgoingConnections); }
    void tnc() { trigger(form().RadioClus); }
    void colours() { trigger(form().ColourSelection); }
    void sound() { trigger(form().Sound); }
    void alarmSetup() { trigger(form().AlarmSet); }
    void alarmMailPage()
    {
        alarmSetup();
        QWidget *editor = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (editor = shownWindow("frmAlarmSetup")) != nullptr; }));
        auto *page = editor->findChild<QRadioButton *>(QStringLiteral("optSel(3)"));
        ASSERT_TRUE(page);
        page->click();
    }
    void rejectBands() { trigger(form().DXBM); }
    void callLookup() { trigger(form().LookupDxCall); }
    void displayFormat() { trigger(form().AR17format); }
    void spotLog() { trigger(form().CfgDxSorting); }
    void rejectLists() { trigger(form().RejSpots); }
    void portSetup() { trigger(form().Communications); }
    void webSetup() { trigger(form().WebWeather); }
    void updaterHelp()
    {
        showPageOf(form().cmdHelp[8]);
        form().cmdHelp[8]->click();
    }
    void chat()
    {
        loggedInToSpider();
        ASSERT_TRUE(waitUntil([&] { return p->nodeMessages().chat().ChatGroupCount >= 2; }));
        showPageOf(form().cmdMacro[0]);
        ASSERT_TRUE(waitUntil([&] { return form().cmdMacro[0]->text() == QLatin1String("Chat"); }));
        form().cmdMacro[0]->click();
    }

protected:
    // The main window's page as the user sees it now: its screenshot, when
    // asked for, and every fault among its controls.
    void expectPageWhole(int tab, const QString &shot)
    {
        QApplication::processEvents();
        if (const QString dir = qEnvironmentVariable("SCREENSHOT_DIR"); !dir.isEmpty())
            form().grab().save(QDir(dir).filePath(shot + QStringLiteral(".png")));
        for (const QString &fault : controlFaults(form().tabPage(tab), QStringLiteral("tab %1: ").arg(tab), kPagesOver))
            ADD_FAILURE() << fault.toStdString();
    }
    QWidget *shownWindow(const char *objectName)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String(objectName))
                return w;
        return nullptr;
    }

    // The help pages, and the weather page's club page, served here.
    PageServer site;
    StartedProgram p{{"\"Form\",\"Normal\"", "\"Web Page\",\"ORLAC\"", clubPageRecord(site)}};
    RecordingUrlOpener pages;
    FakeNode node;
};

struct WindowCase
{
    const char *name;   // what the user opens, for the failure text and the picture
    const char *window; // the window's objectName
    void (WindowsFixture::*open)();
};

class WindowGeometry : public WindowsFixture, public ::testing::WithParamInterface<WindowCase>
{
protected:
    // A modal window is looked at while it is up, as the user sees it.
    void modal(QDialog &dialog) override
    {
        if (dialog.objectName() != QLatin1String(GetParam().window))
            return;
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        look(&dialog);
        modalSeen = true;
    }
    // Everything wrong with the window as it stands, and its picture when
    // SCREENSHOT_DIR names a folder.
    void look(QWidget *window)
    {
        QApplication::processEvents();
        const QString name = QString::fromLatin1(GetParam().name);
        if (const QString dir = qEnvironmentVariable("SCREENSHOT_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            QString file = name.toLower();
            file.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
            window->grab().save(QDir(dir).filePath(QStringLiteral("window-%1.png").arg(file)));
        }
        for (const QString &fault : controlFaults(window, name + QStringLiteral(": "), kDesignedOver))
            ADD_FAILURE() << fault.toStdString();
        // The window itself fits a common desktop screen.
        EXPECT_LE(window->frameGeometry().width(), kScreen.width()) << name.toStdString();
        EXPECT_LE(window->frameGeometry().height(), kScreen.height()) << name.toStdString();
        looked = true;
    }
    bool modalSeen = false, looked = false;
};

TEST_P(WindowGeometry, OpensWithEveryControlWholeInsideItAndApart)
{
    ASSERT_TRUE(p.running);
    const WindowCase &c = GetParam();
    (this->*c.open)();
    if (modalSeen)
        return;
    QWidget *window = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (window = shownWindow(c.window)) != nullptr; })) << c.name;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    look(window);
    EXPECT_TRUE(looked);
}

const WindowCase kWindows[] = {
    {"User Info", "frmSettings", &WindowsFixture::userInfo},
    {"Select Telnet Cluster", "frmNode", &WindowsFixture::selectTelnetCluster},
    {"Connection table", "frmNodeInfo", &WindowsFixture::connectionTable},
    {"TNC", "frmTNC", &WindowsFixture::tnc},
    {"Colors and Fonts", "frmColour", &WindowsFixture::colours},
    {"Sound options", "frmSound", &WindowsFixture::sound},
    {"Alarm Setup", "frmAlarmSetup", &WindowsFixture::alarmSetup},
    {"Alarm Setup e-mail page", "frmAlarmSetup", &WindowsFixture::alarmMailPage},
    {"Reject Bands", "frmDXBM", &WindowsFixture::rejectBands},
    {"Call lookup", "frmQrz", &WindowsFixture::callLookup},
    {"Display format", "frmAR17", &WindowsFixture::displayFormat},
    {"Spot log", "frmSpots", &WindowsFixture::spotLog},
    {"Reject lists", "frmReject", &WindowsFixture::rejectLists},
    {"Port Setup", "frmComm", &WindowsFixture::portSetup},
    {"Web Setup", "frmWebWx", &WindowsFixture::webSetup},
    {"Updater help", "frmWeb2", &WindowsFixture::updaterHelp},
    {"Chat", "frmChat", &WindowsFixture::chat},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowGeometry, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase> &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                             return name.toStdString();
                         });

// ---- closing what was opened

enum class CloseBy {
    Request, // the window manager's close request (the close box)
    Escape,  // the Escape key in the window
    Button,  // the window's own way: its Exit, its Apply, its button pressed again
};

struct ClosingCase
{
    const char *name;
    const char *window;
    void (WindowsFixture::*open)();
    CloseBy by;
};

class WindowClosing : public WindowsFixture, public ::testing::WithParamInterface<ClosingCase>
{
protected:
    void closeBy(QWidget *window, CloseBy by)
    {
        switch (by) {
        case CloseBy::Request:
            window->windowHandle()->close();
            break;
        case CloseBy::Escape:
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
            break;
        case CloseBy::Button:
            if (window->objectName() == QLatin1String("frmChat"))
                form().cmdMacro[0]->click();
            else if (window->objectName() == QLatin1String("frmAlarmSetup"))
                window->findChild<QPushButton *>(QStringLiteral("cmdExitAlarm(0)"))->click();
            else
                window->findChild<QPushButton *>(QStringLiteral("cmdExit"))->click();
            break;
        }
    }
};

TEST_P(WindowClosing, TheUserClosesWhatTheUserOpened)
{
    ASSERT_TRUE(p.running);
    const ClosingCase &c = GetParam();
    (this->*c.open)();
    QWidget *window = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (window = shownWindow(c.window)) != nullptr; })) << c.name;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    closeBy(window, c.by);
    EXPECT_TRUE(waitUntil([&] { return shownWindow(c.window) == nullptr; })) << c.name << " stays open";
    EXPECT_TRUE(form().isVisible());
    // Opened again the same way, it comes back.
    (this->*c.open)();
    EXPECT_TRUE(waitUntil([&] { return shownWindow(c.window) != nullptr; })) << c.name << " does not open again";
}

const ClosingCase kClosings[] = {
    {"Chat close box", "frmChat", &WindowsFixture::chat, CloseBy::Request},
    {"Chat Escape", "frmChat", &WindowsFixture::chat, CloseBy::Escape},
    {"Chat pressed again", "frmChat", &WindowsFixture::chat, CloseBy::Button},
    {"Alarm Setup close box", "frmAlarmSetup", &WindowsFixture::alarmSetup, CloseBy::Request},
    {"Alarm Setup Escape", "frmAlarmSetup", &WindowsFixture::alarmSetup, CloseBy::Escape},
    {"Alarm Setup Exit", "frmAlarmSetup", &WindowsFixture::alarmSetup, CloseBy::Button},
    {"Reject Bands close box", "frmDXBM", &WindowsFixture::rejectBands, CloseBy::Request},
    {"Reject Bands Escape", "frmDXBM", &WindowsFixture::rejectBands, CloseBy::Escape},
    {"Reject Bands Apply", "frmDXBM", &WindowsFixture::rejectBands, CloseBy::Button},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowClosing, ::testing::ValuesIn(kClosings),
                         [](const ::testing::TestParamInfo<ClosingCase> &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                             return name.toStdString();
                         });

// On a first start the chat window stands clear of the main window's menus.
TEST_F(WindowsFixture, ChatOpensClearOfTheMainWindowsMenus)
{
    ASSERT_TRUE(p.running);
    chat();
    QWidget *window = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (window = shownWindow("frmChat")) != nullptr; }));
    const QWidget *menus = form().menuBar();
    const QRect menuRect(menus->mapToGlobal(QPoint()), menus->size());
    EXPECT_FALSE(window->frameGeometry().intersects(menuRect));
}

// Reject Bands closed any way but "Apply" keeps the mask it had.
TEST_F(WindowsFixture, RejectBandsClosedWithoutApplyDiscardsItsTicks)
{
    ASSERT_TRUE(p.running);
    rejectBands();
    QWidget *window = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (window = shownWindow("frmDXBM")) != nullptr; }));
    auto *band = window->findChild<QCheckBox *>(QStringLiteral("chkBand2(0)"));
    ASSERT_TRUE(band);
    const bool before = band->isChecked();
    band->click();
    window->windowHandle()->close();
    ASSERT_TRUE(waitUntil([&] { return shownWindow("frmDXBM") == nullptr; }));
    rejectBands();
    ASSERT_TRUE(waitUntil([&] { return (window = shownWindow("frmDXBM")) != nullptr; }));
    band = window->findChild<QCheckBox *>(QStringLiteral("chkBand2(0)"));
    ASSERT_TRUE(band);
    EXPECT_EQ(band->isChecked(), before);
}

// The node button names its node whole in the frame strip of the main
// window: by the row's name while connecting, by the node's own call once
// logged in, whichever is longer.
struct NodeNames
{
    const char *row, *call;
};

class NodeButton : public WindowsFixture, public ::testing::WithParamInterface<NodeNames>
{
};

TEST_P(NodeButton, ShowsTheNodesWholeCall)
{
    ASSERT_TRUE(p.running);
    loggedInToSpider(QString::fromLatin1(GetParam().row), QString::fromLatin1(GetParam().call));
    auto *button = form().findChild<QRadioButton *>(QStringLiteral("optNode(1)"));
    ASSERT_TRUE(button);
    ASSERT_TRUE(waitUntil([&] { return button->isVisible(); }));
    EXPECT_EQ(button->text(), QString::fromLatin1(GetParam().call));
    for (const QString &fault : controlFaults(button->parentWidget(), QString()))
        if (fault.startsWith(QLatin1String("optNode")))
            ADD_FAILURE() << fault.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Calls, NodeButton,
                         ::testing::Values(NodeNames{"N0DE-2", "N0DE-2"}, NodeNames{"N0DE", "WWWWW-15"}),
                         [](const ::testing::TestParamInfo<NodeNames> &info) {
                             return std::to_string(info.index);
                         });

// The main window's pages after a login, whose node-program profile
// re-captions and shows controls: every caption set that way fits.
struct NodeProgram
{
    const char *name, *banner, *login;
};

class PagesAfterLogin : public WindowsFixture, public ::testing::WithParamInterface<NodeProgram>
{
};

TEST_P(PagesAfterLogin, EveryPageShowsItsControlsWholeInsideItAndApart)
{
    ASSERT_TRUE(p.running);
    node.setBanner(GetParam().banner);
    node.whenLineIs(QStringLiteral("W1AW-2"), GetParam().login);
    pointRowAtFakeNode(p->nodeRows(), 1, node);
    p->nodeLink().txtConn_Click(1);
    ASSERT_TRUE(waitUntil([&] { return p->nodeLink().slot(1).SlotLoggedIn; }));
    auto *bar = form().SSTab1->findChild<QTabBar *>();
    ASSERT_TRUE(bar);
    for (int tab = 0; tab < Form1::TabCount; ++tab) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_TRUE(waitUntil([&] { return form().SSTab1->currentIndex() == tab; }));
        QApplication::processEvents();
        if (const QString dir = qEnvironmentVariable("SCREENSHOT_DIR"); !dir.isEmpty())
            form().grab().save(QDir(dir).filePath(
                QStringLiteral("main-%1-tab%2.png").arg(QString::fromLatin1(GetParam().name)).arg(tab, 2, 10, QLatin1Char('0'))));
        for (const QString &fault : controlFaults(form().tabPage(tab), QStringLiteral("tab %1: ").arg(tab), kPagesOver))
            ADD_FAILURE() << fault.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, PagesAfterLogin,
    ::testing::Values(NodeProgram{"spider", "Welcome to DXSpider\r\nlogin: ",
                                  "Hello W1AW-2, this is GB7DJK running DXSpider V1.55 build 0.123\r\n"
                                  "W1AW-2 de GB7DJK 27-Dec-2026 1200Z dxspider >\r\n"},
                      NodeProgram{"arcluster", "Welcome to AR-Cluster Version 6\r\nPlease enter your call: ",
                                  "W1AW-2 de N0ARC 27-Dec-2026 1200Z arc >\r\n"}),
    [](const ::testing::TestParamInfo<NodeProgram> &info) { return std::string(info.param.name); });

// "Node (Telnet)" opens the node list and the connection table together,
// one beside the other: neither covers the other's controls.
TEST_F(WindowsFixture, NodeListAndConnectionTableOpenApart)
{
    ASSERT_TRUE(p.running);
    selectTelnetCluster();
    QWidget *list = nullptr, *table = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (list = shownWindow("frmNode")) != nullptr && (table = shownWindow("frmNodeInfo")) != nullptr;
    }));
    EXPECT_FALSE(list->frameGeometry().intersects(table->frameGeometry()))
        << "node list at " << list->frameGeometry().y() << "+" << list->frameGeometry().height()
        << ", connection table at " << table->frameGeometry().y();
}

// The DX page with the country, bearing and distance columns on, chosen in
// the display-format window: its column buttons stand whole and apart.
TEST_F(WindowsFixture, DxPageWithMoreColumnsKeepsItsButtonsWhole)
{
    ASSERT_TRUE(p.running);
    displayFormat();
    QWidget *format = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (format = shownWindow("frmAR17")) != nullptr; }));
    for (int box : {4, 20, 21}) {
        auto *b = format->findChild<QCheckBox *>(QStringLiteral("chkAR17(%1)").arg(box));
        ASSERT_TRUE(b) << box;
        if (!b->isChecked())
            b->click();
    }
    format->findChild<QPushButton *>(QStringLiteral("cmdAR17(1)"))->click();
    auto *bar = form().SSTab1->findChild<QTabBar *>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(5).center());
    ASSERT_TRUE(waitUntil([&] { return form().SSTab1->currentIndex() == 5; }));
    expectPageWhole(5, QStringLiteral("main-dx-more-columns"));
}

} // namespace

namespace {

// The sun times the node answers for the user's own station, in the
// columns its table uses.
QByteArray sunAnswer()
{
    QByteArray row(70, ' ');
    row.replace(0, 6, "W1AW-2");
    row.replace(49, 6, "11:58Z");
    row.replace(56, 6, "21:40Z");
    return "Location                      Rise   Set      Azim   Elev\r\n" + row + "\r\nW1AW-2 de GB7DJK >\r\n";
}

class SunLabels : public WindowsFixture, public ::testing::WithParamInterface<QSize>
{
};

// "Show Local Sunrise and Sunset" after the node's answer: the times stand
// whole beside the clock, on the row above the raw pane, each label saying
// whose time it shows, at the sizes the window opens with.
TEST_P(SunLabels, ShowTheirTimesWholeBesideTheClock)
{
    ASSERT_TRUE(p.running);
    form().resize(GetParam());
    // Before the node has answered, the times say they are not known yet.
    if (!form().SunCheck->isChecked())
        form().SunCheck->trigger();
    ASSERT_TRUE(waitUntil([&] { return form().lblSun[9]->isVisible(); }));
    EXPECT_EQ(form().lblSun[9]->text(), QStringLiteral("Sunrise --:--"));
    EXPECT_EQ(form().lblSun[8]->text(), QStringLiteral("Sunset  --:--"));

    node.whenLineStartsWith(QStringLiteral("sh/sun"), sunAnswer());
    loggedInToSpider();
    ASSERT_TRUE(waitUntil([&] { return form().lblSun[9]->text() == QLatin1String("Sunrise 11:58Z"); }))
        << form().lblSun[9]->text().toStdString();
    EXPECT_EQ(form().lblSun[8]->text(), QStringLiteral("Sunset  21:40Z"));
    // Each pair on the row says whose time it shows.
    const struct
    {
        QWidget *label;
        const char *says;
    } pairs[] = {
        {form().lblSun[9], "your own station"}, {form().lblSun[8], "your own station"},
        {form().lblSun[6], "nearest"},          {form().lblSun[7], "nearest"},
        {form().lblclock[1], "UTC"},            {form().Text4, "UTC"},
    };
    for (const auto &pair : pairs) {
        EXPECT_TRUE(pair.label->isVisible()) << pair.label->objectName().toStdString();
        EXPECT_TRUE(pair.label->toolTip().contains(QLatin1String(pair.says)))
            << pair.label->objectName().toStdString() << ": " << pair.label->toolTip().toStdString();
    }
    QApplication::processEvents();
    if (const QString dir = qEnvironmentVariable("SCREENSHOT_DIR"); !dir.isEmpty())
        form().grab().save(QDir(dir).filePath(QStringLiteral("main-sun-%1.png").arg(GetParam().width())));
    // The row above the pages: the pages themselves are checked tab by tab.
    // The clock box stands where the time label does, as designed.
    static const std::pair<const char *, const char *> clockOver[] = {{"Text4", "lblclock(0)"}};
    form().SSTab1->hide();
    for (const QString &fault : controlFaults(form().centralWidget(), QStringLiteral("top row: "), clockOver))
        ADD_FAILURE() << fault.toStdString();
    form().SSTab1->show();
    // The day's times also stand on the WWV page, below its buttons.
    showPageOf(form().lblSun[0]);
    EXPECT_EQ(form().lblSun[0]->text(), QStringLiteral("Sunrise 11:58Z"));
    EXPECT_EQ(form().lblSun[1]->text(), QStringLiteral("Sunset  21:40Z"));
    expectPageWhole(6, QStringLiteral("main-sun-wwv-%1").arg(GetParam().width()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SunLabels, ::testing::Values(QSize(1160, 800), QSize(1000, 700)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace

namespace {

// The DX page's lock pressed: its caption " Locked " stands whole, and the
// column buttons beside it give way.
TEST_F(WindowsFixture, DxPageLockShowsItsLockedCaptionWhole)
{
    ASSERT_TRUE(p.running);
    QRadioButton *lock = form().optSortBy[19];
    showPageOf(lock);
    lock->click();
    ASSERT_TRUE(waitUntil([&] { return lock->text() == QLatin1String(" Locked "); }));
    expectPageWhole(5, QStringLiteral("main-dx-locked"));
}

} // namespace

namespace {

// The Country page at the smaller opening size, logged in: the pass/reject
// choice stands in view, not below the page.
TEST_F(WindowsFixture, CountryPageAtTheSmallerSizeShowsPassAndRejectInView)
{
    ASSERT_TRUE(p.running);
    loggedInToSpider();
    form().resize(1000, 700);
    QRadioButton *reject = form().optCty[1];
    showPageOf(reject);
    QWidget *page = form().tabPage(1);
    auto *area = qobject_cast<QScrollArea *>(page->parentWidget()->parentWidget());
    ASSERT_TRUE(area);
    ASSERT_TRUE(waitUntil([&] { return area->viewport()->width() > 0 && page->width() >= area->viewport()->width(); }));
    QApplication::processEvents();
    for (QWidget *choice : {static_cast<QWidget *>(form().optCty[0]), static_cast<QWidget *>(reject)}) {
        const QRect shown(choice->mapTo(area->viewport(), QPoint()), choice->size());
        EXPECT_TRUE(area->viewport()->rect().contains(shown))
            << choice->objectName().toStdString() << " at " << shown.y() << "+" << shown.height() << " of a view "
            << area->viewport()->height() << " high";
    }
    expectPageWhole(1, QStringLiteral("main-country-1000"));
}

} // namespace

namespace {

// The bottom of a frame's caption, where its members may start.
int captionBottom(const QGroupBox *frame)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(frame);
    opt.text = frame->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return frame->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame).bottom();
}

// The Users page logged in: the view buttons stand below the "Local Users"
// caption, clear of it, each tall enough for its caption and bevel, and the
// list below them.
TEST_F(WindowsFixture, UsersPageButtonsStandBelowTheirFramesCaption)
{
    ASSERT_TRUE(p.running);
    loggedInToSpider();
    auto *frame = form().findChild<QGroupBox *>(QStringLiteral("Frame5"));
    ASSERT_TRUE(frame);
    showPageOf(frame);
    QApplication::processEvents();
    QWidget *list = form().findChild<QWidget *>(QStringLiteral("lstLocalUsers"));
    ASSERT_TRUE(list);
    int shown = 0;
    for (auto *b : frame->findChildren<QPushButton *>()) {
        if (!b->isVisible())
            continue;
        ++shown;
        const std::string name = b->objectName().toStdString();
        EXPECT_GT(b->y(), captionBottom(frame)) << name << " on the caption";
        QStyleOptionButton opt;
        opt.initFrom(b);
        const int need =
            b->style()->sizeFromContents(QStyle::CT_PushButton, &opt, QSize(0, b->fontMetrics().height()), b).height();
        EXPECT_GE(b->height(), need) << name;
        EXPECT_LE(b->geometry().bottom(), list->y()) << name << " over the list: " << b->y() << "+" << b->height() << " list at " << list->y();
    }
    EXPECT_GE(shown, 1);
    // The talk line below holds one whole line of its text.
    QPlainTextEdit *talk = form().txtComments;
    ASSERT_TRUE(talk->isVisible());
    const int line = talk->fontMetrics().height() + 2 * talk->frameWidth()
                     + 2 * int(std::ceil(talk->document()->documentMargin()));
    EXPECT_GE(talk->height(), line);
    expectPageWhole(4, QStringLiteral("main-users"));
}

} // namespace

namespace {

// A talk that comes in while the DX page shows brings the Users page up,
// where the users list still shows a whole row above the talk box.
TEST_F(WindowsFixture, IncomingTalkShowsTheUsersPageWithItsListWhole)
{
    ASSERT_TRUE(p.running);
    form().resize(1000, 700);
    loggedInToSpider();
    showPageOf(form().RtbDx);
    node.send("W1AW-2 de K1ABC: hello there\r\n");
    ASSERT_TRUE(waitUntil([&] { return form().SSTab1->currentIndex() == 4; }));
    QApplication::processEvents();
    auto *list = form().findChild<QListWidget *>(QStringLiteral("lstLocalUsers"));
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_GE(list->height(), list->fontMetrics().height() + 2 * list->frameWidth());
    expectPageWhole(4, QStringLiteral("main-users-after-talk"));
}

} // namespace

namespace {

// A station query made from the users list, as the user makes it, and the
// node's answer: the answer's frame shows below the users list, which keeps
// every row clear of a scroll bar, and stands clear of "Local Logins".
TEST_F(WindowsFixture, StationAnswerStandsClearOfTheUsersListAndTheLogins)
{
    ASSERT_TRUE(p.running);
    loggedInToSpider();
    auto *frame = form().findChild<QGroupBox *>(QStringLiteral("Frame5"));
    auto *logins = form().findChild<QGroupBox *>(QStringLiteral("Frame1"));
    auto *list = form().findChild<QListWidget *>(QStringLiteral("lstLocalUsers"));
    ASSERT_TRUE(frame && logins && list);
    showPageOf(frame);
    // The node lists its users for "Locals" whenever asked; a log-in line
    // after the first listing goes into "Local Logins".
    node.whenLineIs(QStringLiteral("show/config GB7DJK"),
                    "Node         Callsigns\r\nGB7DJK       W1ABC\r\n"
                    "W1AW-2 de GB7DJK 27-Dec-2026 1234Z dxspider >\r\n");
    auto *locals = form().findChild<QPushButton *>(QStringLiteral("cmdUpdate(0)"));
    ASSERT_TRUE(locals);
    locals->click();
    ASSERT_TRUE(waitUntil([&] { return list->count() >= 2 && list->item(1)->text().contains(QLatin1String("W1ABC")); }));
    auto *log = form().findChild<QListWidget *>(QStringLiteral("lstLocalUpdate(0)"));
    ASSERT_TRUE(log);
    // The first log-in line after the listing only asks for it again.
    node.send("User K1ABC has logged in\r\n");
    ASSERT_TRUE(waitUntil([&] { return node.received().count(QStringLiteral("show/config GB7DJK")) == 2; }));
    node.send("User K1ABC has logged in\r\n");
    ASSERT_TRUE(waitUntil([&] { return log->count() > 0 && logins->isVisible(); }));
    node.whenLineIs(QStringLiteral("show/station W1ABC"),
                    "User         : W1ABC\r\nName         : Bob\r\nQTH          : Boston\r\n"
                    "Home Node    : GB7DJK\r\nLocation     : 42 21 N 71 3 W (FN42AI)\r\n"
                    "W1AW-2 de GB7DJK 27-Dec-2026 1235Z dxspider >\r\n");
    const QString row = list->item(1)->text();
    const QRect cell = list->visualItemRect(list->item(1));
    const int at = row.indexOf(QLatin1String("W1ABC"));
    ASSERT_GE(at, 0) << row.toStdString();
    // The list's columns are character cells of the program's fixed width.
    const int x = Twips::toPixelsX(list, (at + 2) * UserViews::kFixedsysCharWidth);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, cell.center().y()));
    ASSERT_TRUE(node.waitForLine(QStringLiteral("show/station W1ABC")));
    QWidget *who = form().fraWho[0];
    ASSERT_TRUE(waitUntil([&] { return who->isVisible(); }));
    QApplication::processEvents();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible())
        << "list " << list->width() << " wide, rows " << list->horizontalScrollBar()->maximum() << " beyond";
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    EXPECT_TRUE(list->viewport()->rect().contains(last.center())) << "last row at " << last.y() << " of a view "
                                                                  << list->viewport()->height() << " high";
    const QRect whoAt(who->mapTo(&form(), QPoint()), who->size());
    const QRect loginsAt(logins->mapTo(&form(), QPoint()), logins->size());
    EXPECT_FALSE(whoAt.intersects(loginsAt)) << "station frame at " << whoAt.x() << "," << whoAt.y() << " "
                                             << whoAt.width() << "x" << whoAt.height() << ", logins at "
                                             << loginsAt.x() << "," << loginsAt.y() << " " << loginsAt.width()
                                             << "x" << loginsAt.height();
    expectPageWhole(4, QStringLiteral("main-users-station"));
}

} // namespace
