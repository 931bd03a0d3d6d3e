/*
 * Shows a node directory in a window that keeps no data of its own: what appears comes from the
 * View held by NodeDirectory. A user's edit is first written into that view, then the matching
 * handler of the directory is called. When the directory emits viewChanged, refresh() copies the
 * view back into the controls with their signals blocked, so that the copy does not count as
 * another edit. Form_Load() follows construction to set place and height, and unload() cuts the
 * link to the directory before the window is deleted.
 */
#include "nodedir/frmnode.h"
#include "program/filehelpers.h"
#include "program/program.h"
#include "nodedir/nodedirectory.h"
#include "nodedir/nodelistdownload.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

namespace {
// Sizes are in twips. The update frame is 360 narrower than the window, which leaves 120 on its
// left and 240 on its right.
constexpr int kWidth = 7000;
constexpr int kFullHeight = 6885;
// The update area below the selection area.
constexpr int kFrameTop = 2160;

void setText(QLineEdit *box, const QString &text)
{
    // Setting a line edit's text moves its cursor to the end. Skipping equal text lets the user go
    // on typing in the middle while refresh() runs, and the blocker keeps the change handlers
    // quiet.
    if (box->text() != text) {
        const QSignalBlocker b(box);
        box->setText(text);
    }
}
}

// The handlers hold a reference to the directory, so it has to outlive the window. The window has
// no parent and deletes itself on closing.
FrmNode::FrmNode(Program &program, NodeDirectory &directory)
    : QWidget(nullptr, Qt::Window), program_(program), directory_(directory)
{
    setObjectName(QStringLiteral("frmNode"));
    setWindowTitle(directory_.view.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Twips::toPixelsX(this, kWidth), Twips::toPixelsY(this, kFullHeight));

    auto label = [this](QWidget *parent, const QString &name, const QString &text, int l, int t, int w,
                        int h) {
        auto *lbl = new QLabel(text, parent);
        lbl->setObjectName(name);
        Twips::place(lbl, l, t, w, h);
        return lbl;
    };
    auto button = [this](QPushButton *b, const QString &name, int l, int t) {
        b->setParent(this);
        b->setObjectName(name);
        Twips::place(b, l, t, 1455, 375);
        return b;
    };

    lblNode1 = label(this, QStringLiteral("lblNode1"), QStringLiteral("Node"), 120, 360, 2775, 255);
    cboNode = new QComboBox(this);
    cboNode->setObjectName(QStringLiteral("cboNode"));
    cboNode->setEditable(true);
    cboNode->setInsertPolicy(QComboBox::NoInsert);
    Twips::place(cboNode, 120, 840, 2775, 345);

    lblNode2 = label(this, QStringLiteral("lblNode2"), QStringLiteral("Address"), 3000, 360, 2895, 255);
    auto *address = txtNodeAddress.load(0, new QLineEdit(this));
    Twips::place(address, 3000, 840, 2895, 330);
    lblNode3 = label(this, QStringLiteral("lblNode3"), QStringLiteral("Port"), 6000, 360, 735, 255);
    auto *port = txtNodePort.load(0, new QLineEdit(this));
    Twips::place(port, 6000, 840, 735, 330);

    cmdNewNode = button(new QPushButton(QStringLiteral("Add")), QStringLiteral("cmdNewNode"), 360, 1440);
    cmdDelete = button(new QPushButton(QStringLiteral("Delete")), QStringLiteral("cmdDelete"), 1920, 1440);
    cmdApply = button(new QPushButton(QStringLiteral("Apply")), QStringLiteral("cmdApply"), 3480, 1440);
    cmdExit = button(new QPushButton(QStringLiteral("Exit")), QStringLiteral("cmdExit"), 5040, 1440);

    fraUpdate = new QGroupBox(QStringLiteral("Node List Update"), this);
    fraUpdate->setObjectName(QStringLiteral("fraUpdate"));
    Twips::place(fraUpdate, 120, kFrameTop, kWidth - 360, 3900);
    lblCluster.load(0, label(fraUpdate, QString(), QStringLiteral("Installed Version"), 240, 360, 2400, 255));
    lblCluster.load(1, label(fraUpdate, QString(), QStringLiteral("Newer Version"), 240, 960, 2400, 255));
    for (int i = 0; i < 2; ++i) {
        auto *box = txtCluster.load(i, new QLineEdit(fraUpdate));
        box->setReadOnly(true);
        Twips::place(box, 2760, 300 + i * 600, 1455, 330);
    }
    auto *update = cmdNode.load(0, new QPushButton(QStringLiteral("Update"), fraUpdate));
    Twips::place(update, 240, 1680, 1455, 375);
    auto *help = cmdNode.load(1, new QPushButton(QStringLiteral("Help"), fraUpdate));
    Twips::place(help, 1920, 1680, 1455, 375);
    help->setEnabled(false);
    auto *ok = lblCluster.load(2, label(fraUpdate, QString(), QStringLiteral("*** Update OK ***"), 240, 2280,
                                        3495, 255));
    ok->hide();
    ProgressBar1 = new QProgressBar(fraUpdate);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    Twips::place(ProgressBar1, 240, 2760, 4200, 255);
    ProgressBar1->hide();
    Check1 = new QCheckBox(QStringLiteral("Don't show me this again."), fraUpdate);
    Check1->setObjectName(QStringLiteral("Check1"));
    Twips::place(Check1, 240, 3420, 3495, 255);

    // Events, connected once.
    NodeDirectory &d = directory_;
    // Typing cuts the tie to the chosen row as soon as the text differs from it. With row 2
    // chosen, adding a letter sets listIndex to -1, while text equal to that row keeps 2.
    connect(cboNode, &QComboBox::editTextChanged, this, [this, &d](const QString &text) {
        if (d.view.listIndex < 0 || text != cboNode->itemText(d.view.listIndex))
            d.view.listIndex = -1;
        d.view.text = text;
    });
    auto chosen = [this, &d](int i) {
        // An index of -1 means that no row is current, so there is nothing to choose.
        if (i < 0)
            return;
        d.view.listIndex = i;
        d.view.text = cboNode->itemText(i);
        d.cboNode_Click();
    };
    connect(cboNode, &QComboBox::currentIndexChanged, this, chosen);
    // Choosing the row already current again (after typing) chooses it too.
    connect(cboNode, &QComboBox::activated, this, [&d, chosen](int i) {
        // For a newly picked row currentIndexChanged has already done the work and set listIndex,
        // so the directory is not called twice.
        if (d.view.listIndex != i)
            chosen(i);
    });
    Events::onTextChange(address, [address, &d] {
        d.view.address = address->text();
        d.txtNodeAddress_Change();
    });
    Events::onTextChange(port, [port, &d] {
        d.view.port = port->text();
        d.txtNodePort_Change();
    });
    Events::onButtonClick(cmdNewNode, [&d] { d.cmdNewNode_Click(); });
    Events::onButtonClick(cmdDelete, [&d] { d.cmdDelete_Click(); });
    Events::onButtonClick(cmdApply, [&d] { d.cmdApply_Click(); });
    Events::onButtonClick(cmdExit, [&d] { d.cmdExit_Click(); });
    Events::onButtonClick(update, [&d] { d.download().cmdNode_Click(0); });
    Events::onCheckClick(Check1, [this, &d] {
        d.view.check1 = Check1->isChecked();
        d.Check1_Click();
    });
    connect(&directory_, &NodeDirectory::viewChanged, this, &FrmNode::refresh);
    // The view may already hold rows and texts, and viewChanged has not reached this window yet.
    refresh();
}

FrmNode::~FrmNode() = default;

void FrmNode::Form_Load()
{
    SetFormFont(this);
    directory_.Form_Load();
    const QWidget &main = program_.form1();
    move(main.x() + 200, main.y() + Twips::toPixelsY(this, 3000));
    // A height of 0 means none is set, and the full height from the constructor stays.
    if (directory_.NodeListFormHeight != 0)
        setHeightTwips(directory_.NodeListFormHeight);
    refresh();
}

void FrmNode::setHeightTwips(int twips)
{
    resize(width(), Twips::toPixelsY(this, twips));
}

int FrmNode::heightTwips() const
{
    // Rounded to the nearest twip, as the conversion from pixels need not come out whole.
    return int(std::lround(Twips::fromPixelsY(this, height())));
}

void FrmNode::unload()
{
    if (unloading_)
        return;
    // Set before anything else, so that closing or activation events during the teardown do not
    // call the directory again.
    unloading_ = true;
    // Height and minimised state are passed on while the window is still up, before hide().
    directory_.Form_Unload(heightTwips(), isMinimized());
    // The object lives on until the event loop deletes it; a viewChanged in between must not
    // refresh it any more.
    disconnect(&directory_, nullptr, this, nullptr);
    hide();
    // Deletion is deferred because this can be reached from one of the window's own events, such
    // as closeEvent().
    deleteLater();
}

// The short form is the window cut below its selection area: the update
// area shows only when the window is high enough to hold it whole, never as
// a frame cut off at the window's bottom edge.
void FrmNode::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The frame ends at 2160 + 3900 = 6060 twips, so it shows at the full height of 6885 and
    // disappears at 3000. The pointer is tested because a resize may come before the frame exists.
    if (fraUpdate)
        fraUpdate->setVisible(fraUpdate->geometry().bottom() < height());
}

void FrmNode::closeEvent(QCloseEvent *event)
{
    event->accept();
    // A close by the user is routed through the directory; one that happens during unload() must
    // not start it a second time.
    if (!unloading_)
        directory_.unloadFrmNode();
}

void FrmNode::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // ActivationChange comes both when the window gains and when it loses activation; only the
    // gain is reported.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !unloading_)
        directory_.Form_GotFocus();
}

void FrmNode::refresh()
{
    const NodeDirectory::View &v = directory_.view;
    setWindowTitle(v.caption);
    {
        const QSignalBlocker b(cboNode);
        QStringList now;
        for (int i = 0; i < cboNode->count(); ++i)
            now << cboNode->itemText(i);
        // Rows are rebuilt only when they differ, which spares an open list and the current
        // choice.
        if (now != v.rows) {
            cboNode->clear();
            cboNode->addItems(v.rows);
        }
        // The order rows, index, text matters. Filling an empty combo box makes its first row
        // current, and setting the index replaces the edit text, so text typed with listIndex -1
        // has to be put back last.
        if (cboNode->currentIndex() != v.listIndex)
            cboNode->setCurrentIndex(v.listIndex);
        if (cboNode->currentText() != v.text)
            cboNode->setEditText(v.text);
    }
    setText(txtNodeAddress[0], v.address);
    setText(txtNodePort[0], v.port);
    for (QWidget *w : {static_cast<QWidget *>(lblNode2), static_cast<QWidget *>(txtNodeAddress[0]),
                       static_cast<QWidget *>(lblNode3), static_cast<QWidget *>(txtNodePort[0])})
        w->setVisible(v.fieldsVisible);
    cmdNewNode->setVisible(v.addVisible);
    cmdDelete->setVisible(v.deleteVisible);
    cmdApply->setVisible(v.applyVisible);
    if (Check1->isChecked() != v.check1) {
        // Without the blocker the tick would come back as a click and call the directory's
        // Check1_Click().
        const QSignalBlocker b(Check1);
        Check1->setChecked(v.check1);
    }
    setText(txtCluster[0], v.txtCluster0);
    setText(txtCluster[1], v.txtCluster1);
    lblCluster[2]->setVisible(v.updateOkVisible);
    ProgressBar1->setVisible(v.progressVisible);
    ProgressBar1->setValue(v.progress);
    cmdNode[0]->setEnabled(v.updateEnabled);
}
