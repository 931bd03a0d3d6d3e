#pragma once
#include "ui/controlarray.h"
#include <QWidget>

class QPushButton;
class WebView;

// The program's own page window "Web": the page view with its back and
// forward buttons; links inside a page open in the same window.
class frmWeb2 : public QWidget
{
    Q_OBJECT
public:
    explicit frmWeb2(QWidget *parent = nullptr);

    ControlArray<QPushButton> cmdWeb{QStringLiteral("cmdWeb")}; // 0 back, 1 forward
    WebView *WebBrowser2 = nullptr;

Q_SIGNALS:
    // The user closes the window from its close box.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
