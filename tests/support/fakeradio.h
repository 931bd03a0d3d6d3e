#pragma once
#include "support/ptypair.h"
#include <QByteArray>

// A K3 behind a pty: it answers each "IF;" with its status.
class FakeRadio
{
public:
    explicit FakeRadio(PtyPair &pty) : pty_(pty) {}
    // Answers the queries that came so far with the given status.
    bool answer(const QByteArray &status)
    {
        if (!pty_.waitForBytes(3))
            return false;
        const bool asked = pty_.received().endsWith("IF;");
        pty_.clearReceived();
        return asked && pty_.write(status);
    }
    // The status answer of a radio on hz (11 digits) with its RIT offset
    // ("+0120") switched on or off ('1' / '0').
    static QByteArray ifAnswer(const char *hz, const char *offset, char rit)
    {
        return QByteArray("IF") + hz + "     " + offset + rit + "00000000000;";
    }

private:
    PtyPair &pty_;
};
