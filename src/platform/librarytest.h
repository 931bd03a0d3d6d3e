#pragma once
#include <QString>

namespace LibraryTest {
// Whether a shared library of this name can be loaded; it is released again
// at once. The name is the program's own, never one from outside: loading
// runs the library's start-up code.
bool canLoad(const QString &name);
}
