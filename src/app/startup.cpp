#include "alarms/alarms.h"
#include "platform/controlcolours.h"
#include "core/callsign.h"
#include "program/core.h"
#include "program/filehelpers.h"
#include "ui/frmsettings.h"
#include "core/shippedfiles.h"
#include "nodedir/commsettings.h"
#include "program/program.h"
#include "messages/wwvhistory.h"
#include "display/display.h"
#include "display/displaywindows.h"
#include "display/dxtablayout.h"
#include "filters/nodefilters.h"
#include "filters/bandrowpages.h"
#include "localclients/localclients.h"
#include "messages/nodemessages.h"
#include "nodedir/nodedirectory.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include "nodesettings/nodesettings.h"
#include "platform/vbruntime.h"
#include "spots/referencedata.h"
#include "spots/spots.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/framefit.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include "updates/updates.h"
#include "users/nodeusers.h"
#include "users/userstab.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include "platform/endsignals.h"
#include "platform/freememory.h"
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTimer>
#include <QGroupBox>
#include <QListWidget>
#include <QVariant>
#include <cmath>
#include <exception>
#include <optional>

namespace {

int leadingWhole(const QString &text)
{
    const double v = Vb::Val(text);
    if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0)
        return 0;
    return int(v);
}

// The pane colours of the settings: each row's controls, its design default
// and whether an unset setting takes the default.
struct PaneColour
{
    QString Settings::*setting;
    std::initializer_list<const char *> controls;
    int designDefault;
    bool writeBack;
};

const PaneColour kTalkColours[] = {
    {&Settings::ColourTalkMsg, {"txtComments"}, 12648384, true},
    {&Settings::ColourTalkTalkee, {"txtTalkee(0)"}, 16777152, true},
};

const PaneColour kPaneColours[] = {
    {&Settings::ColourRaw, {"Text2", "txtCmdLine"}, 16777152, true},
    // ColourRawText between these two: text colour, its own rule.
    {&Settings::ColourDx, {"RtbDx"}, 16777152, false},
    {&Settings::ColourWWV, {"txtWWV"}, 16777152, true},
    {&Settings::ColourWx, {"rtbWx"}, 16777152, true},
    {&Settings::ColourMail, {"lstDir"}, 12640511, true},
    {&Settings::ColourLoginMsg, {"rtbLoginMsg"}, 16777152, true},
    {&Settings::ColourTalk, {"txttalk"}, 15137535, true},
    {&Settings::ColourAnn, {"rtbAnnounce"}, 16777152, true},
    {&Settings::ColourLocals, {"lstLocalUsers", "lstLocalUpdate(0)"}, 16777152, true},
    {&Settings::ColourSettings,
     {"txtMyName(0)", "txtMyQTH(0)", "txtMyHomeNode(0)", "txtMyEmail(0)", "txtMyQRA(0)",
      "txtMyLocation(0)"},
     16777215, true},
};

}

int Core::restoreColour(QString &setting, int designDefault, bool writeBack)
{
    const int value = leadingWhole(setting);
    if (value > 0)
        return value;
    if (writeBack)
        setting = QString::number(designDefault);
    return designDefault;
}

int Core::restoreTextColour(QString &setting)
{
    int value = leadingWhole(setting);
    if (value < 0) {
        setting = QStringLiteral("0");
        value = 0;
    }
    return value;
}

void Core::runLoadStatement(const std::function<void()> &statement)
{
    try {
        statement();
    } catch (const Failure &f) {
        LogError(QStringLiteral("load form1"), f.number, f.description, QString());
    } catch (const std::exception &e) {
        LogError(QStringLiteral("load form1"), 51, QString::fromLocal8Bit(e.what()), QString());
    }
}

bool Core::Main()
{
    // A log-out, a system shut-down or an interrupt from the terminal closes
    // the program as the session's end would, from the start on.
    endSignals_ = std::make_unique<EndSignals>();
    QObject::connect(endSignals_.get(), &EndSignals::endRequested, endSignals_.get(),
                     [this] { shutDown.EndSession(); });
    // Browser feature values: before any window exists.
    program_.updates().writeBrowserFeatures();
    readDebugSwitch();
    installShippedFiles();
    // Which device each port number opens, before anything opens a port.
    program_.commSetup().readComPorts();
    return Form_Load();
}

void Core::installShippedFiles()
{
    const ShippedFiles::Result r =
        ShippedFiles::install(program_.shippedFilesFolder(), program_.folder().root());
    for (const QString &rel : r.failed)
        LogError(QStringLiteral("installShippedFiles"), 75, QStringLiteral("Path/File access error"),
                 program_.folder().path(rel));
}

bool Core::Form_Load()
{
    Program &p = program_;
    Form1 &form = p.form1();
    Settings &s = settings;
    NodeUsers &users = p.nodeUsers();
    NodeFilters &filters = p.nodeFilters();

    auto step = [this](const std::function<void()> &statement) { runLoadStatement(statement); };
    auto widget = [&form](const char *name) {
        return form.findChild<QWidget *>(QString::fromLatin1(name));
    };
    auto colourPanes = [&](const PaneColour &row) {
        const int colour = restoreColour(s.*row.setting, row.designDefault, row.writeBack);
        for (const char *name : row.controls)
            MainShell::setBackColour(widget(name), colour);
    };
    auto whole = [](const QString &text) { return leadingWhole(text); };
    // The design figures start-up gives some controls, in twips. The main
    // window's layout passes place most of them again afterwards (the users
    // frames and list with the users tab's pass, the talk frame with the
    // talk layout); these are the places they have until then.
    struct Rect
    {
        double left, top, width, height;
    };
    auto rect = [](const QWidget *w) {
        return Rect{Twips::fromPixelsX(w, w->x()), Twips::fromPixelsY(w, w->y()),
                    Twips::fromPixelsX(w, w->width()), Twips::fromPixelsY(w, w->height())};
    };
    auto reshape = [&rect](QWidget *w, std::optional<double> left, std::optional<double> top,
                           std::optional<double> width, std::optional<double> height) {
        if (!w)
            return;
        const Rect r = rect(w);
        const double l = left.value_or(r.left), t = top.value_or(r.top), wd = width.value_or(r.width),
                     h = height.value_or(r.height);
        Twips::place(w, l, t, wd, h);
    };
    UsersTab &usersTab = users.tab();

    // 1-2. Fonts, version and caption (BandNames are built with the tables).
    step([&] { SetFormFont(&form); });
    FormLoading = true;
    step([&] {
        ProgramVersion = QStringLiteral("3.0271");
        form.setWindowTitle(QStringLiteral("Velmora ") + ProgramVersion);
    });

    // 3. Empty stores; the mode boxes.
    step([&] {
        users.UserEntries = QStringList{QString()};
        users.AllUserEntries = QStringList{QString()};
        p.alarms().CallAlarmPatterns = QStringList{QString()};
        p.alarms().CallAlarmFlags = QStringList{QString()};
        p.localClients().resetClientTable();
    });
    step([&] { p.nodeSettings().SetupModeChecks(); });

    // 4. WWV history.
    step([&] { p.nodeMessages().readWwvHistory(); });

    // 5. Slots for 50 connections; DX pane sort; the update label's backdrop.
    step([&] { p.nodeLink().SizeNodeSlots(50); });
    DxSortColumn = 1;
    step([&] {
        ControlColours::setBack(form.lblUpdate, form.lblUpdate->palette().color(QPalette::Button));
    });

    // 6. Voice-file tables (before the alarm editor of step 28).
    step([&] { p.alarms().LoadCountryStates(); });

    // 7. Debug mode's help buttons.
    if (DebugMode)
        for (int i : {10, 11, 12})
            step([&] { form.cmdHelp[i]->show(); });

    // 8-9. Start time; the expected prompt of slot 0 (MonthNames are built).
    ProgramStartTime = p.clock().nowLocal();
    step([&] {
        NodeSlot &slot0 = p.nodeLink().slot(0);
        slot0.NodePromptText = QStringLiteral("arc >");
        slot0.NodePromptLen = 5;
    });

    // 10. The settings file, then the node password.
    bool quit = false;
    step([&] { quit = ReadCfg() == CfgResult::Quit; });
    if (quit) {
        FormLoading = false;
        return false;
    }
    step([&] { NodePassword = userInfo_.ReadPassword(UserInfoEditor::PasswordFileName); });
    // The WWV tab's saved bulletin choice and order.
    step([&] { p.nodeMessages().wwvHistory().applyWwvSettings(); });

    // 11. Users' stores.
    step([&] {
        users.LocalUserCells.create(7, 1);
        users.NodeCells.create(5, 1);
    });

    // 12. The two talk boxes.
    for (const PaneColour &row : kTalkColours)
        step([&] { colourPanes(row); });

    // 13. Link mode.
    step([&] {
        if (s.TncMode) {
            p.nodeLink().slot(0).SlotNodeCall = s.TncClusterCall;
            if (s.TncKA == QLatin1String("Tx")) {
                p.nodeLink().TncKeepAliveRx = false;
            } else {
                s.TncKA = QStringLiteral("Rx");
                p.nodeLink().TncKeepAliveRx = true;
            }
            // No minutes stored (no record, or the "0" a file without one
            // is saved with): the telnet default.
            const auto minutes = Vb::CLng(Vb::Val(s.TncKAtime));
            s.KeepAliveMinutes0 = minutes > 0 ? int(minutes) : s.KeepAliveMinutesDefault0;
        } else {
            s.KeepAliveMinutes0 = s.KeepAliveMinutesDefault0;
            p.nodeLink().TncKeepAliveRx = true;
        }
    });

    // 14.
    GetMissedOnes = menuTick(QStringLiteral("GetMissedOnes"));

    // 15. The other panes, the node-state colours, the pass colour.
    step([&] { colourPanes(kPaneColours[0]); });
    step([&] {
        const int text = restoreTextColour(s.ColourRawText);
        for (const char *name : {"Text2", "txtCmdLine"})
            MainShell::setForeColour(widget(name), text);
    });
    for (size_t i = 1; i < std::size(kPaneColours); ++i)
        step([&] { colourPanes(kPaneColours[i]); });
    step([&] {
        if (whole(s.NodeTryingColour) <= 0)
            s.NodeTryingColour = QStringLiteral("65535");
        if (whole(s.NodeDiscColour) <= 0)
            s.NodeDiscColour = QStringLiteral("255");
        filters.CtyFilterColour = whole(s.ColourBandPass);
    });

    // 16.
    AutoReconnectSuspended = true;
    step([&] {
        for (int k = 0; k <= 3; ++k)
            filters.CtyFilterPass.at(size_t(filters.CtyFilterBand))[size_t(k)] = false;
    });
    p.updates().ProgramWebPage = Updates::MakerProgramPage;
    filters.LastCtyTypeTold = 0;

    // 17. Reference tables, from the own location and the distance unit.
    const auto home = [&s] { return OwnLocation{s.HomeLatitude, s.HomeLongitude, s.ArKm}; };
    step([&] { p.referenceData().ReadWLCty(home()); });
    step([&] { p.referenceData().ReadState(home()); });
    filters.CtyContinent = 0;
    filters.CtyFilterType = 0;
    step([&] { filters.Populate(); });

    // 18. Node list.
    step([&] { p.nodeDirectory().GetQvClusters(); });
    step([&] { p.nodeDirectory().ReadNodeData(); });

    // 19. The users frames, caption and placement.
    step([&] {
        QWidget *update0 = usersTab.cmdUpdate[0];
        if (!usersTab.Frame5 || !update0)
            return;
        // Wide enough for the "Locals" button, the first a user needs.
        const double width = rect(update0).left + rect(update0).width + 105;
        reshape(usersTab.Frame5, {}, {}, width, 555);
        reshape(usersTab.Frame4, {}, {}, width, {});
    });
    step([&] {
        form.setWindowTitle(s.LoginCall0);
        form.move(Twips::toPixelsX(&form, s.FormLeft), Twips::toPixelsY(&form, s.FormTop));
        if (s.FormWidth > 0 && s.FormHeight > 0)
            form.resize(Twips::toPixelsX(&form, s.FormWidth), Twips::toPixelsY(&form, s.FormHeight));
    });

    // 20. Bands, menus, sound device, reject window.
    step([&] {
        // The rows are made with the DX page open, then the first page is
        // selected, so the window's own page comes with a tab change.
        form.SSTab1->setCurrentIndex(5);
        p.display().SetupBands();
        // The band options of the country and state filter pages follow.
        filters.SetupFilterBands();
        // "ALL" is the band in view from the start: its counter shows and
        // selecting it sets the DX page's buttons up for all bands.
        form.lblBand[0]->show();
        form.optBand[0]->setChecked(true);
        form.SSTab1->setCurrentIndex(0);
    });
    step([&] {
        if (s.AutoFilter)
            setMenuTick(QStringLiteral("AutoFilter"), true);
    });
    step([&] { form.SysopEnabled->menuAction()->setVisible(false); });
    step([&] { p.alarms().SoundDevicePresent = p.soundOut().deviceCount() > 0; });
    // The reject window's load reads the reject lists; the window itself is
    // built when its menu item opens it, and reads them again then.
    step([&] { p.spots().ReadReject(); });

    // 21. The UTC offset of the spot parsers.
    step([&] { timeDate.applyGmtOffsetSetting(s.GmtOffsetText); });

    // 22. Users list, country-page buttons and frames; the UTC date label.
    step([&] {
        reshape(usersTab.lstLocalUsers, {}, {}, 8880, {});
        // The frame without a border, as the sysop users view wants it too.
        if (usersTab.Frame4)
            usersTab.Frame4->setFlat(true);
        if (QWidget *top = form.cmdCty[0])
            for (int i : {1, 3, 2})
                reshape(form.cmdCty[i], {}, rect(top).top, {}, {});
        if (form.fraContinent && form.fraPR) {
            // Down beside the button row, but no lower than the row's own
            // top: lower, "Reject" fell below a page the smaller window
            // leaves, reachable only by scrolling.
            const Rect c = rect(form.fraContinent);
            double top = c.top + c.height - 130;
            if (QWidget *row = form.cmdCty[0])
                top = std::min(top, rect(row).top);
            reshape(form.fraPR, {}, top, {}, {});
            // Its frame grows to hold it beside the button row.
            FrameFit::growToHold(form.fraCtyType);
        }
    });
    step([&] {
        if (QLabel *date = form.lblclock[1])
            date->setText(scheduler_.utcDateText());
    });

    // 23. Band and filter boxes, window state, weather view, DX tab, stores.
    step([&] { filters.FreqDxbmColours(); });
    step([&] { filters.CheckBandBoxes(); });
    step([&] {
        if (s.LoginNode)
            if (auto *box = form.findChild<QCheckBox *>(QStringLiteral("chkNode")))
                box->setChecked(true);
    });
    step([&] {
        users.ConfigNodeCalls = QStringList{QString()};
        users.UserCells.create(7, 0);
    });
    step([&] {
        if (s.FormMaximized)
            form.setWindowState(form.windowState() | Qt::WindowMaximized);
    });
    step([&] {
        if (s.WxWebView)
            p.mainShell().cmdWx_Click(4);
    });
    // Never above the view buttons, which the users tab stands below the
    // frame's caption in the style's font.
    step([&] {
        if (usersTab.lstLocalUsers)
            reshape(usersTab.lstLocalUsers, 120, std::max(480.0, rect(usersTab.lstLocalUsers).top), {}, {});
    });
    step([&] { p.display().tabLayout().LayoutDxTabPanel(); });
    users.UsersLineWidth = 61;
    step([&] { users.MailDir.create(7, 0); });
    step([&] { reshape(form.fraTalk, 100, {}, {}, {}); });

    // 24. Filter-by boxes.
    for (int i = 0; i < 3; ++i)
        filters.chkBy[size_t(i)] = (s.FilterBy & (1 << i)) != 0;
    // ---- filter-by boxes on the missed-spot page
    step([&] { filters.bandRows().loadFilterBy(s.FilterBy); });
    // ---- end filter-by boxes on the missed-spot page

    // 25. Band-time rows.
    step([&] {
        const int missed = whole(s.ColourMissed1);
        for (int i = 0; i < NodeFilters::BandTimeRows; ++i) {
            NodeFilters::BandTimeRow &row = filters.bandTimeRows[size_t(i)];
            row.background = missed;
            if (i > 0) {
                row.startTip = QString::number(i);
                row.stopTip = QStringLiteral("stop ") + QString::number(i);
                row.caption = startupTables.BandNames.value(i + 1);
            }
        }
    });

    // 26. The window appears on its start tab.
    step([&] {
        form.show();
        form.repaint();
        if (s.StartTab >= 0 && s.StartTab < form.SSTab1->count())
            form.SSTab1->setCurrentIndex(s.StartTab);
    });
    step([&] { users.ReadHTML(); });
    step([&] { p.mainShell().FindFixedsysSize(); });

    // 27. Element 3's random interval of 55 to 65 s, texts, captions, colours.
    step([&] {
        QRandomGenerator random(quint32(p.clock().nowUtc().toMSecsSinceEpoch()));
        scheduler_.TimeCounter(3).setInterval(int(std::floor(random.generateDouble() * 10001.0)) + 55000);
    });
    step([&] { p.nodeMessages().StringConstants(); });
    step([&] { filters.SetupCallAreas(); });
    filters.StateFilterColour = whole(s.ColourBandReject);
    p.alarms().PlaySoundFlags = DebugMode ? 17 : 19;

    // 28. Alarm editor, logger queue, LoTW and eQSL lists.
    step([&] { p.alarms().loadAlarmEditorAndReadFreqs(); });
    step([&] {
        QStringList queue;
        for (int i = 0; i <= 100; ++i)
            queue << QString();
        p.localClients().LoggerQueue = queue;
    });
    step([&] { p.referenceData().members().ReadLotw(0); });
    step([&] { p.referenceData().members().ReadeQSL(0); });

    // 29. Character metrics and the spot line's columns (DxColumnWidths are built).
    step([&] { p.mainShell().FindFontSize(s.DxFontName, s.DxFontBold, s.DxFontItalic, float(s.DxFontSize)); });
    step([&] { p.mainShell().DxTitleSize(); });
    step([&] { p.display().ArPcScreenSetup(); });

    // 30. End of loading; the DX tab from here on.
    FormLoading = false;
    step([&] {
        form.SSTab1->setCurrentIndex(5);
        p.mainShell().ResizeTabElements();
        form.repaint();
    });

    // 31. Spots.
    step([&] { p.spots().ResetDupeTable(); });
    step([&] { timeDate.EnableLoggingSpots(); });
    if (s.SaveSpotsToLog && s.ReloadOnStart) {
        step([&] { p.displayWindows().showFrmSpots(); });
        step([&] { p.spots().ReloadSpots(); });
        step([&] { p.displayWindows().startupReloadDone(); });
    }
    step([&] { p.spots().DeleteLogFiles(); });

    // 32.
    filters.CtyFilterDefined = {};
    filters.StateFilterDefined = {};

    // 33. Local links and menus.
    step([&] {
        if (s.VQLogEnabled)
            p.localClients().VQLogSetup();
    });
    if (s.BobToDx)
        p.nodeSettings().setBox(13, false);
    step([&] {
        if (s.DownloaderVisible && !form.UseDownloader->isVisible()) {
            form.UseDownloader->setVisible(true);
            form.UseDownloader->setCheckable(true);
            form.UseDownloader->setChecked(s.DownloaderOk);
        }
    });

    // 34. Version server; the maker's node of the legacy single-node setting.
    step([&] { p.updates().prepareVersionServer(); });
    step([&] {
        if (s.SlotAddress1.contains(kMakerNodeDomain, Qt::CaseInsensitive)) {
            s.SlotPort1 = QStringLiteral("23");
            s.SlotNodeName1 = QStringLiteral("KAVLO-1");
        }
    });

    // 35. Automatic connect, then the TNC port. No node link opens before.
    step([&] {
        if (menuTick(QStringLiteral("AutoStart")))
            p.mainShell().cmdButton_Click(2);
    });
    step([&] {
        if (s.TncMode)
            p.tncLink().OpenComm1();
    });

    // 36. Finish.
    step([&] { p.mainShell().SetupSpotNrs(); });
    step([&] {
        setMenuTick(QStringLiteral("AutoLoTW"), s.AutoLotw);
        setMenuTick(QStringLiteral("AutoeQSL"), s.AutoEqsl);
    });
    DecimalComma = QLocale().toString(0.5).contains(u',');
    timeDate.LastTsmSeconds = 99999;
    p.updates().VersionServerPort = QStringLiteral("9001");
    // The load's large temporaries (the member lists, the country table,
    // the window's first layout and paint, which runs once the event loop
    // does) go back to the system for the run.
    QTimer::singleShot(0, &form, [] { FreeMemory::giveBack(); });
    return true;
}
