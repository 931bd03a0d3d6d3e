/*
 * Builds the window for editing a list of web pages: an upper frame with a row for each page and a
 * lower frame for adding one. The constructor makes the fixed controls and row 0; loadRow adds
 * visible rows on demand, with their fonts taken from row 0. Each resize lays out both frames and
 * the address column again. Deleting and closing are only announced, through cmdDelClicked and
 * unloading; the list itself is not changed here.
 */
#include "updates/frmwebwx.h"
#include "ui/twips.h"
#include "updates/webpagelist.h"
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QLabel *label(QWidget *parent, const char *text, double left, double top, double width)
{
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    Twips::place(l, left, top, width, 255);
    return l;
}
double tw(const QWidget *w, int px) { return Twips::fromPixelsX(w, px); }
double th(const QWidget *w, int px) { return Twips::fromPixelsY(w, px); }
} // namespace

frmWebWx::frmWebWx(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmWebWx"));
    setWindowTitle(QStringLiteral("Web Setup for Wx Plus"));
    fraDisplay = new QGroupBox(QStringLiteral("Web Page"), this);
    fraDisplay->setObjectName(QStringLiteral("fraDisplay"));
    fraUpdate = new QGroupBox(QStringLiteral("Add Page"), this);
    fraUpdate->setObjectName(QStringLiteral("fraUpdate"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    // Index 0 heads the page rows and index 1 the add fields. Sharing one array lets Form_Resize
    // widen both address headings in a single loop.
    lblName.load(0, label(fraDisplay, "Button Name", 600, 240, 1215));
    lblAdd.load(0, label(fraDisplay, "Web Address", 1920, 240, 5400));
    lblName.load(1, label(fraUpdate, "Button Name", 600, 360, 1215));
    lblAdd.load(1, label(fraUpdate, "Web Address", 1920, 360, 5400));

    // Row 0 is the hidden design row the others copy.
    auto *del = cmdDel.load(0, new QPushButton(QStringLiteral("X"), fraDisplay));
    auto *name = txtWebName.load(0, new QLineEdit(fraDisplay));
    auto *address = txtWebAddress.load(0, new QLineEdit(fraDisplay));
    for (QWidget *w : std::initializer_list<QWidget *>{del, name, address}) {
        w->setFont(fixed);
        w->hide();
    }

    txtName = new QLineEdit(fraUpdate);
    txtName->setObjectName(QStringLiteral("txtName"));
    Twips::place(txtName, 600, 600, 1215, 285);
    txtAddress = new QLineEdit(QStringLiteral("http://"), fraUpdate);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    Twips::place(txtAddress, 1920, 600, 5400, 285);
    txtName->setFont(fixed);
    txtAddress->setFont(fixed);
    const char *const captions[] = {"Add", "Save", "Exit"};
    for (int i = 0; i < 3; ++i) {
        auto *b = cmdNodes.load(i, new QPushButton(QString::fromLatin1(captions[i]), fraUpdate));
        // The lefts are 4080, 4920 and 5760 twips, which leaves 105 between buttons 735 wide.
        Twips::place(b, 4080 + 840 * i, 1080, 735, 375);
    }
}

void frmWebWx::loadRow(int i)
{
    // A second call for the same row, or a call for row 0, changes nothing, so no row is built or
    // connected twice.
    if (txtWebName.has(i))
        return; // loaded already
    QPushButton *del = cmdDel.load(i, new QPushButton(QStringLiteral("X"), fraDisplay));
    del->setToolTip(QStringLiteral("Delete Line. "));
    connect(del, &QPushButton::clicked, this, [this, i] { Q_EMIT cmdDelClicked(i); });
    del->setFont(cmdDel[0]->font());
    Twips::place(del, 120, WebPageList::deleteTop(i), 375, 255);
    QLineEdit *name = txtWebName.load(i, new QLineEdit(fraDisplay));
    name->setFont(txtWebName[0]->font());
    Twips::place(name, 600, WebPageList::rowTop(i), 1215, 285);
    QLineEdit *address = txtWebAddress.load(i, new QLineEdit(fraDisplay));
    address->setFont(txtWebAddress[0]->font());
    // The add field's present width is used so that a row loaded after a resize lines up with the
    // rows already widened; 5400 is the design width.
    const double addressWidth = txtAddress ? tw(txtAddress, txtAddress->width()) : 5400;
    Twips::place(address, 1920, WebPageList::rowTop(i), addressWidth, 285);
    // Children added to a window that is already showing stay hidden until they are shown
    // explicitly.
    del->show();
    name->show();
    address->show();
}

void frmWebWx::Form_Resize()
{
    const double width = tw(this, this->width());
    const double height = th(this, this->height());
    // With a height of 6000 twips the lower frame runs from 3900 to 5475 and the upper one from
    // 200 to 3800, 100 above it.
    const double updateTop = height - 2100;
    // The address fields start at 1920 in a frame of width - 340, so this leaves 140 twips free at
    // their right.
    const double addressWidth = width - 2400;
    if (updateTop - 300 <= 0 || width - 340 <= 0 || addressWidth <= 0)
        return; // too small: the layout stays as it was
    Twips::place(fraDisplay, 120, 200, width - 340, updateTop - 300);
    Twips::place(fraUpdate, 120, updateTop, width - 340, 1575);
    Twips::place(txtAddress, 1920, 600, addressWidth, 285);
    // Position and height go from pixels to twips and back to the same pixels, so only the width
    // changes.
    auto widen = [&](QWidget *w) {
        Twips::place(w, tw(w, w->x()), th(w, w->y()), addressWidth, th(w, w->height()));
    };
    for (int i : txtWebAddress.indexes())
        widen(txtWebAddress[i]);
    for (int i : lblAdd.indexes())
        widen(lblAdd[i]);
}

void frmWebWx::closeEvent(QCloseEvent *event)
{
    // Emitted before the close is accepted, so directly connected receivers can still read the
    // fields.
    Q_EMIT unloading();
    event->accept();
}

void frmWebWx::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}
