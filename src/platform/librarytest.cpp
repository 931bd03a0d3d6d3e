/*
 * Tries a real load through QLibrary; an empty name fails without one.
 */
#include "platform/librarytest.h"
#include <QLibrary>

bool LibraryTest::canLoad(const QString &name)
{
    if (name.isEmpty())
        return false;
    QLibrary library(name);
    if (!library.load())
        return false;
    library.unload();
    return true;
}
