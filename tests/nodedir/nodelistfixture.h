#pragma once
#include "program/core.h"
#include "nodedir/nodedirectory.h"
#include "nodedir/noderows.h"
#include "support/testprogram.h"
#include <QByteArray>
#include <gtest/gtest.h>

// A whole program on a temporary folder, with its node directory at hand.
class NodeListFixture : public ::testing::Test
{
protected:
    TestProgram tp;
    NodeDirectory &dir = tp->nodeDirectory();

    void put(const char *name, const QByteArray &bytes) { tp.temp.put(QString::fromLatin1(name), bytes); }
    QByteArray get(const char *name) const { return tp.temp.get(QString::fromLatin1(name)); }
    bool has(const char *name) const { return tp.temp.has(QString::fromLatin1(name)); }
    QByteArray errorLog() const { return tp.temp.get(QStringLiteral("error.log")); }
    int errorLines() const { return int(errorLog().count("\r\n")); }
    QString call(int i) const { return dir.list.entry(i).NodeListCall; }

    // The record of the built-in entry as the program writes it.
    static QByteArray builtIn(bool four)
    {
        QByteArray r = "\"KAVLO-1\",\"" + kMakerNodeHost.toLatin1() + "\",\"23\"";
        if (four)
            r += ",\"Corvane\"";
        return r + "\r\n";
    }
};
