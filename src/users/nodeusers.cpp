#include "users/nodeusers.h"
#include "core/program.h"
#include "spots/spots.h"
#include "platform/richtextpane.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "users/frmqrz.h"
#include <QAction>
#include "users/maildirectory.h"

NodeUsers::NodeUsers(Program &program) : program_(program)
{
    // ---- mail directory and mail reading
    MailDir.create(MailDirectory::FieldCount - 1, 0);
    // The spot-listing parser leaves the lines of a mail listing alone.
    program_.spots().DirListing = [this] { return DirListing; };
    // ---- end of mail directory and mail reading

    // ---- call-book look-ups, users list actions and sysop options
    Form1 &f = program_.form1();
    if (f.LookupDxCall)
        Events::onMenuClick(f.LookupDxCall, [this] { LookupDxCall_Click(); });
    if (f.NagOk)
        Events::onMenuClick(f.NagOk, [this] { NagOk_Click(); });
    if (f.SysopHelp)
        Events::onMenuClick(f.SysopHelp, [this] { SysopHelp_Click(); });
    if (f.txttalk)
        QObject::connect(f.txttalk, &QPlainTextEdit::textChanged, f.txttalk, [this] { txttalk_Change(); });
    // ---- end of call-book look-ups, users list actions and sysop options
}

NodeUsers::~NodeUsers() = default;

