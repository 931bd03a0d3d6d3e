#include "spots/dxlineassembly.h"
#include "spots/spotoutlets.h"
#include "core/settings.h"
#include "platform/vbruntime.h"
#include "spots/spotlinelayout.h"
#include "spots/spotreferences.h"
#include "spots/spottext.h"

using SpotText::fillBlanks;
using SpotText::setText;
using SpotText::writeAt;

namespace {
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

void padRight(QString &s, qsizetype width)
{
    if (s.size() < width)
        s.resize(width, u' ');
}

// s right-aligned in width characters (a longer text is kept whole).
void appendRightAligned(QString &out, QStringView s, qsizetype width)
{
    for (qsizetype i = s.size(); i < width; ++i)
        out.append(u' ');
    out.append(s);
}

// Writes texts one after another into a line from a column on, each cut at
// the line's end (as writeAt does), without a text of its own per piece.
class LineWriter
{
public:
    LineWriter(QString &line, int col) : d_(line.data()), at_(col - 1), end_(line.size()) {}
    // Puts at most most characters of text (all: most < 0); returns how
    // many of them it took, written or cut at the line's end.
    qsizetype put(QStringView text, qsizetype most = -1)
    {
        const qsizetype n = most < 0 ? text.size() : std::min(text.size(), most);
        for (qsizetype i = 0; i < n && at_ + i < end_; ++i)
            d_[at_ + i] = text[i];
        at_ += n;
        return n;
    }
    void blanks(qsizetype n)
    {
        for (qsizetype i = 0; i < n && at_ + i < end_; ++i)
            d_[at_ + i] = u' ';
        at_ += std::max<qsizetype>(0, n);
    }

private:
    QChar *d_;
    qsizetype at_;
    qsizetype end_;
};

bool blankAt(const QString &s, int col)
{
    return col >= 1 && col <= s.size() && s.at(col - 1) == u' ';
}
} // namespace

void DxLineAssembler::DecodePercent(QString &comment)
{
    for (;;) {
        const qsizetype i = comment.indexOf(u'%');
        if (i < 0)
            return;
        int value = 0, digits = 0;
        for (qsizetype k = i + 1; k < comment.size() && digits < 2; ++k, ++digits) {
            const int h = hexDigit(comment.at(k));
            if (h < 0)
                break;
            value = value * 16 + h;
        }
        if (value <= 32)
            return;
        comment[i] = QChar(char16_t(value));
        comment.remove(i + 1, 2);
    }
}

void DxLineAssembler::buildCommon(const CurrentSpot &spot)
{
    // Built in the fields' own buffers: this runs once per spot.
    static const QString kBlanks(17, u' ');
    freqText_.truncate(0);
    SpotText::appendFixed1(freqText_, spot.SpotFreq, 2);
    if (freqText_.size() + spot.Spotter.size() <= 17)
        freqText_.insert(0, QStringView(kBlanks).left(17 - freqText_.size() - spot.Spotter.size()));

    dayText_.truncate(0);
    const int day = Vb::Fix32(Vb::Val(QStringView(spot.SpotDate).left(2)));
    if (day < 10)
        dayText_.append(u' ');
    if (day >= 0 && day < 100) {
        if (day >= 10)
            dayText_.append(QChar(u'0' + day / 10));
        dayText_.append(QChar(u'0' + day % 10));
    } else {
        dayText_.append(QString::number(day));
    }

    setText(callField_, spot.DxCall);
    padRight(callField_, 12);

    setText(timeText_, spot.SpotTimeText);
    timeText_.append(u'Z');
}

void DxLineAssembler::buildLocalClientLines(const CurrentSpot &spot, const Settings &o)
{
    buildDxLine(spot, spot.SpotComment, spot.SpotterCountry, o);
    buildDxLineAlt(spot, o);
}

void DxLineAssembler::buildDxLine(const CurrentSpot &spot, QStringView comment,
                                  QStringView spotterCountry, const Settings &o)
{
    const QChar mark = spot.LotwMark.isEmpty() ? QChar(u' ') : spot.LotwMark.at(0);
    const int over = int(std::max<qsizetype>(0, callField_.size() - 12));

    // DxLine: the texts are written straight into the blank line, each cut
    // at its end as writeAt would.
    fillBlanks(DxLine, 75);
    {
        LineWriter w(DxLine, 1);
        w.put(u"DX de ");
        w.put(spot.Spotter);
        w.put(u":");
        w.put(freqText_);
        w.put(u"  ");
        w.put(callField_);
    }
    {
        // The comment (and the state) fill commentWidth columns, the time
        // follows.
        LineWriter w(DxLine, 40);
        qsizetype room = std::max(0, 30 - over);
        room -= w.put(comment, room);
        if (o.CommOptions[14]) {
            room -= w.put(u" ", room);
            room -= w.put(spot.DxState, room);
        }
        w.blanks(room);
        w.put(u" ");
        w.put(timeText_);
    }
    if (o.ShowLotw && blankAt(DxLine, 69))
        DxLine[68] = mark;

    if (o.CommOptions[0]) {
        if (!QStringView(spot.SpotterState).trimmed().isEmpty()) {
            DxLine += u' ';
            DxLine += spot.SpotterState;
        } else if (!spotterCountry.isEmpty()) {
            DxLine += u' ';
            DxLine += spotterCountry;
        }
    }
    if (o.CommOptions[15] && !spot.SpotterGrid.isEmpty()) {
        DxLine += u' ';
        DxLine += spot.SpotterGrid;
    }
    if (o.CommOptions[7] && !spot.DxGrid.isEmpty()) {
        work_.truncate(0);
        work_ += u' ';
        work_ += spot.DxGrid;
        writeAt(DxLine, 65, work_);
    }
}

void DxLineAssembler::buildDxLineAlt(const CurrentSpot &spot, const Settings &o)
{
    const QChar mark = spot.LotwMark.isEmpty() ? QChar(u' ') : spot.LotwMark.at(0);
    DxLineAlt.truncate(0);
    const QStringView freqTrim = QStringView(freqText_).trimmed();
    if (freqTrim.size() < 8) {
        // The frequency right-aligned in eight columns, at most two blanks
        // before it.
        const qsizetype n = freqText_.size();
        if (n < 8)
            DxLineAlt += QStringView(u"  ").left(std::min<qsizetype>(2, 8 - n));
        DxLineAlt += QStringView(freqText_).right(8);
    } else {
        DxLineAlt += freqTrim;
    }
    DxLineAlt += u"  ";
    {
        QStringView call(callField_);
        while (!call.isEmpty() && call.back() == u' ')
            call.chop(1);
        DxLineAlt += call;
    }
    if (DxLineAlt.size() > 21)
        DxLineAlt += u"  ";
    else
        padRight(DxLineAlt, 22);
    DxLineAlt += spot.SpotDate;
    DxLineAlt += u' ';
    DxLineAlt += timeText_;
    DxLineAlt += u"  ";

    // The tail up to column 78, blank, in the line itself: the comment from
    // its start, "<spotter>" at its end, the mark (and the state) before it.
    const qsizetype base = DxLineAlt.size();
    const int tailLength = int(std::max<qsizetype>(0, 78 - base));
    DxLineAlt.resize(base + tailLength, u' ');
    const auto tailBlank = [&](int col) {
        return col >= 1 && col <= tailLength && DxLineAlt.at(base + col - 1) == u' ';
    };
    const int at = int(base); // tail column c is line column at + c
    writeAt(DxLineAlt, at + 1, spot.SpotComment, 40);
    work2_.truncate(0);
    work2_ += u'<';
    work2_ += spot.Spotter;
    work2_ += u'>';
    const int p = tailLength - int(work2_.size()) + 1;
    if (p >= 1) {
        writeAt(DxLineAlt, at + p, work2_);
        if (o.CommOptions[14]) {
            if (tailBlank(p - 4) && tailBlank(p - 3) && tailBlank(p - 2)) {
                work2_.truncate(0);
                work2_ += mark;
                work2_ += spot.DxState;
                writeAt(DxLineAlt, at + p - 4, work2_);
            } else if (tailBlank(p - 2)) {
                DxLineAlt[at + p - 3] = mark;
            }
        } else if (tailBlank(p - 2)) {
            DxLineAlt[at + p - 3] = mark;
        }
    }
}

void DxLineAssembler::buildClassicPaneLine(const CurrentSpot &spot, const Settings &o,
                                           SpotLineLayout &layout)
{
    const QChar mark = spot.LotwMark.isEmpty() ? QChar(u' ') : spot.LotwMark.at(0);
    int commentCol = 40;
    const qsizetype headSum = spot.Spotter.size() + 1 + freqText_.size();
    if (headSum > 19)
        commentCol = int(headSum) + 20;
    commentCol += int(std::max<qsizetype>(0, callField_.size() - 12));

    // Head
    work_.truncate(0);
    work_ += u"DX de ";
    work_ += spot.Spotter;
    work_ += u':';
    work_ += freqText_;
    if (o.CommOptions[19]) {
        work_ += u"  ";
    } else {
        work_ += u' ';
        work_ += mark;
    }
    work_ += callField_;
    work_ += u' ';

    // End block: mark, DX extra, time, day, spotter extra.
    work2_.truncate(0);
    if (mark != u' ')
        work2_ += mark;
    if (o.DxsState) {
        if (!QStringView(spot.DxState).trimmed().isEmpty())
            work2_ += spot.DxState;
        else if (o.ArCty)
            work2_ += spot.DxCountry;
    } else if (o.ArCty) {
        work2_ += spot.DxCountry;
    } else if (o.ArWAZ) {
        work2_ += spot.DxCqZone;
    } else if (o.ArITU) {
        work2_ += spot.DxItuZone;
    } else if (o.ShowDxGrid) {
        work2_ += spot.DxGrid;
    }
    work2_ += u' ';
    work2_ += timeText_;
    if (o.ArDate) {
        work2_ += u' ';
        work2_ += dayText_;
    }
    const auto extra = [this](QStringView text, int width) {
        const qsizetype start = work2_.size();
        work2_ += u' ';
        work2_ += text;
        padRight(work2_, start + width);
        work2_.truncate(start + width);
    };
    if (o.ArOrigCty) {
        if (o.ArOrigState && !QStringView(spot.SpotterState).trimmed().isEmpty())
            extra(spot.SpotterState, 5);
        else
            extra(spot.SpotterCountry, 5);
    } else if (o.ArOrigState) {
        extra(spot.SpotterState, 3);
    } else if (o.DxsOrigWAZ) {
        extra(spot.SpotterCqZone, 3);
    } else if (o.DxsOrigITU) {
        extra(spot.SpotterItuZone, 3);
    } else if (o.ShowSpotterGrid) {
        extra(spot.SpotterGrid, 5);
    }

    const int width = o.SpotWidth;
    fillBlanks(PaneLine, width);
    writeAt(PaneLine, 1, work_);
    writeAt(PaneLine, commentCol, spot.SpotComment);
    const int endCol = width - int(work2_.size()) + 1;
    if (endCol >= 1)
        writeAt(PaneLine, endCol, work2_);
    else
        writeAt(PaneLine, 1, QStringView(work2_).right(width));
    SpotText::chopTrailingBlanks(PaneLine);
    layout.DxLineWidth = width;
}

void DxLineAssembler::findBearing(CurrentSpot &spot, const Settings &o,
                                  SpotReferences &references, SpotOutlets &outlets)
{
    spot.SpotBearing.truncate(0);
    spot.SpotDistance.truncate(0);
    if (!LocationKnown) {
        if (o.MyLocation.contains(u'N') || o.MyLocation.contains(u'S')) {
            LocationKnown = true;
        } else if (!LocationNoticeShown) {
            LocationNoticeShown = true;
            outlets.showNotice(
                    QStringLiteral("Bearing & Distance not Available"),
                    QStringLiteral("\r\n\r\n\r\n\r\n          You must enter your location in "
                                   "\r\n\r\n     \"Configuration>User Info>Latitude / "
                                   "Longitude\"\r\n\r\n     \"            Then restart "
                                   "program\"\r\n"));
        }
    }
    const qsizetype slash = spot.DxLatLon.indexOf(u'/');
    if (slash >= 0) {
        const double lat = Vb::Val(QStringView(spot.DxLatLon).left(slash));
        const double lon = Vb::Val(QStringView(spot.DxLatLon).mid(slash + 1));
        references.Bearing(lat, lon, &spot.SpotBearing, &spot.SpotDistance);
    } else if (!spot.DxGrid.isEmpty()) {
        references.FindHeadingGrid(spot.DxGrid, &spot.SpotBearing, &spot.SpotDistance);
    } else if (!QStringView(spot.DxState).trimmed().isEmpty()) {
        if (!references.FindHeadingState(spot.DxState, &spot.SpotBearing, &spot.SpotDistance))
            references.FindHeading(spot.DxCountry, &spot.SpotBearing, &spot.SpotDistance);
    } else {
        references.FindHeading(spot.DxCountry, &spot.SpotBearing, &spot.SpotDistance);
    }
}

void DxLineAssembler::buildExpandedPaneLine(CurrentSpot &spot, const Settings &o,
                                            SpotLineLayout &layout, SpotReferences &references,
                                            SpotOutlets &outlets)
{
    if (o.ArBearing || o.ArDistance)
        findBearing(spot, o, references, outlets);

    const auto &pos = layout.ColumnPos;
    const int ffw = layout.FreqFieldWidth;
    fillBlanks(PaneLine, std::max(0, layout.DxLineWidth - 1));
    QString &line = PaneLine;

    writeAt(line, 1, spot.Spotter, 12);
    if (o.ArIP)
        writeAt(line, pos[19], spot.SpotterIp);
    if (o.ArNode)
        writeAt(line, pos[4], spot.OriginNode, 12);
    work_.truncate(0);
    work_ += u"      ";
    work_ += freqText_;
    writeAt(line, pos[0], QStringView(work_).right(ffw), 11);
    writeAt(line, pos[0] + ffw + 1, spot.LotwMark, 1);
    if (o.ArCty) {
        work2_.truncate(0);
        if (o.ShowLotw)
            work2_ += spot.LotwMark;
        work2_ += spot.DxCountry;
        work_.truncate(0);
        appendRightAligned(work_, work2_, 17);
        writeAt(line, pos[5] - 11, QStringView(work_).right(17), 17);
    }
    writeAt(line, pos[2], spot.DxCall, 14);
    if (o.DxsState)
        writeAt(line, pos[6], spot.DxState, 2);
    if (o.ArWAZ)
        writeAt(line, pos[7], spot.DxCqZone, 2);
    if (o.ArITU)
        writeAt(line, pos[8], spot.DxItuZone, 2);
    if (o.ShowDxGrid)
        writeAt(line, pos[9], spot.DxGrid, 4);
    if (o.ArBearing)
        writeAt(line, pos[16], spot.SpotBearing, 3);
    if (o.ArDistance)
        writeAt(line, pos[18], spot.SpotDistance, 5);
    if (o.ArOrigCty) {
        if (spot.SpotterCountry.size() < 5)
            spot.SpotterCountry.insert(0, QString(5 - spot.SpotterCountry.size(), u' '));
        writeAt(line, pos[10], spot.SpotterCountry, 5);
    }
    if (o.ArOrigState)
        writeAt(line, pos[11], spot.SpotterState, 2);
    if (o.DxsOrigWAZ)
        writeAt(line, pos[12], spot.SpotterCqZone, 2);
    if (o.DxsOrigITU)
        writeAt(line, pos[13], spot.SpotterItuZone, 2);
    if (o.ShowSpotterGrid)
        writeAt(line, pos[14], spot.SpotterGrid, 4);
    writeAt(line, pos[1], timeText_, 5);
    if (o.ArDate)
        writeAt(line, pos[17], dayText_, 2);

    if (o.ArComments) {
        if (o.ShowCountryName) {
            const QString name = references.DxCountryName(spot.DxCountry);
            if (!name.isEmpty())
                spot.SpotComment = name + QStringLiteral(": ") + spot.SpotComment;
        }
        if (spot.SpotComment.size() > layout.DxCommentWidth) {
            layout.DxCommentWidth = int(spot.SpotComment.size());
            outlets.ResizeTabElements();
        }
    } else if (o.ShowCountryName) {
        const QString name = references.DxCountryName(spot.DxCountry);
        if (!name.isEmpty())
            spot.SpotComment = name;
    }
    line += QStringView(spot.SpotComment).trimmed();
}

bool DxLineAssembler::DisplayDxPart2(CurrentSpot &spot, const Settings &o,
                                     SpotLineLayout &layout, SpotReferences &references,
                                     SpotOutlets &outlets, bool ShDxReplyActive)
{
    DecodePercent(spot.SpotComment);
    if (spot.LotwMark.isEmpty())
        spot.LotwMark.append(u' ');
    buildCommon(spot);

    spot.FedToLocalClients = false;
    const bool sysopUserSpots = o.LocalUserSpot && outlets.SysopLogin0();
    dxLineOfLastSpot_ = o.VQLogEnabled || o.LocalNetwork || o.LoggerEnabled || sysopUserSpots;
    if (dxLineOfLastSpot_) {
        buildLocalClientLines(spot, o);
        if (ShDxReplyActive && o.CommOptions[1]) {
            if (o.VQLogEnabled)
                outlets.setTxtVQLog(DxLine + QStringLiteral("\r\n"));
            outlets.SendLocalDxSpot(o.CommOptions[12] ? DxLine : DxLineAlt);
            spot.FedToLocalClients = true;
        }
    }
    // The expanded pane line rewrites the comment and the spotter country
    // under these switches; a classic line asked for later takes them as
    // they are now.
    keptAsCame_ = !dxLineOfLastSpot_ && !o.ClassicDisplay && (o.ShowCountryName || o.ArOrigCty);
    if (keptAsCame_) {
        commentAsCame_ = spot.SpotComment;
        spotterCountryAsCame_ = spot.SpotterCountry;
    }
    if (spot.SpotIsDupe)
        return false;

    if (o.ClassicDisplay)
        buildClassicPaneLine(spot, o, layout);
    else
        buildExpandedPaneLine(spot, o, layout, references, outlets);
    outlets.UpdateText5(PaneLine);
    return true;
}

const QString &DxLineAssembler::DxLineOfLastSpot(const CurrentSpot &spot, const Settings &o)
{
    if (!dxLineOfLastSpot_) {
        buildCommon(spot);
        if (keptAsCame_)
            buildDxLine(spot, commentAsCame_, spotterCountryAsCame_, o);
        else
            buildDxLine(spot, spot.SpotComment, spot.SpotterCountry, o);
        dxLineOfLastSpot_ = true;
    }
    return DxLine;
}
