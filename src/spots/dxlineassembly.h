#pragma once
#include "spots/currentspot.h"
#include <QString>
#include <array>

struct Settings;
struct SpotLineLayout;
class SpotOutlets;
class SpotReferences;

// The texts of one accepted spot: DxLine, the 75-column classic line for the
// local clients; DxLineAlt, its 78-column listing-style twin; and the line
// the DX pane shows, classic or in the expanded columns.
class DxLineAssembler
{
public:
    // Builds the texts of the spot (whose comment it decodes and whose display
    // fields it completes) by the display switches of the settings and hands
    // the pane line to the display intake.
    // Returns false when the spot is a duplicate shown only to the local
    // clients (no pane line).
    bool DisplayDxPart2(CurrentSpot &spot, const Settings &settings, SpotLineLayout &layout,
                        SpotReferences &references, SpotOutlets &outlets,
                        bool ShDxReplyActive);

    // Turns "%" and two hexadecimal digits back into their character, from
    // the start again after each one, until an escape of 32 or less or none
    // is left.
    static void DecodePercent(QString &comment);

    // DxLine of the spot assembled last. The local clients keep their lines
    // only as the paths that were on built them; a reader that needs the
    // line of this very spot (the alarm e-mail) gets it built here when none
    // of those paths was on, from the comment and spotter country as they
    // were before the pane line changed them.
    const QString &DxLineOfLastSpot(const CurrentSpot &spot, const Settings &settings);

    QString DxLine;
    QString DxLineAlt;
    QString PaneLine;             // the last pane line built
    bool LocationKnown = false;
    bool LocationNoticeShown = false;

private:
    // The frequency's digits, the blanks that align them after the spotter,
    // the day of the month; and the fields of the classic and local-client
    // lines built from them (an expanded pane line alone needs none of those).
    void buildFreqDigits(const CurrentSpot &spot);
    int freqPadding(const CurrentSpot &spot);
    QStringView dayText(const CurrentSpot &spot);
    void buildLineFields(const CurrentSpot &spot);
    void buildLocalClientLines(const CurrentSpot &spot, const Settings &settings);
    void buildDxLine(const CurrentSpot &spot, QStringView comment, QStringView spotterCountry,
                     const Settings &settings);
    void buildDxLineAlt(const CurrentSpot &spot, const Settings &settings);
    void buildClassicPaneLine(const CurrentSpot &spot, const Settings &settings,
                              SpotLineLayout &layout);
    void findBearing(CurrentSpot &spot, const Settings &settings, SpotReferences &references,
                     SpotOutlets &outlets);
    void buildExpandedPaneLine(CurrentSpot &spot, const Settings &settings,
                               SpotLineLayout &layout, SpotReferences &references,
                               SpotOutlets &outlets);

    // Whether DxLine belongs to the spot assembled last, and, when it does
    // not and the pane line rewrites them, that spot's comment and spotter
    // country as the local-client line takes them (shared, not copied).
    bool dxLineOfLastSpot_ = false;
    bool keptAsCame_ = false;
    QString commentAsCame_, spotterCountryAsCame_;

    // Working texts of one call, kept to reuse their buffers.
    QString freqDigits_, freqText_, dayText_, callField_, timeText_;
    std::array<QChar, 2> dayChars_{};
    QString work_, work2_;
};
