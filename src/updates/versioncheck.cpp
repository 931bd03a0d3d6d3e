#include "updates/versioncheck.h"
namespace Updates {
void GetLastestVersions(Program &) {}
void NewVersionNotice(Program &, const QString &) {}
}
