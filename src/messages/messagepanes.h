#pragma once
#include <QObject>
#include <QString>
#include <QStringView>
#include <vector>

class Program;
class QAbstractScrollArea;
class QTextDocument;
class RichTextPane;

// One clickable web link of a text pane. Line and columns are 1-based; the
// link covers the columns StartPos up to EndPos - 1 of its line (EndPos is
// the column of the character that ends it, plus one).
struct TextLink
{
    QString Url;
    long Line = 0;
    long StartPos = 0;
    long EndPos = 0;
};

// The pane layer of the node messages: the appenders of the announcement
// and weather panes with their growth rule, repeat suppression and new-items
// marker, and the links of those panes and of the login-message pane.
class MessagePanes : public QObject
{
    Q_OBJECT
public:
    explicit MessagePanes(Program &program);

    // ---- the growth rule of every message pane
    static constexpr int PaneLimit = 20000;
    static constexpr int CutStart = 5000; // 1-based position
    // How many characters (line ends counted as CR LF) to remove from the
    // start of a pane before a text of addLength is appended; 0 for none.
    static int growthCut(QStringView paneText, int addLength);
    // Applies the rule to a pane and puts the caret at its end.
    static void applyGrowthRule(RichTextPane *pane, int addLength);

    // The row put before the first message that arrives while a tab is hidden.
    static QString markerRow();

    // ---- appenders
    void AnnounceTxtUpdate(const QString &text);
    void WxTxtUpdate(const QString &text);

    // ---- links
    void FindHTML(RichTextPane *pane);
    static long LineNumber(int offset, QStringView text);
    static long GetLineNumber(const RichTextPane *pane);
    static long GetColumnNumber(const RichTextPane *pane);
    static QString FixUrl(QString text);
    void LinkLoginMsg(int slot);
    // Opens the link under the caret of rtbAnnounce or rtbWx.
    void rtbToWeb(RichTextPane *pane);
    // The login-message pane's link at a 1-based line and column, opened.
    bool openLoginLink(long line, long column);
    // The pointer over the login-message pane at a point of its viewport.
    void rtbLoginMsg_MouseMove(int x, int y);

    // Pointer values of a pane: 0 default, 1 arrow, 99 the pane's own icon.
    static void setMousePointer(QAbstractScrollArea *pane, int value);
    static int MousePointer(const QAbstractScrollArea *pane);

    // The tab change as far as the message panes are concerned: the page
    // opened resets its count and marks its links, the page left loses its
    // new-items marker row.
    void tabOpened(int current);
    void tabLeft(int previous);
    // The type name of the tab on show ("Announce", "Wx" ...).
    QString TabType() const;

    // Empties a pane (the Clear buttons 1 and 2).
    void cmdClear_Click(int Index);

    // ---- state
    QString LastAnnText;
    QString LastWxText;
    int AnnUnseenCount = 0;
    int WxUnseenCount = 0;
    std::vector<TextLink> PaneLinks;
    std::vector<TextLink> LoginMsgLinks;
    int LoginPaneLinkCount = 0;
    std::vector<TextLink> MailLinks;

    static constexpr int LinkColour = 0xFF0000;  // blue
    static constexpr int LocalColour = 0xFF;     // red

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void removeMarker(RichTextPane *pane);
    bool paneOnShow(const RichTextPane *pane) const;

    Program &program_;
};

// A character offset of a text whose line ends are CR LF as the position in
// a document whose line ends are one character.
int documentPosition(QStringView classicText, int offset);
