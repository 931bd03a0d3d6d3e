/*
 * Keeps the known nodes in a vector with the built-in entry at index 0 and one spare element
 * behind the counted ones. reset sets up that state, merge reads a list file's text into it line
 * by line, and fileText turns the entries back into file text. merge fills the spare element first
 * and then calls grow, which counts it and adds the next one, so entries.size() stays
 * NodeListCount + 1.
 */
#include "nodedir/nodelist.h"
#include <limits>

const QString NodeList::kDefaultCall = QStringLiteral("KAVLO-1");
const QString NodeList::kDefaultPort = QStringLiteral("23");
const QString NodeList::kDefaultSoftware = QStringLiteral("Corvane");
// The maker's own nodes, which the built-in entry stands for.
const QStringList NodeList::kSkippedCalls = {QStringLiteral("KAVLO"), QStringLiteral("KAVLO-2"),
                                             QStringLiteral("KAVLO-3"), QStringLiteral("KAVLO-5")};

NodeList::NodeList()
{
    reset(QString());
}

// NodeListVersion keeps its value here; only the entries and their count start again.
void NodeList::reset(const QString &defaultHost)
{
    entries.assign(2, NodeListEntry{});
    entries[0] = NodeListEntry{kDefaultCall, defaultHost, kDefaultPort, kDefaultSoftware};
    NodeListCount = 1;
}

void NodeList::grow()
{
    ++NodeListCount;
    entries.resize(size_t(NodeListCount) + 1);
}

int NodeList::find(const QString &call) const
{
    // The search takes in the spare element, whose call is empty. An empty call thus finds index
    // NodeListCount at the latest, and merge then writes to the spare without counting it as a
    // node.
    for (int i = 0; i <= NodeListCount; ++i)
        if (entries[size_t(i)].NodeListCall == call)
            return i;
    return -1;
}

QStringList NodeList::splitLines(const QString &text)
{
    // A text that ends with a line end gives one empty last line, which merge passes over for its
    // field count.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

bool NodeList::versionNumber(const QString &versionText, int *value)
{
    QString v = versionText;
    // Without this step "20.2.5" would give 2025, a digit short of the 20103 that "20.10.3" gives;
    // with it the result is 20205.
    if (v.startsWith(QStringLiteral("20.2.")))
        v.replace(QStringLiteral("20.2."), QStringLiteral("20.20."));
    v.remove(QLatin1Char('.'));
    if (v.isEmpty())
        return false;
    qint64 n = 0;
    for (QChar c : v) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        n = n * 10 + (c.unicode() - '0');
        // Tested after each digit, so n stays far below the 64-bit limit however long the text is.
        // *value is written only on success.
        if (n > std::numeric_limits<qint32>::max())
            return false;
    }
    *value = int(n);
    return true;
}

bool NodeList::isStorableField(const QString &field)
{
    if (field.size() > kMaxFieldLength)
        return false;
    for (QChar c : field)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('"') || c == QLatin1Char(','))
            return false;
    return true;
}

NodeList::MergeResult NodeList::merge(const QString &text, bool fourFields, int *droppedLines)
{
    int dropped = 0;
    QString clean = text;
    // The quotes go before the split, so a comma inside quotes still ends a field.
    clean.remove(QLatin1Char('"'));
    const QStringList lines = splitLines(clean);
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char(','));
        // Tested before the field count: in the three-field form a version line would otherwise be
        // taken as a node. Its third field is not read.
        if (f.size() == 3 && f[0] == QStringLiteral("VERSION")) {
            int v = 0;
            if (!versionNumber(f[1], &v)) {
                if (droppedLines)
                    *droppedLines = dropped;
                return MergeResult::BadVersion;
            }
            NodeListVersion = v;
            continue;
        }
        // Blank lines and others with the wrong number of fields are passed over and do not count
        // as dropped.
        if (f.size() != (fourFields ? 4 : 3))
            continue;
        const QString &call = f[0];
        if (kSkippedCalls.contains(call))
            continue;
        // A downloaded file is outside input: a field that would break the
        // records or lines when the list is written back is refused whole.
        bool storable = true;
        for (const QString &field : f)
            storable = storable && isStorableField(field);
        if (!storable) {
            ++dropped;
            continue;
        }
        const int i = find(call);
        if (i == 0)
            continue; // the built-in entry is never changed by a file
        // The count includes the built-in entry, so a fresh list takes at most 4999 calls from a
        // file. Calls already listed can still be updated at the limit.
        if (i < 0 && NodeListCount >= kMaxEntries) {
            ++dropped;
            continue;
        }
        // A known call is overwritten, so the last of several lines for it wins. A new one goes
        // into the spare element, which must be filled before grow: the resize can move the vector
        // and leave e dangling.
        NodeListEntry &e = entries[size_t(i > 0 ? i : NodeListCount)];
        e.NodeListCall = call;
        e.NodeListAddress = f[1];
        e.NodeListPort = f[2];
        if (fourFields)
            e.NodeListSoftware = f[3];
        if (i < 0)
            grow();
    }
    if (droppedLines)
        *droppedLines = dropped;
    return MergeResult::Done;
}

QString NodeList::fileText(bool fourFields) const
{
    auto quoted = [](const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); };
    QString out;
    QString last;
    for (int i = 0; i < NodeListCount; ++i) {
        const NodeListEntry &e = entries[size_t(i)];
        // Only neighbours are compared, so equal calls further apart are each written. The
        // built-in entry is written too; merge finds it at index 0 on reading and leaves it alone.
        if (e.NodeListCall.trimmed().isEmpty() || e.NodeListCall == last)
            continue;
        last = e.NodeListCall;
        out += quoted(e.NodeListCall) + QLatin1Char(',') + quoted(e.NodeListAddress) + QLatin1Char(',')
               + quoted(e.NodeListPort);
        if (fourFields)
            out += QLatin1Char(',') + quoted(e.NodeListSoftware);
        out += QStringLiteral("\r\n");
    }
    return out;
}

// Lays both texts over 22 blanks, the software from column 10 on: "KAVLO-1" and "Corvane" give the
// call, three blanks and the software. A call longer than ten characters is overwritten from that
// column by the software.
QString NodeList::rowText(const QString &call, const QString &software)
{
    constexpr int kField = 22, kSoftwareAt = 10, kSoftwareMax = 12;
    QString row(kField, QLatin1Char(' '));
    const QString c = call.left(kField);
    row.replace(0, c.size(), c);
    const QString s = software.left(std::min<qsizetype>(kSoftwareMax, kField - kSoftwareAt));
    row.replace(kSoftwareAt, s.size(), s);
    // Blanks only, as the list shows them; other white space is data.
    qsizetype b = 0, e = row.size();
    while (b < e && row[b] == QLatin1Char(' '))
        ++b;
    while (e > b && row[e - 1] == QLatin1Char(' '))
        --e;
    return row.mid(b, e - b);
}

QString NodeList::rowText(int i) const
{
    const NodeListEntry &e = entry(i);
    return rowText(e.NodeListCall, e.NodeListSoftware);
}

QStringList NodeList::rowTexts() const
{
    QStringList rows;
    for (int i = 0; i < NodeListCount; ++i)
        rows << rowText(i);
    return rows;
}
