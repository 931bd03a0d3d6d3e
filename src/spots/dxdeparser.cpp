#include "spots/dxdeparser.h"
#include "platform/vbruntime.h"
#include "spots/spotdates.h"
#include "spots/spottext.h"

using SpotText::setText;

namespace {
// The fields of a spot line are a few characters each: a plain loop finds a
// blank sooner than the library's general search is called.
qsizetype findChar(QStringView v, char16_t c, qsizetype from = 0)
{
    for (qsizetype i = from; i < v.size(); ++i)
        if (v[i].unicode() == c)
            return i;
    return -1;
}

// A line given up on leaves no text of the spot before it behind.
bool dropped(CurrentSpot &spot)
{
    spot.reset();
    return false;
}
} // namespace

namespace DxDeParser {

QStringView TrailingToken(QStringView area)
{
    if (area.size() < 24)
        return {};
    // A comment column padded to its end, as most are, holds no token.
    const char16_t *end = area.utf16() + area.size();
    if (SpotText::fourBlanksAt(end - 8) && SpotText::fourBlanksAt(end - 4))
        return area.right(0);
    for (int n = 8; n >= 4; --n) {
        QStringView last = area.right(n);
        qsizetype lead = 0;
        while (lead < last.size() && last[lead].isSpace())
            ++lead;
        last = last.mid(lead);
        if (last.size() < n - 1)
            return last;
    }
    return {};
}

bool parse(QStringView line, QStringView NodeType, const TimeDate &today, CurrentSpot &spot)
{
    spot.resetAllButLineTexts();
    const bool skm = SpotText::isNodeType(NodeType, u"SKM");
    const bool win = SpotText::isNodeType(NodeType, u"WIN");
    const bool tpz = SpotText::isNodeType(NodeType, u"TPZ");

    // Spotter: from column 7 up to the character (normally ":") before the
    // first blank.
    const qsizetype blank = findChar(line, u' ', 6);
    if (blank < 7)
        return dropped(spot);
    setText(spot.Spotter, line.mid(6, blank - 1 - 6));
    if (skm && !spot.Spotter.endsWith(u"-#"))
        spot.Spotter.append(u"-#");
    if (SpotText::isNodeType(NodeType, u"CLX")) {
        QChar *d = spot.Spotter.data();
        for (qsizetype i = 0; i < spot.Spotter.size(); ++i)
            d[i] = d[i].toUpper();
    }
    spot.SpotterIsSkimmer = !spot.Spotter.isEmpty() && spot.Spotter.back() == u'#';

    QStringView rest = line.mid(blank);
    {
        qsizetype lead = 0;
        while (lead < rest.size() && rest[lead] == u' ')
            ++lead;
        rest = rest.mid(lead);
    }

    // Frequency, up to the first blank.
    const qsizetype fEnd = findChar(rest, u' ');
    if (fEnd < 0)
        return dropped(spot);
    spot.SpotFreq = SpotText::kHzValue(Vb::Val(rest.left(fEnd)));
    rest = rest.mid(fEnd + 1);

    // DX call: one or two blanks after the frequency.
    const qsizetype cEnd = findChar(rest, u' ', 1);
    if (cEnd < 0)
        return dropped(spot);
    QStringView call = rest.left(cEnd);
    while (!call.isEmpty() && call.front() == u' ')
        call = call.mid(1);
    if (call.size() < 3)
        return dropped(spot);
    setText(spot.DxCall, call);

    if (win)
        setText(spot.DxCqZone, line.right(2));

    rest = rest.mid(cEnd + 1);
    const QStringView tail = rest.right(10);

    // Time, and the token some nodes put after it.
    QStringView area;
    const qsizetype tb = findChar(tail, u' ', 5);
    if (tb >= 0) {
        if (tpz)
            setText(spot.OriginNode, u"ZZ9TPZ");
        else if (!win)
            setText(spot.SpotterCountry, tail.mid(tb + 1));
        const QStringView time = tail.mid(tb - 5, 4);
        if (!SpotText::isFourDigits(time, &spot.SpotTimeNumber))
            return dropped(spot);
        setText(spot.SpotTimeText, time);
        const qsizetype cut = 15 - tb;
        if (cut > rest.size())
            return dropped(spot);
        area = rest.chopped(cut);
    } else {
        const QStringView time = tail.mid(5, 4);
        if (!SpotText::isFourDigits(time, &spot.SpotTimeNumber))
            return dropped(spot);
        setText(spot.SpotTimeText, time);
        if (rest.size() < 5)
            return dropped(spot);
        area = rest.chopped(5);
    }

    // Comment, and the node's country token at its end.
    if (SpotText::isNodeType(NodeType, u"RBN")) {
        setText(spot.SpotComment, SpotText::trimmed(area));
    } else if (area.isEmpty() || area.back() != u' ') {
        if (skm) {
            while (!area.isEmpty() && area.back().isSpace())
                area.chop(1);
            setText(spot.SpotComment, area);
        } else {
            setText(spot.SpotComment, SpotText::trimmed(area));
        }
    } else {
        const QStringView token = TrailingToken(area);
        setText(spot.SpotComment, SpotText::trimmed(area.chopped(token.size())));
        QStringView cty = SpotText::trimmed(token);
        if (cty.startsWith(u'+'))
            cty = cty.mid(1);
        setText(spot.DxCountry, cty);
    }

    setText(spot.SpotDate, SpotDates::dateNearMidnight(today, spot.SpotTimeNumber, 2346, 15));
    return true;
}

} // namespace DxDeParser
