/*
 * Checks how text from a cluster node, or the node's type code, decides what the client does next:
 * which history command to use, whether a line is a prompt, what to send as keep-alive or sun
 * request, and which banner or login prompt was seen. The first two tests run tables of literal
 * lines through one function and print the failing line. The last compares single calls with exact
 * strings.
 */
#include "nodelink/nodeprogram.h"
#include "users/rcvdprompt.h"
#include <gtest/gtest.h>

using namespace NodeProgram;

// The build number alone doesn't decide: at V1.52 the switch to sh/mydx falls between 58.304 and
// 58.305, yet V1.53 gets it with build 1.0.
TEST(DxSpiderBuild, ChoosesTheHistoryCommand)
{
    struct Case { const char *line; bool chosen; const char *history; bool qv11; };
    const Case cases[] = {
        {"Hello W1AW V1.52 this DXSpider build 58.304", true, "sh/dx", false},
        {"Hello W1AW V1.52 this DXSpider build 58.305", true, "sh/mydx", true},
        {"Hello W1AW V1.53 this DXSpider build 1.0", true, "sh/mydx", true},
        {"DXSpider Build 1", true, "sh/dx", false},
        {"Hello W1AW  is DXSpider build 99", false, "", false}, // empty third word
        {"Welcome to DXSpider", true, "", false},               // no build: unchanged
    };
    for (const Case &c : cases) {
        const HistoryChoice h = dxSpiderHistory(QString::fromLatin1(c.line));
        EXPECT_EQ(h.chosen, c.chosen) << c.line;
        EXPECT_EQ(h.history, QString::fromLatin1(c.history)) << c.line;
        EXPECT_EQ(h.qv11, c.qv11) << c.line;
    }
}

TEST(PromptTest, ByStoredPromptAndNodeType)
{
    struct Case { const char *type; const char *prompt; const char *line; bool expected; };
    const Case cases[] = {
        {"DXN", "", "W1AW de X DxNet>", false},       // no stored prompt
        {"DXN", "DxNet>", "W1AW de X dxnet>", true},
        {"DXN", "DxNet>", "ready =>", true},
        {"QVZ", "QVZ >", "W1AW de KAVLO-1 QVZ >", true},
        {"QVZ", "QVZ >", "w1aw de kavlo-1 qvz >", false},
        {"DXS", " dxspider >", "text > more", true},
        {"TPZ", "TPZ-DCS>", "User Count: 5", true},
        {"ARC", "arc >", "rc >", false},
    };
    for (const Case &c : cases) {
        // A fresh slot for each case, because RcvdPrompt can change the slot it is given. The
        // prompt's length is stored beside it and counts a leading space, so " dxspider >" gives
        // 11.
        PromptSlot s{QString::fromLatin1(c.type), QString::fromLatin1(c.prompt),
                     int(qstrlen(c.prompt)), false};
        EXPECT_EQ(RcvdPrompt(QString::fromLatin1(c.line), s), c.expected) << c.type << " " << c.line;
    }
    // An RBN slot needs neither text nor a stored prompt, and the call itself marks it logged in,
    // so the flag is read afterwards.
    PromptSlot rbn{QStringLiteral("RBN"), QString(), 0, false};
    EXPECT_TRUE(RcvdPrompt(QString(), rbn));
    EXPECT_TRUE(rbn.SlotLoggedIn);
}

TEST(NodeDialects, KeepAliveSunAndLoginPrompts)
{
    EXPECT_EQ(keepAliveCommand(u"QVZ", true), QStringLiteral("echo %R"));
    EXPECT_EQ(keepAliveCommand(u"ARC", false), QStringLiteral("KeepAlive Tx"));
    EXPECT_EQ(keepAliveCommand(u"CLX", false), QStringLiteral(" "));
    EXPECT_EQ(keepAliveAnnouncement(true, 3, QStringLiteral("3.0271")), QStringLiteral("KeepAlive Rx 3  V3.0271"));
    EXPECT_EQ(sunRequest(u"DXS", QStringLiteral("W1AW"))->text, QStringLiteral("sh/sun W1AW"));
    EXPECT_TRUE(sunRequest(u"WIN", QString())->upperCase);
    EXPECT_FALSE(sunRequest(u"DXN", QString()));
    // One line can match several prompts, and the order of the returned numbers matters too.
    EXPECT_EQ(loginPromptsIn(u"Cluster: x >"), (std::vector<int>{6, 7}));
    EXPECT_EQ(loginPromptsIn(u"Please enter your callsign at the login prompt."), (std::vector<int>{5}));
    // With both names in the line, AR-Cluster wins.
    EXPECT_EQ(recogniseBanner(u"AR-Cluster and DXSpider"), Banner::ArCluster);
    EXPECT_EQ(recogniseBanner(u"wincluster"), Banner::WinCluster);
    EXPECT_EQ(recogniseBanner(u"corvane"), Banner::None);
}
