#pragma once

#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/control/commands/GameCmdModifyQuest.h"
#include "classes/common/data/quest/CVisitScreenQuestData.h"

#include <vector>

namespace city_test
{
// The screens a test saw reported to the quests as visited, in order: hand On to the command manager's
// command-added event.
struct SScreenVisits
{
    void On(CGameCommand* pCommand)
    {
        const auto* pModify = dynamic_cast<const CGameCmdModifyQuest*>(pCommand);
        if (pModify == nullptr || pModify->GetQuestType() != 10)
            return;
        if (const auto* pVisit = dynamic_cast<const CVisitScreenQuestData::TVSQInitInfo*>(pModify->GetUpdateInfo()))
            screens.push_back(pVisit->screenId);
    }
    std::vector<int> screens;
};
} // namespace city_test
