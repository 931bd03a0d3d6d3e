#pragma once
#include <QString>

// The error a classic control raises: its number and description, for the
// caller to log or show. Number 0 means the operation went through.
struct ControlError
{
    int Number = 0;
    QString Description;

    explicit operator bool() const { return Number != 0; }
};
