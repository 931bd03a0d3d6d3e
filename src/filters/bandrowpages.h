#pragma once
#include "ui/controlarray.h"
#include <QDialog>
#include <QString>

class NodeFilters;
class Program;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Reject Bands": ticked boxes hide their band everywhere in the program.
class frmDXBM : public QDialog
{
public:
    frmDXBM(Program &program, QWidget *parent);
    ControlArray<QCheckBox> chkBand2{QStringLiteral("chkBand2")};
    QPushButton *cmdWARC = nullptr, *cmdVHF = nullptr, *cmdExit = nullptr;
    void Form_Load();
    void cmdWARC_Click();
    void cmdVHF_Click();
    void cmdExit_Click();

private:
    Program &program_;
};

// The missed-spot page and the band-time page of the bands tab, and the
// band rows that the band mask lays out on them, on the band/mode page and
// in the alarm editor.
class BandRowPages
{
public:
    BandRowPages(Program &program, NodeFilters &filters);
    ~BandRowPages();

    // ---- missed spots (boxes chkBand(0..15) and Text1(0..29) live in the
    // band/mode page's arrays, beside boxes 31..75)
    QCheckBox *missedBox(int k) const;
    QLineEdit *missedField(int field) const;
    ControlArray<QCheckBox> chkBy{QStringLiteral("chkBy")};
    ControlArray<QLineEdit> txtGetNr{QStringLiteral("txtGetNr")};
    ControlArray<QLineEdit> txtCall{QStringLiteral("txtCall")};
    ControlArray<QLabel> lblCall{QStringLiteral("lblCall")};
    ControlArray<QPushButton> cmdDefault{QStringLiteral("cmdDefault")};
    void SetMissed();
    void chkBy_Click(int Index);
    void cmdDefault_Click(int Index);
    void CheckBandBoxes();

    // ---- band-time page
    ControlArray<QCheckBox> chkBandTime{QStringLiteral("chkBandTime")};
    ControlArray<QLineEdit> txtStartTime{QStringLiteral("txtStartTime")};
    ControlArray<QLineEdit> txtStopTime{QStringLiteral("txtStopTime")};
    QGroupBox *fraBand = nullptr, *fraStart = nullptr, *fraStop = nullptr;
    QPushButton *Command4 = nullptr;
    bool AnyBandTimeRow = false;
    void chkBandTime_Click(int Index);
    void ArrangeFreqFrames();
    // "Missed Spots" and the keyword panels right of it show only where
    // they fit inside the page in view; the keyword panels besides only
    // where the node program keeps a keyword filter, as the node profiles
    // say (panel 1 only for Corvane nodes; panel 2 as the design has it
    // until a profile hides it).
    void ShowFramesThatFit();
    bool KeywordPanel1Wanted = false, KeywordPanel2Wanted = true;
    void Command4_Click();
    // Every band-time row unticked and its times emptied.
    void clearBandTimeRows();
    // The node's band-time report on the query slot; true when claimed.
    bool ReadBandTime(const QString &line);

    // ---- layout of all band rows by the band mask and the missed-spot mask
    void SetupFreqRanges();
    // The alarm editor is opening or has saved: its rows follow as well
    // (the editor is loaded if it is not).
    void setupAlarmEditor();
    // Start-up: the filter-by boxes from the stored bits.
    void loadFilterBy(int bits);

    // ---- the band mask
    void DXBM_Click();
    frmDXBM *bandMaskDialog() const { return dialog_; }
    // Stores a new mask and makes the band row, the filter pages, the DX
    // line columns and the settings file follow it. False when a step
    // failed (logged; the later steps are not run).
    bool ApplyBandMask(int mask);

private:
    void buildMissedPage();
    void buildBandTimePage();
    // The missed-spot frame's members as wide as their captions need.
    void fitMissedFrame();
    // The main window's first "160" range is on show.
    bool first160Shown();
    bool readBandTimeLine(const QString &line);
    Program &program_;
    NodeFilters &filters_; // still being built while this is
    frmDXBM *dialog_ = nullptr;
    bool settingUp_ = false;
    bool loadingFilterBy_ = false;
};
