#include "spots/qv11record.h"
#include "core/stringhelpers.h"
#include "core/stringlists.h"
#include "platform/textfile.h"
#include "platform/vbruntime.h"
#include "spots/recordfields.h"
#include "spots/spottext.h"
#include <QFileInfo>
#include <cmath>
#include <cstdlib>

using SpotText::setText;

namespace Qv11Record {

namespace {
// The record form of DX Spider nodes: fields 0 to 19.
constexpr qsizetype kSpiderFields = 20;
constexpr qsizetype kQv11Comment = 5;

// A spotter is a call sign: letters and digits, both present, with "/", "-"
// and "#" (portable, SSID and skimmer marks), nothing else.
bool looksLikeCall(QStringView text)
{
    bool letter = false, digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            letter = true;
        else if (c != u'/' && c != u'-' && c != u'#')
            return false;
    }
    return letter && digit;
}

// A zone field: at most two digits or blanks, or nothing.
bool looksLikeZone(QStringView text)
{
    if (text.size() > 2)
        return false;
    for (const QChar c : text)
        if (!c.isDigit() && c != u' ')
            return false;
    return true;
}

// The form has fields 0 to 19, and some of the node's records carry the
// position after them. Of the two counts of comment pieces those forms
// allow, the one that puts a call sign into the spotter's field and zones
// into the zone fields is taken; a record that fits neither is read as it
// came.
void joinSpiderComment(RecordFields &f)
{
    constexpr qsizetype kSpotter = kQv11Comment + 1;
    constexpr qsizetype kFirstZone = 10;
    for (qsizetype form : {kSpiderFields, kSpiderFields + 1}) {
        const qsizetype extra = f.size() - form;
        if (extra < 1 || !looksLikeCall(f[kSpotter + extra]))
            continue;
        bool zones = true;
        for (qsizetype z = kFirstZone; z < kFirstZone + 4; ++z)
            zones = zones && looksLikeZone(f[z + extra]);
        if (zones) {
            joinComment(f, kQv11Comment, extra);
            return;
        }
    }
}
} // namespace

QStringView CleanField(QStringView text)
{
    const qsizetype dash = text.lastIndexOf(u'-');
    if (dash >= 0)
        text = text.mid(dash + 1);
    const qsizetype bracket = text.indexOf(u'(');
    if (bracket >= 0)
        text = text.left(bracket);
    return text;
}

bool IsGridSquare(QString &text)
{
    if (text.size() < 4)
        return false;
    text.truncate(4);
    const auto letter = [](QChar c) { return c >= u'A' && c <= u'R'; };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return letter(text[0]) && letter(text[1]) && digit(text[2]) && digit(text[3]);
}

void applyZoneRule(QString &zone)
{
    const double v = Vb::Val(zone);
    if (v >= 10)
        return;
    // Written without leading zeros, as the value's own text.
    zone.truncate(0);
    zone.append(u' ');
    if (v >= 0 && v == std::floor(v)) {
        zone.append(QChar(u'0' + int(v)));
    } else {
        zone.append(QString::number(v, 'g', 15));
    }
}

bool clockLooksAnHourOff(QStringView SpotTimeText, int UtcMinuteOfDay)
{
    const int hhmm = Vb::Fix32(Vb::Val(SpotTimeText));
    const int minutes = (hhmm / 100) * 60 + hhmm % 100;
    const int d = std::abs(minutes - UtcMinuteOfDay);
    return d > 55 && d < 65;
}

Result parse(QStringView line, QStringView NodeType, CurrentSpot &spot, bool *lastFieldEmpty)
{
    // Views into the line: no field is copied before it is known to be wanted.
    RecordFields f;
    splitRecord(line, f);
    if (f.size() >= 1 && f[0] != u"QV11")
        return Result::NotQv11;
    // A DX Spider node sends every record in one form and leaves a "^" typed
    // into the comment as it is, so a longer record has its comment cut into
    // pieces: the fields after the comment are counted from the end and the
    // pieces are joined again, carets and all.
    if (NodeType == u"DXS" && f.size() > kSpiderFields)
        joinSpiderComment(f);
    // Fields 1 to 17 are all read.
    if (f.size() < 18)
        return Result::Failed;
    const qsizetype last = f.size() - 1;

    spot.reset();
    setText(spot.SpotTimeText, f[4].left(4));
    spot.SpotTimeNumber = Vb::Fix32(Vb::Val(spot.SpotTimeText));
    if (lastFieldEmpty)
        *lastFieldEmpty = f[last].isEmpty();
    if (NodeType == u"QVZ")
        spot.UseDxDeLine = f[last].isEmpty();

    spot.SpotFreq = SpotText::kHzValue(RoundTo(Vb::Val(f[1]), 1));
    setText(spot.DxCall, f[2]);
    setText(spot.SpotDate, f[3]);
    setText(spot.SpotComment, f[5]);
    setText(spot.Spotter, f[6]);
    spot.SpotterIsSkimmer = spot.Spotter.endsWith(u'#');
    setText(spot.OriginNode, f[9]);
    setText(spot.DxItuZone, f[10]);
    setText(spot.DxCqZone, f[11]);
    setText(spot.SpotterItuZone, f[12]);
    setText(spot.SpotterCqZone, f[13]);
    setText(spot.DxState, f[14]);
    setText(spot.SpotterState, f[15]);
    setText(spot.DxCountry, CleanField(f[16]));
    setText(spot.SpotterCountry, CleanField(f[17]));
    if (f.size() >= 19)
        setText(spot.DxGrid, f[18]);
    if (f.size() >= 20)
        setText(spot.SpotterGrid, f[19]);

    // Optional trailing fields, by their place from the end: a skimmer's
    // record ends position, flag; any other spotter's position, IP, flag.
    qsizetype latLonField = -1;
    if (spot.SpotterIsSkimmer) {
        if (last > 20)
            latLonField = last - 1;
    } else if (last > 23) {
        latLonField = last - 2;
    }
    if (latLonField >= 0)
        setText(spot.DxLatLon, f[latLonField]);
    // The field that carried the position is never also the spotter's IP.
    if (last > 22 && last - 1 != latLonField)
        setText(spot.SpotterIp, f[last - 1]);

    applyZoneRule(spot.DxItuZone);
    applyZoneRule(spot.DxCqZone);
    applyZoneRule(spot.SpotterItuZone);
    applyZoneRule(spot.SpotterCqZone);
    spot.SpotEqslUser = false;
    return Result::Parsed;
}

} // namespace Qv11Record

// ---------------------------------------------------------------------------

static QString gridFolder(const QString &GridFile)
{
    QString folder = GridFile;
    folder.replace(u'\\', u'/');
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder.append(u'/');
    return folder;
}

QString GridRecorder::gridDatPath(const QString &GridFile)
{
    return GridFile.isEmpty() ? QString() : gridFolder(GridFile) + QStringLiteral("data/grid/grid.dat");
}

QString GridRecorder::gridTxtPath(const QString &GridFile)
{
    return GridFile.isEmpty() ? QString() : gridFolder(GridFile) + QStringLiteral("grid.txt");
}

bool GridRecorder::gridFilePresent(const QString &GridFile)
{
    return !GridFile.isEmpty() && QFileInfo(gridDatPath(GridFile)).isFile();
}

bool GridRecorder::RecordGrid(QStringView grid, QStringView call, const QString &GridFile,
                              const QDate &localDate)
{
    if (call.isEmpty() || GridFile.isEmpty())
        return false;
    const QString dat = gridDatPath(GridFile);
    const QFileInfo info(dat);
    if (!info.isFile())
        return false;
    if (info.size() != GridFileLength) {
        int error = 0;
        const QString text = TextFile::read(dat, &error);
        if (error)
            return false;
        GridFileLength = info.size();
        // FindCall counts lines from 1.
        GridLines = SplitFast(text, u"\r\n");
        GridLines.prepend(QString());
    }
    if (FindCall(GridLines, call) != 0)
        return false;
    const QString key = call.toString();
    if (recorded_.contains(key))
        return false;
    if (recorded_.size() >= kRecordedLimit)
        recorded_.clear();
    const QString line = key + u' ' + grid.toString() + u' ' + localDate.toString(QStringLiteral("yyMMdd"))
                         + QStringLiteral("\r\n");
    if (!TextFile::append(gridTxtPath(GridFile), line))
        return false;
    recorded_.insert(key);
    return true;
}
