/*
 * Joins the calls into one string and notes where each ends, so a call starts where the one before
 * it ends: "K1A" and "W2BC" give "K1AW2BC" with ends 3 and 7.
 */
#include "spots/sortedcalls.h"
#include <algorithm>

void SortedCalls::assign(const QStringList &list, qsizetype from)
{
    clear();
    qsizetype total = 0;
    for (qsizetype i = from; i < list.size(); ++i)
        total += list.at(i).size();
    chars_.reserve(total);
    ends_.reserve(size_t(std::max<qsizetype>(0, list.size() - from)));
    for (qsizetype i = from; i < list.size(); ++i) {
        chars_ += list.at(i);
        ends_.push_back(quint32(chars_.size()));
    }
    chars_.squeeze();
}

void SortedCalls::clear()
{
    chars_.clear();
    chars_.squeeze();
    ends_.clear();
    ends_.shrink_to_fit();
}

// i must be from 0 to size() - 1. The view points into chars_ and is good until the next assign or
// clear.
QStringView SortedCalls::at(qsizetype i) const
{
    const quint32 begin = i == 0 ? 0 : ends_[size_t(i - 1)];
    return QStringView(chars_).mid(begin, ends_[size_t(i)] - begin);
}

bool SortedCalls::contains(QStringView call) const
{
    qsizetype lo = 0, hi = size();
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (at(mid) < call)
            lo = mid + 1;
        else
            hi = mid;
    }
    // lo is now the first call not less than the one sought, or size() if there is none, so the
    // bound is tested before at().
    return lo < size() && at(lo) == call;
}

QStringList SortedCalls::toList(const QString &first) const
{
    QStringList out;
    out.reserve(size() + 1);
    out.append(first);
    for (qsizetype i = 0; i < size(); ++i)
        out.append(at(i).toString());
    return out;
}
