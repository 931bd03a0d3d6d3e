#pragma once
#include <QString>

class LoginLink;
class Program;
class ProfileWindow;

// The node-program profiles: each adapts the main window to one node program
// (shows and hides the controls only some programs support, re-captions the
// buttons whose caption is a node command) and, for the programs the node
// link does not know a prompt for, stores the slot's prompt and a few other
// per-slot values. A profile sends nothing to the node, and acts only when
// another profile is in force: the window therefore follows the sequence of
// profiles applied, not the current node type alone. The filter pages, the
// display-format marks, the local users' pane and the captions it re-dresses
// are their owners' routines, called through the program object.
class NodeProfiles
{
public:
    NodeProfiles(Program &program, LoginLink &link) : program_(program), link_(link) {}

    // Full profiles.
    void QvzSetup(int slot); // Corvane
    void ArcSetup(int slot); // AR-Cluster
    void DxsSetup(int slot); // DX Spider
    // Short profiles.
    void SetupDxNet(int slot);
    void SetupClx(int slot);
    void SetupWinCluster(int slot);
    void SetupTpz(int slot);
    void SetupSkimmer(int slot); // also the Reverse Beacon Network

    // By routine name ("DxsSetup", "SetupDxNet" ...); unknown names do nothing.
    void apply(const QString &routine, int slot);
    // The profile for a node-type code as a node-button choice or a tab
    // change picks it ("QVZ" -> QvzSetup ...); false when the type has none.
    bool applyForType(const QString &nodeType, int slot, bool tabChange);

    // The code of the profile applied last; empty at start, never cleared.
    QString ProfileNodeType;
    // True while a profile ticks the filter-by boxes itself, so that their
    // click handler ignores those changes.
    bool ChkByLock = false;

    // The window the profiles change; without one only program state changes.
    void setWindow(ProfileWindow *window) { window_ = window; }


private:
    // The guard of every profile: false when its code is in force already.
    bool take(const QString &code);
    void showLocationAndGrid();
    void storePrompt(int slot, const QString &prompt);
    void emptyLoginPane();
    void dirCaptionsDir();
    void myFilterBox();
    void hideForSmallCommandSets();
    void dxNetAndClxWindow();

    // Window changes; nothing without a window.
    void show(const char *name, int index = -1);
    void hide(const char *name, int index = -1);
    void visible(const char *name, std::initializer_list<int> indexes, bool on);
    void caption(const char *name, int index, const QString &text);

    Program &program_;
    LoginLink &link_;
    ProfileWindow *window_ = nullptr;
};
