/*
 * Appends announcements and weather lines to their panes, keeps the panes within a size limit, and
 * finds the web links in them and in the login banner. Text is searched in its classic form with
 * CR LF line ends, and documentPosition converts the offsets before the document is changed.
 * FindHTML and LinkLoginMsg record links as 1-based lines and columns, which the mouse handlers
 * compare with the click. While a tab is out of sight its new messages are counted below a row of
 * asterisks; opening the tab resets the count and leaving it removes the row.
 */
#include "messages/messagepanes.h"
#include "core/callsign.h"
#include "program/program.h"
#include "messages/announcements.h"
#include "messages/messagelinehome.h"
#include "messages/nodemessages.h"
#include "messages/weather.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include "ui/form1.h"
#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// These positions must agree with the names in TabType, where index 8 is "Announce" and 9 is "Wx".
constexpr int kAnnTab = 8;
constexpr int kWxTab = 9;
constexpr int kLoginTab = 7;
// The pointer number is kept as a dynamic property of the viewport, so that MousePointer can read
// it back.
const char *const kPointerProperty = "MousePointer";

// The classic text of a pane: line ends as CR LF.
QString classicText(const QTextDocument *doc)
{
    // A line break is one character in the document and two in the result, so offsets into this
    // text are not document positions.
    QString t = doc->toPlainText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

void formatRange(QTextDocument *doc, int from, int to, const QTextCharFormat &f)
{
    // Takes document positions. A cursor of its own leaves the user's caret and selection alone,
    // and merging keeps the properties that f does not set.
    QTextCursor c(doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
}

QTextCharFormat colourFormat(int bgr, bool underline)
{
    QTextCharFormat f;
    f.setForeground(RichTextPane::fromVbColour(bgr));
    f.setFontUnderline(underline);
    return f;
}

// 1-based column of a classic offset within its line.
long columnOf(QStringView text, int offset)
{
    // Without an earlier line feed lastIndexOf gives -1, so the line starts at 0. In "ab", CR LF,
    // "cd" the offset 5 lies on a line that starts at 4 and gives column 2.
    const qsizetype lineStart = text.left(offset).lastIndexOf(QLatin1Char('\n')) + 1;
    return long(offset - lineStart) + 1;
}

// Where a link that starts at pos ends: the nearer of the next blank and
// the next line end searched from `from`; the end of the text when there is
// neither (a link that is the last word of a pane is still a link).
int linkEnd(QStringView text, int from)
{
    // In "see http:/x y" the link starts at 4; searched from 9, the next blank is at 11, so the
    // link ends at 11, just after its last character.
    qsizetype blank = text.indexOf(QLatin1Char(' '), from);
    qsizetype lf = text.indexOf(QLatin1Char('\n'), from);
    if (lf > 0 && text[lf - 1] == QLatin1Char('\r') && lf - 1 >= from)
        lf -= 1; // the line end starts at its CR
    if (blank < 0 && lf < 0)
        return int(text.size());
    if (blank < 0)
        return int(lf);
    if (lf < 0)
        return int(blank);
    return int(std::min(blank, lf));
}

} // namespace

int documentPosition(QStringView classicText, int offset)
{
    // Each CR LF before the offset counts as one character in the document: in "ab", CR LF, "cd"
    // the offset 4 becomes position 3. The offset must not fall between a CR and its LF, because
    // the pair is subtracted only once its LF has been passed.
    offset = std::clamp(offset, 0, int(classicText.size()));
    return offset - int(classicText.left(offset).count(QLatin1Char('\n')));
}

MessagePanes::MessagePanes(Program &program) : program_(program)
{
    Form1 &f = program_.form1();
    for (QAbstractScrollArea *pane : {static_cast<QAbstractScrollArea *>(f.rtbAnnounce),
                                      static_cast<QAbstractScrollArea *>(f.rtbWx),
                                      static_cast<QAbstractScrollArea *>(f.rtbLoginMsg)}) {
        if (!pane)
            continue;
        // Qt delivers a scroll area's mouse events to its viewport, so the filter sits there.
        // Tracking makes moves arrive while no button is held.
        pane->viewport()->installEventFilter(this);
        pane->viewport()->setMouseTracking(true);
    }
    for (int i : {1, 2})
        if (QPushButton *b = f.cmdClear[i])
            connect(b, &QPushButton::clicked, this, [this, i] { cmdClear_Click(i); });
}

// ---- growth rule

int MessagePanes::growthCut(QStringView paneText, int addLength)
{
    // Returns how many characters to drop from the front so that the new text fits; 0 means that
    // it fits already.
    const qsizetype total = paneText.size() + addLength;
    if (total <= PaneLimit)
        return 0;
    // The cut is moved on to the end of a line, so the pane never starts in the middle of one. The
    // 2 added takes the CR and its LF along.
    const qsizetype cr = paneText.indexOf(QLatin1Char('\r'), CutStart - 1);
    if (cr >= 0)
        return int(std::min<qsizetype>(cr + 2, paneText.size()));
    // One line runs from before the cut start to the end: cut what keeps the
    // pane within its limit instead of letting it grow.
    return int(std::min<qsizetype>(total - PaneLimit, paneText.size()));
}

void MessagePanes::applyGrowthRule(RichTextPane *pane, int addLength)
{
    // The cut is counted in classic characters and has to be converted before it is used on the
    // document.
    const QString text = pane->plainText();
    if (const int cut = growthCut(text, addLength); cut > 0) {
        QTextCursor c(pane->document());
        c.setPosition(0);
        c.setPosition(documentPosition(text, cut), QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    // Done even when nothing was cut, so that the caller's next insertion goes to the end.
    pane->caretToEnd();
}

// removeMarker looks for exactly this row, so the two have to change together.
QString MessagePanes::markerRow() { return QString(78, QLatin1Char('*')) + QLatin1Char(' '); }

// ---- appenders

void MessagePanes::AnnounceTxtUpdate(const QString &text)
{
    // Only a repeat of the message directly before is dropped; the same text is accepted again
    // once another has come between.
    if (text == LastAnnText)
        return;
    LastAnnText = text;
    RichTextPane *pane = program_.form1().rtbAnnounce;
    NodeMessages &m = program_.nodeMessages();
    if (!pane)
        return;
    applyGrowthRule(pane, int(text.size()));
    pane->caretToEnd();
    pane->setSelColor(0);
    setMousePointer(pane, 0);
    // The marker row goes in ahead of the first unseen message only, so it separates read from
    // unread. The third unseen message makes the tab read "Ann = 3".
    if (TabType() != QLatin1String("Announce")) {
        if (AnnUnseenCount == 0)
            pane->insertPlain(QString(QStringLiteral("\r\n") + markerRow()));
        ++AnnUnseenCount;
        if (QTabWidget *tabs = program_.form1().SSTab1)
            tabs->setTabText(kAnnTab, QStringLiteral("Ann = ") + QString::number(AnnUnseenCount));
    }
    pane->insertPlain(QString(QStringLiteral("\r\n") + text));
    // While a listing runs, the link search, which goes through the whole pane, is left out for
    // its lines. Opening the tab searches the pane again.
    const bool listing = m.annListing();
    if (!listing)
        FindHTML(pane);
    // The caret one character into the new line brings it into view.
    {
        QTextCursor c(pane->document());
        c.movePosition(QTextCursor::End);
        c.movePosition(QTextCursor::StartOfBlock);
        if (!c.atBlockEnd())
            c.movePosition(QTextCursor::NextCharacter);
        pane->setTextCursor(c);
    }
    pane->setSelColor(0);
    NodeLink &nl = program_.nodeLink();
    const int s = nl.CurrentSlot;
    // The slot number is checked before it is used as an index. A running listing of either kind
    // keeps its lines from sounding an alert.
    const bool shDx = s >= 0 && s < int(nl.Slots.size()) && nl.Slots[size_t(s)].ShDxListingActive;
    if (!listing && !shDx)
        m.WaveQue(QStringLiteral("AnnAlert^")
                  + CleanCall(m.announcements().LastAnnounceCall, false));
}

void MessagePanes::WxTxtUpdate(const QString &text)
{
    if (text == LastWxText)
        return;
    LastWxText = text;
    RichTextPane *pane = program_.form1().rtbWx;
    NodeMessages &m = program_.nodeMessages();
    if (!pane)
        return;
    applyGrowthRule(pane, int(text.size()));
    pane->setSelColor(0);
    if (TabType() != QLatin1String("Wx")) {
        // As with announcements, the marker row is due only ahead of the first unseen message. The
        // count is not shown in the tab's title here.
        if (WxUnseenCount == 0) {
            pane->caretToEnd();
            pane->insertPlain(QString(QStringLiteral("\r\n") + markerRow()));
        }
        ++WxUnseenCount;
    }
    pane->caretToEnd();
    pane->insertPlain(QString(QStringLiteral("\r\n") + text));
    // Lines that belong to a listing are shown without a sound.
    if (!m.weather().WxListing && !m.annListing())
        m.WaveQue(QStringLiteral("WxAlert"));
}

// ---- links

bool MessagePanes::paneOnShow(const RichTextPane *pane) const
{
    // An unknown tab gives an empty name, which matches neither pane.
    const Form1 &f = program_.form1();
    const QString t = TabType();
    return (pane == f.rtbAnnounce && t == QLatin1String("Announce"))
           || (pane == f.rtbWx && t == QLatin1String("Wx"));
}

void MessagePanes::FindHTML(RichTextPane *pane)
{
    if (!pane)
        return;
    // PaneLinks serves both panes and belongs to the one on show. Searching a hidden pane
    // therefore only colours its text and leaves the clickable links as they are.
    const bool fills = paneOnShow(pane);
    if (fills)
        PaneLinks.clear();
    QTextDocument *doc = pane->document();
    const QString text = classicText(doc);
    struct Pass
    {
        QLatin1StringView find;
        int colour;
        bool link;
    };
    const Pass passes[] = {{QLatin1StringView("http:/"), LinkColour, true},
                           {QLatin1StringView("https:/"), LinkColour, true},
                           {QLatin1StringView(" www."), LinkColour, true},
                           {QLatin1StringView("LOCAL <"), LocalColour, false}};
    for (const Pass &pass : passes) {
        const QTextCharFormat f = colourFormat(pass.colour, pass.link);
        qsizetype pos = text.indexOf(pass.find, 0, Qt::CaseInsensitive);
        while (pos >= 0) {
            const int end = linkEnd(text, int(pos) + 5);
            formatRange(doc, documentPosition(text, int(pos)), documentPosition(text, end), f);
            if (pass.link && fills) {
                TextLink l;
                l.Url = text.mid(pos, end - pos);
                l.Line = LineNumber(int(pos), text);
                l.StartPos = columnOf(text, int(pos));
                // The hit tests use column < EndPos, so the extra 1 lets the column just after the
                // link count too. A link at offsets 4 to 11 of the first line gets StartPos 5 and
                // EndPos 13, and columns 5 to 12 hit it.
                l.EndPos = columnOf(text, end) + 1;
                PaneLinks.push_back(l);
            }
            setMousePointer(pane, 1);
            pos = text.indexOf(pass.find, end + 1, Qt::CaseInsensitive);
        }
    }
    // The caret at the start of the last line, where the appenders go on.
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock);
    pane->setTextCursor(c);
}

long MessagePanes::LineNumber(int offset, QStringView text)
{
    // Lines count from 1, the same base as GetLineNumber, so the two can be compared directly.
    offset = std::clamp(offset, 0, int(text.size()));
    return 1 + long(text.left(offset).count(QLatin1Char('\n')));
}

// The pane counts lines and columns from 0, the stored links from 1.
long MessagePanes::GetLineNumber(const RichTextPane *pane) { return pane->caretLine() + 1; }

long MessagePanes::GetColumnNumber(const RichTextPane *pane) { return pane->caretColumn() + 1; }

QString MessagePanes::FixUrl(QString text)
{
    static const QString trailing = QStringLiteral(".,>)]\n\r");
    // Removes closing punctuation one character at a time: "abc)." loses both the full stop and
    // the bracket.
    while (!text.isEmpty() && trailing.contains(text.back()))
        text.chop(1);
    // Such a link was found with its leading blank. The blank is dropped and the scheme put in
    // front, because without one QUrl would read the text as a relative path.
    if (text.left(5).toUpper() == QLatin1String(" WWW."))
        text = QStringLiteral("http://") + text.mid(1);
    return text;
}

void MessagePanes::LinkLoginMsg(int slot)
{
    QTextEdit *pane = program_.form1().rtbLoginMsg;
    NodeLink &nl = program_.nodeLink();
    if (!pane || slot < 0 || slot >= int(nl.Slots.size()))
        return;
    QString text = MessageLines::MyJustify(nl.Slots[size_t(slot)].SlotLoginText, 82);
    // CR LF goes first, or each pair would turn into two line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    pane->setPlainText(text);
    const QTextCursor remembered = pane->textCursor();
    const int caret = remembered.position();
    const int anchor = remembered.anchor();
    QTextDocument *doc = pane->document();
    const QString classic = classicText(doc);

    LoginMsgLinks.clear();
    LoginPaneLinkCount = 0;
    const QTextCharFormat linkFormat = colourFormat(LinkColour, true);
    // The links are stored by pattern, not by their place in the text; the lookups go through the
    // whole list, so the order does not matter.
    for (QLatin1StringView find : {QLatin1StringView("http:/"), QLatin1StringView(" www.")}) {
        qsizetype pos = classic.indexOf(find, 0, Qt::CaseInsensitive);
        while (pos >= 0) {
            const int end = linkEnd(classic, int(pos) + 1);
            formatRange(doc, documentPosition(classic, int(pos)), documentPosition(classic, end),
                        linkFormat);
            TextLink l;
            l.Url = classic.mid(pos, end - pos);
            l.Line = LineNumber(int(pos), classic);
            l.StartPos = columnOf(classic, int(pos));
            l.EndPos = columnOf(classic, end) + 1;
            LoginMsgLinks.push_back(l);
            ++LoginPaneLinkCount;
            pos = classic.indexOf(find, pos + 1, Qt::CaseInsensitive);
        }
    }
    QTextCharFormat heading;
    heading.setForeground(RichTextPane::fromVbColour(LocalColour));
    heading.setFontFamilies({QStringLiteral("Tahoma")});
    heading.setFontPointSize(15);
    // Each heading is styled from its "*.  " to the end of the line. This comes after the links,
    // so a link inside a heading takes the heading's colour but keeps its underline.
    for (qsizetype pos = classic.indexOf(QLatin1String("*.  ")); pos >= 0;
         pos = classic.indexOf(QLatin1String("*.  "), pos + 1)) {
        qsizetype end = classic.indexOf(QLatin1Char('\n'), pos);
        if (end < 0)
            end = classic.size(); // the last line: styled to the end
        else if (end > pos && classic[end - 1] == QLatin1Char('\r'))
            --end;
        formatRange(doc, documentPosition(classic, int(pos)), documentPosition(classic, int(end)),
                    heading);
    }
    QTextCursor back(doc);
    // A document counts its closing paragraph separator as a character, so the last valid position
    // is characterCount() - 1. The anchor is set first and the caret then moved away from it to
    // restore a selection.
    back.setPosition(std::min(anchor, doc->characterCount() - 1));
    back.setPosition(std::min(caret, doc->characterCount() - 1), QTextCursor::KeepAnchor);
    pane->setTextCursor(back);
}

void MessagePanes::rtbToWeb(RichTextPane *pane)
{
    // PaneLinks describes only the pane on show, so a click in any other pane must not be looked
    // up in it.
    if (!pane || !paneOnShow(pane))
        return;
    const long line = GetLineNumber(pane);
    const long column = GetColumnNumber(pane);
    for (const TextLink &l : PaneLinks) {
        if (l.Line == line && column >= l.StartPos && column < l.EndPos) {
            UrlOpener::instance().open(QUrl(FixUrl(l.Url), QUrl::StrictMode));
            return;
        }
    }
}

bool MessagePanes::openLoginLink(long line, long column)
{
    for (const TextLink &l : LoginMsgLinks) {
        // The first match ends the search, and the opener's own result is passed on.
        if (l.Line == line && column >= l.StartPos && column < l.EndPos)
            return UrlOpener::instance().open(QUrl(FixUrl(l.Url), QUrl::StrictMode));
    }
    return false;
}

void MessagePanes::rtbLoginMsg_MouseMove(int x, int y)
{
    QTextEdit *pane = program_.form1().rtbLoginMsg;
    if (!pane)
        return;
    // The line under the pointer as the pane shows it, scrolled or not.
    const QTextCursor c = pane->cursorForPosition(QPoint(x, y));
    // Each line of the banner is one block, so a line that the pane wraps on screen still counts
    // once, as it does in LineNumber.
    const long line = c.blockNumber() + 1;
    const long column = c.positionInBlock() + 1;
    bool onLink = false;
    for (const TextLink &l : LoginMsgLinks)
        onLink = onLink || (l.Line == line && column >= l.StartPos && column < l.EndPos);
    const int want = onLink ? 99 : 0;
    // Mouse moves come in quick succession, so the cursor is set only when it has to change.
    if (MousePointer(pane) != want)
        setMousePointer(pane, want);
}

void MessagePanes::setMousePointer(QAbstractScrollArea *pane, int value)
{
    if (!pane)
        return;
    // The property and the cursor are set together, so that MousePointer agrees with what the user
    // sees. 1 is the arrow, 99 the hand, and other values give the pane its default cursor back.
    QWidget *v = pane->viewport();
    v->setProperty(kPointerProperty, value);
    if (value == 1)
        v->setCursor(Qt::ArrowCursor);
    else if (value == 99)
        v->setCursor(Qt::PointingHandCursor);
    else
        v->unsetCursor();
}

int MessagePanes::MousePointer(const QAbstractScrollArea *pane)
{
    // A viewport whose pointer was never set has no such property, and that reads as 0, the
    // default.
    return pane ? pane->viewport()->property(kPointerProperty).toInt() : 0;
}

bool MessagePanes::eventFilter(QObject *watched, QEvent *event)
{
    Form1 &f = program_.form1();
    // Links open on the user's own click only: the caret moves the panes
    // make themselves are no clicks.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        // By the time of the release the press has already moved the caret, and rtbToWeb reads the
        // click from there. The login pane is looked up by the mouse position instead.
        if (me->button() == Qt::LeftButton) {
            if (f.rtbAnnounce && watched == f.rtbAnnounce->viewport())
                rtbToWeb(f.rtbAnnounce);
            else if (f.rtbWx && watched == f.rtbWx->viewport())
                rtbToWeb(f.rtbWx);
            else if (f.rtbLoginMsg && watched == f.rtbLoginMsg->viewport()) {
                const QTextCursor c = f.rtbLoginMsg->cursorForPosition(me->position().toPoint());
                openLoginLink(c.blockNumber() + 1, c.positionInBlock() + 1);
            }
        }
    } else if (event->type() == QEvent::MouseMove && f.rtbLoginMsg
               && watched == f.rtbLoginMsg->viewport()) {
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        rtbLoginMsg_MouseMove(p.x(), p.y());
    }
    // Events are only observed here and go on to the pane, so selecting and scrolling work as
    // usual.
    return QObject::eventFilter(watched, event);
}

// ---- tab change

QString MessagePanes::TabType() const
{
    // The names follow the order of the tabs, and other code compares them as text. Moving a tab
    // means changing this table and the tab constants together.
    static const char *const names[] = {"Technical", "Country", "State", "Bands", "Users", "Dx",
                                        "WWV",       "Talk",    "Announce", "Wx", "Mail", "Raw"};
    const QTabWidget *tabs = program_.form1().SSTab1;
    const int i = tabs ? tabs->currentIndex() : -1;
    return i >= 0 && i < 12 ? QString::fromLatin1(names[i]) : QString();
}

void MessagePanes::removeMarker(RichTextPane *pane)
{
    if (!pane)
        return;
    const QString text = pane->plainText();
    // The marker is a whole row of its own: a message that holds asterisks
    // is never cut.
    const QString row = QStringLiteral("\r\n") + markerRow();
    qsizetype at = text.indexOf(row);
    // A match counts only if the text ends right after it or a new line begins there; otherwise
    // the search goes on one character further.
    while (at >= 0) {
        const qsizetype after = at + row.size();
        if (after == text.size() || text[after] == QLatin1Char('\r'))
            break;
        at = text.indexOf(row, at + 1);
    }
    if (at < 0)
        return;
    QTextCursor c(pane->document());
    c.setPosition(documentPosition(text, int(at)));
    c.setPosition(documentPosition(text, int(at + 80)), QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

void MessagePanes::tabLeft(int previous)
{
    Form1 &f = program_.form1();
    // The marker goes when the tab is left, not when it is opened, so the user can see where the
    // unread messages began.
    if (previous == kAnnTab)
        removeMarker(f.rtbAnnounce);
    else if (previous == kWxTab)
        removeMarker(f.rtbWx);
}

void MessagePanes::tabOpened(int current)
{
    Form1 &f = program_.form1();
    if (current == kAnnTab) {
        if (f.SSTab1)
            f.SSTab1->setTabText(kAnnTab, QStringLiteral("Ann"));
        // With the count back at 0 the next unseen message brings a new marker row. The tab must
        // already be the current one, or the search below would colour the links without recording
        // them.
        AnnUnseenCount = 0;
        FindHTML(f.rtbAnnounce);
    } else if (current == kWxTab) {
        WxUnseenCount = 0;
        FindHTML(f.rtbWx);
    }
}

void MessagePanes::cmdClear_Click(int Index)
{
    Form1 &f = program_.form1();
    // Index 1 is the announcements pane and 2 the weather pane; other values do nothing. The last
    // message is still remembered, so an immediate repeat of it is dropped even after clearing.
    RichTextPane *pane = Index == 1 ? f.rtbAnnounce : Index == 2 ? f.rtbWx : nullptr;
    if (pane)
        pane->clear();
}
