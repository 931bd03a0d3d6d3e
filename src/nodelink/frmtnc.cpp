/*
 * Shows the TNC script as a window with a grid of command, reply and time-out boxes. The texts
 * live in the TncScript object: typing writes them there, and refresh brings the boxes in line
 * with the script's rows, texts and colours. Positions are given in twips and converted to pixels
 * for the screen. Form_Load sets the window's place, loads the grid and fills the boxes, and
 * closing the window stores the place again relative to the main window.
 */
#include "nodelink/frmtnc.h"
#include "platform/controlcolours.h"
#include "program/core.h"
#include "program/program.h"
#include "nodelink/tncscript.h"
#include "ui/captionfit.h"
#include "ui/events.h"
#include "ui/form1.h"
#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kRowTop = 480;
constexpr int kRowStep = 500;
constexpr int kBoxHeight = 285;

// The lowest byte is red, then green, then blue: 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor fromVbColour(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void setBack(QLineEdit *box, int colour)
{
    ControlColours::setBack(box, fromVbColour(colour));
}

void setText(QLineEdit *box, const QString &text)
{
    // Setting a text moves the cursor to the end, so an equal text is left alone and a refresh
    // does not disturb typing. The signals are blocked because this text comes from the script and
    // need not be written back to it.
    if (box->text() != text) {
        const QSignalBlocker b(box);
        box->setText(text);
    }
}
}

// The window has no parent widget and is deleted when it closes. The grid boxes are not made here:
// refresh creates them from the script's rows.
FrmTnc::FrmTnc(Program &program)
    : QWidget(nullptr, Qt::Window), program_(program), script_(program.tncScript())
{
    setObjectName(QStringLiteral("frmTNC"));
    setWindowTitle(QStringLiteral("TNC"));
    setAttribute(Qt::WA_DeleteOnClose);

    menuBar = new QMenuBar(this);
    HelpTNC = menuBar->addAction(QStringLiteral("Help"));
    HelpTNC->setObjectName(QStringLiteral("HelpTNC"));
    connect(HelpTNC, &QAction::triggered, this,
            [this] { script_.HelpTNC_Click(); });

    // Captions start at 240 twips and are 285 - 45 = 240 high, so they end at 480, where the first
    // row begins.
    auto caption = [this](const char *name, const char *text, int left, int width,
                          const char *tip) {
        auto *l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        // A caption wider than its column in this font takes the room it needs.
        l->setGeometry(toPixels(left), toPixels(240), toPixels(width), toPixels(kBoxHeight - 45));
        CaptionFit::widen(l);
        if (tip)
            l->setToolTip(QString::fromLatin1(tip));
        return l;
    };
    Label2 = caption("Label2", "Cluster Callsign", 360, 1335, nullptr);
    lblConnect = caption("lblConnect", "Connect String", 1920, 3255, "To TNC");
    Label1 = caption("Label1", "Connect Response", 5280, 3255, "Desired reply from TNC");
    lblTO = caption("lblTO", "Time Out", 8640, 615, "Connection Time Out in Seconds");

    txtCluster = new QLineEdit(this);
    txtCluster->setObjectName(QStringLiteral("txtCluster"));
    txtCluster->setGeometry(toPixels(360), toPixels(kRowTop), toPixels(1335), toPixels(kBoxHeight));
    Events::onTextChange(txtCluster, [this] { script_.txtCluster = txtCluster->text(); });

    const char *modes[] = {"cmd:", "conv", "Run", "Save"};
    for (int i = 0; i < 4; ++i) {
        auto *b = cmdMode.load(i, new QPushButton(QString::fromLatin1(modes[i]), this));
        // The buttons stand below the space for the largest number of rows, so they need not move
        // when the grid grows or shrinks.
        b->setGeometry(toPixels(1920 + i * 1000), toPixels(120 + kRowTop + TncScript::MaxRows * kRowStep),
                       toPixels(900), toPixels(330));
        Events::onButtonClick(b, [this, i] { cmdMode_Click(i); });
    }
    // The initialisation button says what it does (its design caption was
    // the toolkit's default name).
    Command1 = new QPushButton(QStringLiteral("Init TNC"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Send the initialisation commands to the TNC"));
    Command1->setGeometry(toPixels(9360), toPixels(kRowTop), toPixels(1000), toPixels(330));
    CaptionFit::widen(Command1);
    Events::onButtonClick(Command1, [this] { script_.Command1_Click(); });

}

FrmTnc::~FrmTnc()
{
    // The script object is not owned by this window, so it is told here that the grid is going
    // away.
    script_.forgetGrid();
}

// An inch has 1440 twips, so at 96 dots per inch 15 twips make a pixel and 480 twips give 32.
int FrmTnc::toPixels(int twips) const
{
    return int(std::lround(twips * logicalDpiX() / 1440.0));
}

// The reverse of toPixels. At usual screen resolutions a pixel is many twips wide, so a pixel
// value converted to twips and back comes out the same.
int FrmTnc::toTwips(int pixels) const
{
    return int(std::lround(pixels * 1440.0 / logicalDpiX()));
}

void FrmTnc::loadRow(int i)
{
    // Row 2 stands at 2 * 500 + 480 = 1480 twips, which is 99 pixels at 96 dots per inch.
    const int top = toPixels(i * kRowStep + kRowTop), h = toPixels(kBoxHeight);
    auto make = [&](ControlArray<QLineEdit> &arr, int left, int width) {
        auto *box = arr.load(i, new QLineEdit(this));
        box->setGeometry(toPixels(left), top, toPixels(width), h);
        // Qt keeps a child hidden that is added to an already visible window until it is shown
        // explicitly.
        box->show();
        return box;
    };
    QLineEdit *cmd = make(txtCmd, 1920, 3255);
    QLineEdit *reply = make(txtScript, 5280, 3255);
    QLineEdit *to = make(txtTimeOut, 8640, 615);
    to->setToolTip(QStringLiteral("Maximum 65 seconds"));
    // Capturing this reference by reference binds the handlers below to the TncScript itself, not
    // to a local that ends with this call.
    TncScript &script = script_;
    // The handlers keep their row index and test it each time, because the grid may have become
    // shorter than the row a box was made for.
    Events::onTextChange(cmd, [&script, cmd, i] {
        if (i < script.grid.size())
            script.grid[i].command = cmd->text();
    });
    Events::onTextChange(reply, [&script, reply, i] {
        if (i < script.grid.size())
            script.grid[i].reply = reply->text();
    });
    Events::onTextChange(to, [&script, to, i] {
        if (i < script.grid.size())
            script.grid[i].timeOut = to->text();
    });
    connect(to, &QLineEdit::returnPressed, this, [this, i] { txtTimeOut_KeyPress(i, 13); });
}

// The three arrays are unloaded together, as loadRow fills them together; refresh looks only at
// txtCmd to tell whether a row exists.
void FrmTnc::unloadRow(int i)
{
    txtCmd.unload(i);
    txtScript.unload(i);
    txtTimeOut.unload(i);
}

void FrmTnc::refresh()
{
    TncScript &script = script_;
    // Missing rows are made and surplus ones removed before any text is set, since the last loop
    // needs a box for each grid row.
    for (int i = 0; i < script.grid.size(); ++i)
        if (!txtCmd.has(i))
            loadRow(i);
    for (int i : txtCmd.indexes())
        if (i >= script.grid.size())
            unloadRow(i);
    setText(txtCluster, script.txtCluster);
    setBack(txtCluster, script.clusterColour);
    for (int i = 0; i < script.grid.size(); ++i) {
        const TncGridRow &r = script.grid[i];
        setText(txtCmd[i], r.command);
        setText(txtScript[i], r.reply);
        setText(txtTimeOut[i], r.timeOut);
        setBack(txtCmd[i], r.colour);
        setBack(txtScript[i], r.colour);
        setBack(txtTimeOut[i], r.colour);
    }
}

void FrmTnc::Form_Load()
{
    const Settings &s = program_.core().settings;
    const QWidget &main = program_.form1();
    // A sum of zero counts as no saved place. The window then opens at the main window's position;
    // otherwise the saved values are offsets from it.
    if (s.TncLeft + s.TncTop + s.TncHeight + s.TncWidth == 0) {
        // The design size, grown to hold the buttons below the grid and
        // the one right of it in this platform's fonts.
        const int margin = toPixels(120);
        // Qt's right() and bottom() give the last pixel inside a rectangle, hence the + 1. The 650
        // is in pixels, while the 3000 is in twips, 200 pixels at 96 dots per inch.
        resize(std::max(650, Command1->geometry().right() + 1 + margin),
               std::max(toPixels(3000), cmdMode[0]->geometry().bottom() + 1 + margin));
        move(main.x(), main.y());
    } else {
        setGeometry(main.x() + toPixels(s.TncLeft), main.y() + toPixels(s.TncTop),
                    toPixels(s.TncWidth), toPixels(s.TncHeight));
    }
    // The grid must be loaded before refresh can build its boxes. The loading flag falls last, so
    // resizes during the set-up do not ask for a settings write.
    script_.loadGrid();
    refresh();
    script_.TncFormLoading = false;
}

void FrmTnc::Form_Resize()
{
    if (script_.TncFormLoading || isMinimized())
        return;
    program_.core().DelayedWriteCfg();
}

void FrmTnc::Form_Unload()
{
    Settings &s = program_.core().settings;
    const QWidget &main = program_.form1();
    // Stored as a distance from the main window: with that at x = 200 and this one at 350, the 150
    // pixels become 2250 twips at 96 dots per inch.
    s.TncLeft = toTwips(x() - main.x());
    s.TncTop = toTwips(y() - main.y());
    s.TncWidth = toTwips(width());
    s.TncHeight = toTwips(height());
    program_.core().DelayedWriteCfg();
}

void FrmTnc::cmdMode_Click(int Index)
{
    TncScript &script = script_;
    if (Index == 2)
        script.Run();
    else if (Index == 3)
        script.Save();
    // "cmd:" and "conv" do nothing.
}

// Return in a time-out box arrives here as key 13 from the connection made in loadRow; other keys
// are ignored.
void FrmTnc::txtTimeOut_KeyPress(int Index, int KeyAscii)
{
    if (KeyAscii != 13)
        return;
    // The script decides which row comes next. If there is no command box for that row, the focus
    // stays where it is.
    const int focus = script_.timeOutEnter(Index);
    if (QLineEdit *box = txtCmd[focus])
        box->setFocus();
}

void FrmTnc::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sizes set before the window is shown, as by Form_Load, are not taken as a change by the
    // user.
    if (isVisible())
        Form_Resize();
}

void FrmTnc::closeEvent(QCloseEvent *event)
{
    // The place is read before the event is accepted, because the window is deleted after an
    // accepted close.
    Form_Unload();
    event->accept();
}
