#pragma once
#include "ui/controlarray.h"
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The program's own page window. There is no embedded browser here: the page
// is shown read-only as plain text (markup removed, never rendered, nothing
// it names is loaded); links inside it are not followed.
class frmWeb2 : public QWidget
{
    Q_OBJECT
public:
    explicit frmWeb2(QWidget *parent = nullptr);

    ControlArray<QPushButton> cmdWeb{QStringLiteral("cmdWeb")}; // 0 back, 1 forward
    QPlainTextEdit *WebBrowser2 = nullptr;

Q_SIGNALS:
    // The user closes the window from its close box.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
