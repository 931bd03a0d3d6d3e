// The node password file, read as start-up reads it.
#include "harness.h"
#include "program/core.h"
#include "program/program.h"
#include "nodesettings/userinfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzHarness::readFile(UserInfoEditor::PasswordFileName, data, size, [](Program &p) {
        p.core().NodePassword = p.core().userInfo().ReadPassword(UserInfoEditor::PasswordFileName);
    });
    return 0;
}
