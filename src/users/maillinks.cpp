#include "users/maillinks.h"

std::vector<MailLinkSpan> findMailLinks(const QString &text)
{
    static const QString http = QStringLiteral("http:/");
    static const QString www = QStringLiteral(" www.");
    std::vector<MailLinkSpan> links;
    qsizetype p = text.indexOf(http);
    if (p < 0)
        p = text.indexOf(www);
    while (p >= 0) {
        // The nearer of a blank and a line end: a link never runs on into
        // the next line.
        const qsizetype blank = text.indexOf(u' ', p + 5);
        const qsizetype feed = text.indexOf(u'\n', p + 5);
        qsizetype e = blank < 0 ? feed : (feed < 0 ? blank : qMin(blank, feed));
        if (e < 0)
            return {};
        links.push_back({p, e});
        qsizetype next = text.indexOf(http, p + 1);
        if (next < 0)
            next = text.indexOf(www, e + 2);
        p = next;
    }
    return links;
}
