#include "messages/frmmailrx.h"
#include "messages/nodefixture.h"
#include "messages/mailreader.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>

namespace {

const QStringList kHeader{"W1AW", "K1ABC", "12", "01-Jan", "1200Z", "Meeting"};

struct ReaderCommandCase
{
    const char *type;
    int button;          // 0 Forward, 2 Delete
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
    nl().CurrentSlot = 1;
    r.beginMessage(kHeader, 0);
    r.appendBodyLine(QStringLiteral("See you there."));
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
        return std::string(info.param.type) + (info.param.button == 0 ? "Forward" : "Delete");
    });

TEST_F(NodeFixture, ForwardCancelledOrWithoutCallSendsNothing)
{
    login(QStringLiteral("DXS"));
    MailReader &r = nm().mailReader;
    nl().CurrentSlot = 1;
    r.beginMessage(kHeader, 0);
    for (int button : {0, 1}) {
        tp.answerModal = [&](QDialog &d) {
            auto *f = static_cast<frmForward *>(&d);
            f->txtForward->setText(button == 0 ? QStringLiteral("K1XYZ") : QStringLiteral("  "));
            f->cmdForward[button]->click();
            return f->result();
        };
        r.cmdMail_Click(0);
    }
    EXPECT_EQ(tp.modalsShown, (QStringList{"frmForward", "frmForward"}));
    spinFor(200);
    EXPECT_TRUE(node.received(0).isEmpty());
}

TEST_F(NodeFixture, DeleteOfAMessageNumberThatIsNoNumberSendsNothing)
{
    login(QStringLiteral("ARC"));
    MailReader &r = nm().mailReader;
    nl().CurrentSlot = 1;
    r.beginMessage({"W1AW", "K1ABC", "12 ; BYE", "", "", ""}, 0);
    r.cmdMail_Click(2);
    EXPECT_FALSE(r.windowLoaded());
    spinFor(200);
    EXPECT_TRUE(node.received(0).isEmpty());
}

struct LinkClickFixture : NodeFixture
{
    RecordingUrlOpener opener;
    void SetUp() override
    {
        NodeFixture::SetUp();
        UrlOpener::setInstance(&opener);
        MailReader &r = nm().mailReader;
        r.beginMessage(kHeader, 0);
        r.appendBodyLine(QStringLiteral("No links on this line"));
        r.appendBodyLine(QStringLiteral("see www.one.org and http://two.net/x here"));
        r.addLink(QStringLiteral("www.one.org"), 1, 15);
        r.addLink(QStringLiteral("http://two.net/x"), 1, 36);
    }
    void TearDown() override
    {
        UrlOpener::setInstance(nullptr);
        NodeFixture::TearDown();
    }
    void clickAt(int line, int column)
    {
        RichTextPane *pane = nm().mailReader.window().rtbMailRx;
        pane->flushAppends();
        pane->flushCaret();
        QTextCursor c(pane->document()->findBlockByNumber(line));
        c.setPosition(c.block().position() + column);
        pane->setTextCursor(c);
        nm().mailReader.rtbMailRx_Click();
    }
};

TEST_F(LinkClickFixture, ClickOpensTheFirstLinkEndingRightOfIt)
{
    const struct
    {
        int line, column;
        const char *opened; // nullptr: nothing
    } cases[] = {{0, 5, nullptr}, {1, 0, "http://www.one.org"}, {1, 14, "http://www.one.org"},
                 {1, 15, "http://two.net/x"}, {1, 20, "http://two.net/x"}, {1, 38, nullptr}};
    for (const auto &c : cases) {
        opener.opened.clear();
        clickAt(c.line, c.column);
        if (c.opened)
            EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl(QString::fromLatin1(c.opened))})) << c.line << "," << c.column;
        else
            EXPECT_TRUE(opener.opened.isEmpty()) << c.line << "," << c.column;
    }
    // With the default pointer no click opens a link.
    nm().mailReader.window().setBodyPointer(0);
    clickAt(1, 20);
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(NodeFixture, ReaderFieldsProgressAndPrint)
{
    MailReader &r = nm().mailReader;
    r.beginMessage(kHeader, 100);
    frmMailRx &w = r.window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mail Rx"));
    EXPECT_FALSE(w.ProgressBar1->isHidden());
    r.appendBodyLine(QStringLiteral("Hello"));
    r.appendBodyLine(QStringLiteral("73"));
    EXPECT_EQ(w.txtMailInfo[6]->text(), QStringLiteral("11"));
    EXPECT_EQ(w.txtMailInfo[7]->text(), QStringLiteral("100"));
    EXPECT_EQ(w.ProgressBar1->value(), 11);
    EXPECT_EQ(r.printDocument(),
              (QStringList{"", "", "        Subject: Meeting", "           Date: 01-Jan  1200Z",
                           "           From: K1ABC", "             To: W1AW", "", "", "Hello", "73"}));
    QStringList printed;
    r.printer = [&](const QStringList &lines) { printed = lines; };
    w.cmdMail[4]->click();
    EXPECT_EQ(printed, r.printDocument());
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
        nl().slot(1).NodeType = QString::fromLatin1(type);
        nl().QuerySlot = 1;
        frmMailRx &w = nm().mailReader.window();
        const bool dxn = QByteArray(type) == "DXN";
        for (int i : {4, 7}) {
            EXPECT_EQ(w.txtMailInfo[i]->isHidden(), dxn) << type << i;
            EXPECT_EQ(w.lblMailInfo[i]->isHidden(), dxn) << type << i;
        }
        EXPECT_FALSE(w.txtMailInfo[3]->isHidden());
        nm().mailReader.unload();
    }
}

}
