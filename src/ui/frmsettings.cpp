/*
 * Shows the user's identity and position in edit boxes and leaves the decisions about them to the
 * UserInfoEditor held by Core. Values travel as a UserInfoBoxes set: Form_Load has the rules fill
 * one and shows it, while a click on a button or a box losing focus collects the current texts
 * into a new one. After a lost focus the set is written back to the boxes. The rules also hold a
 * pointer to the dialog and a flag for its visibility, which the dialog keeps up to date.
 */
#include "ui/frmsettings.h"
#include "platform/controlcolours.h"
#include "program/core.h"
#include "program/program.h"
#include "program/settingsrecords.h"
#include "ui/form1.h"
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace {
// Positions and widths are in twips. The box and label numbers index txtUserInfo and lblUserInfo
// and do not match each other: "My Call" is box 0 but label 7. A null tip means no tooltip.
struct BoxPlace
{
    int box, label;
    const char *caption;
    bool required, centred;
    const char *tip;
    int left, top, width, labelTop;
};

// In tab order.
const BoxPlace kBoxes[] = {
    {0, 7, "My Call", true, false, "No SSID Required.", 240, 600, 1335, 360},
    {1, 6, "Name", true, false, nullptr, 240, 1680, 1335, 1440},
    {2, 5, "QTH", true, false, nullptr, 240, 2520, 3015, 2160},
    {7, 2, "Grid Square", false, false, nullptr, 3360, 2520, 1335, 2160},
    {3, 0, "Cluster", false, true, "This is where you want your cluster email sent.", 240, 3240,
     1215, 3000},
    {4, 4, "E-Mail Address", false, false, nullptr, 240, 3960, 3015, 3720},
    {6, 1, "Cluster Password (if req)", false, true, "DX Cluster Password (only if needed)", 2040,
     600, 1575, 360},
    {5, 3, "GMT Offset", false, false, "Offset in hours for this computer.", 2400, 1680, 615, 1440},
};

// The settings file keeps its texts between double quotes with nothing
// escaped, so the boxes whose text goes there refuse a double quote and line
// ends, typed or pasted.
class SettingsTextValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Invalid, unlike Intermediate, makes QLineEdit undo the edit at once, so a paste with one
    // refused character is dropped whole.
    State validate(QString &input, int &) const override
    {
        for (QChar c : input)
            if (isRefusedInSettingsText(c))
                return Invalid;
        return Acceptable;
    }
};

// Degrees, minutes and hemisphere of the latitude, then the same three widths again 2280 twips
// further right for the longitude.
const int kLatLongLeft[6] = {240, 1200, 2040, 2520, 3480, 4320};
const int kLatLongWidth[6] = {855, 735, 375, 855, 735, 375};
}

frmSettings::frmSettings(Program &program, QWidget *parent)
    : QDialog(parent ? parent : &program.form1()), program_(program),
      rules_(program.core().userInfo())
{
    // The boxes must exist before Form_Load, because showBoxes dereferences each of them without a
    // null check.
    build();
    rules_.dialog = this;
    Form_Load();
}

frmSettings::~frmSettings()
{
    // If another dialog has registered itself since, its pointer must survive the end of this one.
    if (rules_.dialog == this)
        rules_.dialog = nullptr;
    rules_.frmSettingsShowing = false;
}

void frmSettings::unload()
{
    // Set before accept(): hiding the dialog takes the focus from the current box, and eventFilter
    // would otherwise run the lost-focus rules during the close.
    unloading_ = true;
    accept();
}

int frmSettings::px(int twips) const
{
    // A twip is 1/1440 inch, so 5190 twips give 346 pixels at 96 dpi, and 432.5 rounded to 433 at
    // 120 dpi. The horizontal dpi serves heights as well.
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    return int(std::lround(twips * dpi / 1440.0));
}

void frmSettings::build()
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("User Info"));
    setModal(true);
    setFixedSize(px(5190), px(6405));

    fraTab = new QFrame(this);
    fraTab->setObjectName(QStringLiteral("fraTab"));
    fraTab->setGeometry(px(120), 0, px(5190 - 240), px(6405 - 60));

    QFont fixed(QStringLiteral("Fixedsys"), 9);
    fixed.setStyleHint(QFont::TypeWriter);
    QFont position(QStringLiteral("Verdana"));
    position.setPointSizeF(8.25);
    position.setBold(true);

    QWidget *previous = nullptr;
    // Links each widget behind the one passed before it, so the order of the calls is the tab
    // order, whatever the order of creation.
    auto chain = [&](QWidget *w) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    };

    for (const BoxPlace &p : kBoxes) {
        auto *box = new QLineEdit(fraTab);
        box->setObjectName(QStringLiteral("txtUserInfo(%1)").arg(p.box));
        box->setFont(fixed);
        box->move(px(p.left), px(p.top));
        box->resize(px(p.width), box->sizeHint().height());
        if (p.tip)
            box->setToolTip(QString::fromLatin1(p.tip));
        box->installEventFilter(this);
        txtUserInfo[size_t(p.box)] = box;

        auto *label = new QLabel(QString::fromLatin1(p.caption), fraTab);
        label->setObjectName(QStringLiteral("lblUserInfo(%1)").arg(p.label));
        label->setFont(fixed);
        // A caption wider than its box in this font spreads past the box's
        // edges (about its centre when centred), never past the frame's.
        const int boxLeft = px(p.left), boxWidth = px(p.width);
        // The cap at the frame's width keeps the upper limit of the clamp below from going
        // negative, as std::clamp requires. At 96 dpi the "Cluster" box is 81 pixels wide at 16: a
        // caption of 101 pixels starts at 16 - 10 = 6, and one of 141 would start at -14 and is
        // moved to 0.
        const int width = std::min(std::max(boxWidth, label->sizeHint().width()), fraTab->width());
        const int left = p.centred ? boxLeft + (boxWidth - width) / 2 : boxLeft;
        label->move(std::clamp(left, 0, fraTab->width() - width), px(p.labelTop));
        label->resize(width, label->sizeHint().height());
        if (p.centred)
            label->setAlignment(Qt::AlignHCenter);
        if (p.required) {
            ControlColours::setFore(label, Qt::red);
        }
        lblUserInfo[size_t(p.label)] = label;
    }
    // Node-type profiles show or hide some labels.
    for (size_t i = 0; i < lblUserInfo.size(); ++i)
        if (lblUserInfo[i] && rules_.lblUserInfoVisible[i])
            lblUserInfo[i]->setVisible(*rules_.lblUserInfoVisible[i]);
    txtUserInfo[6]->setEchoMode(QLineEdit::Password);
    // One validator, owned by the dialog, is shared by these seven boxes and the six position
    // boxes. The password box, 6, has none.
    auto *refuse = new SettingsTextValidator(this);
    for (int i : {0, 1, 2, 3, 4, 5, 7})
        txtUserInfo[size_t(i)]->setValidator(refuse);

    // The position boxes follow the e-mail box in the tab order.
    chain(txtUserInfo[0]);
    chain(txtUserInfo[1]);
    chain(txtUserInfo[2]);
    chain(txtUserInfo[7]);
    chain(txtUserInfo[3]);
    chain(txtUserInfo[4]);
    for (int i = 0; i < 6; ++i) {
        auto *box = new QLineEdit(fraTab);
        box->setObjectName(QStringLiteral("txtLatLong(%1)").arg(i));
        box->setFont(position);
        box->move(px(kLatLongLeft[i]), px(5280));
        box->resize(px(kLatLongWidth[i]), box->sizeHint().height());
        box->setToolTip(QStringLiteral("ie 49 11 N 122 30 W"));
        box->installEventFilter(this);
        box->setValidator(refuse);
        txtLatLong[size_t(i)] = box;
        chain(box);
    }
    chain(txtUserInfo[6]);
    chain(txtUserInfo[5]);

    lblLocation[0] = new QLabel(QStringLiteral("Latitude          Longitude"), fraTab);
    lblLocation[0]->move(px(720), px(4560));
    lblLocation[1] = new QLabel(QStringLiteral(" Deg    Min   N/S   Deg     Min  E/W"), fraTab);
    lblLocation[1]->move(px(360), px(4920));
    for (int i = 0; i < 2; ++i) {
        lblLocation[size_t(i)]->setObjectName(QStringLiteral("lblLocation(%1)").arg(i));
        lblLocation[size_t(i)]->setToolTip(QStringLiteral("ie  49 11 N 122 30 W"));
    }

    Label1 = new QLabel(QStringLiteral("Items in RED are required.  Other items are optional."),
                        fraTab);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(px(240), px(5760));
    Label1->setWordWrap(true);
    // Word wrap is already on, so heightForWidth returns the height of the wrapped note with a
    // margin of 240 twips on either side.
    const int noteWidth = fraTab->width() - 2 * px(240);
    Label1->resize(noteWidth, Label1->heightForWidth(noteWidth));

    const char *captions[2] = {"&Ok", "Exit"};
    const int lefts[2] = {3840, 2640};
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(QString::fromLatin1(captions[i]), fraTab);
        button->setObjectName(QStringLiteral("cmdOk(%1)").arg(i));
        button->move(px(lefts[i]), px(5760));
        button->resize(px(855), button->sizeHint().height());
        connect(button, &QPushButton::clicked, this, [this, i] { cmdOk_Click(i); });
        cmdOk[size_t(i)] = button;
    }
    cmdOk[0]->setDefault(true);
    // "Exit" comes before "Ok" in the tab order because it stands to its left, at 2640 against
    // 3840 twips.
    chain(cmdOk[1]);
    chain(cmdOk[0]);
    // The note needs the row of the buttons in this platform's fonts: the
    // buttons stand below it and the window grows to hold them.
    const int buttonsTop = Label1->geometry().bottom() + 1 + px(120);
    for (QPushButton *button : cmdOk)
        button->move(button->x(), buttonsTop);
    // QRect::bottom() is the last row inside the button, hence the + 1. At 96 dpi a button ending
    // at row 442 needs 443 + 12 = 455 pixels, more than the design's 427, so the window becomes
    // 455 high and the frame 451. A shorter content keeps the 427.
    const int height = std::max(px(6405), cmdOk[0]->geometry().bottom() + 1 + px(180));
    setFixedSize(px(5190), height);
    fraTab->resize(fraTab->width(), height - px(60));
}

void frmSettings::Form_Load()
{
    UserInfoBoxes b;
    const bool place = rules_.loadBoxes(b);
    showBoxes(b);
    // When loadBoxes returns false the dialog is not moved here and its place is left to Qt.
    if (place) {
        const QWidget &main = program_.form1();
        move(main.x() + 200, main.y() + px(1500));
    }
}

UserInfoBoxes frmSettings::boxes() const
{
    UserInfoBoxes b;
    for (size_t i = 0; i < txtUserInfo.size(); ++i)
        b.txtUserInfo[i] = txtUserInfo[i]->text();
    for (size_t i = 0; i < txtLatLong.size(); ++i)
        b.txtLatLong[i] = txtLatLong[i]->text();
    return b;
}

// Writes only the texts that differ: setText moves the cursor to the end and clears the selection
// and the undo history, which would disturb boxes the rules did not change.
void frmSettings::showBoxes(const UserInfoBoxes &b)
{
    for (size_t i = 0; i < txtUserInfo.size(); ++i)
        if (txtUserInfo[i]->text() != b.txtUserInfo[i])
            txtUserInfo[i]->setText(b.txtUserInfo[i]);
    for (size_t i = 0; i < txtLatLong.size(); ++i)
        if (txtLatLong[i]->text() != b.txtLatLong[i])
            txtLatLong[i]->setText(b.txtLatLong[i]);
}

void frmSettings::cmdOk_Click(int Index)
{
    // The click closes nothing by itself. The rules get the button's index, 0 for "Ok" and 1 for
    // "Exit", with the current texts.
    rules_.cmdOk_Click(Index, boxes());
}

bool frmSettings::eventFilter(QObject *watched, QEvent *event)
{
    // Focus that leaves with the window (another window activated, the dialog
    // unloading) is not a box being left.
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A popup such as the box's context menu borrows the focus, so that does not count as
        // leaving either.
        if (unloading_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QDialog::eventFilter(watched, event);
    }
    for (int i = 0; i < 8; ++i) {
        if (watched != txtUserInfo[size_t(i)])
            continue;
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QString typed = key->text();
            // Keys without text, such as the arrows, and characters beyond ASCII skip the rule and
            // reach the box unchanged.
            if (typed.size() == 1 && typed[0].unicode() < 128) {
                const int code = UserInfoEditor::txtUserInfo_KeyPress(i, typed[0].unicode());
                if (code != typed[0].unicode()) {
                    // The replacement goes in through insert(), which also overwrites a selection,
                    // and returning true keeps the typed character from being added after it.
                    txtUserInfo[size_t(i)]->insert(QString(QChar(code)));
                    return true;
                }
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The rule gets the whole set, not just the box being left, so a change it makes to
            // another box is shown too.
            UserInfoBoxes b = boxes();
            rules_.txtUserInfo_LostFocus(i, b);
            showBoxes(b);
        } else if (event->type() == QEvent::MouseButtonPress) {
            rules_.txtUserInfo_MouseDown(i);
        }
        return QDialog::eventFilter(watched, event);
    }
    // The position boxes have a rule for losing focus only; their keys and clicks pass straight
    // through.
    for (int i = 0; i < 6; ++i) {
        if (watched == txtLatLong[size_t(i)] && event->type() == QEvent::FocusOut) {
            UserInfoBoxes b = boxes();
            UserInfoEditor::txtLatLong_LostFocus(i, b);
            showBoxes(b);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSettings::showEvent(QShowEvent *event)
{
    // Tied to the show event and not to the constructor, so a dialog that is built but not yet run
    // does not count as showing.
    rules_.frmSettingsShowing = true;
    QDialog::showEvent(event);
}

void frmSettings::hideEvent(QHideEvent *event)
{
    rules_.frmSettingsShowing = false;
    QDialog::hideEvent(event);
}
