#pragma once
#include <QString>
#include <array>
#include <vector>

// Every settings variable of "kavlo.ini", named after its key or the name the
// program has always used for it. The values the file holds are loaded here
// at start-up and saved whole; dialogs and menus change them in place.
//
// Member initialisers are the zero values a fresh run starts with. The
// reader's defaults (applied before every reading) are in
// Settings::applyDefaults(): a variable without a default keeps whatever it
// holds, which matters for a second reading in the same run.
struct Settings
{
    // ---- identity
    QString LoginCall0;     // LoginCall(0): the user's own call
    QString LoginCallBase0; // LoginCallBase(0): the own call before its first "-"
    QString MyName;
    QString MyQTH;
    QString MyGrid;
    QString HomeCluster;
    QString MyEmail;
    QString MyLocation;
    QString GmtOffsetText;
    double HomeLatitude = 0;  // north positive
    double HomeLongitude = 0; // west positive

    // ---- window placements (twips)
    int FormTop = 0;
    int FormLeft = 0;
    bool FormMaximized = false;
    int FormWidth = 0;
    int FormHeight = 0;
    int FrmNodeInfoWidth = 0;
    int FrmNodeInfoHeight = 0;
    int FrmNodeInfoTop = 0;
    int FrmNodeInfoLeft = 0;
    float InputHeight = 0; // height of the raw monitor pane Text2
    int ChatTop = 0, ChatLeft = 0, ChatHeight = 0, ChatWidth = 0;
    int AR17Top = 0, AR17Left = 0;
    int AlertTop = 0, AlertLeft = 0, AlertHeight = 0, AlertWidth = 0;

    // ---- links, logger, options
    int DxBandMask = 0; // "DXBM"
    int LoggerPort = 0;
    bool LoggerEnabled = false;  // "LoggingProgram"
    bool LoggerOnLan = false;    // "LoggerOnLan": the logger server listens beyond loopback
    int LoggingProgramIndex = 0; // "SendToLog"
    bool LoginNode = false;      // box chkNode
    bool DontUseMyFilter = false;
    bool DoNotAsk = false;
    bool AutoFilter = false;
    bool ShowSpotNrs = false;
    std::array<int, 2> SpotMemory{};
    QString TncClusterCall;
    static constexpr int kTncScriptRows = 6;
    std::array<QString, kTncScriptRows> TncScriptCommand;
    std::array<QString, kTncScriptRows> TncScriptReply;
    std::array<QString, kTncScriptRows> TncScriptTimeOut;
    int TncScriptRowCount = 0;
    bool TncMode = false; // "Tnc"
    int TncPort = 0;
    int TncBaud = 0;
    QString TncParity;
    QString TncDataBits;
    QString TncStopBits;
    QString TncFlowControl;
    QString TncKA;
    QString TncKAtime;
    int KeepAliveMinutes0 = 0;        // KeepAliveMinutes(0), written as "KaTime"
    int KeepAliveMinutesDefault0 = 0; // KeepAliveMinutesDefault(0)
    bool LocalNetwork = false;
    int NetworkPort = 0;
    int NetworkBaud = 0;
    QString VersionServerAddress; // "KavloNumberedAdd"
    bool TalkHide = false;
    int TalkHeight = 0;
    int TncTop = 0, TncLeft = 0, TncHeight = 0, TncWidth = 0;
    int StartTab = 0;

    // ---- colours: decimal RGB texts, red in the low byte
    QString ColourForm, ColourRaw, ColourRawText, ColourDx, ColourWWV, ColourLoginMsg, ColourWx;
    bool WxWebView = false; // "ORLA"
    // User web pages from index 1; element 0 is unused.
    std::vector<QString> WebPageNames{QString()};
    std::vector<QString> WebPageAddresses{QString()};
    int WebPageCount = 0;
    QString ColourMail, ColourTalk, ColourAnn, ColourLocals, ColourBandPass, ColourBandReject,
        ColourSettings;
    QString NodeConnColour, NodeTryingColour, NodeDiscColour;
    QString ColourTalkTalkee, ColourTalkMsg, ColourTalkUsers, ColourMissed1, ColourMissed2;
    int FilterBy = 0;

    // ---- display switches
    bool MailNag = false; // "Sys1"
    bool LocalUserSpot = false;
    bool ArNode = false;
    bool RejectInvalidCountry = false;
    bool ArCty = false, ArIP = false, ArBearing = false, ArKm = false, ArDistance = false;
    bool ArWAZ = false, ArITU = false, ArOrigCty = false, ArOrigState = false;
    bool ArDate = false, ArComments = false;
    bool ArDxColumn = false, ArBlankColumn = false; // no key; set by the reader's defaults
    bool ShowCountryName = false;
    bool DxsState = false, DxsOrigWAZ = false, DxsOrigITU = false;
    bool ShowDxGrid = false, ShowSpotterGrid = false;
    bool ClassicDisplay = false;
    bool ExtraWide = false;
    int SoundOnCount = 0;
    std::array<bool, 18> SoundOptions{};
    int SoundTop = 0, SoundLeft = 0, SoundHeight = 0, SoundWidth = 0;
    bool LocalEcho = false; // "Echo"
    bool DxARPCoff = false;
    bool HideMakerNodes = false; // "Dont Show Cluster Update"
    int RawDisplayMode = 0;      // "Display"
    std::array<int, 19> BandColour{};
    int PaneFontFlags = 0; // "Fonts"
    bool BlackFont = false;
    int GetNr = 0;
    int GetNrTnc = 0;
    int MissedOn = 0; // "Missed"

    // ---- alarm e-mail
    bool AlarmEmailDisabled = false;
    bool AlarmEmailWanted = false; // legacy "AlarmEmailOn"
    // 0 destination, 1 sender, 2 SMTP port, 3 SMTP password (clear in memory
    // only, sealed in the file), 4 SMTP server.
    std::array<QString, 11> EmailSettings;
    bool SmtpUseSsl = false; // "SSL"
    bool DontShowEmailForm = false;
    QString UpgradeMsg;

    // ---- DX pane font (the font of RtbDx) and cells
    QString DxFontName;
    double DxFontSize = 0;
    bool DxFontBold = false;
    bool DxFontItalic = false;
    int CharacterWidth = 0;
    int CharacterHeight = 0;
    int SpotWidth = 0;

    // ---- call book
    bool PremiumService = false;
    bool DetailedService = false;
    bool QrzLookUp = false;
    QString QrzName;
    QString QrzPassword; // clear in memory only, sealed in the file
    bool DontLookupDxCall = false;
    bool DefaultBrowser = false;

    // ---- LoTW / eQSL
    bool ShowLotw = false;
    bool AutoLotw = false;
    bool LotwCheckerOn = false;
    bool ShowEqsl = false;
    bool AutoEqsl = false;
    bool EqslCheckerOn = false;
    int RejectNotQslMode = 0;
    bool CheckViaInternet = false;

    // ---- other windows
    int WebTop = 0, WebLeft = 0, WebWidth = 0, WebHeight = 0;
    int WebSetupTop = 0, WebSetupLeft = 0, WebSetupWidth = 0, WebSetupHeight = 0;
    int SunTop = 0, SunHeight = 0, SunLeft = 0, SunWidth = 0;

    // ---- spot logs
    bool SaveSpotsToLog = false; // "LogDxSpots"
    int ReloadHours = 0;
    int KeepSpotsDays = 0;
    bool DeleteDxLogs = false;
    bool ReloadOnStart = false; // "LoadLogFileOnStartup"
    float TabCorrection = 0;

    // ---- downloads, local links
    bool DownloaderOk = false;
    bool DownloaderVisible = false;
    bool ProgramStartUps = false;
    // Entries from index 1; element 0 is unused.
    std::vector<QString> ProgramStart{QString()};
    int ProgramStartCount = 0;
    bool VQLogEnabled = false; // "VQLog"
    bool BobToDx = false;      // "Bob=Dx"
    QString HtmlFile; // only ever a file to read or write
    QString GridFile; // only ever a file to read or write
    QString K3Port;
    int RadioPortEnabled = 0;
    int K3ReadSpotFreq = 0;
    bool ShowSkimmerDupes = false;
    int WwvSettings = 0;

    // ---- controls of form1 whose state the file keeps (until they exist)
    int OptWWVSelected = 0;             // which of OptWWV(0)/(1) is selected
    QString cmdRawplus13Caption;        // caption of cmdRawplus(13)
    std::array<bool, 21> CommOptions{}; // option boxes of the communications window

    // ---- legacy single node
    QString SlotNodeName1; // SlotNodeName(1)
    QString SlotPort1;     // SlotPort(1)
    QString SlotAddress1;  // SlotAddress(1), never filled by the reader
    QString LegacyHost;    // the legacy single node's host ("PrimaryAddress" ...)

    // The code that a password must start with before the reserved call sign
    // is accepted. Kept in the installation's settings, not in the program.
    QString AccessCode = QStringLiteral("Tarn");

    // Check marks of the main window's menu items that the file keeps. They
    // are reached through Core::menuTick()/setMenuTick(), which use the real
    // menu item of form1 once it exists.
    struct Ticks
    {
        bool DontAsk = false, RejSpots = false, SelectedAlert = false, TalkOnTop = false,
             AutoTalk = false, AutoStart = false, AutoFilter = false, GetMissedOnes = false,
             RadioClus = false, TelnetClus = false, AutoReconnect = false, SunCheck = false,
             NagOk = false, LocalUserSpot = false, CorrectErrors = false, shownodes = false,
             LookupDxCall = false, Sound = false, showlotw = false, LotwChecker = false,
             showeqsl = false, eQSLchecker = false, RejectNot = false, CheckViaInternet = false,
             AutoLoTW = false, AutoeQSL = false;
    } ticks;

    // The defaults the reader sets before every reading (menu ticks and
    // controls aside). The main window's size is the one a first start
    // opens at.
    void applyDefaults(int formWidthTwips, int formHeightTwips = 6000);
    // The connection table's placement defaults, set only when "kavlo.ini"
    // is absent.
    void applyNodeInfoPlacementDefaults();
};
