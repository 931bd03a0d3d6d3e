#include "ui/form1.h"
#include "ui/captionfit.h"
#include "ui/twips.h"
#include <algorithm>
#include <array>
#include <vector>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The node settings page of the main window: the node's switches, the
// spot-mode boxes, the user-information frame, the macro frame, the two Ask
// buttons of the filter pages and the strip of macro run buttons. Design
// captions and starting ticks only; NodeSettings owns what they do.

namespace {
template <class T>
T *placed(T *w, double l, double t, double width, double h)
{
    Twips::place(w, l, t, width, h);
    return w;
}

QGroupBox *frameAt(QWidget *parent, const QString &caption, double l, double t, double w, double h)
{
    return placed(new QGroupBox(caption, parent), l, t, w, h);
}

// Columns for boxes of the widths needed, `columns` to a row at most: the
// most columns whose widest boxes fit across `room`.
struct ColumnGrid
{
    int columns = 1;
    std::vector<double> lefts, widths;
};
template <size_t N>
ColumnGrid columnGrid(const std::array<double, N> &need, int columns, double room)
{
    ColumnGrid g;
    for (g.columns = columns; g.columns >= 1; --g.columns) {
        g.widths.assign(size_t(g.columns), 0);
        for (size_t i = 0; i < N; ++i)
            g.widths[i % size_t(g.columns)] = std::max(g.widths[i % size_t(g.columns)], need[i] + 40);
        double x = 0;
        g.lefts.clear();
        for (double w : g.widths) {
            g.lefts.push_back(x);
            x += w;
        }
        if (x <= room || g.columns == 1)
            break;
    }
    return g;
}

QPushButton *buttonAt(QWidget *parent, const QString &caption, const QString &tip, double l, double t,
                      double w, double h)
{
    auto *b = placed(new QPushButton(caption, parent), l, t, w, h);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}
}

void Form1::buildNodeSettingsPage()
{
    QWidget *page = pages_[0];
    const QString askTip = settingsAskTip();
    const QString tellTip = QStringLiteral("Press this to  Update your settings at the Cluster");

    // The node's switches: two rows of ten boxes.
    fraSettings = frameAt(page, QStringLiteral("Node Settings Unknown"), 120, 120, 10320, 1455);
    fraSettings->setObjectName(QStringLiteral("fraSettings"));
    struct Box
    {
        const char *caption;
        const char *tip;
    };
    static const Box boxes[20] = {
        {"DX Spots", "Show DX Spots"},
        {"BoB", "Show Bottom of Band Dx Spots"},
        {"Spotter QTH", nullptr},
        {"DX Country", nullptr},
        {"WWV", "Propagation Report from WWV."},
        {"Announce", "Show Announcements"},
        {"Wx Ann", "Show Weather announcements"},
        {"Talk", "Allow talk messages from other users."},
        {"Bell", "Enable Beep/Bells"},
        {"Logins", "Report local users logging in and out"},
        {"CQ", "Show CQ Zones"},
        {"ITU", "Show ITU Zones"},
        {"WCY", "WCY Propagation Report from the DK0WCY beacon."},
        {"BoB=Ann", "When checked, Bottom of Band Dx Spots are displayed as Announcements, otherwise "
                    "displayed as Dx Spots"},
        {"2 dig", "Two decimals of frequency resolution (Corvane nodes only)."},
        {"Self", "Show Self Spots.  Spotter and Dx Callsigns are the same."},
        {"Beacon", "Show Beacon Spots"},
        {"Skimmer", "Enable Skimmer Spots."},
        {"Own", "Show ALL Spots for Own Call"},
        {"Sk Dupe", "Allow Skimmer Dupes"},
    };
    // The longest captions the node-program profiles give boxes 2 and 3
    // (AR-Cluster's): their columns are sized for them, so a profile's
    // caption never comes out cut.
    const QString longest[20] = {{}, {}, QStringLiteral("DX Spotter QTH"), QStringLiteral("Spot Country")};
    std::array<double, 20> need{};
    for (int i = 0; i < 20; ++i) {
        auto *b = chkSettings.load(i, new QCheckBox(QString::fromLatin1(boxes[i].caption), fraSettings));
        if (boxes[i].tip)
            b->setToolTip(QString::fromLatin1(boxes[i].tip));
        b->setChecked(i == 4 || i == 12 || i == 13 || i == 15 || i == 16);
        need[size_t(i)] = std::max(960.0, Twips::fromPixelsX(b, CaptionFit::captionWidth(b)));
        if (!longest[i].isEmpty()) {
            const QString design = b->text();
            b->setText(longest[i]);
            need[size_t(i)] = std::max(need[size_t(i)], Twips::fromPixelsX(b, CaptionFit::captionWidth(b)));
            b->setText(design);
        }
    }
    // Rows of ten where the captions fit, else as many columns as the frame
    // holds, each as wide as its widest box; the frame grows by the rows
    // added and moves the frames below it down.
    const ColumnGrid grid = columnGrid(need, 10, 10320 - 240);
    for (int i = 0; i < 20; ++i)
        Twips::place(chkSettings[i], 120 + grid.lefts[size_t(i % grid.columns)], 240 + (i / grid.columns) * 300,
                     grid.widths[size_t(i % grid.columns)] - 40, 255);
    const int rows = (20 + grid.columns - 1) / grid.columns;
    const double buttonsTop = 240 + rows * 300 + 60;
    cmdSettingsAsk.load(3, buttonAt(fraSettings, QStringLiteral("Ask Cluster"), askTip, 120, buttonsTop, 1335, 375));
    cmdSettingsTell.load(3,
                         buttonAt(fraSettings, QStringLiteral("Tell Cluster"), tellTip, 1575, buttonsTop, 1335, 375));
    const double grown = buttonsTop + 375 + 180 - 1455;
    Twips::place(fraSettings, 120, 120, 10320, 1455 + grown);

    // The user's data as the node holds it.
    QGroupBox *info = fraUserInfo.load(
        0, frameAt(page, QStringLiteral("Cluster Information Unknown"), 120, 1680 + grown, 5400, 2640));
    struct Field
    {
        ControlArray<QLineEdit> *array;
        const char *caption;
    };
    const Field fields[] = {{&txtMyName, "Name"},       {&txtMyQTH, "QTH"},
                            {&txtMyLocation, "Location"}, {&txtMyQRA, "Grid"},
                            {&txtMyHomeNode, "Home Node"}, {&txtMyEmail, "E-Mail"}};
    // The captions of Location, Grid and E-Mail change with the node program.
    ControlArray<QLabel> *captions[] = {nullptr, nullptr, &lblLocation, &lblMyQRA, nullptr, &lblEmail};
    for (int i = 0; i < 6; ++i) {
        auto *l = placed(new QLabel(QString::fromLatin1(fields[i].caption), info), 120, 270 + i * 330, 1095, 255);
        if (captions[i])
            captions[i]->load(0, l);
        fields[i].array->load(0, placed(new QLineEdit(info), 1260, 240 + i * 330, 3975, 300));
    }
    cmdSettingsAsk.load(0, buttonAt(info, QStringLiteral("Ask Cluster"), askTip, 120, 2220, 1335, 330));

    // The Corvane spot modes; boxes 1 to 6 are added at start-up.
    Frame11 = frameAt(page, QStringLiteral("Modes Accepted"), 5640, 1680 + grown, 2400, 1500);
    Frame11->setObjectName(QStringLiteral("Frame11"));
    ChkMode.load(0, placed(new QCheckBox(QStringLiteral("CW"), Frame11), 120, 240, 910, 240));
    cmdSettingsAsk.load(4, buttonAt(Frame11, QStringLiteral("Ask"), askTip, 120, 1200, 735, 255));
    cmdSettingsTell.load(0, buttonAt(Frame11, QStringLiteral("Tell"), tellTip, 975, 1200, 735, 255));

    // The node's macros.
    // Five rows of two, the buttons below the last row.
    fraMacros = frameAt(page, QStringLiteral("Cluster Macros Unknown"), 120, 4440 + grown, 10320, 2295);
    fraMacros->setObjectName(QStringLiteral("fraMacros"));
    for (int i = 0; i < 10; ++i) {
        const double left = 120 + (i / 5) * 5100, top = 240 + (i % 5) * 330;
        lblMacro.load(i, placed(new QLabel(QString::number(i), fraMacros), left, top + 30, 195, 255));
        txtMacro.load(i, placed(new QLineEdit(fraMacros), left + 300, top, 4680, 300));
    }
    cmdAskMacro = buttonAt(fraMacros, QStringLiteral("Ask Cluster"),
                           QStringLiteral("Press this to find your current settings at the cluster."), 120,
                           1860, 1335, 330);
    cmdAskMacro->setObjectName(QStringLiteral("cmdAskMacro"));
    cmdSettingsTell.load(1, buttonAt(fraMacros, QStringLiteral("Tell Cluster"), tellTip, 1575, 1860, 1335, 330));

    // The filter pages' Ask buttons (1 and 2) stand in the frames of those
    // pages, which the filters build.

    // The strip of macro run buttons in the DX page's bottom row (the page
    // layout gives its place): button 0 alone at first.
    fraSendMacro = placed(new QWidget(dxPanel()), 0, 0, 375, 330);
    fraSendMacro->setObjectName(QStringLiteral("fraSendMacro"));
    for (int i = 0; i < 10; ++i) {
        auto *b = cmdMacro.load(i, buttonAt(fraSendMacro, QString::number(i), QString(), 0, 0, 300, 330));
        b->setVisible(i == 0);
    }
    cmdMacro[0]->setToolTip(QStringLiteral("Show/Macros"));
}
