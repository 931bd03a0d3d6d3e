#pragma once
#include <QString>

// The one spot being handled. A parser fills it, the acceptance judges it, the
// duplicate stores, the daily log and the line assembly read it. Exactly one
// spot is in it at a time; every parser starts from reset() so that nothing of
// the previous spot is carried over.
struct CurrentSpot
{
    double SpotFreq = 0;         // kHz
    QString DxCall;
    QString SpotDate;            // "dd-Mmm-yyyy"
    QString SpotTimeText;        // "HHMM", UTC
    int SpotTimeNumber = 0;      // value of SpotTimeText
    QString SpotComment;
    QString Spotter;
    QString OriginNode;
    QString DxItuZone;
    QString DxCqZone;
    QString SpotterItuZone;
    QString SpotterCqZone;
    QString DxState;
    QString SpotterState;
    QString DxCountry;
    QString SpotterCountry;
    QString DxGrid;
    QString SpotterGrid;
    QString DxLatLon;            // "lat/lon" when a record carries a position
    QString SpotterIp;
    bool SpotterIsSkimmer = false;
    QString LotwMark;            // "=", "-", "+" or " "
    bool SpotLotwUser = false;
    bool SpotEqslUser = false;
    QString SpotBearing;
    QString SpotDistance;
    int SpotMinuteStamp = 0;     // day number x 1440 + minute of the day
    int SkimmerDupeMode = 0;     // 1 when judged as a skimmer spot
    bool UseDxDeLine = false;
    bool SpotIsDupe = false;
    // Set by the line assembly when it has handed this spot to the local
    // clients itself (a listing reply), so the display does not hand it on
    // a second time.
    bool FedToLocalClients = false;

    // Empties the ten extended fields, as every live parser does after a spot.
    // Emptied keeping its buffer; most fields of a spot are empty already,
    // and those cost no call.
    static void clear(QString &s)
    {
        if (!s.isEmpty())
            s.truncate(0);
    }
    // Written out field by field rather than as a loop over a list of
    // them: this runs for every spot, and most fields are empty already.
    template <typename... Texts>
    static void clear(QString &s, Texts &...more)
    {
        clear(s);
        clear(more...);
    }

    void ClearSpotFields()
    {
        clear(SpotterGrid, DxGrid, DxItuZone, DxCqZone, DxCountry, SpotterCountry, SpotterState,
              DxState, SpotterItuZone, SpotterCqZone);
    }

    // Every field back to its start value. Texts keep their buffers, so a
    // stream of spots reuses them instead of allocating per spot.
    void reset()
    {
        resetAllButLineTexts();
        clear(DxCall, SpotDate, SpotTimeText, SpotComment, Spotter);
    }

    // reset() for a parser that writes the five texts every spot line
    // carries (call, date, time, comment, spotter) on each success: they are
    // written over in place, which spares each an emptying and a regrowth
    // per spot. A parser that gives up part way calls reset().
    void resetAllButLineTexts()
    {
        SpotFreq = 0;
        clear(OriginNode, DxItuZone, DxCqZone, SpotterItuZone, SpotterCqZone, DxState,
              SpotterState, DxCountry, SpotterCountry, DxGrid, SpotterGrid, DxLatLon, SpotterIp,
              LotwMark, SpotBearing, SpotDistance);
        SpotTimeNumber = 0;
        SpotterIsSkimmer = false;
        SpotLotwUser = SpotEqslUser = false;
        SpotMinuteStamp = 0;
        SkimmerDupeMode = 0;
        UseDxDeLine = false;
        SpotIsDupe = false;
    }
};
