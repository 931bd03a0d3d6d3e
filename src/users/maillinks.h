#pragma once
#include <QString>
#include <vector>

// The web links of a mail body: where "http:/" addresses and " www." texts
// start and end in the body's plain text (0-based positions, '\n' between
// lines). A link ends before the first blank or line end after it.
struct MailLinkSpan
{
    qsizetype start = 0; // first character
    qsizetype end = 0;   // just after the last character
};
// The links in the order found; empty when a link runs to the very end of
// the text (then no link is marked at all).
std::vector<MailLinkSpan> findMailLinks(const QString &text);
