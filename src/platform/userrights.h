#pragma once
#include <functional>

// Whether the program runs with administrator rights: on this platform, an
// effective user id of 0. Tests that run as root replace the answer.
namespace UserRights {
bool isUserAnAdmin();
// Replaces the answer (tests); an empty function puts the real one back.
void setAdminCheck(std::function<bool()> check);
}
