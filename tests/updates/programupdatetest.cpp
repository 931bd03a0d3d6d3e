// The program update as a user meets it: the version server announces a
// newer version, "Update Program" appears, and pressing it downloads the
// package from the update site into "downloads", checked against the
// checksum published beside it, and never starts it.
#include "program/core.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "platform/textfile.h"
#include "platform/urlopener.h"
#include "platform/userrights.h"
#include "support/fakenode.h"
#include "support/loopbackhttp.h"
#include "support/startedprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "updates/frmupgrade.h"
#include "updates/programupdate.h"
#include "updates/updates.h"
#include "updates/versionserver.h"
#include "updates/webviews.h"
#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Gives the 64 lower-case hex digits that a checksum file is expected to hold. The tests use it
// both for the right digest and, fed other bytes, for a well-formed but wrong one.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace

// The package is chosen from the version text alone. "3.0" and "2.5" both lead to the older
// package, "3.0271" leads to the Ver3 one, and text that is empty or not a number gives no path at
// all.
TEST(ProgramUpdateRules, PackageFollowsTheVersion)
{
    struct Case
    {
        // A null path marks a version for which packagePath must return an empty optional.
        const char *version, *path;
    } cases[] = {{"3.0", "/kavlo/kavlonew.zip"},
                 {"3.0271", "/kavlo/Ver3/kavloV3.zip"},
                 {"2.5", "/kavlo/kavlonew.zip"},
                 {"", nullptr},
                 {"3.x", nullptr}};
    for (const Case &c : cases) {
        const auto path = ProgramUpdate::packagePath(QString::fromLatin1(c.version));
        EXPECT_EQ(path.has_value(), c.path != nullptr) << c.version;
        // Both sides are tested before the dereference, so a wrongly empty optional is reported by
        // the check above instead of being read here.
        if (c.path && path)
            EXPECT_EQ(*path, QString::fromLatin1(c.path)) << c.version;
    }
    EXPECT_EQ(ProgramUpdate::packageFileName(ProgramUpdate::Ver3PackagePath), QStringLiteral("kavloV3.zip"));
}

TEST(ProgramUpdateRules, OnlyTheLoopbackSiteIsFetchedWithoutTls)
{
    struct Case
    {
        const char *host, *scheme;
    } cases[] = {{"www.velmora.net", "https"},     {"127.0.0.1:8080", "http"},
                 {"localhost:80", "http"},         {"[::1]:8080", "http"},
                 {"127.0.0.1.example.net", "https"}, {"10.0.0.1", "https"}};
    for (const Case &c : cases)
        EXPECT_EQ(ProgramUpdate::schemeFor(QString::fromLatin1(c.host)), QString::fromLatin1(c.scheme)) << c.host;
}

TEST(ProgramUpdateRules, TheChecksumFileGivesOneSha256)
{
    // The space after \x04 also ends the hex escape. A hex digit in its place would be read as
    // part of the same character.
    const QByteArray pkg = "PK\x03\x04 package";
    const QByteArray sum = sha256(pkg);
    struct Case
    {
        QByteArray file;
        // True when the file must yield a digest. Surrounding white space, upper case and a file
        // name after the digest are accepted, while 63 digits, 65 digits, 64 characters that are
        // not hex, an HTML page and an empty file are not.
        bool parsed;
    } cases[] = {
        {sum, true},
        {sum.toUpper() + "  kavloV3.zip\n", true}, // as sha256sum writes it
        {"\n " + sum + " *kavloV3.zip\r\n", true},
        {sum.left(63), false},
        {sum + "0", false},
        {QByteArray(64, 'g'), false},
        {"<html>Not Found</html>", false},
        {QByteArray(), false},
    };
    for (const Case &c : cases) {
        const auto parsed = ProgramUpdate::parseChecksum(c.file);
        EXPECT_EQ(parsed.has_value(), c.parsed) << c.file.constData();
        // Parsing alone is not enough: the parsed digest must also verify the package. For the
        // upper-case row this proves that letter case is evened out somewhere between
        // parseChecksum and verify.
        if (c.parsed && parsed)
            EXPECT_TRUE(ProgramUpdate::verify(pkg, *parsed).ok) << c.file.constData();
    }
    EXPECT_FALSE(ProgramUpdate::verify(pkg + "x", sum).ok);
    // An empty package is refused although the digest given is the correct one for zero bytes, so
    // an empty download can't pass as a match.
    EXPECT_FALSE(ProgramUpdate::verify(QByteArray(), sha256(QByteArray())).ok);
}

TEST(ProgramUpdateRules, TheUpdaterPartsAreBuiltInAndOtherLibrariesAreLoadTested)
{
    TestProgram tp;
    ProgramUpdate &up = tp->updates().programUpdate();
    up.UpdateSiteHost = QStringLiteral("127.0.0.1:80");
    EXPECT_TRUE(up.downloaderPresent());
    EXPECT_TRUE(up.IsDllPresent(QStringLiteral("CGZipLibrary.dll")));
    // This is a real load test, and it ties the test to a Linux system with glibc. The DLL name
    // above can't be loaded there, so its yes has to come from the program itself.
    EXPECT_TRUE(up.IsDllPresent(QStringLiteral("libc.so.6")));
    EXPECT_FALSE(up.IsDllPresent(QStringLiteral("no-such-library-here")));
}

namespace {

// A package that, were it ever run, would leave a mark beside itself.
const QByteArray kPackage = "#!/bin/sh\ntouch \"$0.started\"\n";

// Starts a whole program against a local version server and a local update site. A test announces
// a version with newerVersionAnnounced(), presses a button with pressAndWait(), then looks at
// notice(), downloads() and the paths the site was asked for.
class UpdateRoad : public ::testing::Test
{
protected:
    // Extra settings lines are added after the common one, so a derived fixture can start the
    // program with other options already in its settings file.
    explicit UpdateRoad(const QByteArrayList &settings = {})
        : p(QByteArrayList{"\"KavloNumberedAdd\",\"127.0.0.1\""} + settings)
    {
        // The reply has 15 fields joined by '^', and field 5 is the announced version. With the
        // rest empty it reads "^^^^^99.0^^^^^^^^^", and 99.0 is meant to be above any version the
        // program has.
        QStringList reply(15);
        reply[5] = QStringLiteral("99.0");
        versionServer.replyText = reply.join(QLatin1Char('^'));
        // Both addresses must be in place before a test presses anything, or the program would
        // turn to its configured servers instead of the local ones.
        p->updates().VersionServerPort = QString::number(versionServer.port());
        p->updates().programUpdate().UpdateSiteHost = site.authority();
        form().show();
    }
    Form1 &form() { return p->form1(); }
    QPushButton *updateButton() { return form().cmdButton[0]; }
    ProgramUpdate &update() { return p->updates().programUpdate(); }

    // The user asks the version server ("Check"), which announces a newer
    // version: the button shows.
    bool newerVersionAnnounced()
    {
        // Qt reports a widget as visible only when its parents are shown too, so the tab holding
        // "Check" has to be the current one before the button is tested and clicked.
        form().SSTab1->setCurrentIndex(0);
        auto *check = form().findChild<QPushButton *>(QStringLiteral("Command3(0)"));
        if (!check || !check->isVisible())
            return false;
        check->click();
        // The reply comes over a socket, so the button appears some time after the click. If a
        // failed download has left it showing, the condition already holds and the wait does not
        // prove that a new reply came.
        return waitUntil([&] { return updateButton()->isVisible(); });
    }
    // Presses a button and waits for the download's notice.
    bool pressAndWait(QAbstractButton *button)
    {
        // The spy is set up before the click, so a download that ends while click() is still
        // running is counted as well.
        QSignalSpy done(&update(), &ProgramUpdate::finished);
        button->click();
        return waitUntil([&] { return done.count() == 1; }, 10000);
    }
    QStringList downloads() const
    {
        // Hidden files are listed too, so a partial download left under a dot name would show up.
        // A folder that doesn't exist gives an empty list.
        return QDir(p.temp.path(QStringLiteral("downloads"))).entryList(QDir::Files | QDir::Hidden);
    }
    QString notice() const { return p.prompter->asked().isEmpty() ? QString() : p.prompter->asked().last().text; }

    // Members are destroyed in reverse order, so the program goes first while both servers it
    // talks to are still alive. Keep p last.
    ScriptedVersionServer versionServer;
    LoopbackHttp site;
    StartedProgram p;
};

} // namespace

// Runs four downloads in one program, one kept and three refused. The refused ones cover a wrong
// digest, a missing checksum file and a server error on the package itself, each with its own
// notice.
TEST_F(UpdateRoad, UpdateProgramKeepsOnlyAPackageThatMatchesItsPublishedChecksumAndNeverStartsIt)
{
    // Checked in the test body because a fatal gtest assertion can't be used in the fixture's
    // constructor.
    ASSERT_TRUE(p.running);
    struct Case
    {
        const char *name;
        int checksumStatus;
        QByteArray checksum;
        int packageStatus;
        bool kept;
        const char *notice;
    };
    const Case cases[] = {
        {"matches", 200, sha256(kPackage) + "  kavloV3.zip\n", 200, true, "matches its published checksum"},
        {"mismatch", 200, sha256("another package"), 200, false, "does not match its published checksum"},
        {"no checksum", 404, "Not Found", 200, false, "No checksum is published"},
        {"server error", 200, sha256(kPackage), 500, false, "could not be downloaded"},
    };
    // The checksum is looked for at the package's own path with ".sha256" added.
    const QString checksumPath = ProgramUpdate::Ver3PackagePath + QStringLiteral(".sha256");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // What a previous download left is cleared before each one.
        p.temp.put(QStringLiteral("downloads/old-package.zip"), "old");
        // The site's list of requests grows over the whole test. Remembering its length lets the
        // check near the end of the loop look at this case's requests only.
        const qsizetype asked = site.paths().size();
        // The log is removed so that the entry looked for after a failure must come from this case
        // and not from an earlier one.
        QFile::remove(p.temp.path(QStringLiteral("error.log")));
        site.replyFor(checksumPath, c.checksumStatus, c.checksum);
        site.replyFor(ProgramUpdate::Ver3PackagePath, c.packageStatus, kPackage);
        ASSERT_TRUE(newerVersionAnnounced());
        ASSERT_TRUE(pressAndWait(updateButton()));

        EXPECT_TRUE(notice().contains(QString::fromLatin1(c.notice))) << notice().toStdString();
        const QString target = p.temp.path(QStringLiteral("downloads/kavloV3.zip"));
        if (c.kept) {
            // Comparing the whole list, not just looking for the name, also shows that
            // old-package.zip is gone and that no temporary file was left.
            EXPECT_EQ(downloads(), QStringList{QStringLiteral("kavloV3.zip")});
            EXPECT_EQ(p.temp.get(QStringLiteral("downloads/kavloV3.zip")), kPackage);
            // The package is stored without execute permission, whatever the user then does with
            // it.
            EXPECT_FALSE(QFileInfo(target).isExecutable());
            EXPECT_TRUE(notice().contains(QDir::toNativeSeparators(target))) << notice().toStdString();
            EXPECT_TRUE(notice().contains(QStringLiteral("Close this program"))) << notice().toStdString();
            EXPECT_FALSE(updateButton()->isVisible());
            // The label is back to the plain button colour, so the announcement no longer stands
            // out once the package has been fetched.
            EXPECT_EQ(form().lblUpdate->palette().color(QPalette::Window),
                      form().lblUpdate->palette().color(QPalette::Button));
        } else {
            EXPECT_TRUE(downloads().isEmpty()) << downloads().join(u' ').toStdString();
            EXPECT_TRUE(p.temp.get(QStringLiteral("error.log")).contains("cmdButton_Click 0 90 "));
            // The user can try again.
            EXPECT_TRUE(updateButton()->isVisible());
        }
        // Without a checksum the package is not even fetched.
        EXPECT_EQ(site.paths().mid(asked).contains(ProgramUpdate::Ver3PackagePath), c.checksumStatus == 200);
        // Something that must not happen can't be waited for, so the event loop runs a while
        // first. Had the package been started, its script would have created "kavloV3.zip.started"
        // by then, the file looked for next.
        spinFor(200);
        EXPECT_FALSE(QFile::exists(target + QStringLiteral(".started")));
        EXPECT_FALSE(p.quitAsked);
    }
}

// With DownloaderOk off, "Update Program" opens the written instructions instead, as the
// ManualRoad tests show. These two buttons must ignore that setting and download directly.
TEST_F(UpdateRoad, ThePackageButtonsFetchTheirPackageWhateverTheDownloaderEntrySays)
{
    ASSERT_TRUE(p.running);
    form().SSTab1->setCurrentIndex(0);
    ASSERT_TRUE(form().cmdTestDownloader[0]->isVisible());
    p->core().settings.DownloaderOk = false;
    struct Case
    {
        int index;
        QString path;
    };
    const Case cases[] = {{0, ProgramUpdate::OldPackagePath}, {1, ProgramUpdate::Ver3PackagePath}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        site.replyFor(c.path + QStringLiteral(".sha256"), 200, sha256(kPackage));
        site.replyFor(c.path, 200, kPackage);
        ASSERT_TRUE(pressAndWait(form().cmdTestDownloader[c.index]));
        // In the second round the first package must be gone, since the folder is cleared before
        // each download: only kavloV3.zip may be left.
        EXPECT_EQ(downloads(), QStringList{ProgramUpdate::packageFileName(c.path)});
        EXPECT_TRUE(site.paths().contains(c.path));
    }
    // They leave the update button as it was, and the manual road unopened.
    EXPECT_TRUE(updateButton()->isHidden());
    // A null window means that the instructions were never opened.
    EXPECT_EQ(update().upgradeWindow(), nullptr);
    EXPECT_TRUE(p->core().settings.DownloaderVisible);
}

namespace {
// Starts the program with the downloader entry shown but unticked, so that pressing "Update
// Program" leads to the instructions window. The -1 is Visual Basic's True.
class ManualRoad : public UpdateRoad
{
protected:
    // An updater once found, and switched off by the user.
    ManualRoad() : UpdateRoad({"\"DownloaderVisible\",-1", "\"DownloaderOk\",0"}) {}
    // Returns null while no instructions window is open. A closed window goes away, so tests ask
    // again each time instead of keeping the pointer.
    frmUpgrade *window() { return update().upgradeWindow(); }
};

// The desktop's browser, answering as the test says.
class AnsweringOpener : public UrlOpener
{
public:
    // Registers itself as the opener for the whole process, and the destructor clears that again.
    // Two of them must not overlap, because the end of the first would also unregister the second.
    explicit AnsweringOpener(bool starts) : starts_(starts) { setInstance(this); }
    ~AnsweringOpener() override { setInstance(nullptr); }
    QList<QUrl> opened;

protected:
    bool openWebPage(const QUrl &url) override
    {
        // The address is recorded even when the answer is that no browser started, so a test can
        // check what was asked for in both cases.
        opened << url;
        return starts_;
    }

private:
    bool starts_;
};
} // namespace

// Follows the instructions window from the first press to "Later", then checks that declining
// holds for the rest of the run, even when a node announces the newer version again.
TEST_F(ManualRoad, WithTheDownloaderEntryOffTheInstructionsOpenOnceAndLaterStopsTheButton)
{
    ASSERT_TRUE(p.running);
    QAction *entry = form().UseDownloader;
    ASSERT_TRUE(entry->isVisible());
    EXPECT_FALSE(entry->isChecked());
    ASSERT_TRUE(newerVersionAnnounced());
    updateButton()->click();
    // The window object exists as soon as click() returns, but it may become visible only later,
    // hence the separate wait.
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return window()->isVisible(); }));
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("How to Update Program"));
    const QString folder = QDir::toNativeSeparators(p.temp.root());
    const QString text = window()->Text1->toPlainText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 13) << text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("To update this program to the latest version you need to do the following:"));
    EXPECT_EQ(lines[2], QStringLiteral("1. Carefully read ALL of the  following instructions before continuing."));
    EXPECT_EQ(lines[8], QStringLiteral("3. If necessary select \"Save As\"  =  \"") + folder
                            + QStringLiteral("/kavlo.exe\""));
    EXPECT_EQ(lines[12], QStringLiteral("5. Restart this program when the download completes."));
    EXPECT_EQ(window()->lblUpgrade[1]->text(), folder);
    // A second press shows the same instructions, once.
    updateButton()->click();
    EXPECT_EQ(window()->Text1->toPlainText(), text);
    // The instructions are made up locally, so nothing may have been requested from the update
    // site.
    EXPECT_TRUE(site.paths().isEmpty());

    window()->Command1->click(); // "Later"
    EXPECT_TRUE(waitUntil([&] { return window() == nullptr; }));
    EXPECT_TRUE(updateButton()->isHidden());
    EXPECT_TRUE(p->updates().UpgradeDeclined);

    // A node's login message announcing a newer version shows it no more
    // (the version server's check still could: the user has switched it off).
    ASSERT_TRUE(form().CheckViaInternet->isChecked());
    // Triggering the ticked entry switches the internet check off, so that only the node's login
    // text is left as a source of the announcement.
    form().CheckViaInternet->trigger();
    FakeNode node;
    node.setBanner("Welcome to DXSpider\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW"), "Hello W1AW\r\nQuessel program now at ver. 99.0\r\n"
                                            "W1AW de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n");
    p->core().scheduler().TimeCounter(12).setEnabled(false);
    p->core().scheduler().TimeCounter(18).setEnabled(false);
    p.connectRow1(node.port(), QStringLiteral("W1AW"));
    ASSERT_TRUE(waitUntil([&] { return p->nodeLink().slot(1).SlotLoggedIn; }));
    // Gives the announcement that follows the login time to be handled before the button is
    // checked to be still hidden.
    spinFor(200);
    EXPECT_TRUE(updateButton()->isHidden());
}

TEST_F(ManualRoad, UpdateOpensTheProgramFileInTheBrowserAndEndsOrSaysWhyItCannot)
{
    ASSERT_TRUE(p.running);
    ASSERT_TRUE(newerVersionAnnounced());
    {
        // The block ends this opener before the second one below is created. If it lived on, its
        // destructor would later clear the registration.
        AnsweringOpener noBrowser(false);
        updateButton()->click();
        ASSERT_NE(window(), nullptr);
        window()->cmdStartDownLoad->click();
        // The browser is asked during the click itself, so no wait is needed here.
        ASSERT_EQ(noBrowser.opened.size(), 1);
        EXPECT_EQ(noBrowser.opened[0].path(), ProgramUpdate::ProgramFilePath);
        ASSERT_FALSE(p.prompter->asked().isEmpty());
        EXPECT_EQ(p.prompter->asked().last().title, QStringLiteral("Error Number = 2  "));
        EXPECT_TRUE(notice().startsWith(QStringLiteral("Auto Download failed.")));
        // After the failure the window closes by itself and the program keeps running, so the next
        // press has to open a new one.
        EXPECT_TRUE(waitUntil([&] { return window() == nullptr; }));
        EXPECT_FALSE(p.quitAsked);
    }
    // "Read Me !" shows the updater's help page in the program's window.
    updateButton()->click();
    ASSERT_NE(window(), nullptr);
    site.replyFor(ProgramUpdate::HelpPagePath, 200, "<html><body>How the update works</body></html>");
    window()->Command2->click();
    EXPECT_TRUE(waitUntil([&] { return site.paths().contains(ProgramUpdate::HelpPagePath); }));
    // The page window may not exist yet when this is first evaluated, so the pointer is tested
    // before its visibility.
    EXPECT_TRUE(waitUntil([&] {
        return p->updates().webViews().window() && p->updates().webViews().window()->isVisible();
    }));

    AnsweringOpener browser(true);
    window()->cmdStartDownLoad->click();
    EXPECT_EQ(browser.opened.size(), 1);
    // Once the browser has taken over the download, the program asks to quit. In the failed
    // attempt above it must not.
    EXPECT_TRUE(waitUntil([&] { return p.quitAsked; }));
}

TEST_F(ManualRoad, TheDownloaderEntryTogglesItsTickAndTheSettingsFileKeepsIt)
{
    ASSERT_TRUE(p.running);
    QAction *entry = form().UseDownloader;
    ASSERT_TRUE(entry->isVisible());
    entry->trigger();
    EXPECT_TRUE(entry->isChecked());
    EXPECT_TRUE(p->core().settings.DownloaderOk);
    // The settings file holds DownloaderOk only while it is off: ticking the entry makes the key
    // disappear and unticking brings it back. The file is written some time after the click, hence
    // the waits.
    ASSERT_TRUE(waitUntil([&] { return !p.temp.get(QStringLiteral("kavlo.ini")).contains("\"DownloaderOk\""); }, 15000));
    entry->trigger();
    EXPECT_FALSE(entry->isChecked());
    ASSERT_TRUE(waitUntil([&] { return p.temp.get(QStringLiteral("kavlo.ini")).contains("\"DownloaderOk\""); }, 15000));
    EXPECT_TRUE(p.temp.get(QStringLiteral("kavlo.ini")).contains("\"DownloaderVisible\""));
}

// Runs the same press twice on the same folder, without and then with administrator rights. The
// refusal must come before anything is deleted or requested.
TEST(ProgramUpdateRights, AFolderUnderX86IsRefusedWithoutAdministratorRights)
{
    TempFolder temp;
    const QString folder = temp.root() + QStringLiteral("/Program Files (x86)/Velmora");
    for (bool admin : {false, true}) {
        SCOPED_TRACE(admin);
        // The check is a process-wide hook and outlives the program built here, so it is reset at
        // the end of the test.
        UserRights::setAdminCheck([admin] { return admin; });
        Program::Services services;
        auto prompter = std::make_unique<ScriptedPrompter>();
        // The reference is taken before ownership moves into the services. The object itself stays
        // where it is, so the reference is good for as long as the program lives.
        ScriptedPrompter &asked = *prompter;
        services.prompter = std::move(prompter);
        // Modal dialogs return at once with 0, since nobody is there to close them.
        services.runModal = [](QDialog &) { return 0; };
        services.soundOut = std::make_unique<RecordingSoundOut>();
        services.secretStore = std::make_unique<SecretStore>(temp.path(QStringLiteral(".key/secret.key")));
        Program program{ProgramFolder(folder), std::move(services)};
        LoopbackHttp site;
        // A 404 is enough here: the test only needs to see whether a request was made, not a
        // finished download.
        site.reply(404, "Not Found");
        program.updates().programUpdate().UpdateSiteHost = site.authority();
        // Written again in each round as a marker. It must survive the refusal, and it must be
        // gone once a permitted download has begun, even though that download fails.
        TextFile::writeBytes(folder + QStringLiteral("/downloads/old.zip"), "old");
        program.form1().show();
        program.form1().SSTab1->setCurrentIndex(0);
        QSignalSpy done(&program.updates().programUpdate(), &ProgramUpdate::finished);
        program.form1().cmdTestDownloader[1]->click();
        if (!admin) {
            ASSERT_EQ(asked.asked().size(), 1);
            EXPECT_EQ(asked.asked()[0].title, QStringLiteral("Fatal Error - Cannot Update"));
            EXPECT_EQ(asked.asked()[0].text, QStringLiteral("\"kavlo.exe\" must be \"Run as Administrator\""));
            EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/downloads/old.zip")));
            EXPECT_TRUE(site.paths().isEmpty());
        } else {
            ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
            EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/downloads/old.zip")));
            EXPECT_FALSE(site.paths().isEmpty());
        }
    }
    UserRights::setAdminCheck({});
}
