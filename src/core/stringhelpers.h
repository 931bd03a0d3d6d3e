#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

// Exact text tests, the fast split and decimal rounding.

// Same length and same characters (case-sensitive).
inline bool StrEquals(QStringView A, QStringView B)
{
    return A.size() == B.size() && A == B;
}
// The classic fast equality test: equal lengths and B found in A, which for
// equal lengths means identical texts (two empty texts included).
inline bool EqualsOrContains(QStringView A, QStringView B)
{
    return StrEquals(A, B);
}

// Parts from index 0, like a standard split: k delimiters give k + 1 parts;
// an empty Text gives one empty part; an empty Delimiter the whole Text.
// Parts is refilled (its capacity is kept, so a reused list allocates once).
void SplitFast(QStringView Text, QStringList &Parts, QStringView Delimiter);
QStringList SplitFast(QStringView Text, QStringView Delimiter);

// Value rounded half away from zero to Digits decimals, on the value's
// decimal form: RoundTo(2.345, 2) is 2.35, RoundTo(-0.005, 2) is -0.01.
double RoundTo(double Value, int Digits);
