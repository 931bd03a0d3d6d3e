#pragma once
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

// A control array: members of one kind that share a name and are told apart
// by an index, with gaps allowed (only the indexes the window uses exist).
// Members are owned by their parent widget; the array only finds them, and a
// member that has been deleted reads as missing.
template <class T>
class ControlArray
{
public:
    explicit ControlArray(QString name) : name_(std::move(name)) {}

    // The member with this index, or nullptr when there is none.
    // Read in place: a copy of the guard would cost two atomic operations
    // per look-up, and the spot road looks members up per spot.
    T *operator[](int index) const
    {
        const auto it = items_.constFind(index);
        return it == items_.cend() ? nullptr : it->data();
    }
    bool has(int index) const { return (*this)[index] != nullptr; }

    // Adds a member (design or loaded at run time) and names it "name(index)".
    T *load(int index, T *control)
    {
        control->setObjectName(memberName(index));
        items_.insert(index, control);
        return control;
    }
    // Removes a member loaded at run time and deletes it.
    void unload(int index)
    {
        if (T *c = items_.take(index))
            c->deleteLater();
    }

    QList<int> indexes() const
    {
        QList<int> out;
        for (auto it = items_.cbegin(); it != items_.cend(); ++it)
            if (it.value())
                out << it.key();
        return out;
    }
    const QString &name() const { return name_; }
    QString memberName(int index) const
    {
        return name_ + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    }

private:
    QString name_;
    QMap<int, QPointer<T>> items_;
};
