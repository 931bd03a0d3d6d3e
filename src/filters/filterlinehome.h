#pragma once
#include <QString>

class Program;

// Node filter listings and replies.
// Entry points the node link's line chain calls. Until this subsystem is
// built each one claims nothing and does nothing.
namespace FilterLines {
bool DOS(Program &program, const QString &line);
bool FilterErrorReply(Program &program, const QString &line);
bool BandModeFilterReply(Program &program, const QString &line);
bool BandTimeFilterReply(Program &program, const QString &line);
bool ReadKeywordFilter(Program &program, const QString &line);
}
