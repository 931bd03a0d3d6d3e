/*
 * Checks the reject lists against their file in the temporary folder: reading entries, adding and
 * deleting them, and reading without a file. Changes go through the spots object, which updates
 * the lists in memory and rewrites the file, so the tests compare return values, list contents and
 * file bytes.
 */
#include "spotfixture.h"
#include "core/scheduler.h"
#include "platform/vbtimer.h"
#include "spots/rejectlists.h"

using RejectFile = SpotFixture;

TEST_F(RejectFile, ReadsEntriesOnceInAnyOrderAndSkipsOtherKinds)
{
    tp.temp.put(QStringLiteral("reject.dat"),
                "\"Comment\",\"PIRATE\"\r\n\"Dx\",\"VK0*\"\r\n\"Call\",\"W1XYZ\"\r\n"
                "\"Dx\",\"VK0*\"\r\n\"Dx\",\"dl1abc\"\r\n\"Ann\",\"X\"\r\n\"Dx\",\"  \"\r\n");
    spots().ReadReject();
    const RejectLists &r = spots().rejects;
    // The repeated VK0* is kept once, the blank Dx entry and the Ann line are dropped, and reading
    // leaves dl1abc in lower case.
    EXPECT_EQ(r.RejectDxCalls, (QStringList{QStringLiteral("VK0*"), QStringLiteral("dl1abc")}));
    EXPECT_EQ(r.RejectSpotters, QStringList{QStringLiteral("W1XYZ")});
    EXPECT_EQ(r.RejectComments, QStringList{QStringLiteral("PIRATE")});
}

TEST_F(RejectFile, AddCleansCallsRefusesQuotesAndSavesAtOnce)
{
    Spots &s = spots();
    // Each save also arms the settings file's deferred save.
    VbTimer &deferredSave = tp->core().scheduler().TimeCounter(9);
    int saves = 0;
    // The timer is switched off before each call, so finding it on afterwards proves that this
    // very call saved.
    auto add = [&](int list, const QString &text, bool selected = false) {
        deferredSave.setEnabled(false);
        const RejectLists::AddResult r = s.RejectAdd(list, text, selected);
        saves += deferredSave.Enabled() ? 1 : 0;
        return r;
    };
    auto del = [&](int list, int position) {
        deferredSave.setEnabled(false);
        const bool r = s.RejectDelete(list, position);
        saves += deferredSave.Enabled() ? 1 : 0;
        return r;
    };
    // The call is upper-cased and loses its "-5", which makes the next add a duplicate.
    EXPECT_EQ(add(RejectLists::Spotters, QStringLiteral("w1xyz-5")), RejectLists::Added);
    EXPECT_EQ(add(RejectLists::Spotters, QStringLiteral("W1XYZ")), RejectLists::AlreadyListed);
    EXPECT_EQ(add(RejectLists::DxCalls, QStringLiteral("*/p")), RejectLists::Added);
    // Outer spaces go, the double space inside stays.
    EXPECT_EQ(add(RejectLists::Comments, QStringLiteral(" big  pile ")), RejectLists::Added);
    EXPECT_EQ(add(RejectLists::Comments, QStringLiteral("   ")), RejectLists::Empty);
    EXPECT_EQ(add(RejectLists::Comments, QStringLiteral("say \"hi\"")), RejectLists::Refused);
    // Only the three adds that returned Added have saved.
    EXPECT_EQ(saves, 3);
    // The file is grouped by kind, Dx, Call, Comment, whatever the order of adding.
    EXPECT_EQ(tp.temp.get(QStringLiteral("reject.dat")),
              QByteArray("\"Dx\",\"*/P\"\r\n\"Call\",\"W1XYZ\"\r\n\"Comment\",\"BIG  PILE\"\r\n"));
    // A position past the end deletes nothing and does not save.
    EXPECT_FALSE(del(RejectLists::Spotters, 5));
    EXPECT_TRUE(del(RejectLists::Spotters, 0));
    s.ReadReject();
    EXPECT_TRUE(s.rejects.RejectSpotters.isEmpty());
    EXPECT_EQ(s.rejects.RejectComments, QStringList{QStringLiteral("BIG  PILE")});
    // Saving with an existing item selected rewrites the file without adding.
    EXPECT_EQ(add(RejectLists::DxCalls, QStringLiteral("*/P"), true), RejectLists::AlreadyListed);
    // Three adds, one delete and this rewrite make five.
    EXPECT_EQ(saves, 5);
}

TEST_F(RejectFile, MissingFileLeavesTheListsEmpty)
{
    // An old entry shows that reading clears the lists even when there is nothing to load.
    spots().rejects.RejectDxCalls = {QStringLiteral("OLD")};
    spots().ReadReject();
    EXPECT_TRUE(spots().rejects.RejectDxCalls.isEmpty());
}
