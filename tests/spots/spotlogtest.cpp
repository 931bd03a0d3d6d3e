#include "spotfixture.h"
#include "spots/currentspot.h"
#include "spots/spotlog.h"
#include "spots/spottext.h"
#include "display/displaywindows.h"
#include "display/frmspots.h"
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <map>
#include <vector>
#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>

class DailyLog : public SpotFixture
{
protected:
    DailyLog()
    {
        settings().SaveSpotsToLog = true;
        settings().ClassicDisplay = true;
    }
    QByteArray file(const char *name)
    {
        QCoreApplication::processEvents(); // the log writes its records once per pass
        return tp.temp.get(QString::fromUtf8(name));
    }
    // A spot of its own for each i, its time field i's four digits, with a
    // long comment: a few thousand of them fill several blocks of the file.
    static CurrentSpot spotAt(int i)
    {
        CurrentSpot spot;
        spot.DxCall = QStringLiteral("VK0EK");
        spot.SpotComment = QString(100, QLatin1Char('x'));
        spot.SpotTimeText = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        return spot;
    }
    static QByteArray record(const char *time, const char *freq, const char *call,
                             const char *spotter, const char *comment)
    {
        return QByteArray(time) + ',' + freq + ',' + call + ',' + spotter + ",," + comment
               + ", ,,,,,,,,,,,,~\r\n";
    }
};

TEST_F(DailyLog, EachAcceptedSpotIsAppendedWithItsNineteenFields)
{
    ASSERT_TRUE(feed(classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), QStringLiteral("VK0EK"),
                             QStringLiteral("CQ up 2"), QStringLiteral("1134"), QStringLiteral("JN58")),
                     node(u"DXS")));
    ASSERT_TRUE(feed(classic(QStringLiteral("W1XYZ"), QStringLiteral("7001.0"), QStringLiteral("JA1AA"),
                             QStringLiteral("tnx, \"73\""), QStringLiteral("1135")),
                     node(u"ARC")));
    const QByteArray text = file("2026/dx-05-Jan-2026.txt");
    EXPECT_EQ(text, QByteArray("1134,14025,VK0EK,DL1ABC,,CQ up 2, ,,,,,,,,JN58,,,,~\r\n"
                               "1135,7001,JA1AA,W1XYZ,,tnx%2C %2273%22, ,,,,,,,,,,,,~\r\n"));
    const QList<QByteArray> fields = text.split('\n').first().trimmed().split(',');
    EXPECT_EQ(fields.size(), 19);
    // The display sees the comment as it was sent.
    EXPECT_TRUE(paneLines().last().contains(QStringLiteral("tnx, \"73\"")));
}

// The records of one pass of the event loop reach the disk together at its
// end, or at once when the log is flushed, closed or destroyed.
TEST_F(DailyLog, RecordsReachTheDiskByTheEndOfThePass)
{
    const QString path = tp.temp.path(QStringLiteral("2026/dx-05-Jan-2026.txt"));
    auto onDisk = [&] { return QFileInfo(path).size(); };
    ASSERT_TRUE(feed(classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), QStringLiteral("VK0EK"),
                             QStringLiteral("CQ"), QStringLiteral("1134")),
                     node(u"DXS")));
    QCoreApplication::processEvents();
    const qint64 one = onDisk();
    EXPECT_GT(one, 0);
    ASSERT_TRUE(feed(classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), QStringLiteral("VK0EL"),
                             QStringLiteral("CQ"), QStringLiteral("1135")),
                     node(u"DXS")));
    spots().log().flush();
    EXPECT_EQ(onDisk(), 2 * one);
    ASSERT_TRUE(feed(classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), QStringLiteral("VK0EM"),
                             QStringLiteral("CQ"), QStringLiteral("1136")),
                     node(u"DXS")));
    spots().log().close();
    EXPECT_EQ(onDisk(), 3 * one);
    // Many records in one pass do not wait for its end without bound.
    SpotLog log(tp.temp.path(QString()));
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(log.Append(spotAt(i), QDate(2026, 1, 6)));
    EXPECT_GT(QFileInfo(log.logFilePath(QDate(2026, 1, 6))).size(), 100000);
}

// A log opened on a day's file knows every record in it, across the blocks
// it is read in and for a last record cut short of its line end (a crash
// while writing): none is written again, and a new spot is.
TEST_F(DailyLog, ADayFileOpenedAgainKnowsEveryRecordInIt)
{
    const QDate day(2026, 1, 6);
    QString path;
    {
        SpotLog log(tp.temp.path(QString()));
        for (int i = 0; i < 2000; ++i)
            ASSERT_TRUE(log.Append(spotAt(i), day));
        path = log.logFilePath(day);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 3 * 64 * 1024);
    ASSERT_TRUE(f.resize(f.size() - 2)); // the last record loses its CR LF
    f.close();
    const qint64 before = QFileInfo(path).size();
    SpotLog again(tp.temp.path(QString()));
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(again.Append(spotAt(i), day));
    again.flush();
    // Nothing is written again but the cut record's line end.
    EXPECT_EQ(QFileInfo(path).size(), before + 2);
    ASSERT_TRUE(again.Append(spotAt(2000), day));
    again.flush();
    EXPECT_GT(QFileInfo(path).size(), before + 2);
}

// A crash can cut the day's last record anywhere. The next record written
// stands on a line of its own, whole, and the records before the cut one
// are untouched; the cut line is one damaged line the reload skips alone.
TEST_F(DailyLog, ARecordCutByACrashDoesNotSwallowTheNextOne)
{
    const QDate day(2026, 1, 6);
    CurrentSpot spot;
    spot.DxCall = QStringLiteral("VK0EK");
    spot.SpotComment = QStringLiteral("cut");
    QString path;
    QByteArray whole;
    {
        SpotLog log(tp.temp.path(QString()));
        for (const char *t : {"1000", "1001"}) {
            spot.SpotTimeText = QString::fromLatin1(t);
            ASSERT_TRUE(log.Append(spot, day));
        }
        path = log.logFilePath(day);
        log.close();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        whole = f.readAll();
    }
    const qsizetype firstEnd = whole.indexOf("\r\n") + 2;
    for (qsizetype cut : {qsizetype(2), qsizetype(1), qsizetype(12)}) {
        SCOPED_TRACE(cut);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(whole.left(whole.size() - cut)), whole.size() - cut);
        f.close();
        SpotLog again(tp.temp.path(QString()));
        spot.SpotTimeText = QStringLiteral("1002");
        ASSERT_TRUE(again.Append(spot, day));
        again.close();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        f.close();
        ASSERT_EQ(lines.size(), 4); // three lines and the piece after the last end
        EXPECT_EQ(lines[0] + '\n', whole.left(firstEnd));
        EXPECT_TRUE(lines[2].startsWith("1002,")) << lines[2].constData();
        EXPECT_TRUE(lines[2].endsWith(",~\r")) << lines[2].constData();
        EXPECT_TRUE(lines[3].isEmpty());
    }
}

// A day longer than the log keeps keys of in memory: the keys of the
// minutes used least recently leave memory and come back from the file when
// a record of theirs comes again. Every spot is in the file once, whether it
// came new, as a repeat of a minute long out of memory (a history listing
// after a reconnect), new in such a minute (a late spot), after a restart
// on the day's file, or in one minute holding more spots than the bound.
TEST_F(DailyLog, ADayOfAnySizeKeepsBoundedKeysAndEverySpotOnce)
{
    constexpr std::size_t kBound = 500;
    constexpr int kPerMinute = 30;
    const QDate day(2026, 1, 7);
    CurrentSpot spot;
    spot.Spotter = QStringLiteral("DL1ABC");
    spot.SpotComment = QStringLiteral("CQ");
    auto at = [&](int minute, int n) {
        spot.SpotTimeText = QStringLiteral("%1%2").arg(minute / 60, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0'));
        spot.SpotFreq = 14000.0 + n;
        spot.DxCall = QStringLiteral("K%1X").arg(n);
        return spot;
    };
    std::map<QByteArray, int> sent; // record head -> times offered
    auto head = [](const CurrentSpot &s) {
        QByteArray r;
        SpotLog::formatRecord(s, r);
        return r.left(r.indexOf(",,"));
    };
    struct Offer
    {
        const char *what;
        int fromMinute, toMinute, firstN, count;
    } const offers[] = {
        {"the day", 0, 1439, 0, kPerMinute},
        {"a listing of the morning", 60, 70, 0, kPerMinute},
        {"late spots of the morning", 60, 70, kPerMinute, 3},
        {"a last minute crowded past the bound", 1439, 1440, 0, 3 * int(kBound)},
    };
    const QString folder = tp.temp.path(QString());
    auto offer = [&](SpotLog &log, const Offer &o) {
        SCOPED_TRACE(o.what);
        for (int m = o.fromMinute; m < o.toMinute; ++m)
            for (int n = o.firstN; n < o.firstN + o.count; ++n) {
                ASSERT_TRUE(log.Append(at(m, n), day));
                ++sent[head(spot)];
                if (o.count <= int(kBound))
                    ASSERT_LE(log.dayKeysInMemory(), kBound) << m << " " << n;
            }
    };
    {
        SpotLog log(folder, kBound);
        for (const Offer &o : offers)
            offer(log, o);
    }
    {
        SpotLog restarted(folder, kBound);
        for (const Offer &o : offers)
            offer(restarted, o);
    }
    QFile f(SpotLog::logFilePath(folder, day));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::map<QByteArray, int> logged;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (!line.isEmpty())
            ++logged[line.left(line.indexOf(",,"))];
    EXPECT_EQ(logged.size(), sent.size());
    for (const auto &[h, n] : logged)
        ASSERT_EQ(n, 1) << h.constData();
    for (const auto &[h, n] : sent)
        ASSERT_EQ(logged.count(h), 1u) << h.constData();
}

// The log knows a spot it wrote by the key of the record's first four
// fields, taken as the record is written; a read-back from the file (after
// the minute left memory, or after a restart) takes it from the line. Fields
// holding the characters that move where a reader finds the fields (a comma,
// a quote, a caret) must give the same key both ways, or the spot is
// written twice.
TEST_F(DailyLog, ASpotIsKnownAfterItsMinuteIsReadBackWhateverItsFieldsHold)
{
    struct Case
    {
        const char *what;
        QString CurrentSpot::*field;
        const char *text;
    } const cases[] = {
        {"plain", &CurrentSpot::DxCall, "VK0EK"},
        {"a comma in the call", &CurrentSpot::DxCall, "VK0,EK"},
        {"a quote in the spotter", &CurrentSpot::Spotter, "DL\"1ABC"},
        {"a caret in the node", &CurrentSpot::OriginNode, "DB0^SDX"},
        {"a caret in a grid", &CurrentSpot::DxGrid, "MD^6"},
        {"a quoted time", &CurrentSpot::SpotTimeText, "\"0930\""},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QDate day = QDate(2026, 1, 8).addDays(n++); // a file of its own
        CurrentSpot spot;
        spot.SpotTimeText = QStringLiteral("0930");
        spot.SpotFreq = 14025.0;
        spot.DxCall = QStringLiteral("VK0EK");
        spot.Spotter = QStringLiteral("DL1ABC");
        spot.SpotComment = QStringLiteral("CQ");
        spot.*c.field = QString::fromLatin1(c.text);
        CurrentSpot other = spot;
        other.SpotTimeText = QStringLiteral("1200");
        const QString path = SpotLog::logFilePath(tp.temp.path(QString()), day);
        QByteArray line;
        SpotLog::formatRecord(spot, line);
        {
            // Room for one key: the other minute's spot pushes the first
            // minute's keys out of memory.
            SpotLog log(tp.temp.path(QString()), 1);
            ASSERT_TRUE(log.Append(spot, day));
            ASSERT_TRUE(log.Append(other, day));
            ASSERT_EQ(log.dayKeysInMemory(), 1u);
            ASSERT_TRUE(log.Append(spot, day));
        }
        {
            SpotLog restarted(tp.temp.path(QString()));
            ASSERT_TRUE(restarted.Append(spot, day));
            ASSERT_TRUE(restarted.Append(other, day));
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        EXPECT_EQ(text.count(line + "\r\n"), 1) << text.constData();
        EXPECT_EQ(text.count("\n"), 2) << text.constData();
    }
}

// Fields are written several characters at a time: every character lands
// in its place whatever the field's length and the character's position,
// and a separator or quote found anywhere in the first fields still leaves
// the record known to a log that reads the file again.
TEST_F(DailyLog, EveryCharacterOfAFieldOfAnyLengthIsWrittenAndKnownAgain)
{
    const QDate day(2026, 1, 20);
    const QString root = tp.temp.path(QString());
    std::vector<CurrentSpot> spots;
    QByteArray expected;
    for (int length = 1; length <= 19; ++length) {
        for (const char16_t odd : {u'"', u',', u'\xe9', u'\x20ac'}) {
            for (int at = 0; at < length; ++at) {
                CurrentSpot s;
                s.SpotTimeText = QStringLiteral("0930");
                s.SpotFreq = 14025.0;
                s.DxCall = QStringLiteral("VK%1").arg(spots.size());
                QString text(length, u'A');
                for (int i = 0; i < length; ++i)
                    text[i] = QChar(u'A' + i);
                text[at] = QChar(odd);
                s.Spotter = text;
                s.DxGrid = text;
                s.SpotComment = QStringLiteral("CQ");
                QByteArray bytes = text.toLatin1();
                bytes[at] = odd == u'\x20ac' ? '\x80' : char(odd);
                expected += "0930,14025," + s.DxCall.toLatin1() + ',' + bytes + ",,CQ,,,,,,"
                            + bytes + ",,,,,,,~\r\n";
                spots.push_back(s);
            }
        }
    }
    {
        SpotLog log(root);
        for (const CurrentSpot &s : spots)
            ASSERT_TRUE(log.Append(s, day));
    }
    {
        SpotLog restarted(root);
        for (const CurrentSpot &s : spots)
            ASSERT_TRUE(restarted.Append(s, day));
    }
    QFile f(SpotLog::logFilePath(root, day));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_EQ(text.size(), expected.size());
    EXPECT_TRUE(text == expected);
}

// The waiting records go to the file at the end of the pass; when the file
// will not take them (here: past the size a process may write), the next
// spot reports the failure instead of counting as logged, and the one after
// it opens the file again and is written whole on a line of its own.
TEST_F(DailyLog, ARecordTheFileWouldNotTakeIsReportedByTheNextSpot)
{
    const QDate day(2026, 1, 9);
    SpotLog log(tp.temp.path(QString()));
    ASSERT_TRUE(log.Append(spotAt(1), day));
    ASSERT_TRUE(log.flush());
    const QString path = log.logFilePath(day);
    const qint64 written = QFileInfo(path).size();
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    small.rlim_cur = rlim_t(written + 10);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool waited = log.Append(spotAt(2), day);
    QCoreApplication::processEvents(); // the pass ends: the write fails
    int error = 0;
    const bool reported = !log.Append(spotAt(3), day, &error);
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_TRUE(waited);
    EXPECT_TRUE(reported);
    EXPECT_EQ(error, 75);
    ASSERT_TRUE(log.Append(spotAt(4), day, &error));
    log.close();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.front().startsWith("0001,")) << lines.front().constData();
    EXPECT_TRUE(lines[lines.size() - 2].startsWith("0004,")) << lines[lines.size() - 2].constData();
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(",~\r"));
}

TEST_F(DailyLog, TheYearFolderFollowsEachSpotsDate)
{
    pin(2026, 12, 31, 23, 58);
    ASSERT_TRUE(feed(classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), QStringLiteral("VK0EK"),
                             QStringLiteral("CQ"), QStringLiteral("2357")),
                     node(u"DXS")));
    ASSERT_TRUE(feed(classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), QStringLiteral("P5DX"),
                             QStringLiteral("CQ"), QStringLiteral("0001")),
                     node(u"DXS")));
    EXPECT_TRUE(file("2026/dx-31-Dec-2026.txt").startsWith("2357,14025,VK0EK"));
    EXPECT_TRUE(file("2027/dx-01-Jan-2027.txt").startsWith("0001,14025,P5DX"));
}

TEST_F(DailyLog, RecordsReadBackAsWritten)
{
    CurrentSpot s;
    s.SpotTimeText = QStringLiteral("0930");
    s.SpotFreq = 14025.5;
    s.DxCall = QStringLiteral("VK0EK");
    s.Spotter = QStringLiteral("DL1ABC-#");
    s.OriginNode = QStringLiteral("DB0SDX");
    s.SpotComment = QStringLiteral("5^9 \"up\", QSX 1 at 100% %41");
    s.LotwMark = QStringLiteral("=");
    s.DxItuZone = QStringLiteral("68");
    s.SpotterItuZone = QStringLiteral("28");
    s.DxCqZone = QStringLiteral("39");
    s.SpotterCqZone = QStringLiteral("14");
    s.DxGrid = QStringLiteral("MD66");
    s.SpotterGrid = QStringLiteral("JO62");
    s.DxCountry = QStringLiteral("VK0H");
    s.SpotterCountry = QStringLiteral("DL");
    s.DxState = QString();
    s.SpotterState = QStringLiteral("BE");
    s.SpotterIp = QStringLiteral("192.0.2.7");
    QByteArray line;
    SpotLog::formatRecord(s, line);
    EXPECT_TRUE(line.contains(",5%5E9 %22up%22%2C QSX 1 at 100% %41,"));
    CurrentSpot r;
    ASSERT_TRUE(SpotLog::parseRecord(QString::fromLatin1(line), r));
    for (auto f : {&CurrentSpot::SpotTimeText, &CurrentSpot::DxCall, &CurrentSpot::Spotter,
                   &CurrentSpot::OriginNode, &CurrentSpot::SpotComment, &CurrentSpot::LotwMark,
                   &CurrentSpot::DxItuZone, &CurrentSpot::SpotterItuZone, &CurrentSpot::DxCqZone,
                   &CurrentSpot::SpotterCqZone, &CurrentSpot::DxGrid, &CurrentSpot::SpotterGrid,
                   &CurrentSpot::DxCountry, &CurrentSpot::SpotterCountry, &CurrentSpot::DxState,
                   &CurrentSpot::SpotterState, &CurrentSpot::SpotterIp})
        EXPECT_EQ(r.*f, s.*f);
    EXPECT_DOUBLE_EQ(r.SpotFreq, 14025.5);
    EXPECT_TRUE(r.SpotterIsSkimmer);

    // 18 fields: no spotter address. Damaged records are refused whole.
    EXPECT_TRUE(SpotLog::parseRecord(u"0930,7001,VK0EK,DL1ABC,,cq, ,,,,,,,,,,,~", r));
    EXPECT_TRUE(r.SpotterIp.isEmpty());
    for (const char16_t *bad : {u"0930,7001,VK0EK,DL1ABC,,cq, ,,,~", u"09:3,7001,VK0EK,DL1ABC,,cq, ,,,,,,,,,,,~",
                                u"0930,abc,VK0EK,DL1ABC,,cq, ,,,,,,,,,,,~", u"0930,7001,VK0EK,DL1ABC,,cq, ,,,,,,,,,,,x",
                                u"0930,7001,VK0EK,DL1ABC,,5^9 up, ,,,,,,,,,,,~"})
        EXPECT_FALSE(SpotLog::parseRecord(QStringView(bad), r)) << QStringView(bad).toString().toStdString();
}

TEST_F(DailyLog, ReloadReplaysTodaysFileThroughTheDuplicateStores)
{
    QByteArray text;
    text += record("0000", "14025", "VK0EK", "DL1ABC", "midnight");
    text += record("0930", "14025", "P5DX", "DL1ABC", "CQ%2C up");
    text += record("0931", "14025.1", "P5DX", "DL1ABC-3", "CQ%2C up"); // duplicate
    text += "0932,14025,ZS6XX,DL1ABC,,damaged\r\n";                   // bad record
    text += record("0933", "7001", "JA1AA", "W1XYZ", "tnx");
    text += "1234,1";                                                   // no line end: not read
    tp.temp.put(QStringLiteral("2026/dx-05-Jan-2026.txt"), text);
    // The spot-log window counts the shown spots.
    frmSpots &w = tp->displayWindows().loadFrmSpots();
    spots().ReloadSpots();
    EXPECT_FALSE(spots().ReloadBusy);
    ASSERT_EQ(paneLines().size(), 2);
    EXPECT_TRUE(paneLines()[0].contains(QStringLiteral("P5DX")));
    EXPECT_TRUE(paneLines()[0].contains(QStringLiteral("CQ, up")));
    EXPECT_TRUE(paneLines()[1].contains(QStringLiteral("JA1AA")));
    EXPECT_EQ(w.txtReloadNr->text(), QStringLiteral("2"));
    // The midnight record is in the store although not shown.
    EXPECT_EQ(spots().ring.RecentSpotIndex(), 3);
    EXPECT_TRUE(monitorText().contains(QStringLiteral("Reloading Dx Spots From Log File")));
    EXPECT_TRUE(monitorText().contains(QStringLiteral("Reload Complete\r\n")));

    // A live repeat of a replayed spot is a duplicate.
    clearPane();
    feed(classic(QStringLiteral("W1XYZ"), QStringLiteral("7001.0"), QStringLiteral("JA1AA"),
                 QStringLiteral("tnx"), QStringLiteral("0934")),
         node(u"ARC"));
    pin(2026, 1, 5, 9, 35);
    feed(classic(QStringLiteral("W1XYZ"), QStringLiteral("7001.0"), QStringLiteral("JA1AA"),
                 QStringLiteral("tnx"), QStringLiteral("0934")),
         node(u"ARC"));
    EXPECT_TRUE(paneLines().isEmpty());
}

TEST_F(DailyLog, ReloadWithoutAFileCompletes)
{
    spots().ReloadSpots();
    const QString m = monitorText();
    const qsizetype path = m.indexOf(QStringLiteral("   ") + tp.temp.path(QStringLiteral("2026/dx-05-Jan-2026.txt")));
    ASSERT_GE(path, 0) << m.toStdString();
    EXPECT_GT(m.indexOf(QStringLiteral("      File not found")), path);
    EXPECT_GT(m.indexOf(QStringLiteral("Reload Complete\r\n")), path);
    EXPECT_FALSE(spots().ReloadBusy);
}

TEST_F(DailyLog, ReloadStopsWhenAsked)
{
    QByteArray text;
    for (int i = 0; i < 300; ++i)
        text += record("0930", QByteArray::number(14010 + i).constData(), "P5DX", "DL1ABC", "cq");
    tp.temp.put(QStringLiteral("2026/dx-05-Jan-2026.txt"), text);
    // The reload lets events run every 100 spots: the user's Stop is one.
    frmSpots &w = tp->displayWindows().loadFrmSpots();
    QTimer::singleShot(0, &w, [&w] { w.cmdSpots[3]->click(); });
    spots().ReloadSpots();
    EXPECT_EQ(paneLines().size(), 100);
    EXPECT_TRUE(monitorText().contains(QStringLiteral("Reload Aborted\r\n")));
    EXPECT_FALSE(spots().ReloadBusy);
    EXPECT_FALSE(spots().ReloadStop);
}

TEST_F(DailyLog, DeleteLogFilesKeepsTheLastDaysAndOnlyTouchesThisYearsLogFiles)
{
    const char *names[] = {"2026/dx-05-Jan-2026.txt", "2026/dx-01-Jan-2026.txt",
                           "2025/dx-29-Dec-2025.txt", "2025/dx-28-Dec-2025.txt",
                           "2026/dx-04-Jan-2026tmp.txt", "2026/dx-my-notes.txt",
                           "2026/dx-31-Feb-2026.txt", "2024/dx-01-Jan-2024.txt",
                           "dx-01-Jan-2026.txt"};
    for (const char *n : names)
        tp.temp.put(QString::fromUtf8(n), "x");
    settings().KeepSpotsDays = 7;
    spots().DeleteLogFiles();
    for (const char *n : names)
        EXPECT_TRUE(tp.temp.has(QString::fromUtf8(n))) << n << " deletion is off";
    settings().DeleteDxLogs = true;
    spots().DeleteLogFiles();
    const struct
    {
        const char *name;
        bool kept;
    } expected[] = {{"2026/dx-05-Jan-2026.txt", true},     {"2026/dx-01-Jan-2026.txt", true},
                    // Last year's folder is never touched, old or not.
                    {"2025/dx-29-Dec-2025.txt", true},     {"2025/dx-28-Dec-2025.txt", true},
                    {"2026/dx-04-Jan-2026tmp.txt", false}, {"2026/dx-my-notes.txt", true},
                    {"2026/dx-31-Feb-2026.txt", true},     {"2024/dx-01-Jan-2024.txt", true},
                    {"dx-01-Jan-2026.txt", true}};
    for (const auto &e : expected)
        EXPECT_EQ(tp.temp.has(QString::fromUtf8(e.name)), e.kept) << e.name;
    settings().KeepSpotsDays = 0;
    spots().DeleteLogFiles();
    EXPECT_TRUE(tp.temp.has(QStringLiteral("2026/dx-05-Jan-2026.txt")));
    EXPECT_FALSE(tp.temp.has(QStringLiteral("2026/dx-01-Jan-2026.txt")));
    EXPECT_TRUE(tp.temp.has(QStringLiteral("2025/dx-29-Dec-2025.txt")));
    EXPECT_TRUE(tp.temp.has(QStringLiteral("2025/dx-28-Dec-2025.txt")));
}

TEST(SpotLogFrequency, ShortestTextWithAPoint)
{
    const struct
    {
        double v;
        const char *text;
    } cases[] = {{14025.5, "14025.5"}, {7001.0, "7001"},   {1820.25, "1820.25"},
                 {0.1, "0.1"},         {144300.125, "144300.125"}, {14025.123456, "14025.123456"}};
    for (const auto &c : cases) {
        char buf[64];
        const int n = SpotText::formatShortest(buf, sizeof buf, c.v);
        EXPECT_EQ(QByteArray(buf, n), QByteArray(c.text));
    }
}

namespace {
// The log knows a spot by its time, frequency, DX call and spotter, in each
// form the reader accepts; the other fields do not count.
TEST(SpotLogKey, SameSpotInEveryFormTheReaderAccepts)
{
    const size_t key = SpotLog::recordKey("1001,14025,VK0EK,DL1ABC,CQ UP 2,=,,,,,,,,,,,,,~");
    EXPECT_EQ(SpotLog::recordKey("1001,14025,VK0EK,DL1ABC,other comment,-,29,,,,,,,,,,,,~"), key);
    EXPECT_EQ(SpotLog::recordKey("\"1001\"^14025^VK0EK^DL1ABC^CQ, UP 2^=^~"), key);
    for (const char *other : {"1002,14025,VK0EK,DL1ABC,CQ UP 2,~", "1001,14025.1,VK0EK,DL1ABC,CQ UP 2,~",
                              "1001,14025,VK0EL,DL1ABC,CQ UP 2,~", "1001,14025,VK0EK,DL1ABD,CQ UP 2,~"})
        EXPECT_NE(SpotLog::recordKey(other), key) << other;
}
} // namespace
