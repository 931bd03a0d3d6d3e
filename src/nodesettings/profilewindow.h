#pragma once
#include <QString>
#include <optional>

// The part of the windows a node-program profile changes, named as the
// controls are named: a control array member by its name and index, a single
// control by its name with index -1. Positions and sizes are twips. A control
// the window does not hold is left alone (and reads as absent).
class ProfileWindow
{
public:
    virtual ~ProfileWindow() = default;

    virtual void setVisible(const char *name, int index, bool visible) = 0;
    virtual void setCaption(const char *name, int index, const QString &caption) = 0;
    virtual void setToolTip(const char *name, int index, const QString &tip) = 0;
    // Menu entries and buttons.
    virtual void setEnabled(const char *name, int index, bool enabled) = 0;
    virtual void setLeft(const char *name, int index, int twips) = 0;
    virtual void setWidth(const char *name, int index, int twips) = 0;
    virtual void setHeight(const char *name, int index, int twips) = 0;
    virtual std::optional<int> left(const char *name, int index) const = 0;
    virtual std::optional<int> width(const char *name, int index) const = 0;
    // Check boxes (value 1 ticked, 0 not) and option buttons (chosen).
    virtual void setTicked(const char *name, int index, bool ticked) = 0;
    virtual bool ticked(const char *name, int index) const = 0;
    virtual void choose(const char *name, int index) = 0;

    // A label of the identity dialog, whether the dialog is open or not.
    virtual void setIdentityLabelVisible(int index, bool visible) = 0;
};
