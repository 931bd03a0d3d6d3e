/*
 * Keeps the bulletin rows in a ring, stored in a form whose text order is date order, and takes in
 * the tables a node lists on request. WwvListing recognises a header, reshapes each following row
 * to the common columns and ends at the prompt; rows go straight to AddWwvLine for one node type
 * and through WwvBuffer for the others. WwvHistory then sorts the ring, removes duplicates, fills
 * the text pane, saves the file and gives the newest row to the label code. The listing also
 * writes the shared reading members of WwvBulletins, which its age test depends on.
 */
#include "messages/wwvhistory.h"
#include "program/core.h"
#include "program/filehelpers.h"
#include "program/program.h"
#include "messages/nodemessages.h"
#include "messages/rowtext.h"
#include "messages/wwvbulletins.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "ui/form1.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

using namespace RowText;

namespace {

// Built once, on first use. The callers accept only indices 1 to 12 as months.
const QStringList &monthNames()
{
    static const StartupTables tables;
    return tables.MonthNames;
}

// Exchanges the first two characters with the last two of the eleven-character date. Doing it
// twice restores the row, so both conversions share it. The row must have at least 11 characters.
void swapDayAndYear(QString &row)
{
    const QString a = row.mid(0, 2);
    const QString b = row.mid(9, 2);
    row.replace(9, 2, a);
    row.replace(0, 2, b);
}

// An empty result means the node type has no known listing. Where only the WCY table is lacking, a
// text is returned instead of an empty string, because contains() with an empty string is true for
// every line.
QString headerOf(const QString &type, bool wcy)
{
    if (type == u"QVZ" || type == u"DXS" || type == u"TPZ")
        return wcy ? QStringLiteral("Date        Hour   SFI   A   K Exp.K   R SA    GMF   Aurora   Logger")
                   : QStringLiteral("Date        Hour   SFI   A   K Forecast");
    if (type == u"ARC")
        return wcy ? QStringLiteral("Bogus WCY string")
                   : QStringLiteral("   Date     Hour  SFI   A   K         Forecast");
    if (type == u"DXN")
        return wcy ? QStringLiteral("Date         Hour  SFI  A    K  Exp.K  R    SA   GMF  Aurora  Logger")
                   : QStringLiteral("  SFI   A   K  ");
    if (type == u"WIN")
        return wcy ? QStringLiteral("Bogus WCY string")
                   : QStringLiteral("   Date     Hour SFI   A   K           Forecast");
    return QString();
}

QString padOrCut(const QString &s, int width)
{
    return s.size() >= width ? s.left(width) : s + QString(width - s.size(), u' ');
}

}

WwvHistoryRing::WwvHistoryRing(Program &program) : program_(program) {}

QString WwvHistoryRing::nodeType() const
{
    return program_.nodeMessages().slotNodeType(program_.nodeLink().CurrentSlot);
}

// A date shaped dd-Mar-ccyy becomes yy-003-ccdd, so comparing text compares year, month and day in
// turn, then the hour. A short row or an unknown month gives an empty string, which callers take
// as a refusal.
QString WwvHistoryRing::toSortable(const QString &row)
{
    if (row.size() < 11)
        return QString();
    const int month = int(monthNames().indexOf(row.mid(3, 3)));
    if (month < 1 || month > 12)
        return QString();
    QString out = row;
    // Three digits keep the width of the month name, so no column after it moves.
    out.replace(3, 3, QStringLiteral("%1").arg(month, 3, 10, QLatin1Char('0')));
    swapDayAndYear(out);
    return out;
}

// The reverse of toSortable. A month that is not a number from 1 to 12 is left as it stands, but
// day and year are still exchanged.
QString WwvHistoryRing::toDisplay(const QString &row)
{
    if (row.size() < 11)
        return row;
    QString out = row;
    bool ok = false;
    const int month = out.mid(3, 3).toInt(&ok);
    if (ok && month >= 1 && month <= 12)
        out.replace(3, 3, monthNames().at(month));
    swapDayAndYear(out);
    return out;
}

// Returns exactly RingSize entries for a full ring as input: sorted, without duplicates, and with
// the empty ones at the end in either order. WwvHistory relies on this when it copies them back by
// index.
QStringList WwvHistoryRing::sortedRing(const QStringList &ring, bool ascending)
{
    // Hours and days read the same with or without their leading zero; they
    // are made alike before the sort so that equal readings stand together.
    QStringList sorted;
    for (QString entry : ring) {
        // Position 14 is the tens digit of the hour, so "06" becomes " 6".
        if (entry.size() >= 15 && entry.at(14) == u'0')
            entry[14] = u' ';
        // In the sortable form the day stands at positions 9 and 10.
        if (entry.size() >= 10 && entry.at(9) == u'0')
            entry[9] = u' ';
        sorted << entry;
    }
    std::sort(sorted.begin(), sorted.end(), [ascending](const QString &a, const QString &b) {
        return ascending ? a < b : b < a;
    });
    QStringList kept;
    QString last;
    for (const QString &entry : sorted) {
        if (entry.isEmpty())
            continue;
        // The first 32 characters hold date, hour and indices, so the same reading from two
        // reporters counts as one. Sorting has put such rows side by side, which is why comparing
        // with the last kept row is enough.
        if (kept.isEmpty() || entry.left(32) != last.left(32)) {
            kept << entry;
            last = entry;
        }
    }
    while (kept.size() < RingSize)
        kept << QString();
    return kept;
}

void WwvHistoryRing::AddWwvLine(const QString &displayRow)
{
    NodeMessages &m = program_.nodeMessages();
    QString row = displayRow;
    // Rows are joined by line breaks in the pane and the file; one inside a row would split it
    // there.
    row.remove(u'\r');
    row.remove(u'\n');
    row.truncate(MaxRowLength);
    // A row whose month is none of the twelve names could never be read back
    // into a date: it is not stored.
    const QString sortable = toSortable(row);
    if (sortable.isEmpty())
        return;

    // The ring fills downwards and wraps from 0 to the last slot.
    int slot = m.WwvRingIndex - 1;
    if (slot < 0)
        slot = RingSize - 1;
    if (!m.WwvRing[size_t(slot)].isEmpty()) {
        // No free slot there: the oldest row makes room (whatever the order
        // of the ring), and a row older than all that are kept is dropped.
        int oldest = -1;
        for (int i = 0; i < RingSize; ++i) {
            const QString &e = m.WwvRing[size_t(i)];
            // An empty slot anywhere is better than replacing a row, so the search stops at the
            // first one.
            if (e.isEmpty()) {
                oldest = i;
                break;
            }
            if (oldest < 0 || e < m.WwvRing[size_t(oldest)])
                oldest = i;
        }
        // The comparison works because both texts are in sortable form.
        if (!m.WwvRing[size_t(oldest)].isEmpty() && sortable < m.WwvRing[size_t(oldest)])
            return;
        slot = oldest;
    }
    m.WwvRingIndex = slot;
    m.WwvRing[size_t(slot)] = sortable;

    VbTimer &t = program_.core().scheduler().TimeCounter(33);
    // Off and on again, so each stored row starts the interval anew.
    t.setEnabled(false);
    t.setEnabled(true);
}

// The ring is replaced by its sorted copy, which leaves WwvRingIndex pointing at no particular
// place; AddWwvLine copes by looking for the oldest row itself.
void WwvHistoryRing::WwvHistory()
{
    NodeMessages &m = program_.nodeMessages();
    QStringList ring;
    for (const QString &e : m.WwvRing)
        ring << e;
    const QStringList kept = sortedRing(ring, WwvAscending);
    for (int i = 0; i < RingSize; ++i)
        m.WwvRing[size_t(i)] = kept.at(i);

    QStringList display;
    for (const QString &e : kept)
        display << (e.isEmpty() ? e : toDisplay(e));
    Form1 &f = program_.form1();
    if (f.txtWWV)
        f.txtWWV->setPlainText(display.join(QStringLiteral("\r\n")));

    QString newest;
    if (WwvAscending) {
        // In ascending order the empty entries stand at the end, so the newest row is the last one
        // with text.
        for (int i = RingSize - 1; i >= 0 && newest.isEmpty(); --i)
            newest = display.at(i);
    } else {
        newest = display.at(0);
    }
    if (!newest.isEmpty())
        m.wwv().WWVdisplay(newest);

    // The file holds the sortable form, not the text shown in the pane.
    WriteToHd(program_, QStringLiteral("wwv.dat"), kept.join(QStringLiteral("\r\n")), false);
}

void WwvHistoryRing::cmdRawplus13_Click()
{
    Form1 &f = program_.form1();
    QPushButton *sort = f.cmdRawplus[13];
    if (!sort)
        return;
    // The caption is the state: "5" stands for newest first and "6" for oldest first. The bulletin
    // option handler reads it too, so caption and WwvAscending must change together.
    if (sort->text() == u"5") {
        WwvAscending = true;
        sort->setText(QStringLiteral("6"));
    } else {
        WwvAscending = false;
        sort->setText(QStringLiteral("5"));
    }
    Settings &s = program_.core().settings;
    // The same sum as in the option handler: 1 for WCY, 2 for ascending.
    s.WwvSettings = (f.OptWWV[1] && f.OptWWV[1]->isChecked() ? 1 : 0) + (WwvAscending ? 2 : 0);
    WwvHistory();
    program_.core().DelayedWriteCfg();
}

void WwvHistoryRing::applyWwvSettings()
{
    Form1 &f = program_.form1();
    const Settings &s = program_.core().settings;
    // The order first, so that choosing the option keeps both parts of the
    // setting; the saved order is the one the pane uses.
    if (QPushButton *sort = f.cmdRawplus[13]) {
        // Any saved value other than "6" falls back to "5", newest first.
        sort->setText(s.cmdRawplus13Caption == u"6" ? QStringLiteral("6") : QStringLiteral("5"));
        WwvAscending = sort->text() == u"6";
    }
    if (s.OptWWVSelected == 1 && f.OptWWV[1])
        f.OptWWV[1]->setChecked(true);
}

// Without a listing it waits for a header; with one it takes rows until the prompt. True means the
// line is claimed, false that it is not, and a false return does not by itself end the listing.
bool WwvHistoryRing::WwvListing(const QString &line)
{
    Form1 &f = program_.form1();
    WwvBulletins &w = program_.nodeMessages().wwv();
    NodeMessages &m = program_.nodeMessages();
    const bool wwvChosen = f.OptWWV[0] && f.OptWWV[0]->isChecked();
    const bool wcyChosen = f.OptWWV[1] && f.OptWWV[1]->isChecked();
    const QString type = nodeType();

    if (!WwvListingActive) {
        const QString wwvHeader = headerOf(type, false);
        if (wwvHeader.isEmpty())
            return false;
        const QString wcyHeader = headerOf(type, true);
        // Claimed even if the other bulletin is chosen; the next line then finds the mismatch and
        // ends the listing.
        if (line.contains(wwvHeader)) {
            if (QPushButton *b = f.cmdRawplus[13])
                b->show();
            if (wwvChosen && f.Label6)
                f.Label6->setText(QStringLiteral("Date      Hour SFI   A   K         Forecast"));
            WwvListingRows = true;
        } else if (line.contains(wcyHeader)) {
            if (QPushButton *b = f.cmdRawplus[13])
                b->show();
            if (wcyChosen && f.Label6)
                f.Label6->setText(
                    QStringLiteral("Date      Hour SFI   A   K  expK  R    SA        GMF           Aurora"));
            w.WcyRowsActive = true;
        } else {
            return false;
        }
        WwvBuffer.fill(QString());
        m.ListingLineCount = 0;
        // Rows count only while this slot is the current one. Lines seen under another slot are
        // passed by and the listing stays open.
        WwvListingSlot = program_.nodeLink().CurrentSlot;
        WwvListingActive = true;
        return true;
    }

    // Rows of one kind must not enter the history while the other kind is chosen, so the listing
    // is dropped, with its buffered rows unstored.
    if ((wwvChosen && w.WcyRowsActive) || (wcyChosen && WwvListingRows)) {
        WwvListingRows = false;
        w.WcyRowsActive = false;
        WwvListingActive = false;
        return false;
    }
    if (program_.nodeLink().CurrentSlot != WwvListingSlot)
        return false;
    // The prompt closes the listing but is not claimed.
    if (program_.loginModule().login().RcvdPrompt(line) || line.endsWith(u" >")) {
        endListing();
        return false;
    }
    // A row ends in the reporter's bracket and has "-2" in columns 7 and 8, the dash and first
    // digit of the year in dd-Mmm-2.
    if (!line.endsWith(u'>') || line.endsWith(u" >") || mid(line, 7, 2) != u"-2")
        return false;

    // Date, day number and hour are set before the row is built, because WcyFix runs the age test
    // on them.
    w.ReadingDate = line.left(11);
    QString date = w.ReadingDate;
    w.ReadingDay = program_.core().timeDate.ConvertDate2Julian(date);
    w.WwvHour = num(number(line, 13, 4));

    QString row;
    if (w.WcyRowsActive) {
        row = w.WcyFix(line);
    } else if (type == u"QVZ" || type == u"DXS" || type == u"TPZ" || type == u"DXN") {
        const bool dxn = type == u"DXN";
        w.SolarFlux = number(line, 20, 3);
        w.AIndex = number(line, dxn ? 23 : 25, 3);
        w.KIndex = number(line, dxn ? 28 : 29, 2);
        if (!dxn)
            ListingLabelsDone = false;
        // Searched from column 67, so a bracket inside the forecast is not mistaken for the
        // reporter.
        const qsizetype p = Vb::InStr(67, line, u"<");
        if (p == 0)
            return true; // claimed and dropped
        const QString reporter = line.mid(p - 1);
        const QString forecast = mid(line, 32, p - 32).trimmed();
        // Both forms put 33 characters before the forecast: 13 + 4 + 14 + 2 here, 16 + 14 + 3
        // below. With 47 for the forecast and one blank, the reporter starts at column 82, as in
        // live rows.
        if (dxn)
            row = line.left(13) + mid(line, 13, 4) + mid(line, 18, 14) + QStringLiteral("  ")
                  + padOrCut(forecast, 47) + u' ' + reporter;
        else
            row = line.left(16) + mid(line, 18, 14) + QStringLiteral("   ") + padOrCut(forecast, 47) + u' '
                  + reporter;
    } else if (type == u"WIN") {
        const qsizetype p = Vb::InStr(50, line, u"<");
        if (p == 0)
            return false;
        // Twelve blanks push the reporter to the right; the next step shifts the text from column
        // 12 by one and that from column 29 by three.
        const QString wide = line.left(p - 1) + QString(12, u' ') + line.mid(p - 1);
        row = wide.left(11) + u' ' + mid(wide, 12, 17) + QStringLiteral("  ") + mid(wide, 29, 100);
    } else {
        w.WwvHour = mid(line, 13, 2);
        w.SolarFlux = number(line, 19, 3);
        w.AIndex = number(line, 25, 3);
        w.KIndex = number(line, 29, 2);
        const qsizetype p = Vb::InStr(67, line, u"<");
        if (p == 0)
            return false;
        const QString forecast = mid(line, 30, p - 30).trimmed();
        row = QString(90, u' ');
        put(row, 1, line.left(11));
        put(row, 13, QStringLiteral("  ") + w.WwvHour);
        put(row, 19, right(num(w.SolarFlux), 3));
        // Either way the last digit falls in column 25: three digits start at 23, two at 24.
        if (w.AIndex > 99)
            put(row, 23, right(num(w.AIndex), 3));
        else
            put(row, 24, right(num(w.AIndex), 2));
        put(row, 28, right(num(w.KIndex), 2));
        // May run to column 90; the reporter is written afterwards and covers whatever reaches
        // column 82.
        put(row, 34, forecast, 90 - 33);
        put(row, 82, line.mid(p - 1), 90 - 81);
        row.truncate(90);
    }

    // Claimed from here on.
    if (!w.WcyRowsActive && number(row, 14, 3) % 3 != 0)
        return true;
    if (type == u"QVZ") {
        AddWwvLine(row);
    } else if (m.ListingLineCount < 100) {
        // Filled from index 99 down, so RedisplayWwv, which walks upwards, stores the rows in
        // reverse order of arrival. Beyond 100 rows a line is still claimed but not kept.
        WwvBuffer[size_t(99 - m.ListingLineCount)] = row;
    }
    if (type == u"QVZ" || m.ListingLineCount < 100)
        ++m.ListingLineCount;

    // With buffered listings only the first kept row may set the SFI label; each later one hides
    // the listing labels.
    if (type != u"QVZ" && m.ListingLineCount > 1) {
        w.hideListingLabels();
    } else if (w.SolarUpdateOk()) {
        w.showSfiLabel();
    }
    return true;
}

// Buffered rows are stored now; for the other type they are in the ring already and only the
// labels remain. The age test there works on the reading left by the last row.
void WwvHistoryRing::endListing()
{
    WwvBulletins &w = program_.nodeMessages().wwv();
    if (nodeType() != u"QVZ") {
        RedisplayWwv();
    } else {
        if (!ListingLabelsDone) {
            if (w.SolarUpdateOk()) {
                w.showSfiLabel();
                ListingLabelsDone = true;
            } else {
                w.hideListingLabels();
            }
        }
        w.LayoutDxTabPanel();
    }
    // Cleared together, so that the next line is again checked for a header.
    WwvListingActive = false;
    WwvListingRows = false;
    w.WcyRowsActive = false;
}

void WwvHistoryRing::RedisplayWwv()
{
    // Slots never filled are skipped. The buffer keeps its rows until the next header empties it,
    // and AddWwvLine may still refuse a row that is older than a full ring.
    for (const QString &row : WwvBuffer)
        if (!row.isEmpty())
            AddWwvLine(row);
    program_.nodeMessages().wwv().LayoutDxTabPanel();
}
