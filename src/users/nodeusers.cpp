#include "users/nodeusers.h"
#include "core/program.h"
#include "spots/spots.h"
#include "users/maildirectory.h"

NodeUsers::NodeUsers(Program &program) : program_(program)
{
    // ---- mail directory and mail reading
    MailDir.create(MailDirectory::FieldCount - 1, 0);
    // The spot-listing parser leaves the lines of a mail listing alone.
    program_.spots().DirListing = [this] { return DirListing; };
    // ---- end of mail directory and mail reading
}

void NodeUsers::ReadHTML() {}
