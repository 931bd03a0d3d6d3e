#include "spots/ar17record.h"
#include "core/stringhelpers.h"
#include "platform/vbruntime.h"
#include "spots/spottext.h"
#include <array>

using SpotText::setText;

namespace Ar17Record {

namespace {
// A zone shorter than two characters gets a blank in front.
void padZone(QString &zone)
{
    if (zone.size() < 2)
        zone.prepend(u' ');
}
} // namespace

Result parse(QStringView line, CurrentSpot &spot)
{
    constexpr int kFields = 19;
    std::array<QStringView, kFields> f;
    int n = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype caret = line.indexOf(u'^', from);
        const QStringView field = caret < 0 ? line.mid(from) : line.mid(from, caret - from);
        if (n == kFields)
            return Result::Failed; // a 20th field
        f[size_t(n++)] = field;
        if (caret < 0)
            break;
        from = caret + 1;
    }
    if (f[0] != u"AR17")
        return Result::NotAr17;
    if (n != kFields)
        return Result::Failed;

    spot.reset();
    spot.SpotFreq = SpotText::kHzValue(RoundTo(Vb::Val(f[2]), 1));
    setText(spot.DxCall, f[3]);
    setText(spot.SpotDate, f[4]);
    setText(spot.SpotTimeText, f[5].left(4));
    spot.SpotTimeNumber = Vb::Fix32(Vb::Val(spot.SpotTimeText));
    setText(spot.SpotComment, f[6]);
    setText(spot.Spotter, f[7]);
    setText(spot.OriginNode, f[8]);
    QStringView cty = f[9];
    if (cty.startsWith(u'+'))
        cty = cty.mid(1);
    setText(spot.DxCountry, cty);
    setText(spot.DxCqZone, f[12]);
    setText(spot.DxItuZone, f[13]);
    setText(spot.SpotterCountry, f[15]);
    setText(spot.SpotterState, f[16]);
    padZone(spot.DxItuZone);
    padZone(spot.DxCqZone);
    spot.UseDxDeLine = true;
    return Result::Parsed;
}

} // namespace Ar17Record
