/*
 * Defines the program's error-logging call with an empty body.
 */
#include "core/core.h"

void Core::LogError(const QString &, int, const QString &, const QString &) {}
