#include "program/core.h"
#include "program/debugswitch.h"
#include "support/testprogram.h"
#include "ui/form1.h"
#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

TEST(DebugSwitch, FirstFieldIsQuotedOrUpToCommaOrLineEnd)
{
    struct Case
    {
        const char *text;
        const char *field;
    } cases[] = {
        {"\"yes\"\r\n", "yes"},      {"yes\r\n", "yes"},       {"  yes  ,no", "yes"},
        {"\"ye,s\"", "ye,s"},        {"\" yes \"", " yes "},   {"\"yes", "yes"},
        {"yes\nno", "yes"},          {"\r\nyes", ""},          {"\tYES", "YES"},
        // A blank before the quote: a bare field, quotes and all.
        {" \"yes\"\r\n", "\"yes\""},  {"  \"ye,s\"", "\"ye"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DebugSwitch::firstField(QString::fromLatin1(c.text)), QString::fromLatin1(c.field))
            << c.text;
}

namespace {
// Another program on the same folder, with scripted answers and the test's
// own key, as the next start of the program.
std::unique_ptr<Program> restart(const TempFolder &temp)
{
    Program::Services services;
    services.prompter = std::make_unique<ScriptedPrompter>();
    services.secretStore = std::make_unique<SecretStore>(temp.path(QStringLiteral(".key/secret.key")));
    // No sound service is asked for its devices: there is none to answer.
    auto sound = std::make_unique<RecordingSoundOut>();
    sound->devices = 0;
    services.soundOut = std::move(sound);
    return std::make_unique<Program>(temp.folder(), std::move(services));
}
const QByteArray kSettings = "\"My Call\",\"W1AW\"\r\n";
}

// One start of the program with "debug.cfg" as given (nullopt: no file).
TEST(DebugSwitch, DebugModeLastsOneRun)
{
    struct Case
    {
        std::optional<QByteArray> before;
        bool debug;
        std::optional<QByteArray> after;
    } cases[] = {
        {QByteArray("\"yes\"\r\n"), true, QByteArray("\"no\"\r\n")},
        {QByteArray("yes"), true, QByteArray("\"no\"\r\n")},
        {QByteArray("YES"), false, QByteArray("\"no\"\r\n")},
        {QByteArray(" \"yes\"\r\n"), false, QByteArray("\"no\"\r\n")},
        {QByteArray("\"no\"\r\n"), false, QByteArray("\"no\"\r\n")},
        {QByteArray("\r\n"), false, QByteArray("\"no\"\r\n")},
        {QByteArray(""), false, QByteArray("")},
        {std::nullopt, false, std::nullopt},
    };
    const QString name = QString::fromLatin1(DebugSwitch::FileName);
    for (const Case &c : cases) {
        const QByteArray label = c.before.value_or("(missing)");
        TestProgram t;
        t.temp.put(QStringLiteral("kavlo.ini"), kSettings);
        if (c.before)
            t.temp.put(name, *c.before);
        t->core().Main();
        Form1 &form = t->form1();
        EXPECT_EQ(t->core().DebugMode, c.debug) << label.constData();
        EXPECT_EQ(form.DebuggingOn->isChecked(), c.debug) << label.constData();
        for (int i : {10, 12})
            EXPECT_EQ(!form.cmdHelp[i]->isHidden(), c.debug) << label.constData() << " " << i;
        EXPECT_FALSE(form.cmdHelp[11]->isHidden()) << label.constData(); // the weather page's own
        EXPECT_EQ(t.temp.has(name), c.after.has_value()) << label.constData();
        if (c.after)
            EXPECT_EQ(t.temp.get(name), *c.after) << label.constData();

        // The next start on the same folder runs without debug mode.
        auto again = restart(t.temp);
        again->core().Main();
        EXPECT_FALSE(again->core().DebugMode) << label.constData();
    }
}

TEST(DebugSwitch, TheMenuEntrySwitchesTheModeAndWritesTheFile)
{
    TestProgram t;
    t.temp.put(QStringLiteral("kavlo.ini"), kSettings);
    t->core().Main();
    QAction *entry = t->form1().DebuggingOn;
    const QString name = QString::fromLatin1(DebugSwitch::FileName);

    entry->trigger();
    EXPECT_TRUE(t->core().DebugMode);
    EXPECT_TRUE(entry->isChecked());
    EXPECT_EQ(t.temp.get(name), QByteArray("\"yes\"\r\n"));

    // Switched on from the menu, the next start runs in debug mode once.
    {
        auto next = restart(t.temp);
        next->core().Main();
        EXPECT_TRUE(next->core().DebugMode);
    }
    EXPECT_EQ(t.temp.get(name), QByteArray("\"no\"\r\n"));

    entry->trigger();
    EXPECT_FALSE(t->core().DebugMode);
    EXPECT_FALSE(entry->isChecked());
    EXPECT_EQ(t.temp.get(name), QByteArray("\"no\"\r\n"));
}
