#pragma once
#include <QString>
#include <QStringView>

// What the prompt test needs to know of one connection slot.
struct PromptSlot
{
    QString NodeType;       // node-type code of the slot
    QString NodePromptText; // the prompt its node program ends replies with
    int NodePromptLen = 0;  // its length; 0 while none is known
    bool SlotLoggedIn = false;
};

// Whether a node line is the slot's node prompt, the end of every reply.
// Every line of an "RBN" slot is one, and the test marks that slot logged in;
// a slot without a stored prompt has none; otherwise the line must end with
// the stored prompt or pass the node program's own looser test.
bool RcvdPrompt(QStringView line, PromptSlot &slot);
