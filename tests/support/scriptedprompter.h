#pragma once
#include "platform/prompter.h"
#include <QList>
#include <QStringList>

// Answers message boxes from a script and records what was asked. With the
// script empty it answers the first button of the set (OK, Yes, Retry, Abort).
class ScriptedPrompter : public Prompter
{
public:
    struct Asked
    {
        QString text;
        MsgButtons buttons;
        MsgIcon icon;
        QString title;
    };

    MsgAnswer ask(const QString &text, MsgButtons buttons, MsgIcon icon,
                  const QString &title) override;

    void answer(MsgAnswer a) { script_.append(a); }
    const QList<Asked> &asked() const { return asked_; }
    QStringList texts() const;
    void clear() { asked_.clear(); script_.clear(); }

private:
    QList<MsgAnswer> script_;
    QList<Asked> asked_;
};
