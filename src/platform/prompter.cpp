/*
 * Maps the program's own message-box enums onto a QMessageBox and its result back, blocking the
 * caller in exec() until the user answers.
 */
#include "platform/prompter.h"
#include <QApplication>
#include <QMessageBox>

MsgAnswer BoxPrompter::ask(const QString &text, MsgButtons buttons, MsgIcon icon,
                           const QString &title)
{
    // Without an active window the parent is null and the box stands alone.
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Velmora") : title);
    // Otherwise Qt guesses the format, and a text that looks like HTML would be drawn as markup.
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
    }
    using B = QMessageBox;
    switch (buttons) {
    case MsgButtons::OK: box.setStandardButtons(B::Ok); break;
    case MsgButtons::OKCancel: box.setStandardButtons(B::Ok | B::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(B::Yes | B::No); break;
    case MsgButtons::YesNoCancel: box.setStandardButtons(B::Yes | B::No | B::Cancel); break;
    case MsgButtons::RetryCancel: box.setStandardButtons(B::Retry | B::Cancel); break;
    case MsgButtons::AbortRetryIgnore: box.setStandardButtons(B::Abort | B::Retry | B::Ignore); break;
    }
    // Escape gives the result of the box's escape button: No for Yes/No, Cancel where there is
    // one, OK when it stands alone.
    switch (box.exec()) {
    case B::Ok: return MsgAnswer::OK;
    case B::Yes: return MsgAnswer::Yes;
    case B::No: return MsgAnswer::No;
    case B::Retry: return MsgAnswer::Retry;
    case B::Abort: return MsgAnswer::Abort;
    case B::Ignore: return MsgAnswer::Ignore;
    default: return MsgAnswer::Cancel;
    }
}
