/*
 * Checks the message reader: how it fills from a header and body lines, what its buttons send or
 * print, and which links a click opens. Some tests fill it directly with beginMessage and
 * appendBodyLine; those on MailFromNode play a whole exchange with a fake node, so the message
 * arrives as node lines. Modal dialogues are answered by tp.answerModal, which has to be set
 * before the press that opens them. Where nothing may be sent, the test lets the event loop run
 * for a while before it looks at the received lines.
 */
#include "messages/frmmailrx.h"
#include "messages/nodefixture.h"
#include "messages/mailreader.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include "support/scriptedprompter.h"
#include "ui/form1.h"
#include "users/columns.h"
#include "users/nodeusers.h"
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>

namespace {

// The order is addressee, sender, message number, date, time and subject; the number ends up in
// the commands and the rest in the printed heading.
const QStringList kHeader{"W1AW", "K1ABC", "12", "01-Jan", "1200Z", "Meeting"};

struct ReaderCommandCase
{
    const char *type;
    int button;          // 0 Forward, 2 Delete
    // Everything the node must receive, in order. The test waits for the last entry, so the list
    // must not be empty.
    QStringList expected;
};

class ReaderCommands : public NodeFixture, public ::testing::WithParamInterface<ReaderCommandCase>
{
};

TEST_P(ReaderCommands, GoToTheNodeTheMailCameFrom)
{
    const ReaderCommandCase &c = GetParam();
    login(QString::fromLatin1(c.type));
    MailReader &r = nm().mailReader;
    // Set before beginMessage, so that the message belongs to slot 1, the node its commands must
    // go to.
    nl().CurrentSlot = 1;
    r.beginMessage(kHeader, 0);
    r.appendBodyLine(QStringLiteral("See you there."));
    // The call is typed in small letters with blanks around it, and the command must carry K1XYZ.
    // Button 1 confirms and button 0 cancels; the click ends the dialogue, so its result can be
    // returned at once.
    tp.answerModal = [&](QDialog &d) {
        auto *f = static_cast<frmForward *>(&d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Mail Forward"));
        f->txtForward->setText(QStringLiteral(" k1xyz "));
        f->cmdForward[1]->click();
        return f->result();
    };
    r.window().cmdMail[c.button]->click();
    ASSERT_TRUE(node.waitForLine(c.expected.last())) << node.received(0).join('|').toStdString();
    EXPECT_EQ(node.received(0), c.expected);
    // Delete closes the reader; the forward dialogue only itself.
    EXPECT_EQ(r.windowLoaded(), c.button == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ReaderCommands,
    ::testing::Values(ReaderCommandCase{"DXS", 0, {"SEND COPY 12 K1XYZ"}},
                      ReaderCommandCase{"ARC", 0, {"SEND/COPY 12 K1XYZ"}},
                      ReaderCommandCase{"CLX", 2, {"DEL 12"}},
                      ReaderCommandCase{"DXS", 2, {"K 12"}}),
    [](const ::testing::TestParamInfo<ReaderCommandCase> &info) {
        // The suffix must be unique within the suite. "DXS" occurs twice, so the button's name is
        // needed to tell DXSForward from DXSDelete.
        return std::string(info.param.type) + (info.param.button == 0 ? "Forward" : "Delete");
    });

TEST_F(NodeFixture, ForwardCancelledOrWithoutCallSendsNothing)
{
    login(QStringLiteral("DXS"));
    MailReader &r = nm().mailReader;
    nl().CurrentSlot = 1;
    r.beginMessage(kHeader, 0);
    // Each pass has one reason to send nothing: button 0 cancels although a call is filled in, and
    // button 1 confirms with blanks only.
    for (int button : {0, 1}) {
        tp.answerModal = [&](QDialog &d) {
            auto *f = static_cast<frmForward *>(&d);
            f->txtForward->setText(button == 0 ? QStringLiteral("K1XYZ") : QStringLiteral("  "));
            f->cmdForward[button]->click();
            return f->result();
        };
        r.cmdMail_Click(0);
    }
    // Both dialogues did open, so the silence at the node does not come from a forward that never
    // started.
    EXPECT_EQ(tp.modalsShown, (QStringList{"frmForward", "frmForward"}));
    spinFor(200);
    EXPECT_TRUE(node.received(0).isEmpty());
}

TEST_F(NodeFixture, DeleteOfAMessageNumberThatIsNoNumberSendsNothing)
{
    login(QStringLiteral("ARC"));
    MailReader &r = nm().mailReader;
    nl().CurrentSlot = 1;
    // The text starts with digits, but as a whole it is no number, so no delete command may go
    // out, not even "DEL 12". The reader closes all the same.
    r.beginMessage({"W1AW", "K1ABC", "12 ; BYE", "", "", ""}, 0);
    r.cmdMail_Click(2);
    EXPECT_FALSE(r.windowLoaded());
    spinFor(200);
    EXPECT_TRUE(node.received(0).isEmpty());
}

// A message read from a fake DX Spider node: its directory, the press on
// its row, the message with its body and the prompt.
struct MailFromNode : NodeFixture
{
    RecordingUrlOpener opener;
    MailReader &reader() { return nm().mailReader; }
    RichTextPane *pane() { return reader().window().rtbMailRx; }
    // Used only in failure messages, to show what was opened instead.
    QString opened() const
    {
        QStringList urls;
        for (const QUrl &u : opener.opened)
            urls << u.toString();
        return urls.join(QLatin1Char('|'));
    }

    void SetUp() override
    {
        NodeFixture::SetUp();
        UrlOpener::setInstance(&opener);
    }
    void TearDown() override
    {
        // The opener is a member of this fixture, so the global pointer to it must be cleared
        // before the fixture goes.
        UrlOpener::setInstance(nullptr);
        NodeFixture::TearDown();
    }
    // Leaves the reader open and laid out with this body. The body must end with CR LF, or the
    // prompt sent right behind it would join its last line.
    void readMessage(const QByteArray &body)
    {
        login(QStringLiteral("DXS"));
        // A fatal failure inside a helper leaves only that helper, so it has to be checked here
        // before going on.
        if (HasFatalFailure())
            return;
        const QByteArray prompt = "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n";
        node.send(" Msg     Size       To    From   Date  Time  Subject\r\n"
                  + cols({{1, "    7"}, {9, "  480"}, {14, "W1AW"}, {30, "K1ABC"}, {40, " 5-Jan 1200Z Field day"}}).toLatin1()
                  + "\r\n" + prompt);
        QListWidget *dir = tp->form1().lstDir;
        // Two rows are the heading and the one message. The row may be pressed only after the
        // prompt has ended the listing, so the count alone is not enough.
        ASSERT_TRUE(waitUntil([&] { return dir->count() == 2 && !tp->nodeUsers().DirListing; }));
        dir->setCurrentRow(1);
        // setCurrentRow emits no itemClicked, so the signal is raised by hand.
        Q_EMIT dir->itemClicked(dir->item(1));
        ASSERT_TRUE(node.waitForLine(QStringLiteral("READ 7")));
        node.send("Msg: 7 From: K1ABC Date:  5-Jan 1200Z Subj: Field day\r\n" + body + prompt);
        ASSERT_TRUE(waitUntil([&] { return reader().windowLoaded() && !tp->nodeUsers().MailRxActive; }));
        frmMailRx &w = reader().window();
        w.show();
        // clickAt works from on-screen positions, which need a window that is really shown. The
        // two flushes then bring the pane's pending text and caret up to date, so that clicks meet
        // the final text.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        pane()->flushAppends();
        pane()->flushCaret();
    }
    // A mouse press and release on the body pane at a line and column.
    void clickAt(int line, int column)
    {
        QTextCursor c(pane()->document()->findBlockByNumber(line));
        c.setPosition(c.block().position() + column);
        const QRect at = pane()->cursorRect(c);
        // One pixel right of the column's left edge and at half the line's height, so the press
        // falls on this column and not on the one before. The column must lie within the line, or
        // the cursor would run into the next one.
        QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, QPoint(at.left() + 1, at.center().y()));
    }
};

TEST_F(MailFromNode, ClickOpensTheFirstLinkEndingRightOfIt)
{
    readMessage("No links on this line\r\n"
                "see http://two.net/x and www.one.org here\r\n");
    const struct
    {
        int line, column;
        const char *opened; // nullptr: nothing
    } cases[] = {{0, 5, nullptr},          {1, 0, "http://two.net/x"},    {1, 19, "http://two.net/x"},
                 {1, 20, "http://www.one.org"}, {1, 35, "http://www.one.org"}, {1, 36, nullptr},
                 {1, 40, nullptr}};
    for (const auto &c : cases) {
        opener.opened.clear();
        clickAt(c.line, c.column);
        // Proves that the click landed on the column meant, without which the link result would
        // say little.
        EXPECT_EQ(pane()->caretColumn(), c.column);
        if (c.opened)
            EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl(QString::fromLatin1(c.opened))}))
                << c.line << "," << c.column << " " << opened().toStdString();
        else
            EXPECT_TRUE(opener.opened.isEmpty()) << c.line << "," << c.column;
    }
    // With the default pointer no click opens a link.
    reader().window().setBodyPointer(0);
    opener.opened.clear();
    clickAt(1, 30);
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_EQ(pane()->caretColumn(), 30);
}

TEST_F(MailFromNode, LinksOpenWithoutTheirClosingPunctuation)
{
    readMessage("see http://example.org/a.\r\n"
                "[http://y.net/p?q=1],\r\n"
                "(see www.x.org)\r\n");
    const struct
    {
        int line, column;
        const char *opened;
    } cases[] = {{0, 8, "http://example.org/a"}, {1, 3, "http://y.net/p?q=1"}, {2, 7, "http://www.x.org"}};
    for (const auto &c : cases) {
        opener.opened.clear();
        clickAt(c.line, c.column);
        EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl(QString::fromLatin1(c.opened))})) << c.line << " " << opened().toStdString();
    }
}

TEST_F(MailFromNode, PrintWritesTheHeaderAndEveryBodyLine)
{
    readMessage("Hello from the field\r\n"
                "73 de K1ABC\r\n");
    const QString pdf = tp.temp.path(QStringLiteral("mail.pdf"));
    // The dialogue's own printer is redirected to a PDF file, so the test can read what was
    // printed. The lambda returns an int, which rules out ASSERT; a wrong dialogue is therefore
    // reported with EXPECT and then rejected.
    tp.answerModal = [&](QDialog &d) {
        auto *dialog = qobject_cast<QPrintDialog *>(&d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
    reader().window().cmdMail[4]->click();
    EXPECT_EQ(tp.modalsShown, QStringList{"dlgPrintMail"});
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    // Needs the pdftotext program on the search path; the final "-" sends the text to standard
    // output. If it cannot start, the wait below fails.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // (The text extraction joins runs of blanks.)
    for (const char *line : {"Subject: Field day", "Date: 5-Jan 1200Z", "From: K1ABC", "To: W1AW",
                             "Hello from the field", "73 de K1ABC"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(line))) << line << "\n" << printed.toStdString();
    EXPECT_TRUE(tp.prompter->asked().isEmpty());
}

TEST_F(MailFromNode, CancelledPrintWritesNothingAndAFailedPrinterIsReported)
{
    readMessage("Hello\r\n");
    const QString pdf = tp.temp.path(QStringLiteral("mail.pdf"));
    const QString unwritable = tp.temp.path(QStringLiteral("no-such-folder/mail.pdf"));
    // The cancelled pass has a path that could be written, so the missing file is due to the
    // cancel alone. The accepted pass names a folder that does not exist, so printing cannot
    // start.
    for (bool accept : {false, true}) {
        tp.answerModal = [&](QDialog &d) {
            QPrinter *printer = static_cast<QPrintDialog &>(d).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(accept ? unwritable : pdf);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        };
        reader().window().cmdMail[4]->click();
    }
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(unwritable));
    // One message for two passes: the cancelled print reports nothing.
    ASSERT_EQ(tp.prompter->asked().size(), 1);
    EXPECT_EQ(tp.prompter->asked().at(0).text, QStringLiteral("The printer could not be started."));
}

TEST_F(NodeFixture, ReaderFieldsAndProgress)
{
    MailReader &r = nm().mailReader;
    r.beginMessage(kHeader, 100);
    frmMailRx &w = r.window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mail Rx"));
    EXPECT_FALSE(w.ProgressBar1->isHidden());
    r.appendBodyLine(QStringLiteral("Hello"));
    r.appendBodyLine(QStringLiteral("73"));
    // Each line counts with two characters for its line end: "Hello" gives 7 and "73" gives 4,
    // together 11. The progress bar shows the same sum against the announced size of 100.
    EXPECT_EQ(w.txtMailInfo[6]->text(), QStringLiteral("11"));
    EXPECT_EQ(w.txtMailInfo[7]->text(), QStringLiteral("100"));
    EXPECT_EQ(w.ProgressBar1->value(), 11);
    // The labels are padded so that their colons line up, with two empty lines before the heading
    // and two between it and the body.
    EXPECT_EQ(r.printDocument(),
              (QStringList{"", "", "        Subject: Meeting", "           Date: 01-Jan  1200Z",
                           "           From: K1ABC", "             To: W1AW", "", "", "Hello", "73"}));
    // A later message replaces the shown one in the same window.
    r.beginMessage({"W1AW", "K2XYZ", "13", "", "", "Next"}, 0);
    EXPECT_EQ(&r.window(), &w);
    EXPECT_TRUE(w.ProgressBar1->isHidden());
    EXPECT_TRUE(r.MailRxBody.isEmpty());
    EXPECT_TRUE(w.rtbMailRx->plainText().isEmpty());
    w.cmdMail[3]->click();
    EXPECT_FALSE(r.windowLoaded());
}

TEST_F(NodeFixture, DxNetReaderShowsNoTimeOrLength)
{
    nl().SizeNodeSlots(1);
    for (const char *type : {"DXN", "DXS"}) {
        // The type must be set before window() is called, as the form takes its layout from the
        // queried node when it loads. The unload at the end of the pass makes the next type start
        // with a new form.
        nl().slot(1).NodeType = QString::fromLatin1(type);
        nl().QuerySlot = 1;
        frmMailRx &w = nm().mailReader.window();
        const bool dxn = QByteArray(type) == "DXN";
        for (int i : {4, 7}) {
            EXPECT_EQ(w.txtMailInfo[i]->isHidden(), dxn) << type << i;
            EXPECT_EQ(w.lblMailInfo[i]->isHidden(), dxn) << type << i;
        }
        // Field 3 stays for both types, so only the time and the length go.
        EXPECT_FALSE(w.txtMailInfo[3]->isHidden());
        nm().mailReader.unload();
    }
}

}
