/*
 * Runs two small helpers over tables of input and expected output, without a program or fixture.
 * CleanCall reduces a call as a node may show it to the bare call, and UpperCaseKey turns one key
 * code into its capital when told to.
 */
#include "core/callsign.h"
#include <gtest/gtest.h>

TEST(CleanCall, TableOfNodeAndUserCalls)
{
    struct Case
    {
        const char *call;
        bool keepSuffix;
        const char *clean;
    };
    // Suffixes such as "/P", "/1" and "/MM" go unless keepSuffix is set, but "/QRP" stays, and so
    // does a prefix, as in "DL/K1ABC". A call with a star comes back as it was, even with its
    // plus.
    const Case cases[] = {
        {"K1ABC-2", false, "K1ABC"},       {"(K1ABC)", false, "K1ABC"},
        {"+K1ABC", false, "K1ABC"},        {"K1ABC/P", false, "K1ABC"},
        {"K1ABC/P", true, "K1ABC/P"},      {"K1ABC/MM", false, "K1ABC"},
        {"K1ABC/MM/P", false, "K1ABC"},    {"DL1ABC/QRP", false, "DL1ABC/QRP"},
        {"K1*", false, "K1*"},             {"+K1*", false, "+K1*"},
        {"   ", false, ""},                {"", false, ""},
        {"  K1ABC-15  ", false, "K1ABC"},  {"K1ABC DE", false, "K1ABC"},
        {"K1ABC/P/M", false, "K1ABC"},     {"DL/K1ABC", false, "DL/K1ABC"},
        {"K1ABC/1", false, "K1ABC"},       {"K1ABC/mm", false, "K1ABC"},
        {"K1ABC/MM", true, "K1ABC/MM"},    {"(", false, ""},
        // Maritime mobile with a region number: the whole "/MM2" goes.
        {"K1ABC/MM2", false, "K1ABC"},     {"K1ABC/MM2-1", false, "K1ABC"},
        {"(K1ABC-1)", false, "K1ABC"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CleanCall(QString::fromLatin1(c.call), c.keepSuffix).toStdString(), c.clean)
            << c.call << " keep=" << c.keepSuffix;
}

TEST(CleanCall, SkimmerCallsComeBackUnchanged)
{
    // The ending "-#" is tested before any trimming, so even leading blanks survive.
    for (const char *call : {"DL1ABC-#", "W3LPL-2-#", "  -#"})
        EXPECT_EQ(CleanCall(QString::fromLatin1(call), false), QString::fromLatin1(call)) << call;
    // The blank after "-#" makes it an ordinary call again.
    EXPECT_EQ(CleanCall(QStringLiteral("DL1ABC-# "), false), QStringLiteral("DL1ABC"));
}

TEST(UpperCaseKey, OnlyLowerCaseLettersWhenForced)
{
    EXPECT_EQ(UpperCaseKey('a', false), 'a');
    EXPECT_EQ(UpperCaseKey('a', true), 'A');
    EXPECT_EQ(UpperCaseKey('z', true), 'Z');
    EXPECT_EQ(UpperCaseKey('5', true), '5');
    // "{" and "`" are the direct neighbours of "z" and "a" in ASCII and check both ends of the
    // range.
    EXPECT_EQ(UpperCaseKey('{', true), '{');
    EXPECT_EQ(UpperCaseKey('`', true), '`');
    EXPECT_EQ(UpperCaseKey(8, true), 8);
}
