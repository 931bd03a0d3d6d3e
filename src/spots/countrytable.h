#pragma once
#include "spots/bearing.h"
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <vector>

class Program;

// The country file "cty.dat" turned into the entity table (primary prefix with
// its bearing and distance from the own station) and the six continent lists
// the country pages, filters and spot requests read. A load is built aside and
// replaces the tables only when it has gone through, so a bad file never
// leaves half a table behind.
class CountryTable
{
public:
    static constexpr int Continents = 6;
    static constexpr int MaxEntities = 370;       // entities in all
    static constexpr int MaxContinentRows = 81;   // entities per continent list (rows 0..80)
    static constexpr int MinLines = 301;          // a shorter file is not a country file
    // The line put in when the file lacks Marion Island.
    static const QString MarionIslandLine;

    struct EntityRow
    {
        QString prefix;   // primary prefix, upper case, without "*" (the search key)
        QString bearing;  // BearingText at load time, or empty
        QString distance; // DistanceText at load time, or empty
    };

    explicit CountryTable(Program &program);

    // Loads "cty.dat" from the program folder with bearings from the given
    // own location and unit, and rewrites the file compactly when it held
    // alias lines or lacked Marion Island.
    void ReadWLCty(const OwnLocation &home);

    // Looks a country prefix up (upper-cased in place). A hit sets both texts
    // from its row and returns true; a miss empties both; an empty prefix
    // returns false and leaves them as they were. Allocates nothing for an
    // upper-case prefix.
    bool FindHeading(QString &prefix, QString &SpotBearing, QString &SpotDistance) const;

    // The entity name of a country prefix (letter case ignored), "" when no
    // continent list holds it.
    QString DxCountryName(QStringView DxCountry) const;

    // The continent list index of a two-letter code (-1 for none).
    static int continentIndex(QStringView code);

    const std::vector<EntityRow> &EntityTable() const { return t_.rows; }
    int EntityLastIndex() const { return t_.EntityLastIndex; }
    int EntityRowCount() const { return t_.EntityRowCount; }
    bool CtyFileCurrent() const { return t_.CtyFileCurrent; }

    // Rows 0..ContinentEntityCount(c) hold data; rows up to
    // ContinentEntityMax() exist. Out-of-range indexes read as "".
    const QString &ContinentPrefixes(int c, int r) const;
    const QString &ContinentEntityNames(int c, int r) const;
    int ContinentEntityCount(int c) const;
    int ContinentEntityMax() const { return t_.ContinentEntityMax; }

private:
    struct Tables
    {
        std::vector<EntityRow> rows;
        std::vector<int> searchOrder; // rows by ascending key, for the bisection
        std::array<std::vector<QString>, Continents> prefixes;
        std::array<std::array<QString, MaxContinentRows>, Continents> names;
        std::array<int, Continents> counts{-1, -1, -1, -1, -1, -1};
        // The continent lists' upper-case prefixes by ascending text, each
        // with its list and row (the first in list order where one repeats),
        // so a spot's country name is a bisection, not a walk of every list.
        // A prefix holding a letter that is not upper case matches only as
        // the lists are walked; those few are kept aside in list order.
        struct NameKey
        {
            QString prefix;
            int order = 0; // continent * MaxContinentRows + row
        };
        std::vector<NameKey> nameOrder;
        std::vector<NameKey> mixedCase;
        int ContinentEntityMax = -1;
        int EntityLastIndex = -1;
        int EntityRowCount = -1;
        bool CtyFileCurrent = false;
    };

    void failLoad(int line, const QString &why);
    static void indexNames(Tables &t);

    Program &program_;
    Tables t_;
};
