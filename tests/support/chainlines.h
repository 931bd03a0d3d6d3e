#pragma once
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include <QStringList>
#include <functional>

// Records every line that reaches the node link's handler chain, in order.
// The chain's first link records the line, runs `also` (a test's stand-in
// for what a line does in passing), then does its own packet-radio work, so
// the chain behaves as in the program.
inline void recordChainLines(Program &program, QStringList &into,
                             std::function<void(const QString &)> also = {})
{
    program.nodeLink().dispatcher.setHandler(
        QStringLiteral("TncLinkState"), [&program, &into, also = std::move(also)](const QString &line) {
            into << line;
            if (also)
                also(line);
            return program.tncLink().TncLinkState(line) ? LineDispatcher::Claimed : LineDispatcher::Passed;
        });
}
