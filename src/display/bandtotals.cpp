// The band counters refilled from the spots the DX pane's views hold. The
// counters otherwise count every spot filed since the last clear, while the
// stored texts lose their oldest lines to the spot memory; before the reload
// replays the day's log each counter is set to what its view shows.
#include "display/display.h"
#include "program/program.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include <QLabel>
#include <QRadioButton>

namespace {
// Spot lines of a stored text: its lines less the marker lines of new spots.
int spotLines(const QString &text)
{
    int n = 0;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf(QLatin1String("\r\n"), from);
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).mid(from, end - from);
        if (!line.isEmpty() && !line.startsWith(u'*'))
            ++n;
        from = end + 2;
    }
    return n;
}
}

void SpotDisplay::ShowBandTotals()
{
    Form1 &f = program_.form1();
    for (int i = 0; i <= BandsLoaded && i < int(BandSpotTotal.size()); ++i) {
        const QRadioButton *button = f.optBand[i];
        if (!button)
            continue;
        const int entry = BandTable::entryForCaption(button->text());
        if (entry < 0 || entry >= BandTexts::Entries)
            continue;
        // The chosen band's view may show only its skimmer spots or only the
        // others: its counter counts what the pane shows.
        const int mode = i == SelectedBandButton ? SkimmerShowMode : 0;
        const int n = spotLines(BandPaneText.text(entry, mode));
        BandSpotTotal[size_t(i)] = n;
        if (QLabel *total = f.lblBandTotal[i])
            total->setText(n > 0 ? QString::number(n) : QString());
    }
    program_.mainShell().ResizeTabElements();
}
