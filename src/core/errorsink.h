#pragma once
#include <QString>

// Where a mechanism reports an error it caught and went on from: the
// program's error log. The run's shared state implements it; the mechanisms
// of this folder are handed it when they are made.
class ErrorSink
{
public:
    virtual void LogError(const QString &ProcName, int ErrNumber, const QString &ErrDescription,
                          const QString &Extra = QString()) = 0;

protected:
    ~ErrorSink() = default;
};
