#pragma once
#include "updates/qslcheck.h"
#include <QObject>

class Program;
class QWidget;

// The LoTW/eQSL menu switches of the main window, the members-only option and
// the membership checker boxes txtLotw(0) (the call) and txtLotw(1) (the
// answer) with their legend labels lblDX(0), (2) and (3).
class QslOptions : public QObject
{
    Q_OBJECT
public:
    explicit QslOptions(Program &program);

    void showlotw_Click();
    void showeqsl_Click();
    void RejectNot_Click();
    void RejectNotSetup();
    void LotwChecker_Click();
    void eQSLchecker_Click();
    void GetDx_Click();
    void ShowQslCheckMode();
    void txtLotw_Change(int Index);
    // Returns the key to hand on to the box (upper-cased).
    int txtLotw_KeyPress(int Index, int KeyAscii);

    // After a settings read: the list rows, status buttons and the call box
    // follow the switches read.
    void applySettings();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ListMembers;
    void showList(const ListMembers &m);
    void checkerSwitched(bool eqsl);
    void paint(QWidget *w, QslCheck::Paint how);
    void paintBox(QWidget *w, bool found);
    void windowBackground(QWidget *w);
    void buttonFace(QWidget *w);

    Program &program_;
};
