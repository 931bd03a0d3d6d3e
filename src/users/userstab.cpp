#include "users/userstab.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace {

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, int l, int t, int w, int h)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    UsersTab::place(f, l, t, w, h);
    return f;
}

QListWidget *list(QWidget *parent, int l, int t, int w, int h)
{
    auto *lst = new QListWidget(parent);
    lst->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    UsersTab::place(lst, l, t, w, h);
    return lst;
}

} // namespace

UsersTab::UsersTab(QWidget *page)
{
    Frame4 = frame(page, "Frame4", QString(), 120, 720, 9000, 6000);
    Frame5 = frame(Frame4, "Frame5", QStringLiteral("Local Users"), 0, 0, 8800, 5900);
    lstLocalUsers = list(Frame5, 120, 240, 8520, 5500);
    lstLocalUsers->setObjectName(QStringLiteral("lstLocalUsers"));

    QGroupBox *ports = Frame3.load(1, new QGroupBox(QStringLiteral("Ports"), Frame5));
    place(ports, 120, 240, 2120, 5500);
    ports->hide();
    for (int p = 0; p < 8; ++p) {
        QListWidget *l = lstLocals.load(p, list(ports, 100, 240, 1900, 5100));
        l->hide();
    }
    fraTelnet = frame(Frame5, "fraTelnet", QStringLiteral("Telnet"), 2400, 240, 2140, 5500);
    lstTelnet.load(0, list(fraTelnet, 100, 240, 1900, 5100));
    fraTelnet->hide();
    fraNodes = frame(Frame4, "fraNodes", QStringLiteral("Nodes"), 8900, 0, 2140, 5900);
    lstTelnet.load(1, list(fraNodes, 100, 240, 1900, 5500));
    fraNodes->hide();

    // Its two buttons (cmdClear(5) and (6)) stand above the lists.
    Frame1 = frame(page, "Frame1", QStringLiteral("Local Logins"), 9400, 720, 2580, 6000);
    lstLocalUpdate.load(0, list(Frame1, 120, 480, 2340, 5360));
    QListWidget *tally = lstLocalUpdate.load(1, list(Frame1, 120, 480, 2340, 5360));
    tally->setToolTip(QStringLiteral("Calls plus number of log ins."));
    tally->hide();
    Frame1->hide();

    static const char *const captions[10] = {"Locals", "Sysop", "Classic", "Sysop", "All Users",
                                             "Nodes",  "Talk",  "All Users", "Local Node", "Skimmers"};
    static const char *const tips[10] = {"",
                                         "Update local users.",
                                         "Update local users.",
                                         "Update local users list sysop display.",
                                         "",
                                         "",
                                         "Show Talk",
                                         "",
                                         "Display All Local Node Users Without Node Calls",
                                         "Show connected skimmers."};
    for (int i = 0; i < 10; ++i) {
        QPushButton *b = cmdUpdate.load(i, new QPushButton(QString::fromLatin1(captions[i]), page));
        b->setToolTip(QString::fromLatin1(tips[i]));
        place(b, 120 + 1050 * i, 300, 1000, 330);
    }
    cboUsers = new QComboBox(page);
    cboUsers->setObjectName(QStringLiteral("cboUsers"));
    place(cboUsers, 10700, 300, 1500, 330);
    chkNode = new QCheckBox(QStringLiteral("Node"), page);
    chkNode->setObjectName(QStringLiteral("chkNode"));
    chkNode->setToolTip(
        QStringLiteral("If you receive logins from more than one node you may want to enable this."));
    place(chkNode, 12300, 300, 900, 330);
}

void UsersTab::place(QWidget *w, double left, double top, double width, double height)
{
    w->setProperty("twipsLeft", left);
    w->setProperty("twipsTop", top);
    w->setProperty("twipsWidth", width);
    w->setProperty("twipsHeight", height);
    Twips::place(w, left, top, width, height);
}

double UsersTab::twips(const QWidget *w, const char *which)
{
    return w->property(which).toDouble();
}

void UsersTab::setTwips(QWidget *w, const char *which, double value)
{
    auto get = [w](const char *n) { return w->property(n).toDouble(); };
    w->setProperty(which, value);
    Twips::place(w, get("twipsLeft"), get("twipsTop"), get("twipsWidth"), get("twipsHeight"));
}

void UsersTab::setRed(QWidget *frame, bool red)
{
    frame->setStyleSheet(red ? QStringLiteral("QGroupBox { color: #ff0000; }") : QString());
}

QString UsersTab::rowText(const QListWidget *list, int row)
{
    if (row < 0 || row >= list->count())
        return QString();
    return list->item(row)->text();
}

bool UsersTab::setRow(QListWidget *list, int row, const QString &text)
{
    if (row < list->count()) {
        if (list->item(row)->text() == text)
            return false;
        list->item(row)->setText(text);
        return true;
    }
    list->addItem(text);
    return true;
}
