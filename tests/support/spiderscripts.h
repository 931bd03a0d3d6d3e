#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// What a DX Spider node really sends, as replies for FakeNode rules.
namespace SpiderScripts {
// A "stat/user" reply: the node right-aligns every label to the longest
// label of this reply, so the padding depends on which fields it holds.
QByteArray statUser(const QList<std::pair<QString, QString>> &fields);
// The line with which the node drops this session when the same call has
// logged in again from elsewhere.
QByteArray reconnectedElsewhere(const QString &call, const QString &address);
}
