/*
 * Each request is logged before it is answered, so the log covers scripted and default answers
 * alike.
 */
#include "support/scriptedprompter.h"

MsgAnswer ScriptedPrompter::ask(const QString &text, MsgButtons buttons, MsgIcon icon,
                                const QString &title)
{
    asked_.append({text, buttons, icon, title});
    // Answers leave the script in the order they were queued, one for each box.
    if (!script_.isEmpty())
        return script_.takeFirst();
    switch (buttons) {
    case MsgButtons::OK:
    case MsgButtons::OKCancel: return MsgAnswer::OK;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    }
    // Satisfies the compiler: each listed set has returned above.
    return MsgAnswer::OK;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const Asked &a : asked_)
        out << a.text;
    return out;
}
