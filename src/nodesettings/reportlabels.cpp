#include "nodesettings/reportlabels.h"
#include <QList>
#include <QStringView>

namespace {
// Each label as the report reader matches it, padded, with its colon and the
// blank after it.
const char *const kLabels[] = {
    "   Req Announce: ", "   Show CQ Zone: ", "   Show DX Grid: ", "  Show ITU Zone: ", "       Req Beep: ",
    "  Req BoB Spots: ", " Req Self Spots: ", "Req Beacon Spot: ", "Req CW    Spots: ", "Req RTTY  Spots: ",
    "Req PSK   Spots: ", "Req FT4   Spots: ", "Req FT8   Spots: ", "Req MSK144 Spot: ", "       Req Talk: ",
    "        Req WWV: ", "        Req WCY: ", "         Req WX: ", "  Show US State: ", " Dx 2 Digit Res: ",
    "Login Info Req: ",  "     Chat Group: ", "          Group: ", "Want RBN Beacon: ", "Req SkimmerSpot: ",
    "Req Skimmer Own: ", "Req SkimmerDupe: ", "   Req DX Spots: ", "       Location: ", "       Latitude: ",
    "      Longitude: ", "        Locator: ", "           Name: ", "       Home QTH: ", "      Home Node: ",
    "Required Prompt: ", "       Req Echo: ", "       Language: ", "   Type of User: ", "       Callsign: ",
    "        Buddies: ",
    // The continuation of a chat-group list: no label at all.
    "               : ",
};

// Blank runs inside a label count as one blank; ends are trimmed.
bool sameLabel(QStringView a, QStringView b)
{
    a = a.trimmed();
    b = b.trimmed();
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == u' ' && b[j] == u' ') {
            while (i < a.size() && a[i] == u' ')
                ++i;
            while (j < b.size() && b[j] == u' ')
                ++j;
            continue;
        }
        if (a[i] != b[j])
            return false;
        ++i;
        ++j;
    }
    return i == a.size() && j == b.size();
}
} // namespace

QString ReportLabels::aligned(const QString &line)
{
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        return line;
    // "Home QTH:" with nothing after the colon is a label with an empty value.
    const bool bare = colon + 1 == line.size();
    if (!bare && line[colon + 1] != u' ')
        return line;
    const QStringView label = QStringView(line).left(colon);
    if (label.isEmpty() || (label.back() == u' ' && !label.trimmed().isEmpty()))
        return line; // left-aligned: another layout
    const QStringView value = bare ? QStringView() : QStringView(line).mid(colon + 2);
    static const QList<QString> known = [] {
        QList<QString> all;
        for (const char *k : kLabels)
            all << QString::fromLatin1(k);
        return all;
    }();
    for (const QString &k : known) {
        if (!sameLabel(label, QStringView(k).chopped(2)))
            continue;
        if (k.size() == colon + 2 && QStringView(line).startsWith(k))
            return line; // already in the reader's form
        QString out;
        out.reserve(k.size() + value.size());
        out.append(k);
        if (bare)
            out.chop(1);
        out.append(value);
        return out;
    }
    return line;
}
