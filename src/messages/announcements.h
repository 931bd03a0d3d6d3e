#pragma once
#include <QString>
#include <QStringView>

class Program;
struct CurrentSpot;

// Live announcements: recognised among the node lines, put into one
// fixed-column layout, repeats and rejected ones dropped, shown in the
// announcement pane. Also the AR-Cluster "AR19^" records, the band-edge
// notices of the spot display and the node's talk-through notice.
class Announcements
{
public:
    explicit Announcements(Program &program);

    // Line handlers: true when the line is claimed.
    bool AnnounceLine(const QString &line);
    bool Ar19Line(const QString &line);     // never claims
    bool TalkThruMode(const QString &line);
    // A displayed spot at a band edge becomes a notice; true keeps it out
    // of the DX pane.
    bool BoBtoAnn(QStringView spotLine);
    // The reject test, also used by the announcement listings.
    bool RejectAnn(const QString &to, const QString &from, const QString &text) const;

    // The shown line of an announcement (date "dd-Mmm", time "hhmmZ").
    static QString announcementLine(const QString &date, const QString &time, const QString &to,
                                    const QString &from, const QString &text);
    // Runs of three or more blanks folded to two.
    static QString foldBlanks(QString text);
    // Whether text, folded so, is folded (compared without a copy).
    static bool foldsTo(QStringView text, QStringView folded);
    // A spot on one of the band edges that the notices watch.
    static bool isBandEdge(double freq, QStringView spotLine);
    // The notice line of a band-edge spot.
    static QString bandEdgeNotice(const CurrentSpot &spot);

    QString PrevAnnCall;
    QString PrevAnnMsg;
    QString LastAnnounceCall;

private:
    Program &program_;
};
