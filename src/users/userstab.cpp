#include "users/userstab.h"
#include "platform/controlcolours.h"
#include "ui/captionfit.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontDatabase>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <algorithm>

namespace {

// The buttons along a frame's top stand below its caption, as tall as
// their captions need in the style's font; the lists below them. (At the
// design's 200 twips and 255 high they sat on the frame's border over the
// end of its caption, too low for their own bevels.)
struct ButtonRow
{
    double top = 200, height = 255, listTop = 540;
};

ButtonRow buttonRow(const QGroupBox *frame)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(frame);
    opt.text = frame->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame);
    QStyleOptionButton button;
    button.initFrom(frame);
    const int high = frame->style()
                         ->sizeFromContents(QStyle::CT_PushButton, &button,
                                            QSize(0, QFontMetrics(frame->font()).height()), nullptr)
                         .height();
    ButtonRow row;
    row.top = std::max(row.top, Twips::fromPixelsY(frame, label.bottom() + 2));
    row.height = std::max(row.height, Twips::fromPixelsY(frame, high));
    row.listTop = std::max(row.listTop, row.top + row.height + 60);
    return row;
}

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
    // "Local Users" inside Frame4: the view buttons along its top, the
    // users list (or, in the sysop view, the port and telnet frames) below.
    Frame4 = frame(page, "Frame4", QString(), 120, 360, 14415, 4215);
    Frame5 = frame(Frame4, "Frame5", QStringLiteral("Local Users"), 0, 0, 11415, 4095);
    const ButtonRow row = buttonRow(Frame5);
    const double kListTop = row.listTop;
    lstLocalUsers = list(Frame5, 120, kListTop, 9495, 285);
    lstLocalUsers->setObjectName(QStringLiteral("lstLocalUsers"));

    QGroupBox *ports = Frame3.load(1, new QGroupBox(QStringLiteral("Ports"), Frame5));
    place(ports, 120, kListTop, 8895, 3255);
    ports->hide();
    for (int p = 0; p < 8; ++p)
        lstLocals.load(p, list(ports, 100, 240, 1900, 285));
    fraTelnet = frame(Frame5, "fraTelnet", QStringLiteral("Telnet"), 9240, kListTop, 2140, 3255);
    lstTelnet.load(0, list(fraTelnet, 120, 240, 1900, 285));
    fraTelnet->hide();
    // The linked nodes beside it, with their own two view buttons.
    fraNodes = frame(Frame4, "fraNodes", QStringLiteral("Nodes"), 11520, 0, 2140, 3495);
    lstTelnet.load(1, list(fraNodes, 100, kListTop, 1900, 285));
    fraNodes->hide();

    // "Local Logins": the check box and the two log buttons (cmdClear(5)
    // and (6), loaded by the users views) above its two lists.
    Frame1 = frame(page, "Frame1", QStringLiteral("Local Logins"), 13320, 360, 2580, 3495);
    lstLocalUpdate.load(0, list(Frame1, 120, kListTop, 2340, 285));
    QListWidget *tally = lstLocalUpdate.load(1, list(Frame1, 120, kListTop, 2340, 285));
    tally->setToolTip(QStringLiteral("Calls plus number of log ins."));
    tally->hide();
    Frame1->hide();
    chkNode = new QCheckBox(QStringLiteral("Node"), Frame1);
    chkNode->setObjectName(QStringLiteral("chkNode"));
    chkNode->setToolTip(
        QStringLiteral("If you receive logins from more than one node you may want to enable this."));
    place(chkNode, 120, row.top, 900, row.height);

    struct Button
    {
        const char *caption, *tip;
        double left, width;
        bool shown;
    };
    // The design row; the users layout lines the shown ones up from the
    // list's right edge. (1) and (2) belong to the nodes frame.
    static const Button buttons[10] = {{"Locals", "", 6600, 855, true},
                                       {"Sysop", "Update local users.", 100, 855, true},
                                       {"Classic", "Update local users.", 1170, 855, true},
                                       {"Sysop", "Update local users list sysop display.", 1680, 855, true},
                                       {"All Users", "", 5640, 855, false},
                                       {"Nodes", "", 4560, 855, false},
                                       {"Talk", "Show Talk", 2640, 855, true},
                                       {"All Users", "", 3600, 855, false},
                                       {"Local Node", "Display All Local Node Users Without Node Calls", 7680, 1060,
                                        false},
                                       {"Skimmers", "Show connected skimmers.", 720, 855, false}};
    for (int i = 0; i < 10; ++i) {
        const Button &d = buttons[i];
        QWidget *holder = (i == 1 || i == 2) ? static_cast<QWidget *>(fraNodes) : Frame5;
        QPushButton *b = cmdUpdate.load(i, new QPushButton(QString::fromLatin1(d.caption), holder));
        b->setToolTip(QString::fromLatin1(d.tip));
        place(b, d.left, row.top, d.width, row.height);
        // Sized to its caption where the design width is too small for it.
        const double need = Twips::fromPixelsX(b, CaptionFit::captionWidth(b));
        if (need > d.width)
            setTwips(b, "twipsWidth", need);
        b->setVisible(d.shown);
    }
    // Kept for the views that empty it; the page design has no place for it.
    cboUsers = new QComboBox(page);
    cboUsers->setObjectName(QStringLiteral("cboUsers"));
    cboUsers->hide();
}

void UsersTab::place(QWidget *w, double left, double top, double width, double height)
{
    Twips::place(w, left, top, width, height);
}

double UsersTab::twips(const QWidget *w, const char *which)
{
    const QLatin1StringView name(which);
    if (name == QLatin1StringView("twipsLeft"))
        return Twips::fromPixelsX(w, w->x());
    if (name == QLatin1StringView("twipsTop"))
        return Twips::fromPixelsY(w, w->y());
    if (name == QLatin1StringView("twipsWidth"))
        return Twips::fromPixelsX(w, w->width());
    return Twips::fromPixelsY(w, w->height());
}

void UsersTab::setTwips(QWidget *w, const char *which, double value)
{
    double left = twips(w, "twipsLeft"), top = twips(w, "twipsTop"), width = twips(w, "twipsWidth"),
           height = twips(w, "twipsHeight");
    const QLatin1StringView name(which);
    if (name == QLatin1StringView("twipsLeft"))
        left = value;
    else if (name == QLatin1StringView("twipsTop"))
        top = value;
    else if (name == QLatin1StringView("twipsWidth"))
        width = value;
    else
        height = value;
    Twips::place(w, left, top, width, height);
}

void UsersTab::setRed(QWidget *frame, bool red)
{
    ControlColours::setCaption(frame, red ? QColor(255, 0, 0) : QColor());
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
