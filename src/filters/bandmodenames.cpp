/*
 * Holds one constant table of segment names and edges, and answers lookups by box number and
 * dialect from it. The lookups go through rowFor, which turns a box outside 31..75 into a null row
 * and so into an empty answer. Separate rules give the stored defaults, which partly differ from
 * the table, and the boxes to show or hide for a node program. These rules and the table must
 * agree: a box hidden for a dialect is also nameless in it.
 */
#include "filters/bandmodenames.h"
#include <array>

namespace BandModeNames {
namespace {

// One row per box 31..75. Names: nullptr in the first column marks a box no
// program names. Ranges: nullptr = the side is not written.
struct Row
{
    // An empty name, unlike a null one, means that this program alone leaves the box nameless. An
    // empty range text is a value too: it is written and blanks the field.
    const char *startName, *arcName, *spiderName;
    const char *startLow, *startHigh;
    const char *arcLow, *arcHigh;
    const char *spiderLow, *spiderHigh;
};

constexpr const char *N = nullptr;
constexpr Row kNone{N, N, N, N, N, N, N, N, N};

// A row's position decides its box (index = box - 31), and the numbers in the comments are not
// checked. Adding or moving a row would shift the boxes after it, so the unnamed boxes keep their
// places with kNone. Boxes 56 and 71 trade names between programs: 56 is "6-fm" at start-up but
// "6-ssb" for AR-Cluster.
const std::array<Row, BoxCount> kRows{{
    /*31*/ {"160-cw", "160-cw", "160m/cw", "1800", "1850", N, "1850", N, "1830"},
    /*32*/ {"80-cw", "80-cw", "80m/cw", "3500", "3580", N, "3580", N, "3600"},
    /*33*/ kNone,
    /*34*/ {"40-cw", "40-cw", "40m/cw", "7000", "7040", N, "7040", N, "7034"},
    /*35*/ {"30-cw", "30-cw", "30m/cw", "10100", "10130", N, "10130", N, "10140"},
    /*36*/ {"20-cw", "20-cw", "20m/cw", "14000", "14070", N, "14070", N, "14100"},
    /*37*/ {"17-cw", "17-cw", "17m/cw", "18068", "18100", N, N, N, N},
    /*38*/ {"15-cw", "15-cw", "15m/cw", "21000", "21070", N, "21070", N, "21150"},
    /*39*/ {"12-cw", "12-cw", "12m/cw", "24890", "24920", N, "24920", N, "24930"},
    /*40*/ {"10-cw", "10-cw", "10m/cw", "28000", "28070", N, "28070", N, "28198"},
    /*41*/ {"6-cw", "6-cw", "6m/cw", "50000", "50080", N, "50080", N, "50100"},
    /*42*/ {"2-cw", "2-cw", "2m/cw", "144000", "144100", "144000", "144100", N, "144150"},
    /*43*/ {"1-cw", "1-cw", "", "220000", "221000", N, N, N, N},
    /*44*/ {"70-cw", "70-cw", "70cm/cw", "420000", "433000", "420000", "433000", "432000", "432150"},
    /*45*/ kNone,
    /*46*/ {"", "", "160m/rtty", "", "", "1838", "1841", "1838", "1841"},
    /*47*/ {"80-rtty", "80-rtty", "80m/rtty", "3580", "3600", N, "3600", N, "3600"},
    /*48*/ kNone,
    /*49*/ {"40-rtty", "40-rtty", "40m/rtty", "7040", "7100", "7040", "7100", "7034", "7044"},
    /*50*/ {"30-rtty", "30-rtty", "30m/rtty", "10130", "10150", "10130", "10150", "10141", "10149"},
    /*51*/ {"20-rtty", "20-rtty", "20m/rtty", "14070", "14150", N, "14150", N, "14098"},
    /*52*/ {"17-rtty", "17-rtty", "17m/rtty", "18100", "18110", "18100", "18110", "18101", "18108"},
    /*53*/ {"15-rtty", "15-rtty", "15m/rtty", "21070", "21200", N, "21200", N, "21119"},
    /*54*/ {"12-rtty", "12-rtty", "12m/rtty", "24920", "24930", "24920", "24930", "24920", "24929"},
    /*55*/ {"10-rtty", "10-rtty", "10m/rtty", "28070", "28300", "28070", "28300", "28050", "28149"},
    /*56*/ {"6-fm", "6-ssb", "", "51000", "54000", "50080", "50500", N, N},
    /*57*/ {"2fm", "2-ssb", "", "145000", "148000", "144100", "144500", N, N},
    /*58*/ {"1-fm", "1-fm", "", "222000", "224000", N, N, N, N},
    /*59*/ {"70-fm", "70-fm", "", "442000", "450000", N, N, N, N},
    /*60*/ kNone,
    /*61*/ {"160-ssb", "160-ssb", "160m/ssb", "1850", "2000", "1850", N, "1831", N},
    /*62*/ {"80-ssb", "80-ssb", "80m/ssb", "3600", "4000", "3600", N, "3601", N},
    /*63*/ {"60-ssb", "60-ssb", "60m", "5258", "5407", "5258", "5407", "5258", "5407"},
    /*64*/ {"40-ssb", "40-ssb", "40m/ssb", "7100", "7300", "7100", "7300", "7051", "7400"},
    /*65*/ kNone,
    /*66*/ {"20-ssb", "20-ssb", "20m/ssb", "14150", "14350", "14150", N, "14101", N},
    /*67*/ {"17-ssb", "17-ssb", "17m/ssb", "18110", "18168", "18110", "18168", "18111", "18168"},
    /*68*/ {"15-ssb", "15-ssb", "15m/ssb", "21200", "21450", "21200", N, "21151", N},
    /*69*/ {"12-ssb", "12-ssb", "12m/ssb", "24930", "24990", "24930", N, "24931", N},
    /*70*/ {"10-ssb", "10-ssb", "10m/ssb", "28300", "29700", "28300", "29700", "28201", "29299"},
    /*71*/ {"6-ssb", "6-fm", "6m/ssb", "50080", "51000", "50500", "54000", "50100", "50500"},
    /*72*/ {"2-ssb", "2-fm", "2m/ssb", "144100", "145000", "144500", "148000", "144150", "144500"},
    /*73*/ {"1-ssb", "1-ssb", "220", "221000", "222000", "221000", "222000", "220000", "222000"},
    /*74*/ {"70-ssb", "70-ssb", "70cm/ssb", "433000", "442000", "433000", "442000", "432150", "432500"},
    /*75*/ {"mw", "mw", "shf", "500000", "21000000", "500000", "21000000", "1.24e6", "10.5e6"},
}};

const Row *rowFor(int k)
{
    if (k < FirstBox || k > LastBox)
        return nullptr;
    return &kRows[size_t(k - FirstBox)];
}

// Keeps null and empty apart: null becomes no value, "" becomes a present but empty string.
std::optional<QString> text(const char *t)
{
    if (!t)
        return std::nullopt;
    return QString::fromLatin1(t);
}

}

// Tests the pointer, not the text, so box 46 counts as named although its start-up name is empty.
// Dressing can therefore rename it later.
bool named(int k)
{
    const Row *r = rowFor(k);
    return r && r->startName;
}

QString name(Dialect d, int k)
{
    const Row *r = rowFor(k);
    if (!r || !r->startName)
        return QString();
    switch (d) {
    case Dialect::StartUp: return QString::fromLatin1(r->startName);
    case Dialect::ArCluster: return QString::fromLatin1(r->arcName);
    case Dialect::DxSpider: return QString::fromLatin1(r->spiderName);
    }
    return QString();
}

// For a node dialect one side may be missing: box 31 in DxSpider has the high edge 1830 and no low
// edge.
Range range(Dialect d, int k)
{
    const Row *r = rowFor(k);
    if (!r || !r->startName)
        return {};
    switch (d) {
    case Dialect::StartUp: return {text(r->startLow), text(r->startHigh)};
    case Dialect::ArCluster: return {text(r->arcLow), text(r->arcHigh)};
    case Dialect::DxSpider: return {text(r->spiderLow), text(r->spiderHigh)};
    }
    return {};
}

QString startUpDefault(int field)
{
    // Undoes lowField and highField: fields 110 and 111 both give box 56, the even one being its
    // low edge. A field outside the table gives a box without a row and so an empty default.
    const int k = field / 2 + 1;
    const bool low = field % 2 == 0;
    // Defaults that differ from the start-up texts.
    struct Odd
    {
        int k;
        const char *low, *high;
    };
    // Boxes 57 and 72 have their start-up ranges exchanged here, as have 58 and 73. Box 56 gets
    // 50080 to 51000, the range of box 71, and box 59 gets 433000 to 442000, that of box 74.
    static const Odd odd[] = {{56, "50080", "51000"},   {57, "144100", "145000"}, {58, "221000", "222000"},
                              {59, "433000", "442000"}, {72, "145000", "148000"}, {73, "222000", "224000"}};
    for (const Odd &o : odd)
        if (o.k == k)
            return QString::fromLatin1(low ? o.low : o.high);
    // Both a missing side and an unnamed box end as an empty string, which the page takes as a
    // reason to keep the field hidden.
    const Range r = range(Dialect::StartUp, k);
    return (low ? r.low : r.high).value_or(QString());
}

std::optional<bool> shownFor(Dialect d, int k)
{
    if (d == Dialect::StartUp)
        return std::nullopt;
    const bool arc = d == Dialect::ArCluster;
    // These boxes have a name for AR-Cluster and none for DxSpider; box 46 below is the reverse. A
    // name added to or removed from the table needs the same change here.
    if (k == 43 || (k >= 56 && k <= 59))
        return arc;
    if (k == 46)
        return !arc;
    return std::nullopt;
}

// Fields 84 and 85 belong to box 43, and 110..119 to boxes 56..60. Without a default, a row layout
// does not show these fields again by itself, so the visibility set by dressing stands.
const std::vector<int> &clearedDefaults()
{
    static const std::vector<int> fields{84, 85, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119};
    return fields;
}

}
