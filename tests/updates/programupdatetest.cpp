#include "core/program.h"
#include "platform/textfile.h"
#include "platform/vbtimer.h"
#include "support/loopbackhttp.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "updates/programupdate.h"
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(ProgramUpdateRules, PackageFollowsTheVersion)
{
    for (auto [version, path] : {std::pair{"3.0", "/kavlo/kavlonew.zip"}, {"3.0271", "/kavlo/Ver3/kavloV3.zip"},
                                 {"2.5", "/kavlo/kavlonew.zip"}, {"", "/kavlo/kavlonew.zip"}}) {
        EXPECT_EQ(ProgramUpdate::packagePath(QString::fromLatin1(version)), QString::fromLatin1(path)) << version;
    }
    EXPECT_EQ(ProgramUpdate::packageFileName(QStringLiteral("3.0271")), QStringLiteral("kavloV3.zip"));
}

TEST(ProgramUpdateRules, VerifySizeAndChecksum)
{
    const QByteArray pkg = "PK\x03\x04 package";
    const QByteArray sum = QCryptographicHash::hash(pkg, QCryptographicHash::Sha256).toHex();
    struct Case
    {
        qint64 size;
        QByteArray sha;
        bool ok, verified;
    } cases[] = {
        {-1, QByteArray(), true, false},
        {pkg.size(), sum.toUpper(), true, true},
        {pkg.size() + 1, sum, false, false},
        {-1, QByteArray(64, 'a'), false, false},
        {-1, "not-a-checksum", true, false}, // no checksum to compare: said so
    };
    for (const Case &c : cases) {
        const auto v = ProgramUpdate::verify(pkg, {c.size, c.sha});
        EXPECT_EQ(v.ok, c.ok) << c.sha.constData();
        EXPECT_EQ(v.checksumVerified, c.verified) << c.sha.constData();
        if (c.ok && !c.verified)
            EXPECT_TRUE(v.message.contains(QStringLiteral("could not be verified")));
    }
    EXPECT_FALSE(ProgramUpdate::verify(QByteArray(), {}).ok);
}

namespace {
class ProgramUpdateTest : public ::testing::Test
{
protected:
    ProgramUpdateTest()
    {
        VbTimer::setTimeScale(0.01);
        up.Scheme = QStringLiteral("http");
        up.UpdateSiteHost = web.authority();
    }
    ~ProgramUpdateTest() override { VbTimer::setTimeScale(1.0); }
    bool run(const ProgramUpdate::Expected &e)
    {
        QSignalSpy done(&up, &ProgramUpdate::finished);
        if (!up.download(QStringLiteral("3.0271"), e) || !waitUntil([&] { return done.count() == 1; }))
            return false;
        return done.at(0).at(0).toBool();
    }
    TestProgram tp;
    LoopbackHttp web;
    ProgramUpdate up{*tp.program};
};
} // namespace

TEST_F(ProgramUpdateTest, PackageIsSavedUnderItsOwnNameAndNotStarted)
{
    const QByteArray pkg = "PK\x03\x04 new version";
    web.reply(200, pkg);
    ASSERT_TRUE(run({pkg.size(), QCryptographicHash::hash(pkg, QCryptographicHash::Sha256).toHex()}));
    EXPECT_EQ(web.paths(), QStringList{QStringLiteral("/kavlo/Ver3/kavloV3.zip")});
    const QString target = tp->folder().path(QStringLiteral("kavloV3.zip"));
    EXPECT_EQ(TextFile::readBytes(target), pkg);
    EXPECT_TRUE(up.LastMessage.contains(QStringLiteral("install")));
    // Saved as data: not made executable.
    EXPECT_FALSE(QFileInfo(target).isExecutable());
}

TEST_F(ProgramUpdateTest, AMismatchOrFailureSavesNothing)
{
    web.reply(200, "PK tampered");
    EXPECT_FALSE(run({-1, QByteArray(64, '0')}));
    web.reply(404, "missing");
    EXPECT_FALSE(run({}));
    EXPECT_FALSE(QFile::exists(tp->folder().path(QStringLiteral("kavloV3.zip"))));
}
