#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include "spots/sortedcalls.h"

class Program;

// The two member lists that mark spots of stations confirming electronically:
// Logbook of The World users ("lotw.txt") and eQSL Authenticity Guaranteed
// members ("eqsl.txt"). Both are held sorted so that FindLotw can bisect them
// for every spot.
class LotwList
{
public:
    static constexpr int MinTextLines = 1001;    // a shorter text-form LoTW file is ignored
    static constexpr int MinCsvLines = 100001;   // a shorter comma-separated one too
    static constexpr int ColumnWidth = 14;       // five entries per text-form line
    static constexpr int ColumnsPerLine = 5;

    explicit LotwList(Program &program);

    // Loads "lotw.txt" (text form, or the comma-separated export, which is
    // rewritten in the text form and loaded from that). ServerLotwCount is
    // the size the version server announced, kept as LotwListStamp.
    void ReadLotw(int ServerLotwCount);
    // Loads "eqsl.txt"; a list as downloaded is sorted and rewritten once with
    // the marker line. ServerEqslCount is kept as EqslListStamp.
    void ReadeQSL(int ServerEqslCount);

    // 0 in no list, 1 LoTW only, 2 eQSL only, 3 both; a list counts only
    // while its switch is on. Sets SpotLotwUser and SpotEqslUser. Case-
    // sensitive; allocates nothing.
    int FindLotw(QStringView call, bool ShowLotw, bool ShowEqsl);

    bool SpotLotwUser() const { return SpotLotwUser_; }
    bool SpotEqslUser() const { return SpotEqslUser_; }

    // Slot 0 is empty; slots 1..LotwCount hold the calls, ascending.
    QStringList LotwCalls() const { return LotwCalls_.toList(QString()); }
    int LotwCount() const { return LotwCount_; }
    int LotwListSize() const { return LotwListSize_; }
    int LotwListStamp() const { return LotwListStamp_; }
    // Slot 0 is the header line; slots 1.. the calls, ascending, no repeats.
    QStringList EqslCalls() const { return EqslHeader_.isNull() ? QStringList() : EqslCalls_.toList(EqslHeader_); }
    int EqslCount() const { return EqslCount_; }
    int EqslListStamp() const { return EqslListStamp_; }

    // The first line of a comma-separated list converted to the text form
    // (the text form's first line is a header and is not read as calls).
    static const QString ConvertedHeader;

private:
    bool readLotwText(const QStringList &lines, int ServerLotwCount);
    bool convertLotwCsv(const QString &text);
    // Each load puts the list's size on its menu item.
    void setLotwCaption();
    void setEqslCaption();

    Program &program_;
    // Each list holds a few hundred thousand calls: packed, not one string
    // each.
    SortedCalls LotwCalls_;
    int LotwCount_ = 0;
    int LotwListSize_ = 0;
    int LotwListStamp_ = 0;
    SortedCalls EqslCalls_;
    QString EqslHeader_;
    int EqslCount_ = 0;
    int EqslListStamp_ = 0;
    bool SpotLotwUser_ = false;
    bool SpotEqslUser_ = false;
};
