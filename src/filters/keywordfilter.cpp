/*
 * Builds two keyword panels in the main window's band-time frames and keeps them in step with the
 * node's keyword filter. Button clicks change the two word lists or send commands to the node in
 * the shown slot; the node's answer comes back through ReadKeywordFilter, which parses it with
 * KeywordFilter::read and refills both panels. The two lists must hold the same words at the same
 * positions, because removal works by position and the words sent are taken from the first list
 * alone. The rules in the namespace touch no controls.
 */
#include "filters/keywordfilter.h"
#include "program/core.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "ui/captionfit.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include <QComboBox>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <exception>

namespace KeywordFilter {

// An empty word list sends the plain OFF command whatever the mode, since a pass or reject setting
// needs words. Words A and B with Pass give "SET/FILTER KEYWORD/PASS A,B".
QStringList tellCommands(const QStringList &words, Mode mode)
{
    QStringList out;
    if (words.isEmpty())
        out << QStringLiteral("SET/FILTER KEYWORD/OFF");
    else if (mode == Mode::Pass)
        out << QStringLiteral("SET/FILTER KEYWORD/PASS ") + words.join(u',');
    else if (mode == Mode::Reject)
        out << QStringLiteral("SET/FILTER KEYWORD/REJ ") + words.join(u',');
    else
        out << QStringLiteral("SET/FILTER KEYWORD/OFF ");
    // Comes last so that the report asked for describes the setting just sent.
    out << QStringLiteral("SH/FILTER KEYWORD");
    return out;
}

// Three outcomes: a foreign line is left unclaimed, a known form fills mode and status, and a
// keyword line of unknown form is claimed with mode and words left unset.
Report read(const QString &nodeType, const QString &line)
{
    Report r;
    if (nodeType != u"QVZ" || !line.startsWith(QLatin1String("Keyword Filter set ")))
        return r;
    r.claimed = true;
    // The fixed opening is 19 characters long, so the mode starts at position 19. Seven characters
    // tell "to Pass" from "to Reje"; the shorter OFF is trimmed of whatever white space follows
    // it.
    const QString mode = line.mid(19, 7);
    qsizetype wordsFrom = -1;
    if (mode.trimmed() == u"OFF") {
        r.mode = Mode::Off;
        r.status = QStringLiteral("OFF");
        // Words stay unset here, which is not the same as an empty list: the panels keep their
        // words when the filter is off.
        return r;
    }
    if (mode == u"to Pass") {
        r.mode = Mode::Pass;
        r.status = QStringLiteral("Pass ");
        // "to Pass" ends before position 26 and "to Reject" before 28; in both cases two more
        // characters are skipped to reach the first word.
        wordsFrom = 28;
    } else if (mode == u"to Reje") {
        r.mode = Mode::Reject;
        r.status = QStringLiteral("Reject ");
        wordsFrom = 30;
    } else {
        return r;
    }
    const QString text = line.mid(wordsFrom);
    // Splitting an empty string would give one empty word, so that case is handled apart and the
    // status reads "0 words".
    const QStringList words = text.isEmpty() ? QStringList() : text.split(u',');
    r.status += QString::number(words.size()) + (words.size() == 1 ? QStringLiteral(" word") : QStringLiteral(" words"));
    r.words = words;
    return r;
}

}

namespace {

struct PanelControls
{
    int frame, pass, reject, off, tell, add, remove, ask, status;
};
// The tell, add and remove numbers share the array cmdTell and must differ between the panels, as
// cmdTell_Click finds the panel from the number alone. Equal numbers in different columns, such as
// 7 for off and tell, belong to different arrays.
constexpr PanelControls kPanels[2] = {{1, 5, 4, 6, 2, 3, 4, 0, 14}, {2, 8, 9, 7, 7, 6, 5, 2, 19}};

const QString kUpdateTip = QStringLiteral("Press this to  Update your settings at the Cluster");

// A list change that leaves the combo's typed text and selection as they
// were (adding to an empty list would otherwise select the new entry).
template <class F>
void keepingText(QComboBox *box, F change)
{
    const int index = box->currentIndex();
    const QString text = box->currentText();
    change();
    // True when nothing was selected before, or when the old position fell off the end: with the
    // last of three entries selected, index 2 is out of range once two remain. The text is set
    // after the index because index -1 empties the edit field.
    if (index < 0 || index >= box->count()) {
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
}

// An entry of the list is chosen and the typed text is that entry.
bool entrySelected(const QComboBox *box)
{
    // Typing over a chosen entry leaves the combo's index where it was, so the index alone would
    // take edited text for a selection.
    const int i = box->currentIndex();
    return i >= 0 && box->itemText(i) == box->currentText();
}

}

KeywordPanels::KeywordPanels(Program &program) : program_(program) { build(); }

void KeywordPanels::build()
{
    Form1 &f = program_.form1();
    for (int p = 0; p < 2; ++p) {
        const PanelControls &c = kPanels[p];
        QGroupBox *frame = f.fraBandTime[c.frame];
        if (!frame)
            continue;
        auto *list = cboReject.load(p, new QComboBox(frame));
        list->setEditable(true);
        // Enter in the edit field must not insert a word into this list alone; words typed here go
        // in through add(), which updates both lists.
        list->setInsertPolicy(QComboBox::NoInsert);
        Twips::place(list, 60, 1470, 1815, 315);
        struct Opt
        {
            int index;
            const char *caption, *tip;
        };
        const Opt opts[] = {{c.pass, "Pass", "Pass DX spots with matching words."},
                            {c.reject, "Reject", "Reject DX spots with matching words"},
                            {c.off, "Off", "Set filteroff"}};
        // "Pass" and "Reject" side by side, "Off" below "Pass".
        const int lefts[] = {60, 960, 60}, tops[] = {720, 720, 960};
        for (int i = 0; i < 3; ++i) {
            auto *b = f.Option1.load(opts[i].index, new QRadioButton(QString::fromLatin1(opts[i].caption), frame));
            b->setToolTip(QString::fromLatin1(opts[i].tip));
            Twips::place(b, lefts[i], tops[i], 900, 240);
        }
        // The three options share a parent, so Qt keeps them exclusive and checking one clears the
        // others.
        f.Option1[c.pass]->setChecked(true);
        // The panel's help, beside "Off": an element of the main window's
        // help buttons, whose handler knows its page.
        const int help = p == 0 ? 7 : 9;
        if (!f.cmdHelp.has(help))
            Twips::place(f.cmdHelp.load(help, new QPushButton(QStringLiteral("Help"), frame)), 990, 960, 885, 255);
        auto button = [&](ControlArray<QPushButton> &arr, int index, const char *caption, double l, double t,
                          const QString &tip) {
            auto *b = arr.load(index, new QPushButton(QString::fromLatin1(caption), frame));
            b->setToolTip(tip);
            Twips::place(b, l, t, 885, 315);
            return b;
        };
        button(cmdTell, c.add, "Add", 60, 1815, kUpdateTip);
        button(cmdTell, c.remove, "Remove", 990, 1815, kUpdateTip);
        button(cmdTell, c.tell, "Tell", 60, 2160, kUpdateTip);
        button(cmdAsk, c.ask, "Ask", 990, 2160, QStringLiteral("Press this button to find your current settings."));
        // The index is captured by value because the handler runs long after the loop has ended.
        for (int i : {c.tell, c.add, c.remove})
            Events::onButtonClick(cmdTell[i], [this, i] { cmdTell_Click(i); });
        Events::onButtonClick(cmdAsk[c.ask], [this, i = c.ask] { cmdAsk_Click(i); });
    }
    // Panel 1's "Filter Status" label sits below the buttons.
    if (QLabel *l = f.lblTech[16])
        Twips::place(l, 60, 2640, 1815, 240);
    // Each panel as wide as its widest caption needs.
    for (int frame : {1, 2})
        if (QGroupBox *panel = f.fraBandTime[frame]) {
            int right = 0;
            // Direct children only: deeper widgets, such as a combo's edit field, have positions
            // relative to their own parent.
            for (QWidget *w : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                const int need = std::max(w->width(), CaptionFit::captionWidth(w));
                if ((qobject_cast<QLabel *>(w) || qobject_cast<QRadioButton *>(w)) && need > w->width())
                    w->resize(need, w->height());
                right = std::max(right, w->x() + need);
            }
            const int margin = Twips::toPixelsX(panel, 60);
            // Panels only grow. With a right edge of 130 and a margin of 4, a panel 120 wide
            // becomes 134 and one 140 wide stays.
            if (panel->width() < right + margin)
                panel->resize(right + margin, panel->height());
        }
}

// Reads the first panel's list even when the second panel tells, relying on both lists being
// equal.
QStringList KeywordPanels::words() const
{
    QStringList out;
    if (const QComboBox *list = cboReject[0])
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
    return out;
}

void KeywordPanels::setStatus(const QString &text)
{
    Form1 &f = program_.form1();
    for (const PanelControls &c : kPanels)
        if (QLabel *l = f.lblTech[c.status])
            l->setText(text);
}

void KeywordPanels::cmdTell_Click(int Index)
{
    NodeLink &link = program_.nodeLink();
    link.QuerySlot = link.ShownSlot;
    // The range is tested before slot() is called. Without a connection Add and Remove do nothing
    // either, not just Tell.
    if (link.QuerySlot < 0 || link.QuerySlot >= int(link.Slots.size()) || !link.slot(link.QuerySlot).SlotConnected)
        return;
    for (int p = 0; p < 2; ++p) {
        const PanelControls &c = kPanels[p];
        if (Index == c.tell)
            tell(p);
        else if (Index == c.add)
            add(p);
        else if (Index == c.remove)
            remove(p);
    }
}

void KeywordPanels::add(int panel)
{
    QComboBox *own = cboReject[panel];
    if (!own || own->currentText().trimmed().isEmpty())
        return;
    // A chosen entry is already in the list, so only the configuration write is requested.
    if (entrySelected(own)) {
        program_.core().DelayedWriteCfg();
        return;
    }
    const QString word = own->currentText().toUpper();
    // Panel 1 clears only its own typed text, panel 2 both.
    auto clearTyped = [this, panel] {
        for (int p = 0; p < 2; ++p)
            if (QComboBox *b = cboReject[p]; b && (p == panel || panel == 1)) {
                b->setCurrentIndex(-1);
                b->clearEditText();
            }
    };
    // The word is in capitals by now, so typing "ft8" finds an existing "FT8" and adds no
    // duplicate.
    if (own->findText(word, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        clearTyped();
        return;
    }
    // Appending to both lists keeps each word at the same position in both, which remove() depends
    // on.
    for (int p = 0; p < 2; ++p)
        if (QComboBox *b = cboReject[p])
            keepingText(b, [b, &word] { b->addItem(word); });
    clearTyped();
    program_.core().DelayedWriteCfg();
}

void KeywordPanels::remove(int panel)
{
    QComboBox *own = cboReject[panel];
    if (!own || !entrySelected(own))
        return;
    // Taken before the loop, since removing the entry changes the combo's current index.
    const int at = own->currentIndex();
    for (int p = 0; p < 2; ++p)
        if (QComboBox *b = cboReject[p]; b && at < b->count()) {
            if (p == panel)
                b->removeItem(at);
            else
                keepingText(b, [b, at] { b->removeItem(at); });
        }
    // Qt selects a neighbouring entry after a removal; clearing that keeps a second press from
    // removing the next word.
    own->setCurrentIndex(-1);
    program_.core().DelayedWriteCfg();
}

void KeywordPanels::tell(int panel)
{
    Form1 &f = program_.form1();
    const PanelControls &c = kPanels[panel];
    // Off stands unless this panel's Pass or Reject option is checked.
    KeywordFilter::Mode mode = KeywordFilter::Mode::Off;
    if (f.Option1[c.pass] && f.Option1[c.pass]->isChecked())
        mode = KeywordFilter::Mode::Pass;
    else if (f.Option1[c.reject] && f.Option1[c.reject]->isChecked())
        mode = KeywordFilter::Mode::Reject;
    for (const QString &text : KeywordFilter::tellCommands(words(), mode))
        program_.nodeLink().SendAskNode(text);
}

void KeywordPanels::cmdAsk_Click(int)
{
    // Set before the connection test, so "N/A" remains until a report with a known mode arrives.
    setStatus(QStringLiteral("N/A"));
    NodeLink &link = program_.nodeLink();
    link.QuerySlot = link.ShownSlot;
    if (link.QuerySlot >= 0 && link.QuerySlot < int(link.Slots.size()) && link.slot(link.QuerySlot).SlotConnected)
        link.SendAskNode(QStringLiteral("sh/filter keyword"));
}

bool KeywordPanels::ReadKeywordFilter(const QString &line)
{
    NodeLink &link = program_.nodeLink();
    try {
        const NodeSlot &slot = link.slot(link.CurrentSlot);
        const KeywordFilter::Report r = KeywordFilter::read(slot.NodeType, line);
        if (!r.claimed)
            return false;
        KeywordFilterSeen = true;
        Form1 &f = program_.form1();
        // A report of unknown form leaves status, options and lists as they were, though it still
        // counts as seen and updates the title below.
        if (r.mode) {
            setStatus(r.status);
            // Only the first panel's options follow the node; the second panel's stay as chosen.
            const PanelControls &c = kPanels[0];
            const int option = *r.mode == KeywordFilter::Mode::Pass     ? c.pass
                               : *r.mode == KeywordFilter::Mode::Reject ? c.reject
                                                                        : c.off;
            if (QRadioButton *o = f.Option1[option])
                o->setChecked(true);
        }
        if (r.words)
            for (int p = 0; p < 2; ++p)
                if (QComboBox *b = cboReject[p]) {
                    b->clear();
                    b->addItems(*r.words);
                    // Filling an empty combo selects its first entry, which would then count as
                    // chosen for Remove.
                    b->setCurrentIndex(-1);
                }
        if (QGroupBox *panel2 = f.fraBandTime[2])
            panel2->setTitle(QStringLiteral("Keywords @  ") + slot.SlotNodeCall);
        return true;
    } catch (const std::exception &e) {
        // A failure is logged and the line is reported as not taken.
        program_.core().LogError(QStringLiteral("ReadKeywordFilter"), 5, QString::fromLocal8Bit(e.what()));
    }
    return false;
}
