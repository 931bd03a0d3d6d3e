#pragma once
#include <QString>
class Program;
namespace Updates {
// Opens the version-server dialogue. Until the updates exist it does nothing.
void GetLastestVersions(Program &program);
// A banner line that announces the current program version.
void NewVersionNotice(Program &program, const QString &line);
}
