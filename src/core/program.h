#pragma once
#include "platform/clock.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include <QObject>
#include <memory>

class Core;
class SpotDisplay;
class Form1;
class FrmMsg;
class Spots;

// The one object the entry routine creates. It owns the platform services,
// one module object per subsystem and the windows; modules reach each other
// through it. Tests build their own on a temporary folder with fake services.
class Program : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        std::unique_ptr<Clock> clock;
        std::unique_ptr<Prompter> prompter;
    };

    explicit Program(const ProgramFolder &folder, Services services = {});
    ~Program() override;

    const ProgramFolder &folder() const { return folder_; }
    Clock &clock() { return *clock_; }
    Prompter &prompter() { return *prompter_; }

    Core &core() { return *core_; }
    Form1 &form1() { return *form1_; }
    // DX spot display
    SpotDisplay &display() { return *display_; }

    // The notice window: loaded at its first use, unloaded by its OK or close.
    FrmMsg &frmMsg();
    bool frmMsgLoaded() const { return frmMsg_ != nullptr; }
    void unloadFrmMsg();
    // DX spot pipeline
    Spots &spots() { return *spots_; }

private:
    ProgramFolder folder_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Prompter> prompter_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Core> core_;
    // DX spot display
    std::unique_ptr<SpotDisplay> display_;
    FrmMsg *frmMsg_ = nullptr;
    // DX spot pipeline
    std::unique_ptr<Spots> spots_;
};
