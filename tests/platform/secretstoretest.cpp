#include "platform/secretstore.h"
#include "support/tempfolder.h"
#include <QFile>
#include <gtest/gtest.h>

TEST(SecretStore, SealsOpensAndKeepsTheKeyPrivate)
{
    TempFolder t;
    const QString keyFile = t.path(QStringLiteral("cfg/secret.key"));
    SecretStore store(keyFile);
    const QString sealed = store.seal(QStringLiteral("hunter2"));
    EXPECT_TRUE(SecretStore::isSealed(sealed));
    EXPECT_FALSE(sealed.contains(QStringLiteral("hunter2")));
    EXPECT_EQ(store.open(sealed).value_or(QString()), QStringLiteral("hunter2"));
    const auto perms = QFile::permissions(keyFile);
    EXPECT_TRUE(perms & QFile::ReadOwner);
    EXPECT_FALSE(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));

    // A second store on the same key file opens it; a clear value passes as is.
    SecretStore again(keyFile);
    EXPECT_EQ(again.open(sealed).value_or(QString()), QStringLiteral("hunter2"));
    EXPECT_EQ(again.open(QStringLiteral("plain")).value_or(QString()), QStringLiteral("plain"));

    // Another user's key does not open it.
    SecretStore other(t.path(QStringLiteral("other.key")));
    EXPECT_FALSE(other.open(sealed).has_value());
}
