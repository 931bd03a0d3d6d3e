#pragma once
#include "nodesettings/profilewindow.h"

class Program;
class QObject;

// The profiles' window: the main window's controls found by their objectName
// ("cmdGet(1)", "fraSettings", the menu entries), never inside one of its
// dialogs, and the identity dialog's labels, kept for the dialog's next
// showing and changed at once while it is open.
class FormProfileWindow : public ProfileWindow
{
public:
    explicit FormProfileWindow(Program &program) : program_(program) {}

    void setVisible(const char *name, int index, bool visible) override;
    void setCaption(const char *name, int index, const QString &caption) override;
    void setToolTip(const char *name, int index, const QString &tip) override;
    void setEnabled(const char *name, int index, bool enabled) override;
    void setLeft(const char *name, int index, int twips) override;
    void setWidth(const char *name, int index, int twips) override;
    void setHeight(const char *name, int index, int twips) override;
    std::optional<int> left(const char *name, int index) const override;
    std::optional<int> width(const char *name, int index) const override;
    void setTicked(const char *name, int index, bool ticked) override;
    bool ticked(const char *name, int index) const override;
    void choose(const char *name, int index) override;
    void setIdentityLabelVisible(int index, bool visible) override;

    // The main-window control with this name and index, or nullptr.
    QObject *find(const char *name, int index) const;

private:
    Program &program_;
};
