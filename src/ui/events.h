#pragma once
#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QMouseEvent>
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

// The mouse button and the keys held at a mouse event, as the classic mouse
// events number them: buttons left 1, right 2, middle 4; keys Shift 1,
// Ctrl 2, Alt 4, summed.
inline int mouseButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}
inline int shiftStateOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0)
           | (m & Qt::AltModifier ? 4 : 0);
}

// Mouse press on a control: `X_MouseDown(Button, Shift)` as the button goes
// down, before the control acts on the press (so before a button's click).
// The control still gets the press.
template <class F>
void onMouseDown(QWidget *control, F handler)
{
    class Filter : public QObject
    {
    public:
        Filter(QWidget *w, F h) : QObject(w), handler_(std::move(h)) { w->installEventFilter(this); }

    private:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
                const auto *e = static_cast<QMouseEvent *>(event);
                handler_(mouseButtonOf(e->button()), shiftStateOf(e->modifiers()));
            }
            return false;
        }
        F handler_;
    };
    new Filter(control, std::move(handler));
}

}
