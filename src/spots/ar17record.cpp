#include "spots/ar17record.h"
#include "core/stringhelpers.h"
#include "platform/vbruntime.h"
#include "spots/recordfields.h"
#include "spots/spottext.h"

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
    // The record's form: fields 0 to 18, the comment at 6.
    constexpr qsizetype kFields = 19;
    constexpr qsizetype kComment = 6;
    RecordFields f;
    splitRecord(line, f);
    if (f[0] != u"AR17")
        return Result::NotAr17;
    // The node leaves a "^" typed into the comment as it is: the fields
    // after the comment are a fixed number, counted from the end.
    if (f.size() > kFields)
        joinComment(f, kComment, f.size() - kFields);
    if (f.size() != kFields)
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
