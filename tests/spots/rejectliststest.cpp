#include "spotfixture.h"
#include "spots/rejectlists.h"

using RejectFile = SpotFixture;

TEST_F(RejectFile, ReadsEntriesOnceInAnyOrderAndSkipsOtherKinds)
{
    tp.temp.put(QStringLiteral("reject.dat"),
                "\"Comment\",\"PIRATE\"\r\n\"Dx\",\"VK0*\"\r\n\"Call\",\"W1XYZ\"\r\n"
                "\"Dx\",\"VK0*\"\r\n\"Dx\",\"dl1abc\"\r\n\"Ann\",\"X\"\r\n\"Dx\",\"  \"\r\n");
    spots().ReadReject();
    const RejectLists &r = spots().rejects;
    EXPECT_EQ(r.RejectDxCalls, (QStringList{QStringLiteral("VK0*"), QStringLiteral("dl1abc")}));
    EXPECT_EQ(r.RejectSpotters, QStringList{QStringLiteral("W1XYZ")});
    EXPECT_EQ(r.RejectComments, QStringList{QStringLiteral("PIRATE")});
}

TEST_F(RejectFile, AddCleansCallsRefusesQuotesAndSavesAtOnce)
{
    int saves = 0;
    spots().hooks.DelayedWriteCfg = [&] { ++saves; };
    Spots &s = spots();
    EXPECT_EQ(s.RejectAdd(RejectLists::Spotters, QStringLiteral("w1xyz-5")), RejectLists::Added);
    EXPECT_EQ(s.RejectAdd(RejectLists::Spotters, QStringLiteral("W1XYZ")), RejectLists::AlreadyListed);
    EXPECT_EQ(s.RejectAdd(RejectLists::DxCalls, QStringLiteral("*/p")), RejectLists::Added);
    EXPECT_EQ(s.RejectAdd(RejectLists::Comments, QStringLiteral(" big  pile ")), RejectLists::Added);
    EXPECT_EQ(s.RejectAdd(RejectLists::Comments, QStringLiteral("   ")), RejectLists::Empty);
    EXPECT_EQ(s.RejectAdd(RejectLists::Comments, QStringLiteral("say \"hi\"")), RejectLists::Refused);
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(tp.temp.get(QStringLiteral("reject.dat")),
              QByteArray("\"Dx\",\"*/P\"\r\n\"Call\",\"W1XYZ\"\r\n\"Comment\",\"BIG  PILE\"\r\n"));
    EXPECT_FALSE(s.RejectDelete(RejectLists::Spotters, 5));
    EXPECT_TRUE(s.RejectDelete(RejectLists::Spotters, 0));
    s.ReadReject();
    EXPECT_TRUE(s.rejects.RejectSpotters.isEmpty());
    EXPECT_EQ(s.rejects.RejectComments, QStringList{QStringLiteral("BIG  PILE")});
    // Saving with an existing item selected rewrites the file without adding.
    EXPECT_EQ(s.RejectAdd(RejectLists::DxCalls, QStringLiteral("*/P"), true), RejectLists::AlreadyListed);
    EXPECT_EQ(saves, 5);
}

TEST_F(RejectFile, MissingFileLeavesTheListsEmpty)
{
    spots().rejects.RejectDxCalls = {QStringLiteral("OLD")};
    spots().ReadReject();
    EXPECT_TRUE(spots().rejects.RejectDxCalls.isEmpty());
}
