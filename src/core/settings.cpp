/*
 * Puts fixed starting values into a Settings object in memory; no file is touched here. The two
 * methods write separate members, so neither undoes the other. Both overwrite whatever those
 * members held, so a call made after values are loaded loses the loaded ones.
 */
#include "core/settings.h"

void Settings::applyDefaults(int formWidthTwips, int formHeightTwips)
{
    FormMaximized = true;
    FormWidth = formWidthTwips;
    FormHeight = formHeightTwips;
    InputHeight = 2000;
    ChatTop = 0;
    ChatLeft = 0;
    ChatHeight = 5000;
    ChatWidth = 5000;
    AlertTop = 0;
    AlertLeft = 0;
    AlertHeight = 6000;
    AlertWidth = 8000;
    DxBandMask = 31748;
    LoggerPort = 7300;
    LoggingProgramIndex = 1;
    AutoFilter = true;
    SpotMemory = {50, 50};
    TncScriptRowCount = 0;
    TncParity = QStringLiteral("N");
    TncDataBits = QStringLiteral("8");
    TncStopBits = QStringLiteral("1");
    TncFlowControl = QStringLiteral("Hardware");
    KeepAliveMinutesDefault0 = 5;
    TalkHeight = 4;
    StartTab = 5;
    ColourForm = QStringLiteral("13619151");
    ColourDx = QStringLiteral("15531007");
    WxWebView = true;
    ColourBandPass = QStringLiteral("12517052");
    ColourBandReject = QStringLiteral("14146559");
    // With red in the low byte, 65280 is 0x00FF00: red 0, green 255, blue 0.
    NodeConnColour = QStringLiteral("65280");
    ColourMissed1 = QStringLiteral("12517052");
    ColourMissed2 = QStringLiteral("15925232");
    FilterBy = 1;

    ArDate = true;
    ArComments = true;
    ArDxColumn = true;
    ArBlankColumn = true;
    SoundTop = 940;
    SoundLeft = 940;
    SoundHeight = 4700;
    SoundWidth = 10000;
    // Only these four of the 19 elements are set; the others keep what they held before the call.
    BandColour[2] = 255;
    BandColour[4] = 16711935;
    BandColour[6] = 16711680;
    BandColour[8] = 1233159;
    PaneFontFlags = 31;
    GetNr = 100;
    GetNrTnc = 20;
    MissedOn = 65535;
    CharacterWidth = 120;
    CharacterHeight = 225;
    SpotWidth = 79;
    PremiumService = false;
    DetailedService = false;
    QrzLookUp = true;
    CheckViaInternet = true;
    WebTop = 0;
    WebLeft = 0;
    WebWidth = 5000;
    WebHeight = 5000;
    WebSetupTop = 1000;
    WebSetupLeft = 2000;
    WebSetupWidth = 7800;
    WebSetupHeight = 4300;
    SunTop = 0;
    SunHeight = 1875;
    SunLeft = 0;
    SunWidth = 7670;
    ReloadHours = 12;
    KeepSpotsDays = 7;
    DeleteDxLogs = false;
    TabCorrection = 1;
    DownloaderOk = true;
    ProgramStartCount = 0;
    // Cuts the list back to its unused element 0, dropping earlier entries, so that it agrees with
    // the zero count.
    ProgramStart.assign(1, QString());
    ShowSkimmerDupes = false;

    OptWWVSelected = 0;
    cmdRawplus13Caption = QStringLiteral("5");
}

void Settings::applyNodeInfoPlacementDefaults()
{
    // At 1440 twips to the inch and 96 dpi a pixel is 15 twips, so 12375 by 3975 is 825 by 265
    // pixels.
    FrmNodeInfoHeight = 3975;
    FrmNodeInfoWidth = 12375;
    FrmNodeInfoTop = 4140;
    FrmNodeInfoLeft = 1665;
}
