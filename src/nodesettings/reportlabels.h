#pragma once
#include <QString>

// DX Spider and Corvane right-align the labels of their user reports to the
// longest label of that reply ("  Req DX Spots: Yes" beside " Type of User: U"),
// so the padding changes with the fields the node holds for the user. The
// report reader knows each label in one padded form; this turns a line whose
// label (the text before its first ": ", trimmed, inner blank runs counting
// as one) is one of them into that form, value unchanged. A left-aligned
// label (blanks before the colon) belongs to another node program's layout
// and is left as it stands, as is every line whose label is unknown.
namespace ReportLabels {
QString aligned(const QString &line);
}
