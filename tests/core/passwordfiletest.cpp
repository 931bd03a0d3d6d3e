/*
 * Checks how the node password is kept on disk: as one quoted record whose value is sealed with a
 * key from a separate file. WritePassword() replaces the file, or deletes it for an empty
 * password, and ReadPassword() takes the value back, reporting trouble through an optional text.
 * The reader also accepts records in clear, so the tests put such files in place by hand.
 * fields(), the splitter for quoted and bare values, is tested on its own.
 */
#include "core/passwordfile.h"
#include "support/tempfolder.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The rights of group and others; a file is for its owner alone when none of these bits is set.
constexpr QFileDevice::Permissions kNotOwner = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                               | QFileDevice::ReadOther | QFileDevice::WriteOther;

// The members depend on each other in the order declared: the program folder comes from the first
// temporary folder, the store from the second, and the password file is built from both. Moving
// one up would use a member not yet constructed.
class PasswordFileTest : public ::testing::Test
{
protected:
    TempFolder folder;
    TempFolder keys; // the protection key lives outside the program folder
    ProgramFolder pf = folder.folder();
    SecretStore secrets{keys.path(QStringLiteral("secret.key"))};
    PasswordFile file{pf, secrets};
};

TEST_F(PasswordFileTest, StoresOneProtectedOwnerOnlyRecordAndReadsItBack)
{
    // Quotes, a comma and a blank at the end are what a plain quoted field could lose or split, so
    // they must survive the round trip.
    const QString password = QStringLiteral("my \"node\", pass ");
    ASSERT_TRUE(file.WritePassword(QStringLiteral("kavlo.pwd"), password));
    const QByteArray bytes = folder.get(QStringLiteral("kavlo.pwd"));
    EXPECT_TRUE(bytes.startsWith("\"Node\",\"sealed:"));
    EXPECT_TRUE(bytes.endsWith("\"\r\n"));
    // One line end in the whole file, and that at its end, means exactly one record.
    EXPECT_EQ(bytes.count("\r\n"), 1);
    EXPECT_FALSE(bytes.contains("pass"));
    EXPECT_FALSE(QFile::permissions(folder.path(QStringLiteral("kavlo.pwd"))) & kNotOwner);
    EXPECT_EQ(file.ReadPassword(QStringLiteral("kavlo.pwd")), password);
}

TEST_F(PasswordFileTest, ReplacingAnOpenFileMakesItOwnerOnly)
{
    const QString path = folder.path(QStringLiteral("kavlo.pwd"));
    folder.put(QStringLiteral("kavlo.pwd"), "\"Node\",\"old\"\r\n");
    // The existing file starts out readable by group and others. Rights given only on creation
    // would leave it that way, so writing has to narrow them.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                    | QFile::ReadOther);
    ASSERT_TRUE(file.WritePassword(QStringLiteral("kavlo.pwd"), QStringLiteral("new")));
    EXPECT_FALSE(QFile::permissions(path) & kNotOwner);
}

TEST_F(PasswordFileTest, EmptyPasswordDeletesTheFile)
{
    ASSERT_TRUE(file.WritePassword(QStringLiteral("kavlo.pwd"), QStringLiteral("x")));
    // No password is stored as no file, not as an empty record.
    ASSERT_TRUE(file.WritePassword(QStringLiteral("kavlo.pwd"), QString()));
    EXPECT_FALSE(folder.has(QStringLiteral("kavlo.pwd")));
    EXPECT_TRUE(file.WritePassword(QStringLiteral("kavlo.pwd"), QString())) << "nothing to delete";
}

// Each row gives the file's content, the password expected and whether a failure is reported. With
// two records the second wins, bare words lose the blanks around them, and text after a closing
// quote is dropped, so "ab" followed by junk gives ab. An empty file simply means no password, but
// a name without a value is a failure.
TEST_F(PasswordFileTest, ReaderTakesTheLastRecordAndOlderClearValues)
{
    struct Case
    {
        const char *content;
        const char *password;
        bool fails;
    };
    const Case cases[] = {
        {"\"Node\",\"clear one\"\r\n", "clear one", false},
        {"\"Node\",\"first\"\r\n\"Node\",\"second\"\r\n", "second", false},
        {"", "", false},
        {"Node , bare word \r\n", "bare word", false},
        {"\"Node\",\"ab\"junk\r\n", "ab", false},
        {"\"Node\"\r\n", "", true},
    };
    for (const Case &c : cases) {
        folder.put(QStringLiteral("kavlo.pwd"), c.content);
        // Declared inside the loop, so a message from one case cannot count for the next.
        QString failure;
        EXPECT_EQ(file.ReadPassword(QStringLiteral("kavlo.pwd"), &failure),
                  QString::fromLatin1(c.password))
            << c.content;
        EXPECT_EQ(!failure.isEmpty(), c.fails) << c.content;
    }
    QString failure;
    EXPECT_TRUE(file.ReadPassword(QStringLiteral("none.pwd"), &failure).isEmpty());
    // A missing file is the normal state without a password and therefore no failure.
    EXPECT_TRUE(failure.isEmpty());
}

TEST_F(PasswordFileTest, ValueSealedForAnotherUserIsRefusedWithoutRevealingIt)
{
    TempFolder otherKeys;
    SecretStore other(otherKeys.path(QStringLiteral("secret.key")));
    // Both objects share the program folder but not the key, so this record lands in the very file
    // that the fixture's reader opens next.
    PasswordFile theirs(pf, other);
    ASSERT_TRUE(theirs.WritePassword(QStringLiteral("kavlo.pwd"), QStringLiteral("hunter2")));
    QString failure;
    EXPECT_TRUE(file.ReadPassword(QStringLiteral("kavlo.pwd"), &failure).isEmpty());
    // The empty result alone would look like "no password"; the message tells the two apart, and
    // it must not quote the value.
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_FALSE(failure.contains(QStringLiteral("hunter2")));
}

// The result is one flat list over all lines. A comma inside quotes belongs to the value, and a
// comma just before a line end still opens an empty field. A blank line adds nothing, so the last
// text gives four fields, and its final line counts without a line end.
TEST(PasswordFileFields, QuotedAndBareFieldsAcrossCommasAndLines)
{
    EXPECT_EQ(PasswordFile::fields(QStringLiteral("\"Node\",\"a,b\"\r\n")),
              QStringList({QStringLiteral("Node"), QStringLiteral("a,b")}));
    EXPECT_EQ(PasswordFile::fields(QStringLiteral("\"Node\",\r\n")),
              QStringList({QStringLiteral("Node"), QString()}));
    EXPECT_EQ(PasswordFile::fields(QStringLiteral(" x , y\r\n\r\nz,w")),
              QStringList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"),
                           QStringLiteral("w")}));
}

} // namespace
