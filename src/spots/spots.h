#pragma once
#include "spots/currentspot.h"
#include "spots/dupestore.h"
#include "spots/dxlineassembly.h"
#include "spots/missedspots.h"
#include "spots/missedspotsframe.h"
#include "spots/qv11record.h"
#include "spots/rejectlists.h"
#include "spots/spotoutlets.h"
#include "spots/spotlinelayout.h"
#include "platform/vbtimer.h"
#include "spots/spotlistings.h"
#include "spots/spotlog.h"
#include "spots/spotreferences.h"
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <vector>

class Program;
struct NodeSlot;
class frmReject;
class TimeDate;
struct Settings;

// What the node link tells the spot road about the slot a line came from.
struct SpotSlotContext
{
    int slot = 0;
    QStringView NodeType;          // "DXS", "ARC", "QVZ", "SKM", ...
    bool SlotConnected = false;
    bool SlotLoggedIn = false;
    bool Qv11Wanted = false;
    bool Ar17Mode = false;
    bool ClassicSpotNode = false;
    bool ShDxReplyActive = false;  // a requested listing is arriving
    bool Qv11Seen = false;         // any QV11 record seen this run
};

// The DX spot pipeline: the current spot, its acceptance, the duplicate
// stores, the line assembly, the daily log with its reload and the reject
// lists, with the counters the technical page shows. Its switches are the
// settings (core().settings), read where they are used; today's date and
// time are core().timeDate's; the reference tables are program.referenceData(),
// reached through a ReferenceAdapter installed at construction.
class Spots
{
public:
    explicit Spots(Program &program);
    ~Spots();

    // What became of a spot handed to DisplayDx.
    enum class Verdict { Shown, ShownDuplicate, Duplicate, Rejected, Dropped };

    // The "DX de " line handler of the node link's chain.
    void dx(const QString &line, bool &handled, const SpotSlotContext &ctx);
    // Parses a classic line and hands the spot on; false when it was dropped
    // before the acceptance.
    bool ParseDxDeLine(QStringView line, const SpotSlotContext &ctx);
    // The gate between a filled current spot and the display.
    Verdict DisplayDx(const SpotSlotContext &ctx);

    // Duplicate stores
    void ResetDupeTable();
    bool IsDupeSpot();
    void RecordDxSpot();
    void UpdateSkimmerDupeDisplay();

    // Daily log
    void ReloadSpots();
    void DeleteLogFiles();
    bool ReloadBusy = false;
    bool ReloadStop = false;
    int ReloadThreshold = 0;

    // Reject lists and the reject window's Add and Delete.
    void ReadReject();
    void WriteReject();
    // With an existing item selected nothing is added, but the lists are
    // saved all the same.
    RejectLists::AddResult RejectAdd(int RejectListIndex, const QString &text,
                                     bool existingSelected = false);
    bool RejectDelete(int RejectListIndex, int position);

    // The node's DX-country filter rejects "K", per slot (set by the filter
    // report parser).
    void setUsaRejectedAtNode(int slot, bool on);
    bool UsaRejectedAtNode(int slot) const;

    // ---- records, listings and requests (spotrecords.cpp, spotlistings.cpp,
    // missedspotrequest.cpp)
    // QV11 records: false when the record was not handed on.
    bool ParseQv11Spot(const QString &line, const SpotSlotContext &ctx);
    // The "AR17^" line handler of the chain and its record reader.
    void ar17(const QString &line, bool &handled, const SpotSlotContext &ctx);
    bool ParseAr17Spot(const QString &line, const SpotSlotContext &ctx);
    int Qv11ErrorCount = 0;
    int Ar17ErrorCount = 0;
    int OffsetRenewals = 0;   // time-zone offset re-read after an hour-off spot
    GridRecorder grids;
    // "sh/dx" listings: the chain's listing-line handler (true: claimed), the
    // QV11 records of a pending listing, the replay at the prompt.
    bool ShDxReplyLine(const QString &line, const SpotSlotContext &ctx);
    void QV11_SpotsOthers(const QString &line, const SpotSlotContext &ctx);
    // The slot's requested listing has not ended: it is awaited, or it is
    // still coming after a DX Spider prompt that came first.
    bool listingAwaited(int slot) const;
    void ProcessSpotBuffer(const SpotSlotContext &ctx);
    void ParseShDxLine(QStringView line, const SpotSlotContext &ctx);
    SpotListingState listing;
    // How long listing lines are awaited after a prompt that came first, and
    // how long the node may pause between them before the listing is over.
    static constexpr int kLateListingWaitMs = 10000;
    static constexpr int kLateListingQuietMs = 2000;
    // The missed-spot request to the shown slot, the frame's buttons "Test"
    // (0) and "Execute" (1), the DX tab's band request, the menu item "Auto
    // Get Missed Spots", the box "Enabled" and the number box's change.
    void GetEm();
    void cmdMissed_Click(int Index);
    void cmdGetSpots_Click();
    void GetMissedOnes_Click();
    void SetMissed();
    QString txtGetNr_Change(const QString &text);
    MissedSpots::Request missedSpotRequest();
    // "Test", "Execute" and the result boxes of the missed-spots frame.
    MissedSpotsFrame missedFrame;
    // The main window's menu item "Reject Ann or Dx Spots": opens the reject
    // window (not modal), which reads "reject.dat" as it loads.
    void RejSpots_Click();
    frmReject *rejectWindow() const;

    CurrentSpot current;
    SpotLineLayout layout;
    // Where the road hands its results (the other modules).
    SpotOutlets &outlets() { return outlets_; }
    RecentSpotRing ring;
    SkimmerStore skimmer;
    RejectLists rejects;
    DxLineAssembler assembler;
    int RejectedCount = 0;
    int CtyFilterErrorCount = 0;

    SpotReferences &references() { return *references_; }
    // Replaces the reference look-ups (tests); null puts the adapter over
    // the program's tables back.
    void setReferences(std::unique_ptr<SpotReferences> references);
    CountryFilterView &countryFilter() { return *filter_; }
    void setCountryFilter(std::unique_ptr<CountryFilterView> filter);
    SpotLog &log() { return log_; }

private:
    // Connects the menu item and the button the spot road owns.
    void connectProgram();
    const Settings &settings() const;
    TimeDate &timeDate();
    bool computeMinuteStamp();
    // The day of the current spot's date and its day number; false when it
    // is no real date.
    bool spotDay(QDate *day, int *dayNumber);
    // The current spot's minute stamp on the given day; false when its time
    // is no time of day.
    bool stampMinute(int dayNumber);
    // IsDupeSpot for a spot whose minute stamp is computed already.
    bool isDupeStamped();
    void logError(const char *proc, int number, const QString &description,
                  const QString &extra = QString());

    Program &program_;
    SpotOutlets outlets_{program_};
    std::unique_ptr<SpotReferences> references_;
    std::unique_ptr<CountryFilterView> filter_;
    SpotLog log_;
    std::vector<char> usaRejected_;
    qint64 kavloRequestAt_ = -1;  // when the last fallback line restarted the 5-s window
    QString toolTip_;
    QString lastSpotDate_; // the date text spotDay read last, and its day
    QDate lastSpotDay_;
    int lastSpotDayNumber_ = 0;
    // records, listings and requests
    void renewOffsetIfAnHourOff();
    void recordError(bool qv11, const QString &line);
    double timeOfDaySeconds() const;
    double secondsSinceRequest() const;
    void beginListing(int slot, double latency);
    void endListing(NodeSlot &ns, const SpotSlotContext &ctx);
    void lateListingQuiet();
    // A line of a listing that follows its prompt: the wait for more starts over.
    void keepLateListingOpen(const NodeSlot &ns, int slot);
    VbTimer lateListingTimer_;
    int lateListingSlot_ = 0;
    QString gridProbe_;
    // The command time that "Execute" measures: the press, and the slot
    // whose next prompt ends it (-1: nothing pending).
    void finishCommandLatency(const QString &line, const SpotSlotContext &ctx);
    double executeStartedAt_ = 0;
    int latencySlot_ = -1;
    QPointer<frmReject> rejectWindow_;
};
