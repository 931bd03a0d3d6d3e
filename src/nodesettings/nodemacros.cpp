/*
 * Asks a cluster node for its ten macros, shows them in boxes and buttons, runs them and writes
 * edited ones back. The node answers sh/macro in lines that UserMacro takes one by one, filling a
 * box and placing a button for each. NodeMacrosLoaded, cleared by connectStarted and set by the
 * first such line, decides whether button 0 runs its macro or asks for the list. MacroButtonLeft
 * carries the next button's place from line to line and starts over at macro 0.
 */
#include "nodesettings/nodemacros.h"
#include "messages/chatgroups.h"
#include "messages/nodemessages.h"
#include "program/core.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "nodesettings/nodesettings.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <exception>

NodeMacros::NodeMacros(Program &program) : program_(program) {}

std::optional<NodeMacros::MacroLine> NodeMacros::parseMacroLine(const QString &line)
{
    if (!line.startsWith(QLatin1String("Macro")))
        return std::nullopt;
    MacroLine m;
    // The number is the character right after "Macro", and the text starts at position 14.
    // "Macro3", eight more characters and "sh/dx" give 3 and "sh/dx"; without a digit the number
    // is 0, and a line too short has empty text.
    const QChar c = line.size() >= 6 ? line.at(5) : QChar();
    // isDigit also accepts digits of other scripts, so the range is held to ASCII.
    m.number = c.isDigit() && c.unicode() < 128 ? c.digitValue() : 0;
    m.text = line.mid(14).trimmed();
    return m;
}

void NodeMacros::cmdAskMacro_Click()
{
    if (!program_.nodeSettings().takeShownSlot())
        return;
    NodeLink &nl = program_.nodeLink();
    const int s = nl.QuerySlot;
    // The list is asked of the node shown, whose call the frame names.
    if (!nl.SendAsIs(QStringLiteral("sh/macro"), s))
        return;
    Form1 &f = program_.form1();
    // From here on the request has gone out; had it failed, the old buttons and texts would have
    // stayed.
    f.fraSendMacro->hide();
    NodeSettings::setFrameStatus(f.fraMacros, QStringLiteral("Asking Node ") + nl.slot(s).SlotNodeCall,
                                 NodeSettings::Red);
    for (int i = 0; i < 10; ++i) {
        QLineEdit *box = f.txtMacro[i];
        if (!box)
            continue;
        // Clearing is no edit: unblocked, it could lead to txtMacro_Change, which would replace
        // the "Asking Node" caption.
        const QSignalBlocker quiet(box);
        MainShell::setBackColour(box, NodeSettings::White);
        box->clear();
    }
}

void NodeMacros::cmdMacro_Click(int Index)
{
    if (Index < 0 || Index > 9 || !program_.nodeSettings().queryConnected())
        return;
    NodeLink &nl = program_.nodeLink();
    const int s = nl.QuerySlot;
    if (nl.slot(s).NodeType == u"DXS") {
        // A Spider node has no macros: its buttons open the chat window,
        // and close it again.
        program_.nodeMessages().chat().toggleWindow();
        return;
    }
    // A macro runs at the node its buttons were built for.
    if (Index > 0 || NodeMacrosLoaded) {
        nl.Send(QString::number(Index), s);
        return;
    }
    nl.Send(QStringLiteral("sh/macro"), s);
    program_.form1().fraSendMacro->hide();
}

void NodeMacros::tellMacros()
{
    if (!program_.nodeSettings().takeShownSlot())
        return;
    NodeLink &nl = program_.nodeLink();
    const int s = nl.QuerySlot;
    Form1 &f = program_.form1();
    for (int i = 0; i < 10; ++i) {
        const QString text = f.txtMacro[i] ? f.txtMacro[i]->text() : QString();
        // All ten are sent, empty ones too: box 2 with "sh/dx" gives "set/macro 2=sh/dx". The text
        // is added after arg(), so a percent sign in it is not taken for a place marker.
        if (nl.SendAsIs(QStringLiteral("set/macro %1=").arg(i) + text, s))
            NodeSettings::setFrameStatus(f.fraMacros, QStringLiteral("Updating Cluster"), NodeSettings::Red);
    }
}

// True claims the line. Lines from other node types, or not starting with "Macro", are passed on.
bool NodeMacros::UserMacro(const QString &line)
{
    if (!program_.nodeSettings().currentSlotIs("ARC"))
        return false;
    const std::optional<MacroLine> m = parseMacroLine(line);
    if (!m)
        return false;
    NodeLink &nl = program_.nodeLink();
    const int s = nl.CurrentSlot;
    try {
        NodeMacrosLoaded = true;
        Form1 &f = program_.form1();
        NodeSettings::setFrameStatus(f.fraMacros, QStringLiteral("Cluster Macros @ ") + nl.slot(s).SlotNodeCall,
                                     NodeSettings::Black);
        // The parser yields 0 to 9 only, which keeps both lookups below in range.
        const int n = m->number;
        QLineEdit *box = f.txtMacro[n];
        QPushButton *button = f.cmdMacro[n];
        if (!box || !button)
            return true;
        MainShell::setBackColour(box, program_.nodeSettings().settingsColour());
        // Macro 0 opens a new list, so the row of buttons is built from the left again.
        if (n == 0)
            MacroButtonLeft = 0;
        {
            // The node's text is no edit of the user's.
            const QSignalBlocker quiet(box);
            box->setText(m->text);
        }
        const int top = int(Twips::fromPixelsY(button, button->y()));
        const int height = int(Twips::fromPixelsY(button, button->height()));
        // An empty macro takes no room, as MacroButtonLeft is not advanced: with 0 and 2 filled
        // and 1 empty, button 2 stands one ButtonStep from the left.
        if (m->text.isEmpty()) {
            button->hide();
            Twips::place(button, 0, top, ButtonWidth, height);
            return true;
        }
        QWidget *strip = f.fraSendMacro;
        strip->show();
        Twips::place(button, MacroButtonLeft, top, ButtonWidth, height);
        // The strip is sized from the button just placed, so it grows with the list; its position
        // and height are kept.
        Twips::place(strip, Twips::fromPixelsX(strip, strip->x()), Twips::fromPixelsY(strip, strip->y()),
                     MacroButtonLeft + StripEnd, Twips::fromPixelsY(strip, strip->height()));
        MacroButtonLeft += ButtonStep;
        button->show();
        // A tool tip would take markup as rich text: the node's text shows
        // as it is.
        button->setToolTip(Qt::mightBeRichText(m->text) ? QStringLiteral("<qt>") + m->text.toHtmlEscaped()
                                                         : m->text);
    } catch (const std::exception &e) {
        // The failure is logged and the line still counts as handled.
        program_.core().LogError(QStringLiteral("UserMacro"), 0, QString::fromLocal8Bit(e.what()));
    }
    return true;
}

void NodeMacros::txtMacro_Change(int)
{
    // The frame's present colour is read and passed back, so only the caption changes.
    NodeSettings::setFrameStatus(program_.form1().fraMacros, QStringLiteral("Local Macros"),
                                 MainShell::foreColour(program_.form1().fraMacros));
}

void NodeMacros::txtMacro_KeyPress(int Index, int KeyAscii)
{
    // 13 is the Enter key. The box's text is sent as a command of its own and is not stored as a
    // macro.
    if (KeyAscii != 13)
        return;
    QLineEdit *box = program_.form1().txtMacro[Index];
    if (!box || !program_.nodeSettings().takeShownSlot())
        return;
    NodeLink &nl = program_.nodeLink();
    nl.Send(box->text(), nl.QuerySlot);
}

void NodeMacros::connectStarted()
{
    // The buttons may belong to the former node, so button 0 must ask for the list again. It is
    // shown here because an empty macro 0 or a pending request may have hidden it or its strip.
    NodeMacrosLoaded = false;
    Form1 &f = program_.form1();
    f.fraSendMacro->show();
    f.cmdMacro[0]->show();
}
