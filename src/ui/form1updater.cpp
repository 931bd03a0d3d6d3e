// The "Updater" frame of the Settings page (the version rows, the list
// buttons over their labels and the "Check" button) and the list buttons of
// the DX page's bottom row. Design texts and colours only; the updates
// module fills them from the version server's reply and the downloads.
#include "ui/form1.h"
#include "platform/controlcolours.h"
#include "ui/captionfit.h"
#include "ui/twips.h"
#include <QFontMetrics>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
template <class T>
T *placed(T *w, double l, double t, double width, double h)
{
    Twips::place(w, l, t, width, h);
    return w;
}

// The list buttons are drawn red with white text until a reply or a
// download says otherwise.
void designColours(QWidget *w, QColor back, QColor fore)
{
    ControlColours::setBack(w, back);
    ControlColours::setFore(w, fore);
}
}

void Form1::buildUpdater()
{
    // In the column of "Technical Stuff", below its "Display Options": the
    // node settings frames fill the page's left part (placeUpdater).
    Frame8 = placed(new QGroupBox(QStringLiteral("Updater"), pages_[0]), 10560, 4560, 3495, 2655);
    Frame8->setObjectName(QStringLiteral("Frame8"));

    struct Row
    {
        int label;
        const char *labelText;
        double labelLeft;
        int box;
        const char *boxText;
        double boxWidth;
        double top;
    };
    const Row rows[] = {{0, "Program Version", 240, 0, "Program Version", 1575, 480},
                        {3, "LoTW", 120, 1, "Lotw", 1560, 840},
                        {1, "eQSL", 120, 3, "eQSL", 1560, 1200},
                        {2, " States + Provinces", 120, 2, "State/Prov Lon/Lat", 1575, 1560}};
    for (const Row &r : rows) {
        lblCheck.load(r.label, placed(new QLabel(QString::fromLatin1(r.labelText), Frame8), r.labelLeft, r.top,
                                      r.label == 0 ? 1335 : 1575, 255));
        QLineEdit *box = txtVersion.load(r.box, placed(new QLineEdit(QString::fromLatin1(r.boxText), Frame8),
                                                        1800, r.top, r.boxWidth, 285));
        box->setReadOnly(true);
        designColours(box, Qt::white, Qt::black);
    }
    txtVersion[2]->hide();
    lblCheck[2]->hide();
    // A list's label ends under its button, which hides it while shown.
    for (int i : {1, 2, 3})
        lblCheck[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The status buttons: 0 the array's design member (the TNC script gives
    // it the link's colour), 2, 4 and 5 over their rows' labels, 1, 3 and 6
    // in the DX page's bottom row.
    struct Status
    {
        int index;
        const char *caption;
        const char *tip;
        QWidget *parent;
        double left, top, width;
        bool shown;
    };
    QWidget *dx = dxPanel();
    const Status buttons[] = {
        {0, "", "", Frame8, 120, 1920, 255, false},
        {1, "LoTW", "Click to Update.  LoTW database is out of date. ", dx, 480, 3240, 735, false},
        {2, "LoTW", " Click to update. ", Frame8, 240, 840, 1455, true},
        {3, "US States", "Click to Update.  US State & VE Province Data Missing or Out of Date. ", dx, 1680, 4200,
         975, false},
        {4, "Update Lon/Lat",
         "Click to update.  State / Province Locations Needed for bearing and distance calculations", Frame8, 240,
         1560, 1455, false},
        {5, "eQSL", " Click to update. ", Frame8, 240, 1200, 1455, true},
        {6, "eQSL", "Click to Update. eQSLdata  out of date. ", dx, 480, 3600, 735, false},
    };
    for (const Status &s : buttons) {
        QPushButton *b = chkStatus.load(
            s.index, placed(new QPushButton(QString::fromLatin1(s.caption), s.parent), s.left, s.top, s.width, 305));
        if (*s.tip)
            b->setToolTip(QString::fromLatin1(s.tip));
        designColours(b, QColor(255, 0, 0), Qt::white);
        b->setVisible(s.shown);
        b->raise();
    }

    // The button row: the package buttons (built with the update's
    // controls) come into the frame, the help button between them.
    const double packageLefts[2] = {2040, 120}, packageWidths[2] = {615, 1335};
    for (int i : {0, 1})
        if (QPushButton *b = cmdTestDownloader[i]) {
            b->setParent(Frame8);
            Twips::place(b, packageLefts[i], 2160, packageWidths[i], 375);
            b->show();
        }
    Command3.load(0, placed(new QPushButton(QStringLiteral("Check"), Frame8), 2760, 2160, 615, 375));
    QPushButton *help = cmdHelp.load(8, placed(new QPushButton(QStringLiteral("Help"), Frame8), 1515, 2160, 465, 375));
    help->setToolTip(QStringLiteral("Downloader Help."));
    placeUpdater();
}

namespace {
// The frame's rows in twips: a 330 pitch below the caption, the button row
// under the last one.
constexpr double kRowTop = 300, kRowPitch = 330, kGap = 60, kMargin = 120;
constexpr double kBoxWidth = 1575, kButtonHeight = 375;
// The right-hand column of the Settings page that the frame shares with
// "Technical Stuff" and "Display Options".
constexpr double kColumnLeft = 10560, kColumnTop = 4560;

// Twips a button needs for the longest caption it can carry.
double buttonNeed(const QPushButton *b, const QString &longest)
{
    const QFontMetrics fm(b->font());
    const int px = CaptionFit::captionWidth(b) - fm.horizontalAdvance(b->text()) + fm.horizontalAdvance(longest);
    return Twips::fromPixelsX(b, px);
}
double labelNeed(const QLabel *l) { return Twips::fromPixelsX(l, CaptionFit::captionWidth(l) + 4); }
double pixelsToTwipsX(const QWidget *w, int px) { return Twips::fromPixelsX(w, px); }
}

void Form1::placeUpdater()
{
    if (!Frame8)
        return;
    // The label column is as wide as its longest caption or the longest
    // caption of the buttons that lie over it.
    double column = 1575;
    for (int i = 0; i <= 3; ++i)
        if (QLabel *l = lblCheck[i])
            column = std::max(column, labelNeed(l) + (i == 0 ? 120 : 0));
    const QString longest[7] = {{}, {}, QStringLiteral("Update LoTW"), {}, QStringLiteral(" Update cty.dat "),
                                QStringLiteral("Update eQSL"), {}};
    for (int i : {2, 4, 5})
        if (QPushButton *b = chkStatus[i])
            column = std::max(column, buttonNeed(b, longest[i]) + 120);

    struct Row
    {
        int label, box, button;
    };
    const Row rows[4] = {{0, 0, -1}, {3, 1, 2}, {1, 3, 5}, {2, 2, 4}};
    for (int r = 0; r < 4; ++r) {
        const double top = kRowTop + kRowPitch * r;
        const Row &row = rows[r];
        const double indent = row.label == 0 ? 120 : 0;
        if (QLabel *l = lblCheck[row.label])
            Twips::place(l, kMargin + indent, top, column - indent, 255);
        if (row.button >= 0)
            if (QPushButton *b = chkStatus[row.button])
                Twips::place(b, kMargin + 120, top, column - 120, 305);
        if (QLineEdit *box = txtVersion[row.box])
            Twips::place(box, kMargin + column + 105, top, kBoxWidth, 285);
    }
    double width = kMargin + column + 105 + kBoxWidth + kMargin;

    // The button row, left to right, each as wide as its caption needs.
    const double buttonsTop = kRowTop + kRowPitch * 4 + kGap;
    double left = kMargin;
    const double designWidths[4] = {1335, 465, 615, 615};
    QPushButton *row[4] = {cmdTestDownloader[1], cmdHelp[8], cmdTestDownloader[0], Command3[0]};
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = row[i];
        if (!b || b->parentWidget() != Frame8)
            continue;
        const double w = std::max(designWidths[i], buttonNeed(b, b->text()));
        Twips::place(b, left, buttonsTop, w, kButtonHeight);
        left += w + kGap;
    }
    width = std::max(width, left - kGap + kMargin);
    const double height = buttonsTop + kButtonHeight + kMargin;

    // Below "Display Options"; when the macro frame has grown into the
    // column (a wide window), below the macro frame.
    double top = kColumnTop;
    if (fraMacros) {
        const QRect m = fraMacros->geometry();
        if (pixelsToTwipsX(fraMacros, m.x() + m.width()) > kColumnLeft - kGap)
            top = std::max(top, Twips::fromPixelsY(fraMacros, m.y() + m.height()) + 105);
    }
    Twips::place(Frame8, kColumnLeft, top, width, height);
}
