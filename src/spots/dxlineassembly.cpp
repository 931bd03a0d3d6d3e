#include "spots/dxlineassembly.h"
#include "spots/spotoutlets.h"
#include "core/settings.h"
#include "platform/vbruntime.h"
#include "spots/spotlinelayout.h"
#include "spots/spotreferences.h"
#include "spots/spottext.h"
#include <array>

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

// Writes fields into a blank line through one pointer, as writeAt would
// on a line of the writer's width: a field starting before column 1 or past
// the width writes nothing, one that reaches it is cut there. A pane line
// takes a dozen fields per spot; the line's buffer is looked up once for all
// of them.
class ColumnWriter
{
public:
    // The line becomes length characters (its buffer reused), of which the
    // first width are blank, copied from a row of blanks: a fill of 16-bit
    // characters goes one by one.
    ColumnWriter(QString &line, qsizetype width, qsizetype length)
    {
        static constexpr auto kBlanks = [] {
            std::array<QChar, 64> a{};
            a.fill(QChar(u' '));
            return a;
        }();
        line.resize(std::max<qsizetype>(0, length));
        d_ = line.data();
        width_ = std::clamp<qsizetype>(width, 0, line.size());
        for (qsizetype at = 0; at < width_; at += qsizetype(kBlanks.size()))
            std::copy_n(kBlanks.data(), std::min(qsizetype(kBlanks.size()), width_ - at), d_ + at);
    }
    // At most most characters of text (all: most < 0) from column col;
    // returns how many it took, written or cut at the width.
    qsizetype put(int col, QStringView text, qsizetype most = -1)
    {
        if (col < 1 || col > width_)
            return 0;
        const qsizetype n = most >= 0 ? std::min(text.size(), most) : text.size();
        std::copy_n(text.data(), std::min(n, width_ - (col - 1)), d_ + col - 1);
        return n;
    }
    // The last keep characters of lead blanks followed by text (all of them
    // when there are fewer), at most most of those, from column col: a field
    // padded on the left and cut to its column's width.
    void putRight(int col, qsizetype lead, QStringView text, qsizetype keep, qsizetype most)
    {
        if (col < 1 || col > width_)
            return;
        // right() of a negative count keeps the whole text.
        const qsizetype total = lead + text.size();
        const qsizetype skip = keep >= 0 ? std::max<qsizetype>(0, total - keep) : 0;
        qsizetype room = std::min(std::min(total - skip, most), width_ - (col - 1));
        const qsizetype blanks = std::min(std::max<qsizetype>(0, lead - skip), room);
        QChar *out = std::fill_n(d_ + col - 1, blanks, QChar(u' '));
        room -= blanks;
        const qsizetype from = std::min(std::max<qsizetype>(0, skip - lead), text.size());
        std::copy_n(text.data() + from, std::min(text.size() - from, room), out);
    }
    // The rest of the line, past the width.
    QChar *tail() const { return d_ + width_; }

private:
    QChar *d_ = nullptr;
    qsizetype width_ = 0;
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

int DxLineAssembler::freqPadding(const CurrentSpot &spot)
{
    // The frequency ends in column 24 of "DX de <spotter>:" when the two fit.
    const qsizetype n = freqDigits_.size() + spot.Spotter.size();
    return n <= 17 ? int(17 - n) : 0;
}

void DxLineAssembler::buildFreqDigits(const CurrentSpot &spot)
{
    SpotText::setFixed1(freqDigits_, spot.SpotFreq, 2);
}

QStringView DxLineAssembler::dayText(const CurrentSpot &spot)
{
    // A node's "dd-Mmm-yyyy" starts with two digits; anything else is read
    // as the value it starts with.
    const QStringView dd = QStringView(spot.SpotDate).left(2);
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const int day = dd.size() == 2 && digit(dd[0]) && digit(dd[1])
                            ? (dd[0].unicode() - u'0') * 10 + (dd[1].unicode() - u'0')
                            : Vb::Fix32(Vb::Val(dd));
    if (day >= 0 && day < 100) {
        // Two columns, the tens blank below 10.
        dayChars_ = {day < 10 ? QChar(u' ') : QChar(u'0' + day / 10), QChar(u'0' + day % 10)};
        return QStringView(dayChars_.data(), 2);
    }
    dayText_.truncate(0);
    if (day < 10)
        dayText_.append(u' ');
    dayText_.append(QString::number(day));
    return dayText_;
}

void DxLineAssembler::buildLineFields(const CurrentSpot &spot)
{
    // Built in the fields' own buffers: this runs once per spot whose
    // classic or local-client line is wanted.
    static const QString kBlanks(17, u' ');
    buildFreqDigits(spot);
    setText(freqText_, QStringView(kBlanks).left(freqPadding(spot)));
    freqText_ += freqDigits_;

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
        work2_ += dayText(spot);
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

    // The comment the line ends with, as the switches show it.
    if (o.ArComments) {
        if (o.ShowCountryName) {
            const QString name = references.DxCountryName(spot.DxCountry);
            if (!name.isEmpty())
                spot.SpotComment = name + QStringLiteral(": ") + spot.SpotComment;
        }
    } else if (o.ShowCountryName) {
        const QString name = references.DxCountryName(spot.DxCountry);
        if (!name.isEmpty())
            spot.SpotComment = name;
    }
    const QStringView comment = QStringView(spot.SpotComment).trimmed();

    const auto &pos = layout.ColumnPos;
    const int ffw = layout.FreqFieldWidth;
    // The fields are written straight into the line's blank columns, each
    // cut at its column's width and where the comment starts.
    const int width = std::max(0, layout.DxLineWidth - 1);
    ColumnWriter line(PaneLine, width, width + comment.size());

    line.put(1, spot.Spotter, 12);
    if (o.ArIP)
        line.put(pos[19], spot.SpotterIp);
    if (o.ArNode)
        line.put(pos[4], spot.OriginNode, 12);
    // The frequency right-aligned in its field (six blanks before the
    // padded digits at most), cut to 11 columns.
    buildFreqDigits(spot);
    line.putRight(pos[0], 6 + freqPadding(spot), freqDigits_, ffw, 11);
    line.put(pos[0] + ffw + 1, spot.LotwMark, 1);
    if (o.ArCty) {
        // The mark (when shown) and the country right-aligned in 17 columns.
        QStringView country = spot.DxCountry;
        if (o.ShowLotw) {
            setText(work_, spot.LotwMark);
            work_ += spot.DxCountry;
            country = work_;
        }
        line.putRight(pos[5] - 11, std::max<qsizetype>(0, 17 - country.size()), country, 17, 17);
    }
    line.put(pos[2], spot.DxCall, 14);
    if (o.DxsState)
        line.put(pos[6], spot.DxState, 2);
    if (o.ArWAZ)
        line.put(pos[7], spot.DxCqZone, 2);
    if (o.ArITU)
        line.put(pos[8], spot.DxItuZone, 2);
    if (o.ShowDxGrid)
        line.put(pos[9], spot.DxGrid, 4);
    if (o.ArBearing)
        line.put(pos[16], spot.SpotBearing, 3);
    if (o.ArDistance)
        line.put(pos[18], spot.SpotDistance, 5);
    if (o.ArOrigCty) {
        static const QString kBlanks(5, u' ');
        if (spot.SpotterCountry.size() < 5)
            spot.SpotterCountry.insert(0, QStringView(kBlanks).left(5 - spot.SpotterCountry.size()));
        line.put(pos[10], spot.SpotterCountry, 5);
    }
    if (o.ArOrigState)
        line.put(pos[11], spot.SpotterState, 2);
    if (o.DxsOrigWAZ)
        line.put(pos[12], spot.SpotterCqZone, 2);
    if (o.DxsOrigITU)
        line.put(pos[13], spot.SpotterItuZone, 2);
    if (o.ShowSpotterGrid)
        line.put(pos[14], spot.SpotterGrid, 4);
    // The time and its "Z" in five columns.
    if (const qsizetype t = line.put(pos[1], spot.SpotTimeText, 5); t < 5)
        line.put(pos[1] + int(t), u"Z", 1);
    if (o.ArDate)
        line.put(pos[17], dayText(spot), 2);
    std::copy_n(comment.data(), comment.size(), line.tail());

    if (o.ArComments && spot.SpotComment.size() > layout.DxCommentWidth) {
        layout.DxCommentWidth = int(spot.SpotComment.size());
        outlets.ResizeTabElements();
    }
}

bool DxLineAssembler::DisplayDxPart2(CurrentSpot &spot, const Settings &o,
                                     SpotLineLayout &layout, SpotReferences &references,
                                     SpotOutlets &outlets, bool ShDxReplyActive)
{
    DecodePercent(spot.SpotComment);
    if (spot.LotwMark.isEmpty())
        spot.LotwMark.append(u' ');

    spot.FedToLocalClients = false;
    const bool sysopUserSpots = o.LocalUserSpot && outlets.SysopLogin0();
    dxLineOfLastSpot_ = o.VQLogEnabled || o.LocalNetwork || o.LoggerEnabled || sysopUserSpots;
    if (dxLineOfLastSpot_) {
        buildLineFields(spot);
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

    if (o.ClassicDisplay) {
        if (!dxLineOfLastSpot_)
            buildLineFields(spot);
        buildClassicPaneLine(spot, o, layout);
    }
    else
        buildExpandedPaneLine(spot, o, layout, references, outlets);
    outlets.UpdateText5(PaneLine);
    return true;
}

const QString &DxLineAssembler::DxLineOfLastSpot(const CurrentSpot &spot, const Settings &o)
{
    if (!dxLineOfLastSpot_) {
        buildLineFields(spot);
        if (keptAsCame_)
            buildDxLine(spot, commentAsCame_, spotterCountryAsCame_, o);
        else
            buildDxLine(spot, spot.SpotComment, spot.SpotterCountry, o);
        dxLineOfLastSpot_ = true;
    }
    return DxLine;
}
