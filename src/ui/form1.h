#pragma once
#include <QFrame>
#include "ui/controlarray.h"
#include <QMainWindow>

class CommControl;
class Program;
class QAction;
class QCheckBox;
class RichTextPane;
class QGroupBox;
class QListWidget;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class WebView;

// The main window. It builds and places the controls; the modules own the
// rules, change the controls they name and connect their events.
//
// Events (one rule for every window, helpers in ui/events.h):
// - a check box raises its `_Click` whenever its tick changes, by the user or
//   by code (QAbstractButton::toggled); an option button raises it when it
//   becomes chosen, by the user or by code;
// - a text box raises its `_Change` whenever its text changes, typed or set
//   by code (textChanged);
// - a command button raises `_Click` when pressed;
// - a menu entry raises `_Click` only when chosen (triggered); its handler
//   sees the check mark as it was before the click and sets it itself;
//   setting a check mark from code raises nothing;
// - code that must change a control without raising its handler wraps the
//   change in a QSignalBlocker.
// A hidden menu entry reads as disabled (isEnabled() is false); the greyed
// state set while it is hidden is kept and shows once the entry is shown.
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit Form1(Program &program);

    static constexpr int TabCount = 11;
    // The page of SSTab1 with this index (0 "Settings" .. 10 "Mail").
    QWidget *tabPage(int index) const;
    // The size every page of the tab control shows (pages out of view take
    // it only when shown).
    QSize pageArea() const;

    // Serial ports: MSComm1 the TNC, MSComm2 the serial link to a logging
    // program, MSComm4 the radio.
    CommControl *MSComm1 = nullptr;
    CommControl *MSComm2 = nullptr;
    CommControl *MSComm4 = nullptr;

    // Frame controls.
    QTabWidget *SSTab1 = nullptr;
    QPlainTextEdit *Text2 = nullptr;   // raw monitor pane
    QLineEdit *txtCmdLine = nullptr;   // command line
    QLineEdit *Text4 = nullptr;        // UTC clock "hh:mm:ss"
    QLabel *lblUpdate = nullptr;       // backdrop of the update button
    ControlArray<QLabel> lblclock{QStringLiteral("lblclock")};
    ControlArray<QLabel> lblTnc{QStringLiteral("lblTnc")};

    // Page "Settings": technical counters and the raw display options.
    QGroupBox *Frame2 = nullptr;       // "Technical Stuff"
    ControlArray<QLabel> lblTech{QStringLiteral("lblTech")};
    ControlArray<QLabel> lblTechnical{QStringLiteral("lblTechnical")};
    ControlArray<QGroupBox> fraBandTime{QStringLiteral("fraBandTime")};
    ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
    ControlArray<QPushButton> cmdHelp{QStringLiteral("cmdHelp")};
    QGroupBox *fraWx = nullptr;        // page "Wx Plus"
    // Page "Login": the banners of the node connections (plain text only).
    QTextEdit *rtbLoginMsg = nullptr;

    // Page "DX": the DX pane with its header and column buttons, the band
    // row with its counters, and the display boxes. Band buttons and counter
    // labels beyond element 0 are loaded by the display when the bands are set
    // up (into the parents of element 0).
    RichTextPane *RtbDx = nullptr;
    RichTextPane *RtbDxLocked = nullptr;      // the frozen copy while locked
    // The frame that holds every control of the DX page (its panel frame,
    // hidden while another page is open).
    ControlArray<QFrame> fraSSTab1{QStringLiteral("fraSSTab1")};     // (5)
    QWidget *dxPanel() const { return fraSSTab1[5]; }
    ControlArray<QLabel> lblDX{QStringLiteral("lblDX")};            // (1): the header
    ControlArray<QRadioButton> optSortBy{QStringLiteral("optSortBy")}; // 0..19
    ControlArray<QRadioButton> optBand{QStringLiteral("optBand")};   // (0) "ALL"
    ControlArray<QGroupBox> fraDxCounter{QStringLiteral("fraDxCounter")};
    ControlArray<QLabel> lblBand{QStringLiteral("lblBand")};         // not yet viewed
    ControlArray<QLabel> lblBandTotal{QStringLiteral("lblBandTotal")};
    ControlArray<QCheckBox> chkShSkm{QStringLiteral("chkShSkm")};    // 0 "Skimmer", 1 "DX"
    ControlArray<QCheckBox> cmdScroll{QStringLiteral("cmdScroll")};  // (0): scroll pause
    ControlArray<QPushButton> cmdOpenSendFrm{QStringLiteral("cmdOpenSendFrm")};
    QPushButton *cmdGetSpots = nullptr;
    // Sound queue: cmdOpenSendFrm(7) "Clear Sound" and the stop button.
    QPushButton *Command5 = nullptr;
    QLineEdit *txtRtbdx = nullptr, *txtrtb2 = nullptr, *txtTime = nullptr;
    // The LoTW/eQSL checker boxes, the frame of their result labels and the
    // propagation labels of the DX tab's side panel.
    ControlArray<QLineEdit> txtLotw{QStringLiteral("txtLotw")};
    QGroupBox *fraLoTWetc = nullptr;
    ControlArray<QLabel> lblSolar{QStringLiteral("lblSolar")};

    // Page "WWV": the propagation history pane, its column label, the
    // bulletin choice (0 "WWV", 1 "WCY") and the sort button cmdRawplus(13).
    QPlainTextEdit *txtWWV = nullptr;
    // The page's web view, hidden until a page takes the pane's place.
    WebView *Web1 = nullptr;
    QLabel *Label6 = nullptr;
    ControlArray<QRadioButton> OptWWV{QStringLiteral("OptWWV")};
    ControlArray<QPushButton> cmdRawplus{QStringLiteral("cmdRawplus")};
    // The sun times and count-down on the frame (0..9).
    ControlArray<QLabel> lblSun{QStringLiteral("lblSun")};

    // ---- talk, mail notices and the mail directory (the messages module
    // changes them). Page "Users": the talk frame with its pane, the row of
    // partner boxes (element 0 in the design, more loaded beside it), the
    // message box and its buttons.
    QGroupBox *fraTalk = nullptr;
    RichTextPane *txttalk = nullptr;
    ControlArray<QLineEdit> txtTalkee{QStringLiteral("txtTalkee")};
    QPlainTextEdit *txtComments = nullptr;
    ControlArray<QPushButton> cmdTalk{QStringLiteral("cmdTalk")}; // 0 "Clear Calls", 1 "Clear Talk"
    QLabel *lblTalk = nullptr;
    // The frame strip's mail marks, hidden until mail is announced.
    QLabel *lblMail = nullptr;
    ControlArray<QPushButton> cmdButton{QStringLiteral("cmdButton")}; // (0) "Update Program", (3) "Mail"
    // Page "Mail": the directory buttons and the directory list.
    ControlArray<QPushButton> cmdDir{QStringLiteral("cmdDir")};
    QListWidget *lstDir = nullptr;

    // Menus: "Configuration".
    QMenu *Configuration = nullptr;
    QAction *CS = nullptr, *TelnetClus = nullptr, *OutgoingConnections = nullptr,
            *RadioClus = nullptr, *ColourSelection = nullptr, *Sound = nullptr,
            *AlarmSet = nullptr, *DXBM = nullptr, *LookupDxCall = nullptr,
            *AR17format = nullptr, *CfgDxSorting = nullptr, *SpotFix = nullptr,
            *RejSpots = nullptr, *Communications = nullptr, *WebWeather = nullptr;
    // "Set".
    QMenu *UserSettings = nullptr;
    QAction *CheckViaInternet = nullptr, *DontAsk = nullptr, *CorrectErrors = nullptr,
            *UseDownloader = nullptr, *SunCheck = nullptr, *shownodes = nullptr,
            *showlotw = nullptr, *AutoLoTW = nullptr, *LotwChecker = nullptr,
            *showeqsl = nullptr, *AutoeQSL = nullptr, *eQSLchecker = nullptr,
            *RejectNot = nullptr, *GetDx = nullptr, *SelectedAlert = nullptr,
            *AutoTalk = nullptr, *TalkOnTop = nullptr, *AutoReconnect = nullptr,
            *AutoFilter = nullptr, *AutoStart = nullptr, *GetMissedOnes = nullptr,
            *ShowSkimmerDupes = nullptr, *DebuggingOn = nullptr;
    // Entries of the menu bar itself.
    QAction *CloneFilters = nullptr, *Web3 = nullptr, *Donate = nullptr;
    // "Help".
    QMenu *Help = nullptr;
    QAction *About = nullptr, *V3Help = nullptr, *FindForms = nullptr, *RevNr = nullptr,
            *Web = nullptr, *Web2 = nullptr;
    // "Sysop" (shown and hidden through SysopEnabled->menuAction()).
    QMenu *SysopEnabled = nullptr;
    QAction *LocalUserSpot = nullptr, *NagOk = nullptr, *SysopHelp = nullptr;

    // Pages "Ann" and "Wx Plus": the message panes (plain text in coloured
    // runs) and their buttons; the send buttons of the spot window (page "DX"
    // elements 0 and 1, page "Ann" element 2).
    RichTextPane *rtbAnnounce = nullptr;
    RichTextPane *rtbWx = nullptr;
    ControlArray<QPushButton> cmdClear{QStringLiteral("cmdClear")};
    ControlArray<QPushButton> cmdWx{QStringLiteral("cmdWx")};
    // The weather page's web view and the address it shows, hidden until a
    // page button takes the text pane's place.
    WebView *WebWx = nullptr;
    QLabel *lblWx = nullptr;

    // ---- Node settings page: the node's switches, the spot-mode boxes, the
    // user-information frame and the node macros (built in
    // form1nodesettings.cpp; their rules are NodeSettings').
    QGroupBox *fraSettings = nullptr; // "Node Settings Unknown"
    ControlArray<QCheckBox> chkSettings{QStringLiteral("chkSettings")};       // 0..19
    QGroupBox *Frame11 = nullptr;     // "Modes Accepted"
    ControlArray<QCheckBox> ChkMode{QStringLiteral("ChkMode")};               // (0) at design
    // 0, 3, 4 here; 1 and 2 in the frames of the band/mode and band-time
    // filter pages, which load them into this array.
    ControlArray<QPushButton> cmdSettingsAsk{QStringLiteral("cmdSettingsAsk")};
    // The tool tip of every Ask button.
    static QString settingsAskTip() { return QStringLiteral("Press this button to find your current settings."); }
    ControlArray<QPushButton> cmdSettingsTell{QStringLiteral("cmdSettingsTell")}; // 0, 1, 3
    ControlArray<QGroupBox> fraUserInfo{QStringLiteral("fraUserInfo")};       // (0)
    ControlArray<QLineEdit> txtMyName{QStringLiteral("txtMyName")}, txtMyQTH{QStringLiteral("txtMyQTH")},
        txtMyLocation{QStringLiteral("txtMyLocation")}, txtMyEmail{QStringLiteral("txtMyEmail")},
        txtMyHomeNode{QStringLiteral("txtMyHomeNode")}, txtMyQRA{QStringLiteral("txtMyQRA")};
    QGroupBox *fraMacros = nullptr;   // "Cluster Macros Unknown"
    ControlArray<QLineEdit> txtMacro{QStringLiteral("txtMacro")};             // 0..9
    ControlArray<QLabel> lblMacro{QStringLiteral("lblMacro")};                // 0..9
    QPushButton *cmdAskMacro = nullptr;
    QWidget *fraSendMacro = nullptr;  // the strip of run buttons
    ControlArray<QPushButton> cmdMacro{QStringLiteral("cmdMacro")};           // 0..9
    // ---- the user-information labels the profiles show or hide (page
    // "Settings") and the station-query answer (page "Users"); built by
    // ui/form1userinfo.cpp.
    ControlArray<QLabel> lblEmail{QStringLiteral("lblEmail")};
    ControlArray<QLabel> lblLocation{QStringLiteral("lblLocation")};
    ControlArray<QLabel> lblMyQRA{QStringLiteral("lblMyQRA")};
    ControlArray<QGroupBox> fraWho{QStringLiteral("fraWho")};
    ControlArray<QLabel> lblCall{QStringLiteral("lblCall")};
    // ---- end of user-information labels
    // ---- Country and state filter pages (tabs 1 and 2), built by
    // buildFilterPages (form1filterpages.cpp). Boxes and band options beyond
    // the design elements are loaded by the node filters at run time.
    QGroupBox *fraContinent = nullptr, *fraCtyType = nullptr, *fraPR = nullptr,
              *fraTypeCty = nullptr, *fraFilterBands = nullptr, *fraContinents = nullptr;
    ControlArray<QCheckBox> chkCty{QStringLiteral("chkCty")};
    ControlArray<QRadioButton> optCty{QStringLiteral("optCty")};
    ControlArray<QRadioButton> optfilter{QStringLiteral("optfilter")};
    ControlArray<QRadioButton> optContinent{QStringLiteral("optContinent")};
    ControlArray<QRadioButton> optFilterBand{QStringLiteral("optFilterBand")};
    ControlArray<QLabel> Label5{QStringLiteral("Label5")};
    ControlArray<QLabel> lblFilterCty{QStringLiteral("lblFilterCty")};
    ControlArray<QPushButton> cmdCty{QStringLiteral("cmdCty")};
    QGroupBox *fraStatesProvinces = nullptr, *fraFilterBandsState = nullptr,
              *fraStateKind = nullptr, *fraPassReject = nullptr;
    ControlArray<QRadioButton> optStateFilter{QStringLiteral("optStateFilter")};
    ControlArray<QRadioButton> optPassReject{QStringLiteral("optPassReject")};
    ControlArray<QRadioButton> optFilterBandState{QStringLiteral("optFilterBandState")};
    ControlArray<QLabel> lblFilterState{QStringLiteral("lblFilterState")};
    ControlArray<QCheckBox> chkState{QStringLiteral("chkState")};
    ControlArray<QPushButton> cmdArea{QStringLiteral("cmdArea")};
    ControlArray<QPushButton> Command2{QStringLiteral("Command2")};
    // Elements 0 and 1 of cmdTell and element 1 of cmdAsk are the state
    // page's; the keyword panels load their own elements into the same arrays.
    ControlArray<QPushButton> cmdTell{QStringLiteral("cmdTell")};
    ControlArray<QPushButton> cmdAsk{QStringLiteral("cmdAsk")};
    // ---- end of the country and state filter pages
    // ---- LoTW/eQSL legends and the web views' notice (form1qsl.cpp):
    // lblDX(0) "+ LoTW", (2) "- eQSL", (3) "= both" in fraLoTWetc, and
    // lblCluster(2) "Internet Cache Cleared" in the frame strip.
    ControlArray<QLabel> lblCluster{QStringLiteral("lblCluster")};
    // ---- end of LoTW/eQSL legends
    // ---- the program update's controls (form1update.cpp): cmdButton(0)
    // "Update Program" over lblUpdate on the frame strip, and the package
    // buttons cmdTestDownloader(0) "Ver 2", (1) "Download Ver. 3" on the
    // "Settings" page.
    ControlArray<QPushButton> cmdTestDownloader{QStringLiteral("cmdTestDownloader")};
    // ---- end of the program update's controls
    // ---- the "Updater" frame of the Settings page and the DX page's list
    // buttons (form1updater.cpp); the updates module fills and connects them.
    // chkStatus 2, 4, 5 in the frame, 1, 3, 6 in the DX page's bottom row.
    QGroupBox *Frame8 = nullptr;
    ControlArray<QLabel> lblCheck{QStringLiteral("lblCheck")};       // 0..3
    ControlArray<QLineEdit> txtVersion{QStringLiteral("txtVersion")}; // 0..3
    ControlArray<QPushButton> chkStatus{QStringLiteral("chkStatus")}; // 0..6
    ControlArray<QPushButton> Command3{QStringLiteral("Command3")};   // (0) "Check", (1) "Web Setup"
    // Sizes the frame's rows and buttons to their captions and puts it in
    // the page's right-hand column, clear of the frames beside it.
    void placeUpdater();
    // ---- end of the "Updater" frame

protected:
    // Every close of the main window runs the shut-down; a close by the user
    // (the close box) asks first.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildFrame();
    void buildTabs();
    void buildDxTab();
    void buildMessageTabs();
    void buildNodeSettingsPage(); // node settings page
    void buildUserInfo();
    void buildFilterPages(); // country and state filter pages
    void buildWwvTab();
    void buildTalkAndMail(); // form1talkmail.cpp
    void buildQslLegends();  // form1qsl.cpp
    void buildUpdateControls(); // form1update.cpp
    void buildUpdater();     // form1updater.cpp

    Program &program_;
    QWidget *client_ = nullptr;
    QWidget *pages_[TabCount] = {};
};
