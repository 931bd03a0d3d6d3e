/*
 * Copies the leading number of a text into a small buffer, stopping at the first character that
 * cannot belong to it, and converts the copy: "-.5x" gives -0.5.
 */
#include "spots/referencefields.h"
#include <QByteArray>
#include <charconv>

double ReferenceFields::valueOf(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    char buf[64];
    int len = 0;
    auto put = [&](char c) {
        if (len < int(sizeof buf) - 1)
            buf[len++] = c;
    };
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        put(char(text[i++].unicode()));
    bool point = false;
    bool digits = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            put(char(c));
            digits = true;
        } else if (c == u'.' && !point) {
            put('.');
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point is no number; past here buf[0] is certainly set.
    if (!digits)
        return 0;
    // The exponent is gathered apart and joined only if it has digits, so "12.5E+" still reads as
    // 12.5.
    if (i + 1 < n && (text[i] == u'E' || text[i] == u'e')) {
        qsizetype j = i + 1;
        QByteArray exp("e");
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            exp.append(char(text[j++].unicode()));
        const qsizetype start = j;
        while (j < n && text[j] >= u'0' && text[j] <= u'9')
            exp.append(char(text[j++].unicode()));
        if (j > start)
            for (char c : exp)
                put(c);
    }
    // from_chars reads with "." whatever the user's locale says.
    double value = 0;
    // from_chars accepts a leading minus but no plus, so a plus is stepped over. A number out of
    // range leaves value at 0.
    const char *first = buf[0] == '+' ? buf + 1 : buf;
    std::from_chars(first, buf + len, value);
    return value;
}
