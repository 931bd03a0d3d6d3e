#pragma once
#include <QString>
#include <array>

class Program;

// The live WWV and WCY propagation bulletins: their readings, the table row
// each becomes, the five solar labels of the DX tab, the propagation sounds
// and the ageing of the labels.
class WwvBulletins
{
public:
    explicit WwvBulletins(Program &program);

    // Label colours (red in the low byte).
    static constexpr int LightGreen = 12517052;
    static constexpr int Yellow = 65535;
    static constexpr int Red = 255;

    // ---- the reading
    long SolarFlux = 0;
    long AIndex = 0;
    long KIndex = 0;
    QString WwvHour;

    struct WcyReadingFields
    {
        QString Date, Hour, Sfi, A, K, ExpK, R, Sa, Gmf, Reporter;
        QString Aurora; // the live line's " Au=" value, trimmed
    };
    WcyReadingFields WcyReading;

    QString ReadingDate;
    long ReadingDay = 0;
    long ReadingHour = 0;
    long LastReadingHour = 0;
    long SaLabelHour = 0, GmfLabelHour = 0, AuroraLabelHour = 0;
    QString WwvLineText, WcyLineText;
    bool WwvSoundLock = false;
    bool WcySoundLock = false;
    bool WcyRowsActive = false;
    QString GmfSoundFile, SaSoundFile;

    // One solar label lblSolar(i) as the rules leave it; paint() puts it on
    // the window.
    struct SolarLabel
    {
        QString caption;
        int back = 0, fore = 0;
        bool visible = false;
    };
    std::array<SolarLabel, 5> SolarLabels;
    std::array<bool, 5> SolarShown{};

    // ---- line handlers and procedures
    bool WwvLine(const QString &line);
    bool WcyLine(const QString &line);
    QString WcyFix(const QString &text);
    void WwvTxtUpdate(const QString &row);
    void WWVdisplay(const QString &row);
    void GmfQuietAlarm();
    long HourStamp() const;
    bool SolarUpdateOk();
    void SolarDelete();
    void OptWWV_Click(int Index);

    // The "SFI=.. A=.. K=.." caption of lblSolar(4).
    static QString sfiCaption(const QString &sfi, const QString &a, const QString &k);
    // Shows lblSolar(4) with the SFI label of the current reading.
    void showSfiLabel();
    // Hides labels 2 to 4 and clears flags 1 to 4 (a listing's older rows).
    void hideListingLabels();

    // The labels onto the window and the DX tab's layout.
    void paint();
    void LayoutDxTabPanel();

    // The bulletin choice of the WWV tab (OptWWV 1 "WCY", 0 "WWV").
    bool wcyChosen() const;
    bool wwvChosen() const;

private:
    QString nodeType() const;
    // 1 when a live reading of this UTC hour belongs to the day before the
    // clock's date, else 0.
    int liveDaysBack(long hour) const;
    // ReadingDate and ReadingDay of a live reading, that many days back.
    void dateLiveReading(int daysBack);
    void setLabel(int i, const QString &caption, int back, int fore, bool visible);
    void hideLabel(int i);
    void restartElement(int Index);

    Program &program_;
};
