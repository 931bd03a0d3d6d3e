#pragma once
#include "spots/bearing.h"
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class Program;

// The US states and Canadian provinces of "state.dat" with the bearing and
// distance from the own station to each centre, computed at load time.
class StateTable
{
public:
    static constexpr int MaxRows = 65;

    struct StateRow
    {
        QString abbreviation; // the search key, e.g. "AL"
        QString bearing;
        QString distance;
    };

    explicit StateTable(Program &program);

    // Loads "state.dat" from the program folder. A missing file, or one
    // whose second line lacks "ALABAMA", changes no row.
    void ReadState(const OwnLocation &home);

    // A hit sets both texts from its row and returns true; otherwise both
    // are emptied. Allocates nothing.
    bool FindHeadingState(QStringView abbreviation, QString &SpotBearing,
                          QString &SpotDistance) const;

    const std::vector<StateRow> &rows() const { return rows_; }
    // The number of lines after the header line of the last accepted file.
    int StateCount() const { return StateCount_; }
    // The row lines as read, in file order (the state box of the window).
    const QStringList &cboState() const { return cboState_; }

private:
    Program &program_;
    std::vector<StateRow> rows_;
    std::vector<int> searchOrder_; // rows with an abbreviation, by ascending key
    QStringList cboState_;
    int StateCount_ = 0;
};
