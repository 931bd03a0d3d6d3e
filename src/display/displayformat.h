#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class Program;
struct Settings;

// The rules of the display-format window frmAR17, without its widgets: the
// state of its boxes, option buttons, marks and width box, and what its
// handlers do to them. The window mirrors this state into its controls and
// hands the user's clicks to it.
//
// Boxes follow the window's event rule: a change of a box's tick by code
// raises chkAR17_Click for that box, a newly selected option raises
// optFormat_Click.
class DisplayFormatForm
{
public:
    static constexpr int BoxCount = 24;  // chkAR17(0..23); 12 is not used
    static constexpr int MarkCount = 21; // lblAvailable(0..20)
    static constexpr int SpotWidthMin = 45;
    static constexpr int SpotWidthMax = 130;

    // The window loads its column switches, "Wide" flag and width from the
    // settings, and Apply (and the width box) writes them there; the marks
    // follow the node program of the node link's QuerySlot.
    explicit DisplayFormatForm(Program &program);

    // ---- the window's state
    std::array<bool, BoxCount> checked{};
    std::array<bool, BoxCount> boxVisible{};
    std::array<bool, MarkCount> markVisible{};
    int selectedOption = -1; // optFormat: 0 "Classic", 1 "Expanded", -1 none yet
    QString frameCaption;    // Frame1
    bool widthVisible = false; // txtSpotWidth and Label1
    QString widthText;         // txtSpotWidth
    bool cancelVisible = true;
    bool exitVisible = false;

    // ---- handlers and routines
    void Form_Load();
    void ShowFormatPage();
    void ShowExpandedFormat();
    void ShowClassicFormat();
    void checks();
    void ClearAr17Labels();

    // A tick changed by code (or by the user): raises chkAR17_Click when the
    // tick really changes.
    void setChecked(int Index, bool on);
    void chkAR17_Click(int Index);
    // Selecting an option that is not yet selected raises optFormat_Click.
    void selectOption(int Index);
    void optFormat_Click(int Index);
    void txtSpotWidth_LostFocus();

    // What Apply leaves to the window: commands for the node and whether the
    // expanded page was applied (which shows the notice). refusal is set, and
    // nothing has changed, when the width box holds no valid width.
    struct ApplyResult
    {
        QString refusal;
        QStringList commands;
        bool expanded = false;
    };
    ApplyResult apply();

    // The width a box text stands for, or nothing when it is no number from
    // 45 to 130 (halves round to the even neighbour: 79.5 gives 80).
    static std::optional<int> spotWidthFrom(QStringView text);
    // The width box's text after it loses the focus (30 -> "45", 200 -> "130").
    static QString clampedWidthText(QStringView text);
    // The width as the box first shows it: " 79".
    static QString widthBoxText(int SpotWidth);

    // The notice shown after Apply on the expanded page.
    static QString noticeCaption() { return QStringLiteral("DX Display Format Updated"); }
    static QString noticeText();

    bool classicSelected() const { return selectedOption == 0; }

private:
    // The node program of QuerySlot ("DXS", "QVZ", "ARC", ...).
    QString nodeType() const;
    bool nodeSuppliesAllColumns() const; // "DXS" and "QVZ" nodes
    void uncheckGroup(const int (&group)[5], int keep);

    Program &program_;
    Settings &s_;
    bool busy_ = false;
};

