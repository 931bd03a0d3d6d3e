/*
 * Applies the LoTW and eQSL menu switches to the settings and the main form, and runs the call
 * sign checker in the two txtLotw boxes. A menu click flips the stored tick, copies it to the
 * settings and then refreshes whatever depends on them. In the checker, a key press passes through
 * eventFilter to txtLotw_KeyPress, which wipes the last answer; the resulting text change reaches
 * txtLotw_Change, which looks the call up and paints the new one. QslCheck supplies the wording
 * and the choice of colours.
 */
#include "updates/qsloptions.h"
#include "platform/controlcolours.h"
#include "core/callsign.h"
#include "program/core.h"
#include "program/program.h"
#include "platform/richtextpane.h"
#include "platform/vbruntime.h"
#include "spots/referencedata.h"
#include "ui/form1.h"
#include "updates/updates.h"
#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {
// The system colours a lit control goes back to.
QColor buttonFaceColour() { return QGuiApplication::palette().color(QPalette::Button); }
// The palette is read on each call, so a control gets the colour in force when it is reset.
QColor windowBackgroundColour() { return QGuiApplication::palette().color(QPalette::Base); }

QString member(const char *name, int i)
{
    // Controls are found by object name with the index in brackets: member("chkStatus", 5) gives
    // "chkStatus(5)".
    return QString::fromLatin1(name) + u'(' + QString::number(i) + u')';
}
} // namespace

// What differs between the LoTW and the eQSL display switch.
struct QslOptions::ListMembers
{
    const char *item;          // the display switch's menu entry
    // Pointers to members let showList write either service's settings through the same code.
    bool Settings::*show;
    bool Settings::*autoUpdate;
    const char *autoItem;
    int rowBox, rowLabel;      // txtVersion(n), lblCheck(n)
    int emptyButton;           // chkStatus shown with the empty-list tool tip
    const char *emptyTip;
    int executeButton;         // given the button face, its download started
    int hiddenButtons[2];      // hidden when the switch goes off
    bool empty;
};

QslOptions::QslOptions(Program &program) : program_(program)
{
    Form1 &f = program_.form1();
    if (QLineEdit *call = f.txtLotw[0]) {
        call->setAlignment(Qt::AlignHCenter);
        call->setToolTip(QStringLiteral("LoTW and/or eQSL checker.  Enter callsign.  To disable, uncheck "
                                        "both LoTW Checker and eQSL checker. "));
        call->hide();
        // The filter sees a key before the box does, which lets it replace the character. The text
        // change signal comes only after the text has been altered.
        call->installEventFilter(this);
        connect(call, &QLineEdit::textChanged, this, [this] { txtLotw_Change(0); });
    }
    if (QLineEdit *answer = f.txtLotw[1]) {
        answer->setAlignment(Qt::AlignHCenter);
        answer->setReadOnly(true);
        answer->hide();
    }
}

template <typename T>
static T *find(Program &p, const QString &name)
{
    // The result is null when the form has no child of that name and type, so callers test it
    // before use.
    return p.form1().findChild<T *>(name);
}

void QslOptions::showList(const ListMembers &m)
{
    Core &core = program_.core();
    Settings &s = core.settings;
    // The new state is the opposite of the stored menu tick, so each call of this function flips
    // the switch.
    const bool ticked = !core.menuTick(QString::fromLatin1(m.item));
    core.setMenuTick(QString::fromLatin1(m.item), ticked);
    auto setShown = [this](const QString &name, bool on) {
        if (QWidget *w = find<QWidget>(program_, name))
            w->setVisible(on);
    };
    if (ticked) {
        s.*m.show = true;
        // A members-only tick that is already set takes effect again as soon as a list is shown.
        if (core.menuTick(QStringLiteral("RejectNot")))
            s.RejectNotQslMode = 1;
        setShown(member("txtVersion", m.rowBox), true);
        setShown(member("lblCheck", m.rowLabel), true);
        if (m.empty) {
            if (QWidget *b = find<QWidget>(program_, member("chkStatus", m.emptyButton))) {
                b->show();
                b->setToolTip(QString::fromLatin1(m.emptyTip));
            }
        }
        // Switching a list on also turns on its automatic update. Switching it off leaves that
        // setting as it was.
        core.setMenuTick(QString::fromLatin1(m.autoItem), true);
        s.*m.autoUpdate = true;
        if (QWidget *b = find<QWidget>(program_, member("chkStatus", m.executeButton)))
            buttonFace(b);
        // The list downloads at once (1 LoTW, 6 eQSL).
        program_.updates().chkStatusExecute(m.executeButton);
    } else {
        s.*m.show = false;
        for (int b : m.hiddenButtons)
            setShown(member("chkStatus", b), false);
        setShown(member("txtVersion", m.rowBox), false);
        setShown(member("lblCheck", m.rowLabel), false);
    }
    // This must follow the change of the show setting, because the caption and the filter mode are
    // worked out from it.
    RejectNotSetup();
    core.DelayedWriteCfg();
}

void QslOptions::showlotw_Click()
{
    // The row numbers run crosswise: LoTW has box 1 with label 3, eQSL box 3 with label 1.
    // applySettings repeats these pairs, so a change has to be made in both places.
    const ListMembers m{"showlotw", &Settings::ShowLotw, &Settings::AutoLotw, "AutoLoTW", 1, 3, 1,
                        " LoTW database is Empty.  Click to Update. ", 1, {1, 2},
                        program_.referenceData().members().LotwCount() == 0};
    showList(m);
}

void QslOptions::showeqsl_Click()
{
    // Here the empty-list hint sits on button 5 while button 6 starts the download; for LoTW,
    // button 1 does both.
    const ListMembers m{"showeqsl", &Settings::ShowEqsl, &Settings::AutoEqsl, "AutoeQSL", 3, 1, 5,
                        " eQSL database is Empty.  Click to Update. ", 6, {6, 5},
                        program_.referenceData().members().EqslCount() == 0};
    showList(m);
}

void QslOptions::RejectNotSetup()
{
    Core &core = program_.core();
    Settings &s = core.settings;
    const QString caption = QslCheck::rejectNotCaption(s.ShowEqsl, s.ShowLotw);
    // With neither list shown the entry has nothing to offer: it goes from
    // the menu instead of standing there without a caption.
    if (QAction *a = program_.form1().RejectNot) {
        a->setText(caption);
        a->setVisible(!caption.isEmpty());
    }
    // With no list left to filter by, the tick and the mode are cleared together. If one list
    // remains, both stay and only the caption changes.
    if (caption.isEmpty()) {
        core.setMenuTick(QStringLiteral("RejectNot"), false);
        s.RejectNotQslMode = 0;
    }
}

void QslOptions::RejectNot_Click()
{
    Core &core = program_.core();
    Settings &s = core.settings;
    const bool ticked = !core.menuTick(QStringLiteral("RejectNot"));
    core.setMenuTick(QStringLiteral("RejectNot"), ticked);
    // The mode is taken from the new tick, so this has to come after the flip.
    s.RejectNotQslMode = QslCheck::rejectNotMode(ticked, s.ShowEqsl, s.ShowLotw);
    core.DelayedWriteCfg();
}

void QslOptions::checkerSwitched(bool eqsl)
{
    Core &core = program_.core();
    Settings &s = core.settings;
    const QString item = eqsl ? QStringLiteral("eQSLchecker") : QStringLiteral("LotwChecker");
    const bool ticked = !core.menuTick(item);
    core.setMenuTick(item, ticked);
    (eqsl ? s.EqslCheckerOn : s.LotwCheckerOn) = ticked;
    // The old answer is wiped at each switch, since it was given for a different set of checkers.
    ShowQslCheckMode();
    Form1 &f = program_.form1();
    // Both switches set the call box's tool tip by the same rule, so it
    // always names the checkers that are on.
    if (QLineEdit *call = f.txtLotw[0]) {
        const QString tip = QslCheck::checkerToolTip(s.LotwCheckerOn, s.EqslCheckerOn);
        // An empty tip means that both checkers are off; the box is hidden below and keeps its
        // previous tip.
        if (!tip.isEmpty())
            call->setToolTip(tip);
    }
    if (s.LotwCheckerOn || s.EqslCheckerOn) {
        // Only the call box appears here. The answer box waits until txtLotw_KeyPress finds enough
        // text.
        if (QLineEdit *call = f.txtLotw[0])
            call->show();
    } else {
        for (int i = 0; i < 2; ++i)
            if (QLineEdit *box = f.txtLotw[i])
                box->hide();
    }
}

void QslOptions::LotwChecker_Click() { checkerSwitched(false); }
void QslOptions::eQSLchecker_Click() { checkerSwitched(true); }

void QslOptions::GetDx_Click()
{
    Core &core = program_.core();
    // Ticks and settings are cleared as a pair. With both checkers off, txtLotw_Change paints no
    // answer, so the box can take a call for another purpose.
    core.setMenuTick(QStringLiteral("LotwChecker"), false);
    core.setMenuTick(QStringLiteral("eQSLchecker"), false);
    core.settings.LotwCheckerOn = false;
    core.settings.EqslCheckerOn = false;
    ShowQslCheckMode();
    if (QLineEdit *call = program_.form1().txtLotw[0]) {
        // The box now takes the call whose spots "Get" asks for.
        call->setToolTip(QStringLiteral("Enter a call sign.  \"Get\" asks the node for its spots."));
        call->show();
    }
}

void QslOptions::ShowQslCheckMode()
{
    Form1 &f = program_.form1();
    for (int i = 0; i < 2; ++i)
        if (QLineEdit *box = f.txtLotw[i]) {
            // Clearing the box would otherwise emit textChanged and run txtLotw_Change in the
            // middle of the reset.
            const QSignalBlocker quiet(box);
            box->clear();
            windowBackground(box);
        }
    // Labels 0, 2 and 3 stand for LoTW, eQSL and both, as txtLotw_Change paints them.
    for (int i : {0, 2, 3})
        if (QLabel *l = f.lblDX[i])
            buttonFace(l);
}

void QslOptions::txtLotw_Change(int Index)
{
    if (Index != 0)
        return;
    Form1 &f = program_.form1();
    QLineEdit *call = f.txtLotw[0];
    QLineEdit *answerBox = f.txtLotw[1];
    if (!call)
        return;
    const QString text = call->text().trimmed();
    // Blank text is no call, so nothing is looked up and the colours stay as they are.
    if (text.isEmpty())
        return;
    const Settings &s = program_.core().settings;
    LotwList &lists = program_.referenceData().members();
    // The look-up leaves its two hits in the list object, so they must be read before another call
    // of FindLotw.
    lists.FindLotw(text, s.ShowLotw, s.ShowEqsl);
    const QslCheck::Answer a =
        QslCheck::answer(s.LotwCheckerOn, s.EqslCheckerOn, lists.SpotLotwUser(), lists.SpotEqslUser());
    // With no checker on, the boxes and labels keep their present look.
    if (!a.acts)
        return;
    call->setToolTip(a.callToolTip);
    if (QLabel *l = f.lblDX[0])
        paint(l, a.lotwLabel);
    if (QLabel *l = f.lblDX[2])
        paint(l, a.eqslLabel);
    if (QLabel *l = f.lblDX[3])
        paint(l, a.bothLabel);
    if (answerBox) {
        answerBox->setText(a.text);
        answerBox->setToolTip(a.answerToolTip);
        paintBox(answerBox, a.found);
    }
    paintBox(call, a.found);
}

int QslOptions::txtLotw_KeyPress(int Index, int KeyAscii)
{
    if (Index != 0)
        return KeyAscii;
    // The key is converted first, so the space test below and the caller both see the converted
    // character.
    KeyAscii = UpperCaseKey(KeyAscii, true);
    Form1 &f = program_.form1();
    QLineEdit *call = f.txtLotw[0];
    QLineEdit *answerBox = f.txtLotw[1];
    if (call)
        windowBackground(call);
    if (answerBox) {
        windowBackground(answerBox);
        answerBox->clear();
        // The length is taken before this key enters the box, so the answer box appears on the
        // third character: with "K1" already there, typing "A" shows it.
        answerBox->setVisible(call && call->text().size() >= 2);
    }
    for (int i : {0, 2, 3})
        if (QLabel *l = f.lblDX[i])
            buttonFace(l);
    // A space starts over by emptying both boxes. If it then enters the call box, txtLotw_Change
    // trims it away and looks nothing up.
    if (KeyAscii == 32) {
        for (QLineEdit *box : {call, answerBox})
            if (box) {
                box->clear();
                windowBackground(box);
            }
    }
    return KeyAscii;
}

bool QslOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == program_.form1().txtLotw[0]) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        // Only single printable ASCII characters are handled. Backspace, arrows and accented
        // letters go to the box unchanged.
        if (typed.size() == 1 && typed.at(0).unicode() >= 32 && typed.at(0).unicode() < 127) {
            const int in = typed.at(0).unicode();
            const int out = txtLotw_KeyPress(0, in);
            if (out != in) {
                // The replacement is inserted by hand and the event is swallowed, or the box would
                // add the original character too. insert still emits textChanged, so the look-up
                // runs as for a normal key.
                program_.form1().txtLotw[0]->insert(QString(QChar(out)));
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void QslOptions::applySettings()
{
    // Brings the controls in line with the stored settings without flipping a switch or starting a
    // download, unlike showList.
    const Settings &s = program_.core().settings;
    auto setShown = [this](const QString &name, bool on) {
        if (QWidget *w = find<QWidget>(program_, name))
            w->setVisible(on);
    };
    // A list's row in the "Updater" frame (box and label) follows its display
    // switch; its frame button goes with the row and comes back with a reply
    // that offers a newer list.
    struct Row
    {
        bool shown;
        int box, label, button;
    };
    for (const Row &r : {Row{s.ShowLotw, 1, 3, 2}, Row{s.ShowEqsl, 3, 1, 5}}) {
        setShown(member("txtVersion", r.box), r.shown);
        setShown(member("lblCheck", r.label), r.shown);
        // The button is only ever hidden here; a shown row doesn't bring it back.
        if (!r.shown)
            setShown(member("chkStatus", r.button), false);
    }
    // The constructor hid the call box, so it has to be shown again when a checker was left on.
    if (s.LotwCheckerOn || s.EqslCheckerOn)
        if (QLineEdit *call = program_.form1().txtLotw[0])
            call->show();
    // The bearing and distance row.
    if (s.ArBearing || s.ArDistance) {
        setShown(member("txtVersion", 2), true);
        setShown(member("lblCheck", 2), true);
    }
}

void QslOptions::paint(QWidget *w, QslCheck::Paint how)
{
    const Settings &s = program_.core().settings;
    QColor c = buttonFaceColour();
    // The colours are stored as text: Val reads the number and Fix32 makes it an integer. VB keeps
    // red in the low byte, so "255" is pure red.
    if (how == QslCheck::Paint::Found)
        c = RichTextPane::fromVbColour(Vb::Fix32(Vb::Val(s.NodeConnColour)));
    else if (how == QslCheck::Paint::NotFound)
        c = RichTextPane::fromVbColour(Vb::Fix32(Vb::Val(s.NodeDiscColour)));
    ControlColours::setBack(w, c);
}

void QslOptions::paintBox(QWidget *w, bool found)
{
    // There is no neutral choice here; windowBackground is what takes a box back to its unlit
    // state.
    paint(w, found ? QslCheck::Paint::Found : QslCheck::Paint::NotFound);
}

void QslOptions::windowBackground(QWidget *w)
{
    ControlColours::setBack(w, windowBackgroundColour());
}

void QslOptions::buttonFace(QWidget *w)
{
    paint(w, QslCheck::Paint::Face);
}
