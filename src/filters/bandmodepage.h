#pragma once
#include "filters/bandmodefilter.h"
#include "ui/controlarray.h"
#include <QString>

class Program;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The band/mode filter page of the bands tab: the 45 band/mode boxes with
// their range fields, the pass/reject choice, "Tell Cluster" and "Ask
// Cluster", the node's reports read back into the boxes, and the dressing of
// the boxes with each node program's names and ranges.
class BandModePage
{
public:
    explicit BandModePage(Program &program);

    // ---- controls (on the bands tab)
    ControlArray<QGroupBox> fraFreq{QStringLiteral("fraFreq")};               // (3) "Live Spots", (2) the grid
    ControlArray<QGroupBox> fraFrequencies{QStringLiteral("fraFrequencies")}; // (2..4) the columns
    ControlArray<QCheckBox> chkBand{QStringLiteral("chkBand")};               // 31..75
    ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};                   // 60..149
    QRadioButton *optPassDXBM = nullptr;
    QRadioButton *optRejectDXBM = nullptr;
    QPushButton *cmdtelldxbm2 = nullptr;

    // ---- names (box tags) and stored defaults (range field tags)
    QString boxName(int k) const;
    void setBoxName(int k, const QString &name);
    QString fieldDefault(int field) const;
    void setFieldDefault(int field, const QString &value);
    // Shown on the page (the tab itself need not be on show).
    bool boxShown(int k) const;
    bool fieldShown(int field) const;

    // "Ask Cluster": the main window's cmdSettingsAsk(1), in fraFreq(2); the
    // node settings own what it does.
    QPushButton *askButton() const;

    // ---- status caption of fraFreq(2) and its colour (255 red, 0 black)
    QString statusCaption() const;
    int statusColour() const { return statusColour_; }
    void setStatus(const QString &caption, int colour);

    // ---- handlers
    void cmdtelldxbm2_Click();
    void TellDxbm();
    void optPassDXBM_Click();
    void optRejectDXBM_Click();
    void chkBand_MouseUp(int Index);
    // The node's band/mode report for the current slot; true when claimed.
    bool ReadDxBM(const QString &line);
    // The boxes dressed for a node program (names, presence, ranges).
    void FreqsARC();
    void SetBandModeDefaults();
    // Range fields painted by tick and choice, then the rows laid out.
    void FreqDxbmColours();
    // The band/mode rows by the band mask: hidden bands take no place.
    void layoutRows();

private:
    void build();
    void dress(BandModeNames::Dialect d);
    int colourSetting(const QString &text) const;
    BandModeFilter::Boxes boxes() const;
    Program &program_;
    int statusColour_ = 255;
};
