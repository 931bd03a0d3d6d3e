#pragma once
#include <QString>
#include <initializer_list>
#include <utility>

// A node line with each text starting at its 1-based column.
inline QString cols(std::initializer_list<std::pair<int, const char *>> parts)
{
    QString line;
    for (const auto &[column, text] : parts) {
        if (line.size() < column - 1)
            line += QString(column - 1 - line.size(), u' ');
        line.replace(column - 1, qstrlen(text), QString::fromLatin1(text));
    }
    return line;
}
