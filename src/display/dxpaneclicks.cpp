#include "display/dxpaneclicks.h"
#include "platform/controlcolours.h"
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "display/sortedviews.h"
#include "localclients/localclients.h"
#include "nodelink/nodelink.h"
#include "platform/commcontrol.h"
#include "platform/richtextpane.h"
#include "platform/vbruntime.h"
#include "spots/spottext.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include "users/callbook.h"
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QSignalBlocker>

QString cleanClickedCall(QStringView call)
{
    qsizetype cut = call.indexOf(u' ');
    if (cut >= 0)
        call = call.left(cut);
    cut = call.indexOf(u'-');
    if (cut >= 0)
        call = call.left(cut);
    if (!call.contains(u'/'))
        return call.toString();
    QStringView longest;
    for (QStringView piece : call.split(u'/'))
        if (piece.size() > longest.size())
            longest = piece;
    return longest.toString();
}

PaneRegion paneRegion(double x, int cw, const SpotLineLayout &layout, bool ClassicDisplay,
                      bool radioPortOpen)
{
    const double w = cw;
    const int c2 = layout.ColumnPos[2];
    const int c0 = layout.ColumnPos[0];
    if (c2 * w < x && x < (c2 + 12) * w)
        return PaneRegion::DxCall;
    if (radioPortOpen) {
        const bool onFreq = ClassicDisplay ? (c0 + 3) * w < x && x < (c0 + 10) * w
                                           : (c0 - 1) * w < x && x < (c0 + 7) * w;
        if (onFreq)
            return PaneRegion::Frequency;
    }
    const bool onSpotter = ClassicDisplay ? 5 * w <= x && x < 14 * w : x <= 8 * w;
    return onSpotter ? PaneRegion::Spotter : PaneRegion::None;
}

qint64 frequencyHz(QStringView freqText)
{
    return qint64(Vb::roundHalfEven(SpotText::kHzValue(Vb::Val(freqText)) * 1000.0));
}

QString radioTuneCommand(QStringView freqText)
{
    return QStringLiteral("FA") + QString::asprintf("%011lld", qlonglong(frequencyHz(freqText)))
           + u';';
}

QString DxPaneClicks::toolTipText()
{
    return QStringLiteral(
        "Click for callbook.  CTRL+Click for sun times.  ALT+Click to place call in clipboard.");
}

DxPaneClicks::DxPaneClicks(Program &program, SpotDisplay &display)
    : program_(program), display_(display)
{
    Form1 &f = program_.form1();
    for (RichTextPane *pane : {f.RtbDx, f.RtbDxLocked}) {
        pane->viewport()->setMouseTracking(true);
        pane->viewport()->installEventFilter(this);
    }
    if (QCheckBox *scroll = f.cmdScroll[0])
        Events::onCheckClick(scroll, [this] { cmdScroll_Click(0); });
}

DxPaneClicks::~DxPaneClicks()
{
}

bool DxPaneClicks::eventFilter(QObject *watched, QEvent *event)
{
    Form1 &f = program_.form1();
    const bool live = watched == f.RtbDx->viewport();
    const bool locked = watched == f.RtbDxLocked->viewport();
    if (!live && !locked)
        return false;
    auto shiftOf = [](const QInputEvent *e) {
        const Qt::KeyboardModifiers m = e->modifiers();
        return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0)
               | (m & Qt::AltModifier ? 4 : 0);
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (live) {
            auto *e = static_cast<QMouseEvent *>(event);
            RtbDx_MouseDown(e->button() == Qt::RightButton ? 2 : 1, shiftOf(e));
        }
        break;
    case QEvent::MouseButtonRelease: {
        // The pane has moved its caret to the click at the press; the click
        // acts at the caret, as the classic pane's Click did.
        if (live)
            RtbDx_Click();
        else
            RtbDxLocked_Click();
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        auto *pane = live ? f.RtbDx : f.RtbDxLocked;
        DxPaneToolTip(0, shiftOf(e), Twips::fromPixelsX(pane, int(e->position().x())),
                      Twips::fromPixelsY(pane, int(e->position().y())));
        break;
    }
    default:
        break;
    }
    return false;
}

void DxPaneClicks::RtbDx_MouseDown(int Button, int Shift)
{
    DxClickShift = Button == 2 ? 8 : Shift;
}

void DxPaneClicks::RtbDx_Click()
{
    if (display_.options.DontLookupDxCall)
        return;
    RichTextPane *pane = program_.form1().RtbDx;
    DxPaneClick(pane->caretLine() + 1, pane->caretColumn() + 1);
}

void DxPaneClicks::RtbDxLocked_Click()
{
    RichTextPane *pane = program_.form1().RtbDxLocked;
    DxPaneClick(pane->caretLine() + 1, pane->caretColumn() + 1);
}

RichTextPane *DxPaneClicks::shownPane() const
{
    Form1 &f = program_.form1();
    return display_.DxPaneLocked ? f.RtbDxLocked : f.RtbDx;
}

void DxPaneClicks::DxPaneClick(int line, int column)
{
    const Settings &s = display_.options;
    if (s.DontLookupDxCall)
        return;
    const bool locked = display_.DxPaneLocked;
    SortedViews &views = display_.sortedViews();
    const DxPaneLines &lines =
        locked ? views.lockedLines : display_.pane().DxPaneLineInfo();
    const PaneRowOrder rows = locked ? views.lockedRows : views.liveRows();
    const int entry = rows.entryOfRow(line, int(lines.size()));
    if (entry < 0) {
        program_.core().LogError(QStringLiteral("rtbdx_click"), 9,
                                 QStringLiteral("Subscript out of range"));
        return;
    }
    const DxPaneLine &info = lines[size_t(entry)];
    const SpotLineLayout &layout = display_.layout;
    const int c2 = layout.ColumnPos[2];
    const bool classic = s.ClassicDisplay;
    QString call;
    bool spotter = false;
    if (c2 < column && column < c2 + 12) {
        QStringView c = info.call();
        while (!c.isEmpty() && c.front() == u' ')
            c = c.mid(1);
        call = cleanClickedCall(c);
    } else if (column >= 14) {
        // The frequency: tunes the radio, nothing else. The pointer tells
        // whether the mouse is over the digits of the pane that was clicked.
        if (MousePointer(locked) == 99 && s.RadioPortEnabled != 0) {
            // The radio's CAT port: written only while it is open.
            CommControl *port = program_.form1().MSComm4;
            if (port->PortOpen())
                port->Output(radioTuneCommand(info.freq()));
        }
        return;
    } else {
        if ((classic && column < 5) || (!classic && column > 8))
            return;
        call = cleanClickedCall(info.spotter().trimmed());
        spotter = true;
    }

    switch (DxClickShift) {
    case 2:
        SunRequestPending = true;
        program_.nodeLink().Send(QStringLiteral("sh/sun ") + call);
        break;
    case 0:
        // Local logging programs that asked for selections get the click
        // in place of the look-up.
        if (LocalClients &lc = program_.localClients(); lc.SelectionSubscribers) {
            lc.SendSelectionToLoggers(spotter ? QString() : call, spotter ? call : QString(),
                                      QString::number(frequencyHz(info.freq())));
            break;
        }
        [[fallthrough]];
    case 6:
        QrzCom(program_, call);
        break;
    default:
        break;
    }
    QClipboard *clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setText(call);
}

void DxPaneClicks::setPointer(bool locked, int value)
{
    pointer_[locked ? 1 : 0] = value;
    Form1 &f = program_.form1();
    RichTextPane *pane = locked ? f.RtbDxLocked : f.RtbDx;
    pane->viewport()->setCursor(value == 99 ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void DxPaneClicks::DxPaneToolTip(int, int, double X, double)
{
    const bool locked = display_.DxPaneLocked;
    const PaneRegion region = paneRegion(X, display_.CharacterWidth, display_.layout,
                                         display_.options.ClassicDisplay,
                                         display_.options.RadioPortEnabled != 0);
    RichTextPane *pane = shownPane();
    if (region != PaneRegion::None) {
        if (MousePointer(locked) == 99)
            return;
        setPointer(locked, 99);
        pane->setToolTip(toolTipText());
        return;
    }
    if (MousePointer(locked) != 0)
        setPointer(locked, 0);
    pane->setToolTip(QString());
}

void DxPaneClicks::caretToLastLine()
{
    RichTextPane *rtb = program_.form1().RtbDx;
    QTextCursor c(rtb->document());
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock);
    rtb->setTextCursor(c);
}

void DxPaneClicks::cmdScroll_Click(int)
{
    Form1 &f = program_.form1();
    if (QCheckBox *box = f.cmdScroll[0]) {
        {
            const QSignalBlocker quiet(box);
            box->setChecked(false);
        }
        box->hide();
        ControlColours::setFore(box, Qt::black);
        blinkRed_ = false;
    }
    caretToLastLine();
    Scheduler &s = program_.core().scheduler();
    s.TimeCounter(14).setEnabled(false);
    s.TimeCounter(17).setEnabled(false);
    SoundNow();
}

void DxPaneClicks::SoundNow()
{
    if (QCheckBox *box = program_.form1().cmdScroll[0]) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
        box->hide();
    }
    caretToLastLine();
}

void DxPaneClicks::BlinkPauseBox()
{
    QCheckBox *box = program_.form1().cmdScroll[0];
    if (!box)
        return;
    blinkRed_ = !blinkRed_;
    ControlColours::setFore(box, blinkRed_ ? RichTextPane::fromVbColour(255) : QColor(Qt::black));
}

void DxPaneClicks::startScrollPause()
{
    Scheduler &s = program_.core().scheduler();
    s.TimeCounter(14).setEnabled(true);
    s.TimeCounter(17).setEnabled(true);
}
