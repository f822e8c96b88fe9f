/*
 * Helpers that look achievements up and write them into a screen's nodes. The goal and type of an
 * achievement come from its quest: QuestOf follows the quest id to a quest definition, and Goal,
 * QuestType and Description build on that. A missing manager or quest comes back as null, 0 or -1,
 * so callers need not test the content manager themselves. No state is kept between calls.
 */
#include "classes/client/view/gui/achievements/AchievementScreens.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "sg2d/base_nodes/SGNode.h"

#include <algorithm>

namespace
{
const CQuestDef* QuestOf(const CAchievementDef& achievement)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent != nullptr ? pContent->GetDef<CQuestDef>(achievement.GetQId()) : nullptr;
}
} // namespace

namespace AchievementScreens
{
const CAchievementMgrData* Record()
{
    const CQuestMgrData* pBook = ScreenKit::QuestBook();
    return pBook != nullptr ? pBook->GetAchievementMgr() : nullptr;
}

const CAchievementDef* Definition(int nAchievementId, const char* szCaller)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CAchievementDef* pDef = pContent != nullptr ? pContent->GetDef<CAchievementDef>(nAchievementId) : nullptr;
    // A missing content manager ends here too, so it is logged in the same way as an unknown id.
    if (pDef == nullptr)
        g_pLogFunc("WARN", "%s: achievement %d has no definition: left out", szCaller, nAchievementId);
    return pDef;
}

int Goal(const CAchievementDef& achievement)
{
    const CQuestDef* pQuest = QuestOf(achievement);
    return pQuest != nullptr ? pQuest->GetRequisites().nQuantity : 0;
}

int QuestType(const CAchievementDef& achievement)
{
    const CQuestDef* pQuest = QuestOf(achievement);
    return pQuest != nullptr ? pQuest->GetType() : -1;
}

std::string Description(const CAchievementDef& achievement, bool bInHours)
{
    const int nGoal = Goal(achievement);
    // Integer division cuts the goal to whole hours: 7200 seconds read as 2, and so do 9000.
    return ScreenKit::LocalizeParam(achievement.GetDesc(),
                                    GameUtils::FormatNumber(bInHours ? nGoal / kSecondsPerHour : nGoal, 0));
}

std::string Count(int nProgress, int nTotal, int nMode)
{
    if (nProgress <= 0 && nTotal <= 0)
        return "-";
    return GameUtils::FormatNumber(nProgress, nMode) + "/" + GameUtils::FormatNumber(nTotal, nMode);
}

void SetBar(sg2d::SGNode* pBar, float fFullWidth, int nProgress, int nTotal)
{
    if (pBar == nullptr)
        return;
    // Cast before dividing, as 3 of 4 in integers would give 0 and hide the bar.
    const float fRatio = nTotal > 0 ? static_cast<float>(nProgress) / static_cast<float>(nTotal) : 1.0f;
    pBar->setVisible(fRatio > 0.0f);
    // Progress past the total is clamped: 6 of 4 gives ratio 1.5 but draws the full width. At
    // ratio 0 the bar is only hidden and keeps its last size.
    if (fRatio > 0.0f)
        pBar->setContentSize(sg2d::SGSize(std::min(fRatio, 1.0f) * fFullWidth, pBar->getContentSize().height));
}

void SetIcon(sg2d::SGNode* pHolder, const CAchievementDef& achievement, bool bAchieved)
{
    if (pHolder == nullptr)
        return;
    // Cleared before the icon is made, so a null icon leaves the holder empty instead of showing
    // the previous one.
    pHolder->removeAllChildrenWithCleanup(true);
    if (sg2d::SGNode* pIcon = achievement.CreateIcon(bAchieved))
        pHolder->addChild(pIcon);
}

void ClearIcon(sg2d::SGNode* pHolder)
{
    if (pHolder != nullptr)
        pHolder->removeAllChildrenWithCleanup(true);
}
} // namespace AchievementScreens
