/*
 * Builds the fixed controls of two pages of the main window's tab control, one for country filters
 * and one for state filters. Each control is created under a frame or page, given an absolute
 * position and stored under an index in one of the window's control arrays, mostly in a single
 * nested expression. No layout manager is involved, so changing one size means shifting its
 * neighbours by hand. Nothing is connected here; the code only sets captions, tool tips, first
 * choices and visibility.
 */
#include "ui/form1.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// The design of the country and state filter pages: frames, the options
// that exist before any band is loaded, and the templates the node filters
// copy when they load boxes.
namespace {

// Hands back the same pointer with its concrete type, so a new control can be positioned inside
// the call that loads it into its typed array.
template <class T>
T *placed(T *w, double l, double t, double width, double h)
{
    Twips::place(w, l, t, width, h);
    return w;
}

// The frames are plain pointers, not array elements, so their object name is set here. The parent
// given to the constructor owns the frame.
QGroupBox *groupBox(QWidget *parent, const char *name, const QString &caption, double l, double t,
                    double w, double h)
{
    auto *g = placed(new QGroupBox(caption, parent), l, t, w, h);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

// The size is fixed at 700 by 255, the height of the option buttons, so a label given the same top
// lines up with its option.
QLabel *label_into(ControlArray<QLabel> &array, int index, QWidget *parent, double l, double t,
                   const QString &caption = QString())
{
    return array.load(index, placed(new QLabel(caption, parent), l, t, 700, 255));
}

}

// The entries of pages_ start as null, so pages 1 and 2 must exist before this runs; otherwise the
// frames would have no page to sit in.
void Form1::buildFilterPages()
{
    // Page "Country".
    QWidget *cty = pages_[1];
    fraContinent = groupBox(cty, "fraContinent", QString(), 120, 120, 16800, 3000);
    // The explicit hide matters: Qt shows a page's children along with the page unless they were
    // hidden themselves.
    chkCty.load(0, placed(new QCheckBox(fraContinent), 240, 340, 975, 255))->hide();
    fraCtyType = groupBox(cty, "fraCtyType", QString(), 120, 3240, 16800, 3600);
    fraContinents = groupBox(fraCtyType, "fraContinents", QStringLiteral("Continent"), 120, 240, 2400, 2000);
    static const char *const continents[6][2] = {{"NA", "North America"}, {"EU", "Europe"},
                                                 {"AF", "Africa"},        {"AS", "Asia"},
                                                 {"SA", "South America"}, {"OC", "Oceania"}};
    // Rows are 270 apart: the last, i = 5, has its top at 240 + 5 * 270 = 1590 and ends at 1845,
    // inside the frame's height of 2000. A seventh would need a taller frame.
    for (int i = 0; i < 6; ++i) {
        auto *o = optContinent.load(i, placed(new QRadioButton(QString::fromLatin1(continents[i][0]), fraContinents),
                                              120, 240 + i * 270, 900, 255));
        o->setToolTip(QString::fromLatin1(continents[i][1]));
        label_into(Label5, i, fraContinents, 1200, 240 + i * 270)
            ->setToolTip(QStringLiteral("Number of countries selected."));
    }
    // Option buttons with the same parent exclude each other in Qt, so each frame holds its own
    // independent choice and gets its own initial one.
    optContinent[0]->setChecked(true);
    fraTypeCty = groupBox(fraCtyType, "fraTypeCty", QStringLiteral("Filter Type"), 2640, 240, 2400, 2200);
    static const char *const types[7][2] = {{"Spotter Cty", "Country of the Originator of the Spots"},
                                            {"Announce", "Country of the Originator of the Announcements"},
                                            {"Weather", "Country of the Originator of Wx Announcements"},
                                            {"DX Country", "Countries of the DX spots"},
                                            {"Needs SSB", ""},
                                            {"Needs CW", ""},
                                            {"Needs Rtty", ""}};
    for (int i = 0; i < 7; ++i) {
        auto *o = optfilter.load(i, placed(new QRadioButton(QString::fromLatin1(types[i][0]), fraTypeCty), 120,
                                           240 + i * 270, 2100, 255));
        // Tests the first character, so an entry with empty text gets no tool tip.
        if (*types[i][1])
            o->setToolTip(QString::fromLatin1(types[i][1]));
    }
    optfilter[0]->setChecked(true);
    fraPR = groupBox(fraCtyType, "fraPR", QString(), 5160, 240, 1500, 840);
    optCty.load(0, placed(new QRadioButton(QStringLiteral("Pass"), fraPR), 120, 240, 1200, 255));
    optCty.load(1, placed(new QRadioButton(QStringLiteral("Reject"), fraPR), 120, 510, 1200, 255));
    optCty[1]->setChecked(true);
    static const char *const ctyButtons[5][2] = {
        {"Ask Cluster", "Press this to find your current settings at the Cluster"},
        {"Tell Cluster", "Update current settings at cluster"},
        {"Set", ""},
        {"Clear", ""},
        {"Set Band to Default", "Update current settings at cluster"}};
    // "Ask Cluster", "Tell Cluster", "Clear" and "Set" stand in one row
    // under the filter frames (start-up gives them one top); "Set Band to
    // Default" and the page's help in a column beside the frames. The row
    // ends before the pass/reject frame, which start-up moves down to it.
    const double rowLefts[4] = {120, 1380, 3900, 2640};
    // The index fixes a button's identity, not its place: element 3 stands at 2640, left of
    // element 2 at 3900. Each step is 1260, a width of 1200 plus a gap of 60, so the row ends at
    // 5100, before fraPR at 5160. The i < 4 tests also keep element 4 from reading past rowLefts.
    for (int i = 0; i < 5; ++i) {
        auto *b = cmdCty.load(i, placed(new QPushButton(QString::fromLatin1(ctyButtons[i][0]), fraCtyType),
                                        i < 4 ? rowLefts[i] : 6840, i < 4 ? 2640 : 240, i < 4 ? 1200 : 2000, 375));
        if (*ctyButtons[i][1])
            b->setToolTip(QString::fromLatin1(ctyButtons[i][1]));
    }
    // Both pages share the cmdHelp array: element 1 belongs here and element 0 to the state page.
    cmdHelp.load(1, placed(new QPushButton(QStringLiteral("Help"), fraCtyType), 6840, 660, 2000, 375));
    fraFilterBands = groupBox(fraCtyType, "fraFilterBands", QStringLiteral("Band"), 9000, 240, 3800, 3300);
    optFilterBand.load(0, placed(new QRadioButton(QStringLiteral("All"), fraFilterBands), 120, 240, 900, 255))
        ->setChecked(true);
    label_into(lblFilterCty, 0, fraFilterBands, 1020, 240, QStringLiteral("Defined"))->hide();

    // Page "State".
    QWidget *st = pages_[2];
    fraStatesProvinces = groupBox(st, "fraStatesProvinces", QString(), 120, 120, 10200, 4200);
    cmdArea.load(0, placed(new QPushButton(fraStatesProvinces), 180, 240, 700, 300))->hide();
    chkState.load(0, placed(new QCheckBox(fraStatesProvinces), 180, 600, 700, 230))->hide();
    fraStateKind = groupBox(st, "fraStateKind", QString(), 10440, 120, 2000, 1400);
    static const char *const kinds[4] = {"Spotter State", "Announce", "Weather", "DX State"};
    // The last row, i = 3, ends at 240 + 810 + 255 = 1305, inside the frame's 1400.
    for (int i = 0; i < 4; ++i)
        optStateFilter.load(i, placed(new QRadioButton(QString::fromLatin1(kinds[i]), fraStateKind), 120,
                                      240 + i * 270, 1800, 255));
    optStateFilter[0]->setChecked(true);
    fraPassReject = groupBox(st, "fraPassReject", QString(), 10440, 1600, 2000, 840);
    optPassReject.load(0, placed(new QRadioButton(QStringLiteral("Pass"), fraPassReject), 120, 240, 1200, 255));
    optPassReject.load(1, placed(new QRadioButton(QStringLiteral("Reject"), fraPassReject), 120, 510, 1200, 255))
        ->setChecked(true);
    fraFilterBandsState = groupBox(st, "fraFilterBandsState", QStringLiteral("Band"), 12600, 120, 3800, 4200);
    optFilterBandState
        .load(0, placed(new QRadioButton(QStringLiteral("All"), fraFilterBandsState), 120, 240, 900, 255))
        ->setChecked(true);
    label_into(lblFilterState, 0, fraFilterBandsState, 1020, 240, QStringLiteral("Defined"))->hide();
    // The bottom row starts 120 below the large frame, at 120 + 4200 + 120 = 4440. Each left is
    // the previous left plus its width plus 120, for example 120 + 1500 + 120 = 1740, so widening
    // a button moves all those after it.
    Command2.load(1, placed(new QPushButton(QStringLiteral("Clear"), st), 120, 4440, 1500, 375));
    cmdTell.load(0, placed(new QPushButton(QStringLiteral("Set Band to Default"), st), 1740, 4440, 2000, 375));
    cmdTell.load(1, placed(new QPushButton(QStringLiteral("Tell Cluster"), st), 3860, 4440, 1500, 375));
    cmdAsk.load(1, placed(new QPushButton(QStringLiteral("Ask Cluster"), st), 5480, 4440, 1500, 375));
    cmdHelp.load(0, placed(new QPushButton(QStringLiteral("Help"), st), 7100, 4440, 1000, 375));
}
