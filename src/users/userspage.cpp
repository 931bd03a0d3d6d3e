/*
 * Turns the users data into the lines of an HTML page and such lines back into data. The reader
 * finds its way by the exact line texts and the cell order that the writer puts out, so a change
 * to a heading, a table end or a row must be made on both sides. The round trip is partial: the
 * heading call, the node links and the log-in counts are written but not restored.
 */
#include "users/userspage.h"
#include "core/callsign.h"
#include <QLocale>

namespace UsersPage {

namespace {
QString esc(const QString &text) { return text.toHtmlEscaped(); }

// "&amp;" must come last. The text "&lt;" is written as "&amp;lt;"; undoing the ampersand first
// would turn it into "<".
QString unescape(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Pads or cuts, so the result is always exactly this wide.
QString fit(const QString &text, int width) { return text.leftJustified(width, u' ', true); }

// One table row as six lines. The number cell starts with "<td align", not "<td>", so the reader
// passes over it and takes the next cell as the start of the entry.
void rowBlock(QStringList &out, const QString &entry, int n, int spaces)
{
    // At exactly 22 characters the left and right 11 split the entry with no gap or overlap.
    const QString e = fit(entry, 22);
    out << QStringLiteral("<tr>");
    out << QStringLiteral("<td align=\"Right\">") + QStringLiteral("&nbsp;").repeated(spaces) + QString::number(n)
               + QStringLiteral(". </td>");
    out << QStringLiteral("<td>") + esc(e.left(11)) + QStringLiteral("</td>");
    out << QStringLiteral("<td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td>");
    out << QStringLiteral("<td>") + esc(e.right(11)) + QStringLiteral("</td>");
    out << QStringLiteral("</tr>");
}

// The 11 characters of a "<td>...</td>" cell line.
QString cell(const QString &line)
{
    // Unescaped before it is fitted, so the 11 counts real characters and an entity such as
    // "&amp;" counts as one.
    QString inner = line.mid(4);
    if (inner.endsWith(QLatin1String("</td>")))
        inner.chop(5);
    return fit(unescape(inner), 11);
}
}

QString sinceStamp(const QDateTime &local)
{
    // The C locale keeps the month name in English on any system. The "z" is added outside the
    // format string, where Qt would read it as milliseconds.
    const QLocale c = QLocale::c();
    return local.toString(QStringLiteral("dd-")) + c.monthName(local.date().month(), QLocale::ShortFormat)
           + local.toString(QStringLiteral("-yyyy HHmm")) + QStringLiteral("z");
}

QStringList write(const UsersPageData &d, const QDateTime &updatedUtc)
{
    const QLocale c = QLocale::c();
    QStringList out;
    out << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                          "\"http://www.w3.org/TR/html4/loose.dtd\">")
        << QStringLiteral("<html>") << QStringLiteral("<head><title>Node Users</title>")
        << QStringLiteral("<meta http-equiv=\"Content-Type\"content=\"text/html; charset=iso-8859-1\">")
        << QStringLiteral("<style type=\"text/css\">") << QStringLiteral("h1 {color: red}")
        << QStringLiteral("h2 {color: blue}") << QStringLiteral("</style>") << QStringLiteral("</head>")
        << QStringLiteral("<body bgcolor= \"#E0FFFF\">");
    out << QStringLiteral("<h1>") + esc(d.nodeCall) + QStringLiteral("</h1>");
    out << QStringLiteral("Updated ") + updatedUtc.toString(QStringLiteral("dd ")) +
               c.monthName(updatedUtc.date().month(), QLocale::ShortFormat) + updatedUtc.toString(QStringLiteral(" HH:mm"));
    // The radio section is left out altogether when no port has a user.
    bool anyRadio = false;
    for (const QStringList &p : d.ports)
        anyRadio = anyRadio || !p.isEmpty();
    if (anyRadio) {
        out << QStringLiteral("<h2>Radio Users</h2>");
        for (int port = 0; port < 8; ++port) {
            if (d.ports[size_t(port)].isEmpty())
                continue;
            // Empty ports are skipped but the others keep their own number: with users on port 3
            // only, the page says "Port 3" and the reader fills ports[3].
            out << QStringLiteral("<h3>Port ") + QString::number(port) + QStringLiteral("</h3>") << QStringLiteral("<table>");
            int n = 0;
            for (const QString &e : d.ports[size_t(port)])
                rowBlock(out, e, ++n, 6);
            out << QStringLiteral("</table>");
        }
    }
    if (!d.telnetUsers.isEmpty()) {
        out << QStringLiteral("<h2>Telnet Users</h2>") << QStringLiteral("<table>");
        int n = 0;
        for (const QString &e : d.telnetUsers)
            rowBlock(out, e, ++n, 4);
        out << QStringLiteral("</table>");
    }
    // Written even when there are no links, unlike the user tables.
    out << QStringLiteral("<h2>Node Links</h2>") << QStringLiteral("<ol>");
    for (const QString &l : d.nodeLinks)
        out << QStringLiteral("<li>") + esc(fit(l, 11));
    out << QStringLiteral("</ol>");
    out << QStringLiteral("<h2>All Users</h2>");
    // "+" binds tighter than "<<", so "From" and the time share one line and "<ol>" is the next.
    // The reader looks for a line starting with "From".
    out << QStringLiteral("From ") + esc(d.usersSince) << QStringLiteral("<ol>");
    // The first 12 characters are the call; the count after them stays off the page.
    for (const QString &row : d.tally)
        out << QStringLiteral("<li>") + esc(row.left(12));
    out << QStringLiteral("</ol>") << QStringLiteral("</body></html>");
    return out;
}

// Walks the lines with one shared index. Sections that are absent leave their part of the result
// untouched.
bool read(const QStringList &lines, const QString &ownCall, UsersPageData &out)
{
    qsizetype i = 0;
    const qsizetype n = lines.size();
    // Gives an empty string past the end. That never equals an end tag, so the loops below must
    // check the index themselves to stop on a page cut short.
    auto line = [&]() -> QString { return i < n ? lines[i] : QString(); };
    // The row block after a cell line: its fourth line holds the second cell.
    auto entryAt = [&](bool &ok) {
        QString entry = cell(line());
        if (i + 2 >= n) {
            ok = false;
            return entry;
        }
        // Steps over the spacer cell and stays on the second cell. The caller's own step then
        // moves past it, so neither is taken for the start of another entry.
        i += 2;
        return entry + cell(line());
    };
    while (i < n) {
        const QString l = line();
        if (l.startsWith(QLatin1String("<h2>Radio Users</h2>"))) {
            ++i;
            while (i < n && line().startsWith(QLatin1String("<h3>Port "))) {
                // "<h3>Port " is 9 characters long, so the digit is at index 9. A shorter line
                // gives a null character, which fails the range check.
                const QChar digit = line().size() > 9 ? line()[9] : QChar();
                if (digit < u'0' || digit > u'7')
                    return false;
                QStringList &port = out.ports[size_t(digit.unicode() - u'0')];
                port.clear();
                ++i;
                while (line() != QLatin1String("</table>") && line() != QLatin1String("<ol>")) {
                    if (i >= n)
                        return false;
                    if (line().startsWith(QLatin1String("<td>"))) {
                        bool ok = true;
                        const QString e = entryAt(ok);
                        if (!ok)
                            return false;
                        port << e;
                    }
                    ++i;
                }
                // Steps over the table end, so the next port heading, if there is one, is the
                // current line.
                ++i;
            }
            // No further step: the current line may already be the next section's heading.
            continue;
        }
        if (l.startsWith(QLatin1String("<h2>Telnet Users</h2>"))) {
            ++i;
            // A list instead of a table holds nothing to restore, so the telnet users stay as they
            // were.
            if (line() == QLatin1String("<ol>"))
                continue;
            out.telnetUsers.clear();
            while (line() != QLatin1String("</table>")) {
                if (i >= n)
                    return false;
                if (line().startsWith(QLatin1String("<td>"))) {
                    bool ok = true;
                    QString e = entryAt(ok);
                    if (!ok)
                        return false;
                    // The replacement is 11 characters, the width of the first cell, so the second
                    // half of the entry keeps its place.
                    if (!ownCall.isEmpty() && e.left(11).trimmed() == ownCall)
                        e.replace(0, 11, QStringLiteral("MYCALL     "));
                    out.telnetUsers << e;
                }
                ++i;
            }
            ++i;
            continue;
        }
        // The last section: it uses up all remaining lines, and only those starting with "<li>"
        // count.
        if (l.startsWith(QLatin1String("From"))) {
            out.usersSince = unescape(l.mid(4).trimmed());
            for (++i; i < n; ++i) {
                if (!line().startsWith(QLatin1String("<li>")))
                    continue;
                // Entities are undone before the call is cleaned. Calls that come out empty or are
                // already in the list are dropped.
                const QString call = CleanCall(unescape(line().mid(4)).trimmed(), false);
                if (!call.isEmpty() && !out.tally.contains(call))
                    out.tally << call;
            }
            return true;
        }
        ++i;
    }
    // A page without a "From" line is no failure.
    return true;
}

}
