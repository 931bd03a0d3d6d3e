#include "program/core.h"
#include "program/program.h"
#include "messages/nodemessages.h"
#include "messages/sunreport.h"
#include "messages/wwvbulletins.h"
#include "messages/wwvhistory.h"
#include "ui/events.h"
#include "ui/form1.h"
#include <QPushButton>

// The propagation rules take the scheduler's elements that are theirs and the
// WWV tab's controls and the sun menu item.
void NodeMessages::wirePropagation()
{
    wwv_ = std::make_unique<WwvBulletins>(program_);
    wwvHistory_ = std::make_unique<WwvHistoryRing>(program_);
    sun_ = std::make_unique<SunTimes>(program_);

    Form1 &f = program_.form1();
    for (int i : {0, 1})
        if (QRadioButton *b = f.OptWWV[i])
            Events::onOptionClick(b, [this, i] { wwv_->OptWWV_Click(i); });
    if (QPushButton *sort = f.cmdRawplus[13])
        Events::onButtonClick(sort, [this] { wwvHistory_->cmdRawplus13_Click(); });
    if (f.SunCheck)
        Events::onMenuClick(f.SunCheck, [this] { sun_->SunCheck_Click(); });
}
