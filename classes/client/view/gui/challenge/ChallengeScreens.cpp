/*
 * Small stateless helpers for the challenge screens, which read the player, the sprite frame cache
 * and the event definition afresh on each call. Missing data gives an empty string, a null sprite
 * or 0, so callers need no checks before the call.
 */
#include "classes/client/view/gui/challenge/ChallengeScreens.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/event/CEventData.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <algorithm>

namespace ChallengeScreens
{
std::string OwnTeamName()
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    return pPlayer != nullptr ? pPlayer->GetProfile().teamName : std::string();
}

sg2d::SGSprite* MakeSprite(const std::string& strFrame)
{
    // An empty name skips the cache lookup and ends in the same warning and null result as an
    // unknown frame.
    sg2d::SGSpriteFrame* pFrame =
        strFrame.empty() ? nullptr
                         : sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(strFrame.c_str());
    if (pFrame == nullptr)
    {
        g_pLogFunc("WARN", "ChallengeScreens::MakeSprite(): no picture \"%s\": nothing drawn", strFrame.c_str());
        return nullptr;
    }
    return sg2d::SGSprite::createWithSpriteFrame(pFrame);
}

int32_t TopRewardStep(const CEventData* pEvent)
{
    const CEventDef* pDef = pEvent != nullptr ? pEvent->GetEventDef() : nullptr;
    // Starting from 0 covers an empty step list, and the steps need no particular order:
    // thresholds 10, 50 and 30 give 50.
    int32_t nTop = 0;
    if (pDef != nullptr)
        for (const CEventDef::TRewardStep& step : pDef->GetRewardSteps())
            nTop = std::max(nTop, step.nStep);
    return nTop;
}

// Only joins the two numbers and divides nothing, so a target of 0 is harmless: 3 and 0 give
// "3/0".
std::string Fraction(int nValue, int nOf)
{
    return std::to_string(nValue) + "/" + std::to_string(nOf);
}
} // namespace ChallengeScreens
