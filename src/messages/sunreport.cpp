/*
 * Turns the sunrise and sunset lines of a node into the labels of the main form, a count-down to
 * the nearest event and, on request, a separate window. Received lines enter through Sun, which
 * remembers in SunRowExpected that a heading has announced a data row. A report row sets SunReport
 * and the two event minutes, and only then can SunCalc work out the offsets from the current UTC
 * time. When the nearest event changes, SunCalc asks the node for new times, whose answer comes
 * back through Sun.
 */
#include "messages/sunreport.h"
#include "core/callsign.h"
#include "program/core.h"
#include "program/filehelpers.h"
#include "ui/frmmsg.h"
#include "program/program.h"
#include "display/display.h"
#include "display/dxpaneclicks.h"
#include "localclients/localclientlinehome.h"
#include "messages/nodemessages.h"
#include "messages/rowtext.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>

using namespace RowText;

// ---- the window -------------------------------------------------------------

frmSun::frmSun(Program &program, QWidget *parent) : QWidget(parent, Qt::Tool), program_(program)
{
    setObjectName(QStringLiteral("frmSun"));
    setWindowTitle(QStringLiteral("Sun"));
    lblSun = new QLabel(this);
    lblSun->setObjectName(QStringLiteral("lblSun"));
    lblSun->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lblSun->setTextFormat(Qt::PlainText);
    lblSun->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Comes last because it ends in Form_Resize, which needs the label to exist.
    Form_Load();
}

frmSun::~frmSun() = default;

void frmSun::Form_Load()
{
    SetFormFont(this);
    const Settings &s = program_.core().settings;
    move(Twips::toPixelsX(this, s.SunLeft), Twips::toPixelsY(this, s.SunTop));
    // Without a stored size the window keeps its default one.
    if (s.SunWidth > 0 && s.SunHeight > 0)
        resize(Twips::toPixelsX(this, s.SunWidth), Twips::toPixelsY(this, s.SunHeight));
    Form_Resize();
}

void frmSun::Form_Resize()
{
    // Borders and caption: the label fills the rest; a window too small for
    // any label keeps the label as it is.
    const int w = width() - Twips::toPixelsX(this, 350);
    const int h = height() - Twips::toPixelsY(this, 625);
    if (w > 0 && h > 0)
        lblSun->setGeometry(0, 0, w, h);
}

// Counterpart of Form_Load: place and size go back to the settings in twips, and the configuration
// write is left to the delayed writer.
void frmSun::Form_Unload()
{
    Settings &s = program_.core().settings;
    s.SunTop = int(Twips::fromPixelsY(this, y()));
    s.SunLeft = int(Twips::fromPixelsX(this, x()));
    s.SunWidth = int(Twips::fromPixelsX(this, width()));
    s.SunHeight = int(Twips::fromPixelsY(this, height()));
    program_.core().DelayedWriteCfg();
}

void frmSun::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmSun::closeEvent(QCloseEvent *event)
{
    // Saved while the window still has its geometry. Deletion is deferred with deleteLater because
    // this handler is still running inside the object.
    Form_Unload();
    program_.nodeMessages().sun().sunWindowUnloaded();
    event->accept();
    deleteLater();
}

// ---- the report -------------------------------------------------------------

SunTimes::SunTimes(Program &program) : program_(program) {}

SunTimes::~SunTimes()
{
    delete window_;
}

// Built at first use with the main form as its parent.
frmSun &SunTimes::sunWindow()
{
    if (!window_)
        window_ = new frmSun(program_, &program_.form1());
    return *window_;
}

QString SunTimes::nodeType() const
{
    return program_.nodeMessages().slotNodeType(program_.nodeLink().CurrentSlot);
}

void SunTimes::setSun(int i, const QString &caption)
{
    if (QLabel *l = program_.form1().lblSun[i])
        l->setText(caption);
}

void SunTimes::showSun(int i, bool visible)
{
    if (QLabel *l = program_.form1().lblSun[i])
        l->setVisible(visible);
}

bool SunTimes::sunChecked() const
{
    return program_.form1().SunCheck && program_.form1().SunCheck->isChecked();
}

// Formats minutes as signed hours and minutes: -75 gives "-1:15" and 0 gives "+0:00". The sign is
// split off first, since division and remainder of a negative number would both carry it.
QString SunTimes::signedTime(long minutes)
{
    const long d = minutes < 0 ? -minutes : minutes;
    return (minutes < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(d / 60) + u':'
           + QStringLiteral("%1").arg(d % 60, 2, 10, QLatin1Char('0'));
}

// Returns true only when the line matches one of the report forms tested at the end. Lines shown
// in the sun window and awaited rows that do not fit return false. An awaited row that fits is
// rewritten and then runs through the same tests as a line received in that form.
bool SunTimes::Sun(const QString &received)
{
    NodeLink &nl = program_.nodeLink();
    const bool clx = nodeType() == u"CLX";
    QString line = received;

    if (SunRowExpected) {
        // The expectation holds for one line unless it is set again below.
        SunRowExpected = false;
        const int s = nl.CurrentSlot;
        const QString loginCall = s >= 0 && size_t(s) < nl.Slots.size() ? nl.Slots[size_t(s)].LoginCall : QString();
        const QString own = CleanCall(loginCall, false);
        if (clx)
            line = line.toUpper();
        // The test for an empty call is needed because every string starts with the empty string,
        // so any line would pass as the data row.
        if (own.isEmpty() || !line.startsWith(own)) {
            // On CLX the row may come some lines after its heading, so waiting goes on until the
            // prompt. Other node types get only the next line.
            if (clx && !program_.loginModule().login().RcvdPrompt(line))
                SunRowExpected = true;
            return false;
        }
        // Rebuilds the row in the layout read further down: the caption in columns 1 to 15,
        // sunrise from column 17 and sunset from column 34. The source columns differ between CLX
        // and the other node types.
        QString sun(50, u' ');
        put(sun, 1, QStringLiteral("Local  Sunrise:"));
        put(sun, 17, mid(line, clx ? 48 : 50, 6));
        put(sun, 34, mid(line, clx ? 56 : 57, 6));
        line = sun;
    }

    // While a request is pending, lines go to the window and never reach the labels or the
    // count-down below. A line with "Sunrise" or "Location" starts the text anew, and later lines
    // are added until the prompt.
    DxPaneClicks &clicks = program_.display().paneClicks();
    if (clicks.SunRequestPending) {
        if (line.contains(u"Sunrise", Qt::CaseInsensitive) || line.contains(u"Location", Qt::CaseInsensitive)) {
            frmSun &w = sunWindow();
            w.lblSun->setText(QStringLiteral("\n     ") + line + u'\n');
            w.show();
        } else if (line.contains(u'>') || program_.loginModule().login().RcvdPrompt(line)) {
            // A node whose prompt has no ">" ends the request at its prompt.
            clicks.SunRequestPending = false;
        } else if (window_) {
            // The report is short; a node that goes on talking does not
            // grow the label without end.
            const QString shown = window_->lblSun->text();
            // The first text already holds two line breaks and each added line brings one more, so
            // the limit counts breaks, not report lines.
            if (shown.count(u'\n') < SunLabelMaxLines)
                window_->lblSun->setText(shown + QStringLiteral("\n     ") + line);
        }
        return false;
    }

    bool claimed = false;
    if (line.contains(u"Local  Sunrise:")) {
        SunReport = line;
        setSun(0, QStringLiteral("Sunrise ") + mid(line, 17, 6));
        setSun(9, QStringLiteral("Sunrise ") + mid(line, 17, 6));
        setSun(1, QStringLiteral("Sunset  ") + mid(line, 34, 6));
        setSun(8, QStringLiteral("Sunset  ") + mid(line, 34, 6));
        // Hours and minutes are read around the separator: "05:42" in columns 17 to 21 gives 5 *
        // 60 + 42 = 342.
        SunriseMinute = number(line, 17, 2) * 60 + number(line, 20, 2);
        SunsetMinute = number(line, 34, 2) * 60 + number(line, 37, 2);
        showSun(0, true);
        showSun(1, true);
        SunCalc();
        claimed = true;
    } else if (line.startsWith(u"Lat/Lon not found for")) {
        // The node does not know the position: a configured location is sent to it, otherwise the
        // user is told where to enter one.
        const QString location = program_.core().settings.MyLocation.trimmed();
        if (!location.isEmpty()) {
            nl.SendAsIs(QStringLiteral("SET/LOCATION ") + location, 0);
        } else {
            Core &core = program_.core();
            FrmMsg &w = program_.frmMsg();
            w.setWindowTitle(QStringLiteral("Sunrise & Sunset times not available"));
            w.txtError->setPlainText(QStringLiteral("\r\n\r\n          You must enter your location in \r\n     "
                                                    "\"Configuration>User Info>Latitude / Longitude\"\r\n"
                                                    "      To get your local Sunrise and Sunset times."));
            core.MsgIsNotice = true;
            w.show();
            VbTimer &t = core.scheduler().TimeCounter(10);
            t.setEnabled(false);
            t.setEnabled(true);
        }
        claimed = true;
    } else if (line.endsWith(u"Azim   Elev")) {
        // This is only the heading; the times follow in a later line.
        SunRowExpected = true;
        claimed = true;
    } else if (clx && line.startsWith(u"Sunrise/Sunset Times for ")) {
        SunRowExpected = true;
        claimed = true;
    }
    // Local clients get the line as it stands now, so a data row reaches them in the rebuilt
    // layout.
    if (claimed && program_.core().settings.CommOptions[11])
        LocalClientLines::SendLocal(program_, line);
    return claimed;
}

// Recomputes the count-down from the stored minutes, so it can run again without a new report.
// Label 7 is shown whatever the menu tick says, while label 6 follows it.
void SunTimes::SunCalc()
{
    if (SunReport.isEmpty())
        return;
    // The labels the menu item names stay hidden while it is unticked.
    const bool checked = sunChecked();
    showSun(7, true);
    showSun(6, checked);
    SunVisible();

    const QTime t = program_.core().timeDate.utcNow().time();
    const long now = t.hour() * 60 + t.minute();
    // Negative offsets lie ahead, positive ones have passed. At 10:00 (600) a sunrise at 342 gives
    // d = 258, label "+4:18", today = 258 and adjacent = -1182, which is tomorrow's sunrise. For
    // an event still to come, adjacent is yesterday's one and positive.
    const auto event = [&](long minute, int label, size_t today, size_t adjacent) {
        const long d = std::abs(minute - now);
        const QString hm = QString::number(d / 60) + u':' + QStringLiteral("%1").arg(d % 60, 2, 10, QLatin1Char('0'));
        if (now <= minute) {
            setSun(label, u'-' + hm);
            SunOffsets[today] = -d;
            SunOffsets[adjacent] = std::abs(d - 1440);
        } else {
            setSun(label, u'+' + hm);
            SunOffsets[today] = d;
            SunOffsets[adjacent] = -std::abs(d - 1440);
        }
    };
    event(SunriseMinute, 2, 1, 2);
    event(SunsetMinute, 3, 3, 4);

    // Picks the smallest distance of the four. The adjacent days matter around midnight: at 23:50
    // (1430) an event at 00:10 (10) is 1420 minutes past today but only 20 ahead tomorrow, so -20
    // wins. On equal distances the earlier index stays.
    SunOffsets[0] = SunOffsets[1];
    QString name = QStringLiteral("Sunrise");
    for (size_t k = 2; k <= 4; ++k) {
        if (std::abs(SunOffsets[k]) < std::abs(SunOffsets[0])) {
            SunOffsets[0] = SunOffsets[k];
            name = k == 2 ? QStringLiteral("Sunrise") : QStringLiteral("Sunset");
        }
    }
    setSun(7, SunOffsets[0] == 0 ? QStringLiteral("Now") : signedTime(SunOffsets[0]));

    // The label's text also serves as the memory of the last nearest event, so it is kept up to
    // date even while hidden. A label with no text switches this step off.
    QLabel *nearest = program_.form1().lblSun[6];
    if (nearest && !nearest->text().isEmpty()) {
        // The nearest event has changed since the last count-down: the node
        // is asked for the next times. The first count-down only replaces
        // the label's design caption, and its times have just come.
        if (nearest->text() != name) {
            nearest->setText(name);
            if (NearestNamed)
                program_.loginModule().login().AskSun();
        }
        NearestNamed = true;
    }
}

// Only ever shows the two labels; hiding them is left to SunCheck_Click.
void SunTimes::SunVisible()
{
    if (!sunChecked())
        return;
    showSun(8, true);
    showSun(9, true);
}

// Flips the tick itself and makes labels 6, 8 and 9 follow it. Switching on also asks the node for
// times, and either way the configuration is written later.
void SunTimes::SunCheck_Click()
{
    QAction *item = program_.form1().SunCheck;
    if (!item)
        return;
    if (item->isChecked()) {
        item->setChecked(false);
        for (int i : {6, 8, 9})
            showSun(i, false);
    } else {
        for (int i : {6, 8, 9})
            showSun(i, true);
        item->setChecked(true);
        program_.loginModule().login().AskSun();
    }
    program_.core().DelayedWriteCfg();
}
