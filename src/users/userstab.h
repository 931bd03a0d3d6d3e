#pragma once
#include "ui/controlarray.h"
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QWidget;

// The users tab's own controls, built on the main window's "Users" page and
// named as the profiles and the views look them up.
struct UsersTab
{
    explicit UsersTab(QWidget *page);

    QGroupBox *Frame4 = nullptr, *Frame5 = nullptr, *fraTelnet = nullptr, *fraNodes = nullptr,
              *Frame1 = nullptr;
    ControlArray<QGroupBox> Frame3{QStringLiteral("Frame3")}; // (1) "Ports"
    QListWidget *lstLocalUsers = nullptr;
    ControlArray<QListWidget> lstLocals{QStringLiteral("lstLocals")};           // 0..7
    ControlArray<QListWidget> lstTelnet{QStringLiteral("lstTelnet")};           // 0 telnet, 1 nodes
    ControlArray<QListWidget> lstLocalUpdate{QStringLiteral("lstLocalUpdate")}; // 0 log, 1 tally
    ControlArray<QPushButton> cmdUpdate{QStringLiteral("cmdUpdate")};           // 0..9
    QComboBox *cboUsers = nullptr;
    QCheckBox *chkNode = nullptr;

    // Geometry in twips ("twipsLeft", "twipsTop", "twipsWidth",
    // "twipsHeight"), read from and written to the widget's own place, the
    // one value the window layout moves as well.
    static void place(QWidget *w, double left, double top, double width, double height);
    static double twips(const QWidget *w, const char *which);
    static void setTwips(QWidget *w, const char *which, double value);

    // A frame's caption in red (a listing arrives) or back in black.
    static void setRed(QWidget *frame, bool red);

    // A list row's text, empty beyond the list.
    static QString rowText(const QListWidget *list, int row);
    // Replaces row `row` (or appends it at the end) when its text differs.
    static bool setRow(QListWidget *list, int row, const QString &text);
};
