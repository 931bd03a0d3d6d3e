#pragma once
#include <QString>
#include <QTextDocument>

// A tool tip that shows its text as it stands. Qt renders a tool tip as
// markup when it looks like markup, so text from outside (a node's line) that
// does is escaped; any other text stays as it is.
inline QString plainToolTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}
