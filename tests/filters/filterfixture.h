#pragma once
#include "program/core.h"
#include "ui/frmmsg.h"
#include "program/program.h"
#include "display/display.h"
#include "filters/filterreports.h"
#include "filters/nodefilters.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "nodesettings/nodesettings.h"
#include "platform/textfile.h"
#include "platform/vbtimer.h"
#include "spots/referencedata.h"
#include "spots/referencefixtures.h"
#include "support/fakenode.h"
#include "support/linessent.h"
#include "support/nodegreetings.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

inline const QByteArray kBanner = "Welcome to DXSpider\r\nlogin: ";
inline const QByteArray kLogin = "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n"
                                 "W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >\r\n";

// The program with a country table of ~330 entities (K, VE, DL, F, JA among
// them), the band options of the default band mask, the call areas laid out
// and, when a test asks, one node connected on slot 1.
struct FilterFixture : ::testing::Test
{
    TestProgram tp;
    FakeNode node;

    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        Settings &s = tp->core().settings;
        s.applyDefaults(9000);
        s.LoginCall0 = QStringLiteral("W1AW");
        nl().slot(0).LoginCall = QStringLiteral("W1AW");
        const auto list = Fixtures::entities(
            320, {{QStringLiteral("K"), QStringLiteral("United States"), QStringLiteral("NA"), 37, 91},
                  {QStringLiteral("VE"), QStringLiteral("Canada"), QStringLiteral("NA"), 44, 80},
                  {QStringLiteral("DL"), QStringLiteral("Germany"), QStringLiteral("EU"), 51, -10},
                  {QStringLiteral("F"), QStringLiteral("France"), QStringLiteral("EU"), 46, -2},
                  {QStringLiteral("JA"), QStringLiteral("Japan"), QStringLiteral("AS"), 36, -138},
                  {QStringLiteral("ZS8"), QStringLiteral("Marion Island"), QStringLiteral("AF"), -46, -37}});
        QFile file(tp->folder().path(QStringLiteral("cty.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Fixtures::ctyFile(list));
        file.close();
        tp->referenceData().ReadWLCty();
        ASSERT_GT(countries().ContinentEntityCount(0), 10);
        tp->display().SetupBands();
        nf().SetupFilterBands();
        nf().SetupCallAreas();
        nf().CtyFilterColour = passColour();
        nf().StateFilterColour = rejectColour();
        nf().Populate();
    }
    void TearDown() override { VbTimer::setTimeScale(1); }

    // Logs in on `on` (the fixture's node unless told), a node of that
    // program called GB7DJK; a link already up on slot 1 is closed first.
    void connectNode(const QString &nodeType, FakeNode *on = nullptr)
    {
        FakeNode &n = on ? *on : node;
        logInAs(tp, n, nodeType);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(nl().slot(1).SlotNodeCall, QStringLiteral("GB7DJK"));
        nl().QuerySlot = 1;
        n.clearReceived();
    }

    // The lines the node receives while `action` runs, in order.
    template <class F>
    QStringList sentBy(F action, FakeNode *to = nullptr)
    {
        return linesSentBy(to ? *to : node, nl(), action);
    }

    // A line as if node slot 1 had sent it, through the whole line chain.
    void fromNode(const QString &line)
    {
        nl().CurrentSlot = 1;
        nl().InputLine(line);
    }

    NodeLink &nl() { return tp->nodeLink(); }
    NodeFilters &nf() { return tp->nodeFilters(); }
    Form1 &f() { return tp->form1(); }
    const CountryTable &countries() { return tp->referenceData().countries(); }
    int passColour() { return tp->core().settings.ColourBandPass.toInt(); }
    int rejectColour() { return tp->core().settings.ColourBandReject.toInt(); }

    // The continent and row of a prefix in the country table.
    std::pair<int, int> where(const QString &prefix)
    {
        for (int c = 0; c < 6; ++c)
            for (int i = 0; i <= countries().ContinentEntityCount(c); ++i)
                if (countries().ContinentPrefixes(c, i) == prefix)
                    return {c, i};
        ADD_FAILURE() << "no " << prefix.toStdString();
        return {0, 0};
    }
    bool ticked(int band, int type, const QString &prefix)
    {
        const auto [c, i] = where(prefix);
        return nf().CtyFilterTable.ticked(band, type, c, i);
    }
    void tick(int band, int type, const QString &prefix)
    {
        const auto [c, i] = where(prefix);
        nf().CtyFilterTable.set(band, type, c, i, 1);
    }
    // The ticked prefixes of one band and type.
    QStringList tickedList(int band, int type)
    {
        const CountryTable &ct = countries();
        return CountryFilter::prefixList(nf().CtyFilterTable, band, type, [&ct](int c, int i) {
                   return i <= ct.ContinentEntityCount(c) ? ct.ContinentPrefixes(c, i) : QString();
               })
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    int bandOption(const QString &caption)
    {
        for (int b = 0; b <= nf().filterBandsLoaded(); ++b)
            if (f().optFilterBand[b]->text() == caption)
                return b;
        ADD_FAILURE() << "no band " << caption.toStdString();
        return 0;
    }
    QStringList tickedStates()
    {
        QStringList out;
        for (int i = 1; i <= 62; ++i)
            if (f().chkState[i]->isChecked())
                out << f().chkState[i]->text();
        return out;
    }
};
