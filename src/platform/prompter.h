#pragma once
#include <QString>

class QWidget;

// Message boxes with the button sets and answers the program's dialogs use.
// The numeric values are the classic message-box results, so code written
// against those numbers reads the same.
enum class MsgButtons { OK, OKCancel, YesNo, RetryCancel, AbortRetryIgnore, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual MsgAnswer ask(const QString &text, MsgButtons buttons, MsgIcon icon,
                          const QString &title) = 0;
    MsgAnswer tell(const QString &text, const QString &title = QString())
    {
        return ask(text, MsgButtons::OK, MsgIcon::None, title);
    }
};

// The real thing: a modal QMessageBox over the active window.
class BoxPrompter : public Prompter
{
public:
    MsgAnswer ask(const QString &text, MsgButtons buttons, MsgIcon icon,
                  const QString &title) override;
};
