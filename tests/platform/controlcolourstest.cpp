/*
 * Checks control colours by what is drawn: controls are put in a window, coloured through
 * ControlColours, grabbed as images and judged by their pixels. One table of control makers feeds
 * the first two tests, so a kind added there is covered both for taking colours and for losing
 * them again. The last test builds a frame with fields in it and changes the frame's caption
 * colour, watching that the children keep theirs.
 */
#include "platform/controlcolours.h"
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each channel may differ by up to 11, so a red of 244 still passes for 255 and 243 does not.
// Alpha is not compared.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12
           && std::abs(a.blue() - b.blue()) < 12;
}

// Pixels of the grabbed control in about this colour.
int pixelsOf(const QImage &image, const QColor &colour)
{
    // Every pixel of the image counts, child controls included when a parent was grabbed, so
    // callers crop the image or pick a colour that no child uses.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += near(image.pixelColor(x, y), colour);
    return n;
}

struct Case
{
    const char *control;
    // Makes a new control as a child of the given window, which owns and deletes it.
    std::function<QWidget *(QWidget *parent)> make;
};

const Case kControls[] = {
    {"button", [](QWidget *p) { return new QPushButton(QStringLiteral("Lock"), p); }},
    {"label", [](QWidget *p) { return new QLabel(QStringLiteral("Cluster Filter Errors"), p); }},
    {"box", [](QWidget *p) {
         auto *box = new QLineEdit(p);
         box->setText(QStringLiteral("14025"));
         return box;
     }},
    {"frame", [](QWidget *p) { return new QGroupBox(QStringLiteral("Local Logins"), p); }},
    {"plain frame", [](QWidget *p) {
         auto *f = new QFrame(p);
         // A QFrame has no outline until it is given a shape.
         f->setFrameShape(QFrame::Box);
         return f;
     }},
    {"option", [](QWidget *p) { return new QRadioButton(QStringLiteral("Freq"), p); }},
    {"check box", [](QWidget *p) { return new QCheckBox(QStringLiteral("HK0/A"), p); }},
};

TEST(ControlColours, TheStylePaintsTheBackAndForeColourOfEveryKindOfControl)
{
    const struct
    {
        QColor back, fore;
    } colours[] = {{Qt::black, Qt::white}, {QColor(255, 0, 0), Qt::white}, {QColor(0, 255, 0), Qt::black}};
    for (const Case &c : kControls) {
        for (const auto &k : colours) {
            SCOPED_TRACE(std::string(c.control) + " on " + k.back.name().toStdString());
            // A fresh window for each pair of control and colours, so nothing set in one round
            // carries over to the next.
            QWidget window;
            window.resize(300, 120);
            QWidget *w = c.make(&window);
            w->setGeometry(10, 10, 240, 60);
            window.show();
            ControlColours::setBack(w, k.back);
            ControlColours::setFore(w, k.fore);
            const QImage shot = w->grab().toImage();
            // The face is the back colour, not a shade of it: most of it and
            // a point clear of the caption.
            EXPECT_GT(pixelsOf(shot, k.back), shot.width() * shot.height() / 2);
            // Taken 8 pixels in from the bottom right corner, which keeps it off the border too.
            EXPECT_TRUE(near(shot.pixelColor(shot.width() - 8, shot.height() - 8), k.back))
                << shot.pixelColor(shot.width() - 8, shot.height() - 8).name().toStdString();
            // The caption is drawn in the fore colour.
            if (std::string(c.control) != "plain frame")
                EXPECT_GT(pixelsOf(shot, k.fore), 3);
            // The getters must give back the exact colours set, without the tolerance used for
            // pixels.
            EXPECT_EQ(ControlColours::back(w), k.back);
            EXPECT_EQ(ControlColours::fore(w), k.fore);
        }
    }
}

TEST(ControlColours, AClearedControlLooksLikeItsUncolouredNeighbour)
{
    for (const Case &c : kControls) {
        SCOPED_TRACE(c.control);
        QWidget window;
        window.resize(600, 120);
        QWidget *plain = c.make(&window);
        // Both controls come from the same maker and get the same size, because the images are
        // compared whole and must match pixel for pixel.
        QWidget *coloured = c.make(&window);
        plain->setGeometry(10, 10, 240, 60);
        coloured->setGeometry(300, 10, 240, 60);
        window.show();
        ControlColours::setBack(coloured, QColor(255, 0, 0));
        ControlColours::setFore(coloured, Qt::white);
        ControlColours::clearBack(coloured);
        ControlColours::clearFore(coloured);
        EXPECT_EQ(coloured->grab().toImage(), plain->grab().toImage());
    }
}

TEST(ControlColours, AFramesCaptionColourStaysOffTheControlsInIt)
{
    QWidget window;
    window.resize(400, 200);
    auto *frame = new QGroupBox(QStringLiteral("Filter settings @ GB7DJK"), &window);
    frame->setGeometry(10, 10, 380, 180);
    auto *range = new QLineEdit(QStringLiteral("14000"), frame);
    range->setGeometry(10, 30, 150, 30);
    auto *other = new QLineEdit(QStringLiteral("14350"), frame);
    other->setGeometry(200, 30, 150, 30);
    auto *box = new QCheckBox(QStringLiteral("HK0/A"), frame);
    box->setGeometry(10, 80, 150, 30);
    window.show();
    const QColor green(0, 255, 0), yellow(255, 255, 0), red(255, 0, 0);
    const QColor cyan(0, 255, 255);
    ControlColours::setBack(range, green);
    // Coloured once and not again in the loop, so it shows whether a change of caption disturbs a
    // field that nobody colours afterwards.
    ControlColours::setBack(other, cyan);
    const struct
    {
        QColor caption, range;
    } steps[] = {{red, green}, {QColor(0, 0, 255), yellow}, {red, green}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.caption.name().toStdString());
        ControlColours::setCaption(frame, step.caption);
        // The fields are coloured again after the caption, as a report does.
        ControlColours::setBack(range, step.range);
        const QImage shot = frame->grab().toImage();
        // Only the top 22 rows are searched, where the caption is; the first field starts at row
        // 30 and cannot add to the count.
        EXPECT_GT(pixelsOf(shot.copy(0, 0, shot.width(), 22), step.caption), 3);
        // The range field keeps its own colour, the box its usual caption.
        EXPECT_TRUE(near(range->grab().toImage().pixelColor(range->width() - 6, range->height() - 6), step.range));
        EXPECT_TRUE(near(other->grab().toImage().pixelColor(other->width() - 6, other->height() - 6), cyan));
        EXPECT_EQ(pixelsOf(box->grab().toImage(), step.caption), 0);
        // Shows that the box does draw its caption, as the count of 0 above would also hold for a
        // blank one.
        EXPECT_GT(pixelsOf(box->grab().toImage(), box->palette().color(QPalette::WindowText)), 3);
    }
    // An invalid colour takes the caption colour away. Red was the last one set and no child uses
    // it, so no pixel of it may remain in the whole frame.
    ControlColours::setCaption(frame, QColor());
    EXPECT_EQ(pixelsOf(frame->grab().toImage(), red), 0);
}

}
