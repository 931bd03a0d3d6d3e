#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Generated reference files for the table tests: every fixture is built here,
// none depends on files installed on the machine.
namespace Fixtures {

struct Entity
{
    QString prefix; // as in the file, "*" included
    QString name;
    QString continent;
    double lat = 0;
    double lon = 0; // west positive
};

// One entity line in the published column layout (continent at 37-38).
QString entityLine(const Entity &e);

// `count` filler entities with prefixes "Q000".. spread over the six
// continents, plus `extra`, sorted by prefix as the published file is.
std::vector<Entity> entities(int count, const std::vector<Entity> &extra = {});

struct CtyOptions
{
    bool aliasLines = true;    // a prefix line under every entity
    bool finalLineEnd = true;  // the text ends with CR LF
};
// The country file text (CR LF line ends).
QString ctyText(const std::vector<Entity> &list, const CtyOptions &options = {});
QByteArray ctyFile(const std::vector<Entity> &list, const CtyOptions &options = {});

// The entity lines of a list, upper-cased, as the compact rewrite keeps them.
QStringList upperEntityLines(const std::vector<Entity> &list);

// A state row in its columns: abbreviation, name, latitude at 30, longitude at 38.
QString stateRow(const QString &abbreviation, const QString &name, double lat, double lon);
}
