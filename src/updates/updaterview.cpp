/*
 * Turns a version reply and the start and end of a list download into captions, colours and
 * visibility on the main window. Updates makes the calls; nothing here talks to the network.
 * Status buttons 3 and 4 are shared by the country file and the states, and the caption of button
 * 4 is the record of which one they stand for. downloadStarted() must run before
 * downloadFinished(), which relies on the visibility and the origin saved there.
 */
#include "updates/updaterview.h"
#include "program/core.h"
#include "program/program.h"
#include "platform/vbruntime.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Colour values carry red in the low byte, so 255 is pure red, while pure blue would be 0xFF0000.
constexpr int Red = 255;
constexpr int White = 0xFFFFFF;
constexpr int Black = 0;

// The system's button face as a colour value (blue in the high byte).
int buttonFace()
{
    const QColor c = QApplication::palette().color(QPalette::Button);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void setShown(QWidget *w, bool on)
{
    if (w)
        w->setVisible(on);
}

void setCaption(QWidget *w, const QString &caption, const QString &tip)
{
    // The cast gives null for a null widget as well as for another class, so callers may pass a
    // button that does not exist.
    if (auto *b = qobject_cast<QPushButton *>(w)) {
        b->setText(caption);
        b->setToolTip(tip);
    }
}

void setText(QWidget *w, const QString &text)
{
    if (auto *box = qobject_cast<QLineEdit *>(w))
        box->setText(text);
}

// The buttons of a list: the DX page's and the frame's.
struct ListButtons
{
    int area, frame;
};
ListButtons buttonsOf(RefList list)
{
    switch (list) {
    case RefList::Lotw: return {1, 2};
    case RefList::Eqsl: return {6, 5};
    case RefList::CtyDat:
    case RefList::State: break;
    }
    // The country file and the states share one pair, so hiding the buttons of one hides those of
    // the other.
    return {3, 4};
}
} // namespace

UpdaterView::UpdaterView(Program &program) : program_(program) {}

QWidget *UpdaterView::status(int index) const { return program_.form1().chkStatus[index]; }
QWidget *UpdaterView::version(int index) const { return program_.form1().txtVersion[index]; }

int UpdaterView::connColour() const
{
    return Vb::Fix32(Vb::Val(program_.core().settings.NodeConnColour));
}

int UpdaterView::discColour() const
{
    return Vb::Fix32(Vb::Val(program_.core().settings.NodeDiscColour));
}

void UpdaterView::showUpdateButton(bool newer)
{
    Form1 &f = program_.form1();
    setShown(f.cmdButton[0], newer);
    // The red backdrop stands behind the button; without it there is
    // nothing to mark.
    MainShell::setBackColour(f.lblUpdate, newer ? Red : buttonFace());
    setShown(f.lblUpdate, newer);
}

void UpdaterView::emptyVersionBoxes()
{
    // Box 0 is the program version, 1 LoTW, 2 the states and the country file, 3 eQSL, as
    // showReply() fills them.
    for (int i = 0; i <= 3; ++i)
        if (QWidget *box = version(i)) {
            setText(box, QString());
            MainShell::setBackColour(box, White);
        }
}

void UpdaterView::ShowCtyDatStatus()
{
    setShown(version(2), true);
    setCaption(status(3), QStringLiteral("cty.dat"), QStringLiteral("Click to update.  Country file is out of date"));
    // This caption is also the marker that countryFileButtons() compares, so both must use the
    // same constant or a click would fetch the state list instead.
    setCaption(status(4), CtyDatCaption, QStringLiteral("Click to update.  Country File (cty.dat) is out of date"));
    MainShell::setForeColour(status(4), Black);
    setShown(status(4), true);
    setShown(status(3), true);
}

bool UpdaterView::countryFileButtons() const
{
    auto *b = qobject_cast<QPushButton *>(status(4));
    return b && b->text() == CtyDatCaption;
}

void UpdaterView::showReply(const VersionReply::Outcome &o)
{
    // The program version.
    showUpdateButton(o.newerProgram);
    setText(version(0), o.programVersionText);
    MainShell::setBackColour(version(0), o.newerProgram ? discColour() : connColour());

    if (o.ctyDatOutOfDate)
        ShowCtyDatStatus();
    // The states run after the country file, so their texts win the
    // shared buttons when both are old.
    setText(version(2), o.stateText);
    if (o.statesOutOfDate) {
        setShown(version(2), true);
        MainShell::setBackColour(version(2), discColour());
        setCaption(status(3), QStringLiteral("States"),
                   QStringLiteral("Click to Update.  US State & VE Province Data Missing or Out of Date. "));
        setShown(status(3), true);
        // Replacing the country file caption makes countryFileButtons() false, so a click on
        // button 3 or 4 now downloads the states.
        setCaption(status(4), QStringLiteral("Update Lon/Lat "),
                   QStringLiteral("Click to update.  State / Province Locations Needed for bearing and distance "
                                  "calculations"));
        MainShell::setForeColour(status(4), Black);
        setShown(status(4), true);
    } else {
        MainShell::setBackColour(version(2), connColour());
    }

    // A list row: offered, its buttons say so; else the row is current.
    auto listRow = [this](bool offered, const QString &text, int box, int area, int frame, const char *areaCaption,
                          const char *frameCaption) {
        setText(version(box), text);
        if (offered) {
            MainShell::setBackColour(version(box), discColour());
            QWidget *a = status(area);
            // setCaption() overwrites the tool tip too, so the present one is handed back to keep
            // it.
            setCaption(a, QString::fromLatin1(areaCaption), a ? a->toolTip() : QString());
            MainShell::setBackColour(a, Red);
            MainShell::setForeColour(a, White);
            // okState() may have disabled the button after an earlier download; a new offer must
            // make it clickable again.
            if (a)
                a->setEnabled(true);
            setShown(a, true);
            QWidget *fr = status(frame);
            setCaption(fr, QString::fromLatin1(frameCaption), fr ? fr->toolTip() : QString());
            MainShell::setBackColour(fr, discColour());
            MainShell::setForeColour(fr, Black);
            if (fr)
                fr->setEnabled(true);
            setShown(fr, true);
            program_.mainShell().ResizeStatusChecks();
        } else {
            MainShell::setBackColour(version(box), connColour());
            // Only the frame button goes. The status button is left alone, so an "OK" shown after
            // a download stays visible when the next reply finds the row current.
            setShown(status(frame), false);
        }
    };
    // This tests whether the reply carried a count, not whether the count is above zero; without
    // one the row keeps what it showed.
    if (o.ServerLotwCount)
        listRow(o.lotwOffered, o.lotwText, 1, 1, 2, "LoTW", "Update LoTW");
    if (o.eqslCompared)
        listRow(o.eqslOffered, o.eqslText, 3, 6, 5, "eQSL", "Update eQSL");
}

void UpdaterView::downloadStarted(RefList list, bool hideButtons)
{
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false for a
    // button on a page not in front, and a failed download would then fail to bring it back. The
    // array has seven places so that the button number is the index.
    for (int i = 1; i <= 6; ++i)
        shownBefore_[i] = status(i) && !status(i)->isHidden();
    fromStatusArea_ = hideButtons;
    if (!hideButtons)
        return;
    const ListButtons b = buttonsOf(list);
    setShown(status(b.area), false);
    setShown(status(b.frame), false);
    program_.mainShell().ResizeStatusChecks();
}

void UpdaterView::okState(int index)
{
    QWidget *b = status(index);
    if (!b)
        return;
    // Disabled, the "OK" button is a plain notice and a click starts no second download.
    b->setEnabled(false);
    setCaption(b, QStringLiteral("OK"), b->toolTip());
    MainShell::setBackColour(b, connColour());
    MainShell::setForeColour(b, Black);
    b->show();
}

// For eQSL started from button 6, both 6 and 5 are hidden; success brings 6 back as "OK" and a
// failure restores both as they were. Started from button 5, success hides both.
void UpdaterView::downloadFinished(RefList list, bool ok)
{
    const ListButtons b = buttonsOf(list);
    if (!ok) {
        // The stored list is unchanged, and so are the buttons that offer it.
        for (int i : {b.area, b.frame})
            setShown(status(i), shownBefore_[i]);
    } else {
        setShown(status(b.frame), false);
        switch (list) {
        case RefList::Lotw:
        case RefList::Eqsl:
            // The status button tells its own download went well; one from
            // the Updater frame leaves no button for the list.
            if (fromStatusArea_)
                okState(b.area);
            else
                setShown(status(b.area), false);
            break;
        // Box 2 takes the current colour at once, then the case falls through because the button
        // to hide is the one shared with the country file.
        case RefList::State: MainShell::setBackColour(version(2), connColour()); [[fallthrough]];
        case RefList::CtyDat: setShown(status(b.area), false); break;
        }
    }
    program_.mainShell().ResizeStatusChecks();
}

void UpdaterView::autoUpdateOn(RefList list)
{
    // Only the red marking is taken off here; the download that toggleAutoUpdate() starts next is
    // what hides the button.
    MainShell::setBackColour(status(buttonsOf(list).area), buttonFace());
}
