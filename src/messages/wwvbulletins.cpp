/*
 * Turns the propagation bulletins a node sends into fixed-column table rows, five solar labels and
 * queued sounds. WwvLine and WcyLine read a received line into the shared reading members and pass
 * a row to the history ring; WcyFix also reshapes listing rows for the ring, which hands its
 * newest row back to WWVdisplay. The label setters change only SolarLabels and SolarShown, so
 * nothing reaches the window until paint or LayoutDxTabPanel runs. SolarUpdateOk compares
 * ReadingDay and WwvHour with the clock, so both must be set before it is called. SolarDelete
 * later hides labels by the hour stamps stored when they were set.
 */
#include "messages/wwvbulletins.h"
#include "platform/controlcolours.h"
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "display/dxtablayout.h"
#include "localclients/localclientlinehome.h"
#include "messages/nodemessages.h"
#include "messages/rowtext.h"
#include "messages/wwvhistory.h"
#include "nodelink/nodelink.h"
#include "ui/form1.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPalette>
#include <QRadioButton>
#include <QPushButton>

using namespace RowText;
using Vb::InStr;

namespace {

QColor colourOf(int bgr)
{
    // Red is in the low byte, the reverse of the usual RRGGBB order: LightGreen, 12517052, splits
    // into red 188, green 254 and blue 190.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// One level of a WCY bulletin: the code to match, the word for the table row, and the text,
// colours and sound for the label.
struct Level
{
    // Padded with blanks to five characters, because findLevel compares it whole with five columns
    // of the row; a bare three-letter code would not match.
    const char *code;
    // The SA words are all ten characters wide, so that they cover columns 39 to 48 and leave
    // nothing of the short codes behind.
    const char *word;
    const char *text;
    int back, fore;
    const char *sound;
};

const Level kGmfLevels[] = {
    {"qui  ", "  quiet    ", "GMF: Quiet", WwvBulletins::LightGreen, 0, "quiet.wav"},
    {"act  ", "  active   ", "GMF: Active", WwvBulletins::Yellow, 0, "active.wav"},
    {"min  ", "  minor storm", "Minor Storm Exp.", WwvBulletins::Yellow, 0, "Minor.wav"},
    {"maj  ", "  major storm", "Major Storm Expected", WwvBulletins::Red, WwvBulletins::Yellow, "major.wav"},
    {"sev  ", "  severe storm", "Severe Magstorm Expected", WwvBulletins::Red, WwvBulletins::Yellow, "severe.wav"},
    {"mag  ", "  magstorm ", "Magstorm in Progress", WwvBulletins::Red, WwvBulletins::Yellow, "magnetic.wav"},
    {"war  ", "  warning  ", "GMF: Warning", WwvBulletins::Red, WwvBulletins::Yellow, "warning.wav"},
};

// Kept apart from the GMF table because the same code reads differently here: "act" is an active
// field there but M-class flares here.
const Level kSaLevels[] = {
    {"qui  ", "  quiet   ", "SA: Quiet", WwvBulletins::LightGreen, 0, "Quiet.wav"},
    {"eru  ", "  eruptive", "SA: Eruptive", WwvBulletins::Yellow, 0, "Eruptive.wav"},
    {"act  ", "  active  ", "M-class Flares Expected", WwvBulletins::Yellow, 0, "active.wav"},
    {"maj  ", " maj flare", "Major Flares Expected", WwvBulletins::Red, WwvBulletins::Yellow, "major.wav"},
    {"pro  ", "  protons ", "Proton Flares Expected", WwvBulletins::Red, WwvBulletins::Yellow, "proton.wav"},
    {"war  ", "  warning ", "SA: Warning", WwvBulletins::Red, WwvBulletins::Yellow, "warning.wav"},
};

// Exact, case-sensitive match. An unknown code gives nullptr, which callers must test before they
// use the level.
const Level *findLevel(const Level *begin, const Level *end, const QString &code)
{
    for (const Level *l = begin; l != end; ++l)
        if (code == QLatin1String(l->code))
            return l;
    return nullptr;
}

// The number read from the three characters after a key, as the WCY fields
// keep it: right-aligned in three characters; a missing key reads 0.
long keyNumber(const QString &line, const QString &key, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    const qsizetype p = line.indexOf(key, 0, cs);
    if (p < 0)
        return 0;
    // indexOf counts from 0 and number() from 1, hence the extra 1: "SFI=120" found at 0 starts
    // reading at column 5, the digit after the equals sign.
    return number(line, p + 1 + key.size(), 3);
}

QString keyText(const QString &line, const QString &key, qsizetype length)
{
    const qsizetype p = line.indexOf(key);
    return p < 0 ? QString() : mid(line, p + 1 + key.size(), length);
}

// Title case of each blank-separated word.
QString titleCase(const QString &text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar &c : out) {
        if (c == u' ') {
            start = true;
        } else if (start) {
            c = c.toUpper();
            start = false;
        }
    }
    return out;
}

}

WwvBulletins::WwvBulletins(Program &program) : program_(program) {}

QString WwvBulletins::nodeType() const
{
    return program_.nodeMessages().slotNodeType(program_.nodeLink().CurrentSlot);
}

// Not the opposite of wwvChosen: while the buttons do not exist both return false, and then
// neither WwvLine nor WcyLine turns a line away because of the choice.
bool WwvBulletins::wcyChosen() const
{
    QRadioButton *b = program_.form1().OptWWV[1];
    return b && b->isChecked();
}

bool WwvBulletins::wwvChosen() const
{
    QRadioButton *b = program_.form1().OptWWV[0];
    return b && b->isChecked();
}

void WwvBulletins::restartElement(int Index)
{
    // Switched off before on, so that a timer already running starts its interval again instead of
    // carrying on.
    VbTimer &t = program_.core().scheduler().TimeCounter(Index);
    t.setEnabled(false);
    t.setEnabled(true);
}

QString WwvBulletins::sfiCaption(const QString &sfi, const QString &a, const QString &k)
{
    return QStringLiteral("SFI=") + sfi + QStringLiteral(" A=") + a + QStringLiteral(" K=") + k;
}

// Leaves SolarShown alone. A caller that wants the tab layout to reserve room for the label has to
// set that flag itself.
void WwvBulletins::setLabel(int i, const QString &caption, int back, int fore, bool visible)
{
    SolarLabel &l = SolarLabels[size_t(i)];
    l.caption = caption;
    l.back = back;
    l.fore = fore;
    l.visible = visible;
}

// Clears text, visibility and layout flag together but keeps the colours. The window still shows
// the label until the caller paints.
void WwvBulletins::hideLabel(int i)
{
    SolarLabels[size_t(i)].caption.clear();
    SolarLabels[size_t(i)].visible = false;
    SolarShown[size_t(i)] = false;
}

void WwvBulletins::showSfiLabel()
{
    // Only caption and visibility change; the colours stay as the last K index check or WWVdisplay
    // left them. The three indices must hold the new reading before this is called.
    SolarLabel &l = SolarLabels[4];
    l.caption = sfiCaption(num(SolarFlux), num(AIndex), num(KIndex));
    l.visible = true;
    SolarShown[4] = true;
    paint();
}

void WwvBulletins::hideListingLabels()
{
    // Captions are kept here, unlike in hideLabel, so a label can come back by its visible flag
    // alone.
    for (int i : {2, 3, 4})
        SolarLabels[size_t(i)].visible = false;
    for (int i = 1; i <= 4; ++i)
        SolarShown[size_t(i)] = false;
    paint();
}

void WwvBulletins::paint()
{
    Form1 &f = program_.form1();
    for (int i = 0; i < 5; ++i) {
        QLabel *label = f.lblSolar[i];
        // A label widget that does not exist is skipped; its state is still kept in SolarLabels.
        if (!label)
            continue;
        const SolarLabel &l = SolarLabels[size_t(i)];
        label->setText(l.caption);
        ControlColours::setBack(label, colourOf(l.back));
        ControlColours::setFore(label, colourOf(l.fore));
        label->setVisible(l.visible);
    }
}

void WwvBulletins::LayoutDxTabPanel()
{
    paint();
    DxTabLayout &layout = program_.display().tabLayout();
    // The flags are copied before the layout runs, since it would otherwise arrange the labels by
    // the previous state.
    layout.SolarLabelShown = SolarShown;
    layout.LayoutDxTabPanel();
}

// ---- live WWV ---------------------------------------------------------------

bool WwvBulletins::WwvLine(const QString &received)
{
    // True means the line is claimed. Demanding the W at position 0 also rules out leading blanks,
    // so the fixed column 8 for the reporter holds although the later parsing uses the untrimmed
    // line.
    if (wcyChosen() || received.isEmpty() || received.at(0) != u'W' || !received.startsWith(u"WWV"))
        return false;
    const QString trimmed = received.trimmed();
    const bool formA = trimmed.startsWith(u"WWV de ");
    const bool formB = !formA && trimmed.startsWith(u"WWV: ");
    if (!formA && !formB)
        return false;

    QString line = received;
    QString reporter;
    QString forecast;
    WwvLineText = received;
    if (formA) {
        // Each node type writes the reporter form differently. The branches bring it to one shape,
        // "WWV de CALL <18Z> ...", so that one piece of code can read it below; a line lacking the
        // expected marks is not claimed.
        const QString type = nodeType();
        if (type == u"DXS") {
            const qsizetype p = line.indexOf(u">:");
            if (p < 0)
                return false;
            // The closing bracket moves one place right: "<18>:" becomes "<18Z>:".
            line.insert(p, u'Z');
        } else if (type == u"DXN") {
            const qsizetype p = line.indexOf(u':');
            if (p < 0)
                return false;
            // The hour stands in the last five characters here. With a line ending in "1800Z" the
            // two characters taken are "18", and "CALL:" becomes "CALL <18Z> ".
            line = line.left(p) + QStringLiteral(" <") + mid(line, line.size() - 4, 2)
                   + QStringLiteral("Z> ") + line.mid(p + 1);
            // Removes the five time characters, now at the end of the rebuilt line, so that they
            // do not end up in the forecast. This must follow the rebuild, which still reads the
            // hour from them.
            line.chop(5);
        } else if (type == u"WIN") {
            const qsizetype b = InStr(8, line, u" ");
            const qsizetype p = InStr(10, line, u"<");
            if (b == 0 || p == 0)
                return false;
            // Keeps the bracket and the two hour digits, replaces the next five characters by ">:
            // ", and takes at most 100 characters of what follows.
            line = line.left(b) + mid(line, p, 3) + QStringLiteral(">: ") + mid(line, p + 8, 100);
        }
    }

    // Claimed from here on.
    dateLiveReading(0);

    // Reads the three indices into the members, with 0 for a missing key. It returns the place of
    // "K=" because the forecast text begins after it in both forms.
    const auto readIndices = [&] {
        const qsizetype sfi = line.indexOf(u"SFI=");
        SolarFlux = sfi < 0 ? 0 : number(line, sfi + 5, 4);
        const qsizetype a = line.indexOf(u"A=");
        AIndex = a < 0 ? 0 : number(line, a + 3, 3);
        const qsizetype k = line.indexOf(u"K=");
        KIndex = k < 0 ? 0 : number(line, k + 3, 3);
        return k; // 0-based, -1 when missing
    };
    const auto hourText = [](long hour) { return right(QString::number(hour), 2); };

    if (formA) {
        const qsizetype blank = InStr(8, line, u" ");
        if (blank == 0)
            return true; // claimed; a reporter without an end stops here
        reporter = mid(line, 8, blank - 8);
        const qsizetype k = readIndices();
        if (k >= 0) {
            // Skips "K=", one digit and one separator: in "K=3, No Storms" reading starts at the
            // blank after the comma, and the loop then strips it.
            forecast = mid(line, k + 1 + 4);
            while (forecast.startsWith(u' '))
                forecast.remove(0, 1);
        }
        const qsizetype lt = line.indexOf(u'<');
        WwvHour = hourText(lt < 0 ? 0 : number(line, lt + 2, 2));
    } else {
        const qsizetype k = readIndices();
        if (k >= 0) {
            // This form has no reporter; its forecast lies between the first blank after the K
            // value and the date at the end of the line.
            const qsizetype blank = InStr(k + 1, line, u" ");
            // Only the last 18 characters are searched, so a slash inside the forecast is not
            // taken for the one in the date.
            const qsizetype slash = InStr(std::max<qsizetype>(1, line.size() - 17), line, u"/");
            // The two characters before the slash are left out of the forecast. The test
            // guarantees at least one character: with blank at 40 and slash at 44 the length is 44
            // - 3 - 40 = 1.
            if (blank > 0 && slash > blank + 3)
                forecast = mid(line, blank + 1, slash - 3 - blank);
        }
        // The colon is sought in the last seven characters and the hour is the two characters
        // before it; a colon in column 1 or 2 leaves no room for them and gives 0.
        const qsizetype colon = InStr(std::max<qsizetype>(1, line.size() - 6), line, u":");
        WwvHour = hourText(colon > 2 ? number(line, colon - 2, 2) : 0);
    }

    const long hour = long(Vb::Fix32(Vb::Val(WwvHour)));
    // The date was set to today before the hour was known. It is put back a day here, ahead of the
    // row and the age test that both use it.
    if (const int back = liveDaysBack(hour))
        dateLiveReading(back);
    // Only readings at hours 0, 3, 6 and so on to 21 become rows. Others are claimed, but give
    // neither row nor label.
    if (hour % 3 != 0)
        return true;

    if (ReadingDate.startsWith(u'0'))
        ReadingDate[0] = u' ';
    // The columns are a contract: toSortable needs the date in 1 to 11, and WWVdisplay reads SFI
    // at 19, A at 23, K at 27 to 29 and the forecast from 34.
    QString row(95, u' ');
    put(row, 1, ReadingDate, 11);
    put(row, 15, right(WwvHour.trimmed(), 2));
    put(row, 19, right(num(SolarFlux), 3));
    put(row, 23, right(num(AIndex), 3));
    put(row, 28, right(num(KIndex), 2));
    put(row, 34, forecast, 48);
    if (!reporter.isEmpty())
        put(row, 82, QStringLiteral("<") + reporter + QStringLiteral(">"), 12);
    row = trimEnd(row);

    // A late or out-of-order bulletin ends here, still claimed. The call also sets ReadingHour,
    // which the quiet-field check below uses as its stamp.
    if (!SolarUpdateOk())
        return true;

    // Drops the field level of the previous reading; GmfQuietAlarm sets it again if the K index
    // allows.
    hideLabel(2);
    GmfSoundFile.clear();
    showSfiLabel();

    // While the lock is set, a further accepted bulletin still gets its row and SFI label, but no
    // sound, quiet-field check or copy to the local clients.
    if (!WwvSoundLock) {
        WwvSoundLock = true;
        program_.nodeMessages().WaveQue(QStringLiteral("Wwv"));
        GmfQuietAlarm();
        if (program_.core().settings.CommOptions[3])
            LocalClientLines::SendLocal(program_, WwvLineText);
        restartElement(35);
    }
    program_.nodeMessages().wwvHistory().AddWwvLine(row);
    paint();
    return true;
}

// ---- live WCY ---------------------------------------------------------------

bool WwvBulletins::WcyLine(const QString &line)
{
    if (wwvChosen() || line.isEmpty() || line.at(0) != u'W' || nodeType() == u"ARC"
        || !line.startsWith(u"WCY de "))
        return false;
    TimeDate &td = program_.core().timeDate;
    const qsizetype blank = InStr(8, line, u" ");
    if (blank == 0)
        return false;
    QString reporter = mid(line, 8, blank - 8);
    // The colon may follow the call directly and would otherwise end up inside the brackets of the
    // reporter column.
    if (reporter.endsWith(u':'))
        reporter.chop(1);
    WcyReading.Reporter = QStringLiteral("<") + reporter + QStringLiteral(">");
    WcyRowsActive = true;

    long hour = 0;
    // Only this node type has its hour read from the brackets in the line; for the others the
    // current UTC hour stands in.
    if (nodeType() == u"DXS") {
        const qsizetype lt = line.indexOf(u'<');
        hour = lt < 0 ? 0 : number(line, lt + 2, 2);
    } else {
        hour = td.utcNow().time().hour();
    }
    WcyReading.Hour = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
    const int daysBack = liveDaysBack(hour);
    WcyReading.Date = td.EnglishDate(daysBack);

    // The characters before the letter matter: ": K=" cannot match inside "expK=", and " A=" below
    // cannot match inside " SA=".
    KIndex = keyNumber(line, QStringLiteral(": K="));
    WcyReading.K = right(num(KIndex), 3);
    SolarFlux = keyNumber(line, QStringLiteral("SFI="));
    WcyReading.Sfi = right(num(SolarFlux), 3);
    AIndex = keyNumber(line, QStringLiteral(" A="));
    WcyReading.A = right(num(AIndex), 3);
    WcyReading.ExpK = right(num(keyNumber(line, QStringLiteral("expK="), Qt::CaseInsensitive)), 3);
    WcyReading.R = right(num(keyNumber(line, QStringLiteral(" R="))), 3);
    WcyReading.Sa = keyText(line, QStringLiteral(" SA="), 3);
    WcyReading.Gmf = keyText(line, QStringLiteral("GMF="), 3);
    // The aurora value: the text after " Au=" up to the next blank.
    WcyReading.Aurora = keyText(line, QStringLiteral(" Au="), 7).section(u' ', 0, 0);

    // A live reading is the newest of its day: it carries the age stamps of
    // the labels it sets, so that the hourly clean-up ages them by it.
    ReadingDay = dayNumber(td.utcNow().date().addDays(-daysBack));
    WwvHour = WcyReading.Hour;
    ReadingHour = ReadingDay * 24 + hour;
    // Never moves back, so an older bulletin that arrives late does not make older listing rows
    // acceptable again.
    LastReadingHour = std::max(LastReadingHour, ReadingHour);

    WcyLineText = line;
    if (program_.core().settings.CommOptions[3])
        LocalClientLines::SendLocal(program_, WcyLineText);

    // The empty text tells WcyFix to build the row from WcyReading, which therefore has to be
    // complete by now.
    WwvTxtUpdate(WcyFix(QString()));
    WcyRowsActive = false;

    SolarLabel &l = SolarLabels[4];
    l.caption = sfiCaption(WcyReading.Sfi.trimmed(), WcyReading.A.trimmed(), WcyReading.K.trimmed());
    l.visible = true;
    SolarShown[4] = true;
    paint();
    return true;
}

// Empty text means the live reading in WcyReading, anything else a row of a listing. Both end up
// in the same columns, and one set of lookups then serves both. The row is returned even when the
// reading is too old for the labels.
QString WwvBulletins::WcyFix(const QString &text)
{
    QString row(94, u' ');
    bool stale = false;
    bool newReading = true;
    if (text.isEmpty()) {
        const WcyReadingFields &r = WcyReading;
        put(row, 1, r.Date);
        put(row, 15, r.Hour);
        put(row, 19, r.Sfi);
        put(row, 23, r.A);
        put(row, 27, r.K);
        put(row, 31, r.ExpK);
        put(row, 36, r.R);
        put(row, 40, r.Sa);
        put(row, 46, r.Gmf);
        // Right-aligned in columns 64 to 69, so the value always reaches the last three, which are
        // tested below. "no" leaves " no" in 67 to 69.
        if (!r.Aurora.isEmpty())
            put(row, 64, right(r.Aurora.left(6), 6));
        put(row, 82, r.Reporter, 12);
    } else {
        const QString type = nodeType();
        const bool spiderLike = type == u"DXS" || type == u"QVZ" || type == u"TPZ";
        WcyReading.Date = text.left(11);
        WcyReading.Hour = mid(text, spiderLike ? 15 : 14, 2);
        put(row, 1, WcyReading.Date);
        put(row, 15, WcyReading.Hour);
        // The test uses ReadingDay and WwvHour, not the text, so the listing code sets both from
        // the same line before it calls here.
        stale = !SolarUpdateOk();
        // A listing row that the age test refuses is an older reading: it is
        // kept in the history but does not set the labels again.
        newReading = !stale;
        if (spiderLike) {
            // These nodes start their values one column further right, then drift; each piece is
            // moved so that SA starts at 40, GMF at 46 and the aurora value ends at 69.
            put(row, 17, mid(text, 18, 10));
            put(row, 27, mid(text, 28, 4));
            put(row, 31, mid(text, 34, 4));
            put(row, 36, mid(text, 38, 4));
            put(row, 40, mid(text, 42, 13));
            put(row, 61, mid(text, 51, 9));
            put(row, 81, mid(text, 60, 11));
        } else {
            // The number is written afresh with a leading blank and cut to three characters: 90
            // gives " 90" and 120 gives "120".
            put(row, 19, (QStringLiteral(" ") + num(number(text, 20, 3))).right(3));
            put(row, 24, (QStringLiteral(" ") + num(number(text, 25, 2))).right(2));
            put(row, 27, mid(text, 28, 4));
            put(row, 31, mid(text, 31, 4));
            put(row, 36, mid(text, 39, 4));
            put(row, 40, mid(text, 45, 5));
            put(row, 46, mid(text, 50, 5));
            put(row, 67, mid(text, 54, 3));
            put(row, 81, mid(text, 62, 11));
        }
        if (row.size() < 94)
            row += QString(94 - row.size(), u' ');
    }

    // Read back from the finished row, so that the indices are the same whichever source filled
    // it.
    SolarFlux = number(row, 19, 3);
    AIndex = number(row, 23, 3);
    KIndex = number(row, 28, 2);

    // Must come before the SA word is written: that word covers columns 39 to 48 and with them the
    // GMF code at 46.
    const Level *gmf = findLevel(std::begin(kGmfLevels), std::end(kGmfLevels), mid(row, 46, 5));
    if (gmf)
        put(row, 49, QString::fromLatin1(gmf->word));
    const Level *sa = findLevel(std::begin(kSaLevels), std::end(kSaLevels), mid(row, 40, 5));
    if (sa)
        put(row, 39, QString::fromLatin1(sa->word));
    // Blanking " no" makes the aurora columns look empty, and label 3 is then hidden further down.
    if (mid(row, 67, 3) == u" no")
        put(row, 67, QStringLiteral("   "));

    if (stale || !newReading)
        return row;

    // The labels and sounds of a new reading.
    SaLabelHour = ReadingHour;
    GmfLabelHour = ReadingHour;
    setLabel(1, sa ? QString::fromLatin1(sa->text) : QString(), sa ? sa->back : 0, sa ? sa->fore : 0, true);
    SolarShown[1] = true;
    SaSoundFile = sa ? QString::fromLatin1(sa->sound) : QString();
    GmfSoundFile = gmf ? QString::fromLatin1(gmf->sound) : QString();
    setLabel(2, gmf ? QString::fromLatin1(gmf->text) : QString(), gmf ? gmf->back : 0, gmf ? gmf->fore : 0,
             true);
    SolarShown[2] = true;
    if (mid(row, 67, 3).trimmed().isEmpty()) {
        hideLabel(3);
    } else {
        AuroraLabelHour = ReadingHour;
        QString caption = titleCase(mid(row, 64, 6).trimmed());
        if (caption == u"Strong")
            caption = QStringLiteral("Strong Aurora");
        SolarLabels[3].caption = caption;
        SolarLabels[3].visible = true;
        SolarShown[3] = true;
    }
    LayoutDxTabPanel();

    // Sounds belong to live bulletins: rows of a running listing stay silent, and so do repeats
    // while the lock is set.
    if (!program_.nodeMessages().wwvHistory().WwvListingActive && !WcySoundLock) {
        WcySoundLock = true;
        program_.nodeMessages().WaveQue(QStringLiteral("Wwv"));
        // The quiet-field check reads only the K index: it must not paint
        // over a field level that the bulletin states itself.
        if (!gmf)
            GmfQuietAlarm();
        restartElement(36);
        const NodeMessages &m = program_.nodeMessages();
        m.WaveQue(QStringLiteral("Wwv"));
        m.WaveQue(QStringLiteral("SA"));
        m.WaveQue(QStringLiteral("Gmf"));
    }
    return row;
}

void WwvBulletins::WwvTxtUpdate(const QString &row)
{
    program_.nodeMessages().wwvHistory().AddWwvLine(row);
}

// ---- labels -----------------------------------------------------------------

void WwvBulletins::WWVdisplay(const QString &row)
{
    const long sfi = number(row, 19, 3), a = number(row, 23, 3), k = number(row, 27, 3);
    // A disturbed field keeps the SFI label yellow, as the quiet-field check
    // paints it for the same reading.
    setLabel(4, sfiCaption(num(sfi), num(a), num(k)), k >= 4 ? Yellow : LightGreen, 0, true);
    SolarShown[4] = true;
    const QString forecast = mid(row, 34, 48);

    // The NOAA scales are read from a WWV forecast only; a WCY row's columns
    // hold its own level words, which its labels already show.
    const bool wcyRow = WcyRowsActive || wcyChosen();
    if (!wcyRow) {
        static const char *const rs[][2] = {
            {"R5", "Extreme Radio Blackouts"}, {"S5", "Extreme Proton Event"},
            {"R4", "Severe Radio Blackouts"},  {"S4", "Severe Proton Event"},
            {"R3", "Strong Radio Blackouts"},  {"S3", "Strong Proton Event"},
            {"R2", "Moderate Radio Blackouts"}, {"S2", "Moderate Proton Event"},
            {"R1", "Minor Radio Blackouts"},   {"S1", "Minor Proton Event"}};
        SolarShown[0] = false;
        SolarLabels[0].caption.clear();
        // Ordered by falling strength, and the first hit ends the search: a forecast with both R3
        // and S4 shows "Severe Proton Event".
        for (const auto &c : rs) {
            if (forecast.contains(QLatin1String(c[0]))) {
                SolarShown[0] = true;
                SolarLabels[0].caption = QString::fromLatin1(c[1]);
                SolarLabels[0].visible = true;
                // A scale of strength 1 also turns the SFI label yellow, whatever the K index gave
                // above.
                if (c[0][1] == '1') {
                    SolarLabels[4].back = Yellow;
                    SolarLabels[4].fore = 0;
                }
                break;
            }
        }
        if (!SolarShown[0])
            SolarLabels[0].visible = false;

        struct G
        {
            const char *code, *caption;
            int back, fore;
            const char *sound;
        };
        static const G gs[] = {{"G5", "Extreme Storm", Red, Yellow, "extreme.wav"},
                               {"G4", "Severe Storm", Red, Yellow, "severe.wav"},
                               {"G3", "Strong Storm", Red, Yellow, "strong.wav"},
                               {"G2", "Moderate Storm", Red, Yellow, "moderate.wav"},
                               {"G1", "GMF Minor Storm", Yellow, 0, "Minor.wav"},
                               {nullptr, "GMF: Quiet", LightGreen, 0, "quiet.wav"}};
        SolarShown[2] = true;
        for (const G &g : gs) {
            // The last entry has no code and matches anything, so the loop always sets label 2, to
            // "GMF: Quiet" when no G scale is named.
            if (!g.code || forecast.contains(QLatin1String(g.code))) {
                setLabel(2, QString::fromLatin1(g.caption), g.back, g.fore, true);
                GmfSoundFile = QString::fromLatin1(g.sound);
                break;
            }
        }
    }
    LayoutDxTabPanel();
}

void WwvBulletins::GmfQuietAlarm()
{
    // Works from KIndex and ReadingHour, which must already belong to the new reading. Below 4 the
    // field counts as quiet; from 4 up only the SFI label turns yellow and label 2 loses its place
    // in the layout.
    if (KIndex < 4) {
        GmfLabelHour = ReadingHour;
        setLabel(2, QStringLiteral("GMF: Quiet"), LightGreen, 0, true);
        SolarShown[2] = true;
        GmfSoundFile = QStringLiteral("quiet.wav");
        program_.nodeMessages().WaveQue(QStringLiteral("Gmf"));
    } else {
        SolarLabels[4].back = Yellow;
        SolarShown[2] = false;
    }
    paint();
}

int WwvBulletins::liveDaysBack(long hour) const
{
    // Nodes relay a bulletin late, sometimes past midnight: an hour far
    // ahead of the clock is yesterday's reading, not one from the future,
    // which would count as the newest and hold back the whole day's own.
    // A node clock that runs a little fast stays on today.
    const long clockHour = program_.core().timeDate.utcNow().time().hour();
    // Hour 23 received at 00 UTC differs by 23 and counts as yesterday; hour 3 received at 02
    // differs by 1 and stays today.
    return hour - clockHour > 12 ? 1 : 0;
}

void WwvBulletins::dateLiveReading(int daysBack)
{
    TimeDate &td = program_.core().timeDate;
    ReadingDate = td.EnglishDate(daysBack);
    // A separate copy goes into the conversion, so ReadingDate keeps its text whatever happens to
    // the argument.
    QString date = ReadingDate;
    ReadingDay = td.ConvertDate2Julian(date);
}

long WwvBulletins::HourStamp() const
{
    const QDateTime now = program_.core().timeDate.utcNow();
    // Hours on one running scale, which makes ages plain subtractions across midnight: day 1000 at
    // 05 UTC is 24005.
    return long(dayNumber(now.date())) * 24 + now.time().hour();
}

// Accepts a reading at most four hours old and not older than the last one accepted. At stamp
// 24010 a reading of 24006 passes and 24005 fails; once 24007 is accepted, 24006 fails too. An
// equal hour passes again. ReadingHour changes even when the age test refuses, while
// LastReadingHour and SaLabelHour move only on success.
bool WwvBulletins::SolarUpdateOk()
{
    // Day 0 stands for no usable date.
    if (ReadingDay == 0)
        return false;
    const QString hour = WwvHour.trimmed();
    bool ok = !hour.isEmpty();
    for (QChar c : hour)
        ok = ok && c.isDigit();
    if (!ok) {
        program_.core().LogError(QStringLiteral("SolarUpdateOk"), 13, Vb::errorDescription(13));
        return false;
    }
    ReadingHour = ReadingDay * 24 + hour.toLong();
    if (HourStamp() - ReadingHour <= 4 && ReadingHour >= LastReadingHour) {
        LastReadingHour = ReadingHour;
        SaLabelHour = ReadingHour;
        return true;
    }
    return false;
}

void WwvBulletins::SolarDelete()
{
    // No reading has been dated yet, so there is nothing to age.
    if (ReadingHour == 0)
        return;
    const long h = HourStamp();
    // A label lasts seven full hours: a reading of 12 UTC is still shown at 19 and goes at 20.
    // Once the newest reading is that old, all five go; otherwise labels 1 to 3 age by their own
    // stamps.
    if (h - LastReadingHour > 7)
        for (int i = 0; i < 5; ++i)
            hideLabel(i);
    if (h - AuroraLabelHour > 7)
        hideLabel(3);
    if (h - SaLabelHour > 7)
        hideLabel(1);
    if (h - GmfLabelHour > 7)
        hideLabel(2);
    paint();
}

void WwvBulletins::OptWWV_Click(int)
{
    Form1 &f = program_.form1();
    if (f.txtWWV)
        f.txtWWV->clear();
    Settings &s = program_.core().settings;
    // Rebuilt from the controls as a sum: 1 for WCY plus 2 for ascending order, which the sort
    // button shows as "6". WCY in ascending order gives 3.
    s.WwvSettings = 0;
    if (wcyChosen())
        s.WwvSettings += 1;
    if (QPushButton *sort = f.cmdRawplus[13]; sort && sort->text() == u"6")
        s.WwvSettings += 2;
}
