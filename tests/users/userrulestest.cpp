/*
 * Checks the pure text helpers behind the users lists, with no window or connection: log-in lines
 * are rewritten to one normal form, tally rows are built and read back, and list cells are
 * numbered, counted, located and tidied. Each test passes literal strings or numbers straight to a
 * function and compares the result, so the tests share no state and can run in any order. The
 * expected strings fix exact spacing, because tally counts are read back out of the row text.
 */
#include "users/userlistings.h"
#include "users/userlogins.h"
#include "users/userviews.h"
#include <gtest/gtest.h>

namespace {

struct RewriteCase
{
    // The type selects the wording to recognise: "User W1ABC has logged in" is rewritten under DXS
    // but passes unchanged under ARC.
    const char *type, *line, *expected;
    // A skipped line keeps its text. In this table ticks is set only for rewritten English lines
    // that name no node, where OWN fills the gap; the French forms leave it false.
    bool skip, ticks;
};

TEST(LoginRewrite, EachNodeProgramsWordsBecomeTheNormalForm)
{
    const RewriteCase cases[] = {
        {"DXS", "User GB7XYZ: W1ABC has logged in", "Logging in user on node GB7XYZ: W1ABC", false, false},
        {"DXS", "User GB7XYZ: W1ABC has logged out", "Logging out user on node GB7XYZ: W1ABC", false, false},
        {"DXS", "User W1ABC has logged in", "Logging in user on node OWN: W1ABC", false, true},
        {"DXS", "User W1ABC has logged out", "Logging out user on node OWN: W1ABC", false, true},
        {"DXS", "Node GB7XYZ has logged out", "Node GB7XYZ has logged out", true, false},
        {"DXN", "User W1ABC logged in.", "Logging in user on node OWN: W1ABC", false, true},
        // Without the character after "logged in" the call loses its last one.
        {"DXN", "User W1ABC logged in", "Logging in user on node OWN: W1AB", false, true},
        {"DXN", "User W1ABC logged out.", "Logging out user on node OWN: W1ABC", false, true},
        {"DXN", "Connexion de l'utilisateur F5ABC", "Logging in user on node OWN: F5ABC", false, false},
        {"DXN", "Deconnexion de l'utilisateur F5ABC", "Logging out user on node OWN: F5ABC", false, false},
        // A short line gives an empty call, never a failure.
        {"DXN", "User  logged out.", "Logging out user on node OWN: ", false, true},
        {"ARC", "Logging in user on node N0ARC: W1ABC", "Logging in user on node N0ARC: W1ABC", false, false},
        {"ARC", "User W1ABC has logged in", "User W1ABC has logged in", false, false},
    };
    for (const RewriteCase &c : cases) {
        const LoginRewrite r = normalLoginLine(QString::fromLatin1(c.type), QString::fromLatin1(c.line),
                                               QStringLiteral("OWN"));
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the
        // streamed type and line identify the failing row.
        EXPECT_EQ(r.line, QString::fromLatin1(c.expected)) << c.type << " " << c.line;
        EXPECT_EQ(r.skip, c.skip) << c.line;
        EXPECT_EQ(r.ticksLogins, c.ticks) << c.line;
    }
}

// An accepted call is one unbroken word, with "-" and "/" allowed for suffixes. Empty text,
// blanks, tabs and ";" are refused, since they could alter or split the command the call is put
// into.
TEST(LoginRewrite, OnlyPlainCallsGoBackIntoCommands)
{
    for (const char *ok : {"GB7DJK", "N0ARC-2", "DL0XYZ/P"})
        EXPECT_TRUE(plainNodeCall(QString::fromLatin1(ok))) << ok;
    for (const char *bad : {"", "GB7 DJK", "X;bye", "A\tB", "N0ARC: W1ABC"})
        EXPECT_FALSE(plainNodeCall(QString::fromLatin1(bad))) << bad;
}

TEST(LoginTally, CountsStayRightAlignedAndStopAt999)
{
    // A row is 15 characters: the call padded or cut to 12, then the count right-aligned in 3. The
    // 14-character call below therefore loses its "99".
    EXPECT_EQ(UserLogins::tallyRow(QStringLiteral("W1ABC"), 1), QStringLiteral("W1ABC         1"));
    EXPECT_EQ(UserLogins::tallyRow(QStringLiteral("W1ABC"), 10), QStringLiteral("W1ABC        10"));
    EXPECT_EQ(UserLogins::tallyRow(QStringLiteral("VERYLONGCALL99"), 5), QStringLiteral("VERYLONGCALL  5"));
    // The result is the count for the next log-in, not the stored one: 9 gives 10, and a row
    // without a number gives 1.
    EXPECT_EQ(UserLogins::tallyCount(QStringLiteral("W1ABC         9")), 10);
    EXPECT_EQ(UserLogins::tallyCount(QStringLiteral("W1ABC")), 1);
}

TEST(UsersCells, NumbersColumnsAndSummaries)
{
    EXPECT_EQ(UserListings::FixNr(1), QStringLiteral(" 1 "));
    EXPECT_EQ(UserListings::FixNr(9), QStringLiteral(" 9 "));
    EXPECT_EQ(UserListings::FixNr(10), QStringLiteral("10 "));
    // A summary cell counts as the number inside it, a plain call as one user and an empty cell as
    // none.
    EXPECT_EQ(UserListings::cellUserCount(QStringLiteral("(23 users)")), 23);
    EXPECT_EQ(UserListings::cellUserCount(QStringLiteral("W1ABC")), 1);
    EXPECT_EQ(UserListings::cellUserCount(QString()), 0);
    // Character 30 of a row is column 2, character 80 column 5 (clamped).
    const int w = UserViews::kFixedsysCharWidth;
    EXPECT_EQ(UserViews::whoColumn(30 * w), 2);
    EXPECT_EQ(UserViews::whoColumn(80 * w), 5);
    EXPECT_EQ(UserViews::whoColumn(0), 0);
}

TEST(UsersCells, PairsAreTidiedSortedAndDeduplicated)
{
    QStringList pairs{QStringLiteral("N1:B"), QStringLiteral("N1:A"), QStringLiteral("N1:A"), QString(),
                      QStringLiteral("N1:(C)")};
    // The list is changed in place from five entries to three: the empty one and the repeated N1:A
    // go, and "N1:(C)" loses only its opening bracket.
    UserViews::tidyPairs(pairs);
    EXPECT_EQ(pairs, (QStringList{QStringLiteral("N1:A"), QStringLiteral("N1:B"), QStringLiteral("N1:C)")}));
}

} // namespace
