/*
 * Pushes or pops one application-wide override cursor, so calls must pair up.
 */
#include "ui/mousepointer.h"
#include <QCursor>
#include <QGuiApplication>

void MousePointer::setBusy(bool on)
{
    if (on)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}
