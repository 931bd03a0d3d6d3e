#pragma once
#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

// How a control raises its handler, the same for every window (see form1.h).
// Each helper connects one control once; the handler is any callable, usually
// a lambda that calls the owning module's `control_Event` procedure.
namespace Events {

// Check box: `X_Click` on every change of its tick, by the user or by code.
// Code that must change a tick silently wraps the change in a QSignalBlocker.
template <class F>
void onCheckClick(QAbstractButton *box, F handler)
{
    QObject::connect(box, &QAbstractButton::toggled, box, [handler](bool) { handler(); });
}

// Option button: `X_Click` when it becomes the chosen one, by the user or by
// code; being unchosen because another was chosen raises nothing.
template <class F>
void onOptionClick(QRadioButton *option, F handler)
{
    QObject::connect(option, &QAbstractButton::toggled, option, [handler](bool on) {
        if (on)
            handler();
    });
}

// Command button: `X_Click` when pressed (click() from code presses it too).
template <class F>
void onButtonClick(QAbstractButton *button, F handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [handler](bool) { handler(); });
}

// Text box: `X_Change` on every change of its text, typed or set by code.
template <class F>
void onTextChange(QLineEdit *box, F handler)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [handler](const QString &) { handler(); });
}
template <class F>
void onTextChange(QPlainTextEdit *box, F handler)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [handler] { handler(); });
}

// Menu entry: `X_Click` only when the user chooses it (or code calls
// trigger()); setting its check mark from code raises nothing. The handler
// owns the check mark: it runs with the mark as it was before the click
// and sets it itself, so calling the handler directly behaves the same.
template <class F>
void onMenuClick(QAction *entry, F handler)
{
    QObject::connect(entry, &QAction::triggered, entry, [entry, handler](bool checked) {
        if (entry->isCheckable()) {
            const QSignalBlocker quiet(entry);
            entry->setChecked(!checked);
        }
        handler();
    });
}

}
