#include "program/core.h"
#include "program/program.h"
#include "program/settingsrecords.h"
#include "ui/frmsettings.h"
#include "localclients/localclients.h"
#include "nodedir/frmnodeinfo.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "nodelink/rowties.h"
#include "platform/textfile.h"
#include "platform/vbrecords.h"
#include "platform/vbruntime.h"
#include "ui/twips.h"
#include "platform/wait.h"
#include "platform/windowplacement.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "updates/qsloptions.h"
#include "updates/updates.h"
#include "updates/userwebpages.h"
#include "platform/cp1252.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <cmath>

namespace {

const QString kIniName = QStringLiteral("kavlo.ini");
const QString kLegacyName = QStringLiteral("kavlo.cfg");
const QString kCrLf = VbRecords::kLineEnd;

const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The "DTS" value: "dd-Mmm-yyyy <hhmmZ> " in UTC, English month names.
QString timeStamp(const QDateTime &utc)
{
    const QDate d = utc.date();
    const QTime t = utc.time();
    return QStringLiteral("%1-%2-%3 <%4%5Z> ")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kMonths[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'));
}

QString fileErrorText(int number)
{
    switch (number) {
    case TextFile::FileNotFound: return QStringLiteral("File not found");
    case TextFile::FileAlreadyOpen: return QStringLiteral("File already open");
    case TextFile::PermissionDenied: return QStringLiteral("Permission denied");
    default: return QStringLiteral("Path/File access error");
    }
}

using TickMember = bool Settings::Ticks::*;
struct TickName
{
    const char *name;
    TickMember member;
};
const TickName kTicks[] = {
    {"DontAsk", &Settings::Ticks::DontAsk},
    {"RejSpots", &Settings::Ticks::RejSpots},
    {"SelectedAlert", &Settings::Ticks::SelectedAlert},
    {"TalkOnTop", &Settings::Ticks::TalkOnTop},
    {"AutoTalk", &Settings::Ticks::AutoTalk},
    {"AutoStart", &Settings::Ticks::AutoStart},
    {"AutoFilter", &Settings::Ticks::AutoFilter},
    {"GetMissedOnes", &Settings::Ticks::GetMissedOnes},
    {"RadioClus", &Settings::Ticks::RadioClus},
    {"TelnetClus", &Settings::Ticks::TelnetClus},
    {"AutoReconnect", &Settings::Ticks::AutoReconnect},
    {"SunCheck", &Settings::Ticks::SunCheck},
    {"NagOk", &Settings::Ticks::NagOk},
    {"LocalUserSpot", &Settings::Ticks::LocalUserSpot},
    {"CorrectErrors", &Settings::Ticks::CorrectErrors},
    {"shownodes", &Settings::Ticks::shownodes},
    {"LookupDxCall", &Settings::Ticks::LookupDxCall},
    {"Sound", &Settings::Ticks::Sound},
    {"showlotw", &Settings::Ticks::showlotw},
    {"LotwChecker", &Settings::Ticks::LotwChecker},
    {"showeqsl", &Settings::Ticks::showeqsl},
    {"eQSLchecker", &Settings::Ticks::eQSLchecker},
    {"RejectNot", &Settings::Ticks::RejectNot},
    {"CheckViaInternet", &Settings::Ticks::CheckViaInternet},
    {"AutoLoTW", &Settings::Ticks::AutoLoTW},
    {"AutoeQSL", &Settings::Ticks::AutoeQSL},
};

TickMember tickMember(const QString &item)
{
    for (const TickName &t : kTicks)
        if (item == QLatin1String(t.name))
            return t.member;
    return nullptr;
}

// The home position from "dd mm N ddd mm W": north and west positive. A text
// without a blank leaves it unchanged; one whose longitude minutes are not
// followed by a blank fails, and the position stays as it was.
void homePosition(Settings &s)
{
    const QString &t = s.MyLocation;
    const qsizetype p1 = t.indexOf(u' ');
    if (p1 < 0)
        return;
    auto fail = [] { throw SettingsRecordError{5, QStringLiteral("Invalid procedure call or argument")}; };
    const qsizetype p2 = t.indexOf(u' ', p1 + 1);
    if (p2 < 0)
        fail();
    double lat = Vb::Val(t.left(p1 + 1)) + Vb::Val(t.mid(p1, p2 - p1)) / 60.0;
    if (t.contains(u'S'))
        lat = -lat;
    const qsizetype q1 = t.indexOf(u' ', p2 + 1);
    const qsizetype q2 = q1 < 0 ? -1 : t.indexOf(u' ', q1 + 1);
    const qsizetype q3 = q2 < 0 ? -1 : t.indexOf(u' ', q2 + 1);
    if (q3 < 0)
        fail();
    double lon = Vb::Val(t.mid(q1, q2 - q1)) + Vb::Val(t.mid(q2, q3 - q2)) / 60.0;
    if (t.contains(u'E'))
        lon = -lon;
    s.HomeLatitude = lat;
    s.HomeLongitude = lon;
}

// The connection table of a file without node records: the legacy single
// node when the file named one, else the built-in default node.
QString fallbackNodeRecord(const SettingsReadContext &ctx)
{
    if (!ctx.legacyNodeName.isEmpty())
        return QStringList{QStringLiteral("1"), QStringLiteral("1"), ctx.s.LoginCall0,
                           QStringLiteral("Primary"), ctx.legacyNodeName, ctx.legacyHost,
                           ctx.legacyNumericAddress, ctx.legacyPort, QStringLiteral("True"),
                           QStringLiteral("3")}
                   .join(u'^')
               + QStringLiteral("^") + kCrLf;
    return QStringLiteral("1^1^KAVLO-16^Primary^KAVLO-1^") + ctx.makerNodeHost
           + QStringLiteral("^^23^True^3") + kCrLf;
}

// The club's page, the one user web page of a fresh configuration.
const QString kClubPageName = QStringLiteral("ORLAC");
const QString kClubPageAddress = QStringLiteral("https://www.velmora.net/orlac/");

}

bool Core::menuTick(const QString &item) const
{
    if (auto *a = program_.form1().findChild<QAction *>(item); a && a->isCheckable())
        return a->isChecked();
    const TickMember m = tickMember(item);
    return m ? settings.ticks.*m : false;
}

void Core::setMenuTick(const QString &item, bool on)
{
    if (const TickMember m = tickMember(item))
        settings.ticks.*m = on;
    if (auto *a = program_.form1().findChild<QAction *>(item); a && a->isCheckable())
        a->setChecked(on);
}

Core::CfgResult Core::ReadCfg()
{
    // The user's Abort, No or Cancel ends the program here, for start-up and
    // the identity dialog's save alike.
    const CfgResult result = readCfgFile();
    if (result == CfgResult::Quit)
        endProgram();
    return result;
}

Core::CfgResult Core::readCfgFile()
{
    Settings &s = settings;
    const ProgramFolder &folder = program_.folder();
    Prompter &prompter = program_.prompter();
    const QString iniPath = folder.path(kIniName);
    const QString bakPath = iniPath + QStringLiteral(".bak");

    // 1. Defaults.
    // A first start opens the main window at the size its layout was drawn
    // for, or the screen's free area where that is smaller (a size of 600
    // pixels cuts the tab row and the node button on today's fonts).
    const QSize first = WindowPlacement::firstSize(program_.form1(), QSize(1160, 800));
    s.applyDefaults(int(std::lround(Twips::fromPixelsX(&program_.form1(), first.width()))),
                    int(std::lround(Twips::fromPixelsY(&program_.form1(), first.height()))));
    for (const char *item : {"AutoReconnect", "GetMissedOnes", "CorrectErrors", "LookupDxCall"})
        setMenuTick(QString::fromLatin1(item), true);
    GetMissedOnes = true;

    for (;;) { // a retry after a "file already open" or "permission denied" starts here
        // 2. Locate the file. A missing "kavlo.ini" offers its backup first,
        // then the legacy "kavlo.cfg" here and in the older folders.
        QString text;
        bool locating = true;
        while (locating) {
            QString path;
            if (TextFile::exists(iniPath)) {
                path = iniPath;
            } else {
                s.applyNodeInfoPlacementDefaults();
                if (TextFile::exists(bakPath)) {
                    const QString msg = QStringLiteral("Configuration File = ") + iniPath
                                        + QStringLiteral("     ") + kCrLf + kCrLf + kCrLf
                                        + QStringLiteral("Use Backup Configuration File?") + kCrLf
                                        + kCrLf + QStringLiteral("Backup File = ") + bakPath
                                        + QStringLiteral("     ") + kCrLf + kCrLf
                                        + QStringLiteral("Select Yes to use backup file.")
                                        + QStringLiteral("    Select No to create new file.");
                    const MsgAnswer a = prompter.ask(msg, MsgButtons::YesNo, MsgIcon::Critical,
                                                     QStringLiteral("Configuration File Not Found - Use Backup?"));
                    if (a == MsgAnswer::Yes) {
                        int err = 0;
                        text = TextFile::read(bakPath, &err);
                        if (err == TextFile::FileAlreadyOpen || err == TextFile::PermissionDenied) {
                            Wait::pause(20000);
                            const MsgAnswer r = prompter.ask(
                                QStringLiteral("Unexpected error #") + QString::number(err)
                                    + QStringLiteral(" occurred: ") + kCrLf + fileErrorText(err),
                                MsgButtons::RetryCancel, MsgIcon::Critical, QStringLiteral(" Sub - ReadCfg"));
                            if (r != MsgAnswer::Retry)
                                return CfgResult::Quit;
                            continue;
                        }
                    }
                    Wait::pause(2000);
                    break;
                }
                path = folder.path(kLegacyName);
            }

            // Read the file at path; the legacy folders are tried in turn.
            int legacyIndex = 0;
            bool reading = true;
            while (reading) {
                int err = 0;
                const QByteArray bytes = TextFile::readBytes(path, &err);
                if (err == TextFile::NoError && bytes.isEmpty()) {
                    // An empty file counts as missing; it is removed so the
                    // search finds the backup instead.
                    QFile::remove(path);
                    reading = false;
                    break;
                }
                if (err != TextFile::NoError && err != TextFile::FileNotFound) {
                    const MsgAnswer a = prompter.ask(QStringLiteral("Access to configuration file is Denied."),
                                                     MsgButtons::AbortRetryIgnore, MsgIcon::Critical,
                                                     QStringLiteral("Velmora  -  Critical Error"));
                    if (a == MsgAnswer::Abort)
                        return CfgResult::Quit;
                    if (a == MsgAnswer::Retry) {
                        reading = false;
                        break;
                    }
                    // Ignore: go on without its records.
                    locating = false;
                    break;
                }
                if (err == TextFile::NoError) {
                    text = Cp1252::decode(bytes);
                    locating = false;
                    break;
                }
                // Not found: the next legacy folder, else offer a new file.
                if (path == iniPath) {
                    reading = false; // vanished meanwhile: search again
                    break;
                }
                bool found = false;
                while (legacyIndex < legacyConfigFolders.size()) {
                    const QString candidate =
                        QDir(legacyConfigFolders.at(legacyIndex++)).filePath(kLegacyName);
                    if (TextFile::exists(candidate)) {
                        path = candidate;
                        found = true;
                        break;
                    }
                }
                if (found)
                    continue;
                const QString msg = QStringLiteral("Configuration File = ") + iniPath
                                    + QStringLiteral("     ") + kCrLf + kCrLf + kCrLf
                                    + QStringLiteral("Select Yes to create file.")
                                    + QStringLiteral("   Select No to exit.");
                const MsgAnswer a = prompter.ask(msg, MsgButtons::YesNo, MsgIcon::Critical,
                                                 QStringLiteral("Configuration File Not Found - Create One?"));
                if (a != MsgAnswer::Yes)
                    return CfgResult::Quit;
                Wait::pause(2000);
                text.clear();
                locating = false;
                break;
            }
        }

        // 3. Parse.
        SettingsReadContext ctx{*this, s, program_.secretStore()};
        ctx.makerNodeHost = program_.makerHost(kMakerNodeHost);
        ctx.webPagesLoaded = WebPagesLoaded;
        ctx.tncIndicator = program_.form1().lblTnc[0];
        QString lastKey;
        QString lastValue;
        bool retry = false;
        bool quit = false;
        // A failed record or step is logged and shown, and reading goes on.
        auto failed = [&](int number, const QString &description) {
            if (number == TextFile::FileAlreadyOpen || number == TextFile::PermissionDenied) {
                Wait::pause(20000);
                const MsgAnswer r = prompter.ask(QStringLiteral("Unexpected error #") + QString::number(number)
                                                     + QStringLiteral(" occurred: ") + kCrLf + description,
                                                 MsgButtons::RetryCancel, MsgIcon::Critical,
                                                 QStringLiteral(" Sub - ReadCfg"));
                (r == MsgAnswer::Retry ? retry : quit) = true;
                return;
            }
            const bool secret = lastKey == QStringLiteral("ISPpassword")
                                || lastKey == QStringLiteral("QrzPassword");
            LogError(QStringLiteral("readcfg ") + lastKey + QStringLiteral(" ")
                         + (secret ? QString() : lastValue),
                     number, description, QString());
            prompter.ask(QStringLiteral("Error #") + QString::number(number) + kCrLf + description
                             + kCrLf + lastKey,
                         MsgButtons::OK, MsgIcon::Critical, QStringLiteral("ReadCfg "));
        };
        auto guarded = [&](auto &&step) {
            if (retry || quit)
                return;
            try {
                step();
            } catch (const SettingsRecordError &e) {
                failed(e.number, e.description);
            }
        };

        for (const QString &line : text.split(kCrLf)) {
            if (line.isEmpty())
                continue;
            const qsizetype comma = line.indexOf(u',');
            lastKey = comma < 0 ? line : line.left(comma);
            lastKey.remove(u'"');
            lastValue = comma < 0 ? QString() : line.mid(comma + 1);
            lastValue.remove(u'"');
            guarded([&] { settingsKeys_.readRecord(ctx, lastKey, lastValue); });
            if (retry || quit)
                break;
        }

        // The raw pane takes its height ("InputHeight", or its default).
        program_.mainShell().setRawPaneHeight(s.InputHeight);
        if (program_.form1().isVisible())
            program_.mainShell().Form_Resize();

        // 4. After the last line.
        guarded([&] {
            scheduler_.TimeCounter(22).setEnabled(true);
        });
        guarded([&] {
            const QString records = ctx.NodeOutText.isEmpty() ? fallbackNodeRecord(ctx) : ctx.NodeOutText;
            // Live slots stay with their nodes' rows, wherever the rebuilt
            // table puts them.
            const RowTies ties = RowTies::take(program_.nodeLink(), program_.nodeRows());
            std::vector<NodeRows::LoadProblem> problems;
            try {
                problems = program_.nodeRows().LoadNodeCfg(records, s.LoginCall0);
                // Node records that give no row (each one skipped) leave the
                // table as a file without any would: with the built-in node,
                // so that the file the next save writes reads back the same.
                if (!ctx.NodeOutText.isEmpty() && program_.nodeRows().nodeOutValues().isEmpty())
                    program_.nodeRows().LoadNodeCfg(fallbackNodeRecord(ctx), s.LoginCall0);
            } catch (...) {
                ties.restore(program_.nodeLink(), program_.nodeRows());
                throw;
            }
            ties.restore(program_.nodeLink(), program_.nodeRows());
            // A damaged record costs only its own damaged fields: logged, no box.
            for (const NodeRows::LoadProblem &bad : problems)
                LogError(QStringLiteral("LoadNodeCfg"), bad.number,
                         QStringLiteral("NodeOut record %1: %2").arg(bad.record).arg(bad.what));
        });
        guarded([&] {
            if (s.LoginCall0.size() < 3) {
                s.LoginCall0.clear();
            } else if (s.LoginCall0.startsWith(u'-')) {
                NodeLink &link = program_.nodeLink();
                const QString slotCall = link.Slots.size() > 1 ? link.slot(1).LoginCall : QString();
                if (slotCall.size() > 3) {
                    s.LoginCall0 = slotCall;
                    // The identity dialog loads its call box from the own
                    // call; one that is loaded now shows the repaired call.
                    for (QWidget *w : QApplication::topLevelWidgets())
                        if (auto *dialog = qobject_cast<frmSettings *>(w))
                            if (QLineEdit *box = dialog->txtUserInfo[0])
                                box->setText(slotCall.toUpper());
                }
            }
        });
        guarded([&] {
            program_.mainShell().SetupDisplay();
        });
        guarded([&] {
            WebPagesLoaded = true;
            if (ctx.webPagesRead > 0)
                s.WebPageCount = ctx.webPagesRead;
            if (s.WebPageCount == 0) {
                s.WebPageCount = 1;
                s.WebPageNames = {QString(), kClubPageName};
                s.WebPageAddresses = {QString(), kClubPageAddress};
            }
        });
        guarded([&] {
            if (s.SoundOptions[0])
                setMenuTick(QStringLiteral("Sound"), true);
        });
        guarded([&] {
            // A deferred save that the reading itself set off is dropped.
            scheduler_.TimeCounter(9).setEnabled(false);
        });
        guarded([&] {
            program_.mainShell().DxFontSet();
        });
        guarded([&] {
            if (s.ShowLotw)
                setMenuTick(QStringLiteral("showlotw"), true);
            if (s.LotwCheckerOn)
                setMenuTick(QStringLiteral("LotwChecker"), true);
            if (s.ShowEqsl)
                setMenuTick(QStringLiteral("showeqsl"), true);
            if (s.EqslCheckerOn)
                setMenuTick(QStringLiteral("eQSLchecker"), true);
            if (s.RejectNotQslMode != 0)
                setMenuTick(QStringLiteral("RejectNot"), true);
            // The tick mirrors the option, off as well as on.
            setMenuTick(QStringLiteral("CheckViaInternet"), s.CheckViaInternet);
        });
        guarded([&] {
            for (int i = 0; i <= 20; ++i)
                if (!(s.LoggingProgramIndex & (1 << i)))
                    s.CommOptions[size_t(i)] = true;
            if (s.CommOptions[18])
                s.CommOptions[12] = true;
            s.CommOptions[18] = false;
        });
        // An empty SMTP server stays empty: the e-mail address is no host name.
        guarded([&] { homePosition(s); });
        guarded([&] {
            if (s.LoggerEnabled)
                program_.localClients().EnableLogger(s.LoggerPort);
        });
        guarded([&] {
            // The QSL options take the read settings, and the weather tab
            // gets its page buttons.
            Updates &updates = program_.updates();
            updates.qslOptions().applySettings();
            updates.qslOptions().RejectNotSetup();
            updates.userWebPages().ensureButtons();
        });

        if (quit)
            return CfgResult::Quit;
        if (!retry)
            return CfgResult::Done;
    }
}

Core::CfgResult Core::WriteCfg()
{
    // The program is ending (a refused save or the user's choice): nothing
    // more is written, and the refusal is not shown twice.
    if (QuitRequested)
        return CfgResult::Quit;
    Settings &s = settings;
    Form1 &form = program_.form1();

    // 1. Window placements, in twips, unless the window is maximised or
    // minimised (or was never shown). The place is the frame's corner, which
    // a move sets; the size the window's own, which a resize sets, so a
    // start restores what was recorded.
    const bool maximized = WindowPlacement::maximized(form);
    if (form.isVisible() && !maximized && !form.isMinimized()) {
        const double tx = 1440.0 / std::max(1, form.logicalDpiX());
        const double ty = 1440.0 / std::max(1, form.logicalDpiY());
        const QPoint corner = form.frameGeometry().topLeft();
        s.FormLeft = int(std::lround(corner.x() * tx));
        s.FormTop = int(std::lround(corner.y() * ty));
        s.FormHeight = int(std::lround(form.height() * ty));
        s.FormWidth = int(std::lround(form.width() * tx));
    }

    // The connection table window's size and place (FrmNodeInfo*).
    if (program_.nodeInfoWindowLoaded())
        program_.nodeInfoWindow().takePlacement();
    s.InputHeight = float(program_.mainShell().rawPaneHeight());

    // 2. A reading that has just ended settles first.
    Wait::until([this] {
        return !scheduler_.TimeCounter(22).Enabled();
    });
    // A save that ran during the wait may have ended the program.
    if (QuitRequested)
        return CfgResult::Quit;

    // 3.-6. The whole file, in the order of the key table.
    SettingsWriteContext ctx{*this, s, program_.secretStore()};
    ctx.formMaximized = maximized;
    ctx.dxTitleVisible = form.lblDX[1] && !form.lblDX[1]->isHidden();
    ctx.shownTab = form.SSTab1 && form.SSTab1->count() > 0 ? form.SSTab1->currentIndex() : s.StartTab;
    ctx.nodeOutValues = program_.nodeRows().nodeOutValues();
    ctx.put(QStringLiteral("DTS"), VbRecords::quoted(timeStamp(program_.clock().nowUtc())));
    settingsKeys_.writeRecords(ctx);

    const QString iniPath = program_.folder().path(kIniName);
    const QByteArray bytes = Cp1252::encode(ctx.out);
    int err = 0;
    // Written to a temporary file and renamed over the old one: a failed
    // save leaves the previous file whole.
    if (!TextFile::writeBytes(iniPath, bytes, &err)) {
        const QString description = fileErrorText(err);
        LogError(QStringLiteral("writecfg ") + description, err, description, QString());
        if (err == TextFile::PathFileAccess) {
            program_.prompter().ask(
                QStringLiteral("This user account does not have permission to write files to the hard drive")
                    + kCrLf + kCrLf + QStringLiteral("The \"System Administrator\" must update permission."),
                MsgButtons::OK, MsgIcon::Critical, QStringLiteral("FATAL ERROR  # 75 ") + description);
            // The program ends here, whoever asked for the save: a caller
            // that went on would only meet the same refusal again.
            if (!DebugMode) {
                endProgram();
                return CfgResult::Quit;
            }
        }
        return CfgResult::Done;
    }

    // 7. The backup is replaced only by a longer file.
    const QString bakPath = iniPath + QStringLiteral(".bak");
    const QFileInfo bak(bakPath);
    const qint64 bakLength = bak.exists() ? bak.size() : 0;
    if (bytes.size() > bakLength)
        TextFile::writeBytes(bakPath, bytes);
    return CfgResult::Done;
}
