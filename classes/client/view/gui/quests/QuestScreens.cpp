/*
 * Shared logic of the quest screens, built around quest records that the quest book owns and may
 * free. OpenInfo passes a record on to the popup only after Holds has found it in the book. The
 * other functions turn a record into display values or swap a layout image for a progress ring.
 * Percentage and Description take a reference and read it at once, so their callers must know that
 * the record is still held.
 */
#include "classes/client/view/gui/quests/QuestScreens.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/quests/CQuestInfo.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/quest/CDailyQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CQuestMgr.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

std::string QuestScreens::LocalizeTwoParams(const std::string& strTextId, const std::string& strFirst,
                                            const std::string& strSecond)
{
    // Without a localization manager the text is still looked up by its id, but the two parameters
    // are dropped.
    if (CLocalizationMgr* pTexts = CLocalizationMgr::GetInstance())
        return pTexts->LocalizeTwoParams(strTextId, strFirst, strSecond);
    return Localize(strTextId);
}

bool QuestScreens::Holds(const CQuestData* pQuest)
{
    const CQuestMgrData* pBook = Book();
    if (pQuest == nullptr || pBook == nullptr)
        return false;
    // Finds the record by address alone, so a pointer to a freed record is never read.
    auto in = [pQuest](const std::vector<CQuestData*>& quests)
    { return std::find(quests.begin(), quests.end(), pQuest) != quests.end(); };
    for (const auto& [nCat, quests] : pBook->GetActiveQuests())
        if (in(quests))
            return true;
    if (in(pBook->GetCompletedQuests()))
        return true;
    const CDailyQuestData* pDaily = pBook->GetDailyQuest();
    // The daily set is held apart from the book's own lists, and there may be none, so it is
    // checked last and behind a null test.
    return pDaily != nullptr && (in(pDaily->GetActiveQuestDatas()) || in(pDaily->GetCompletedQuestDatas()));
}

sg2d::SGProgressTimer* QuestScreens::MakeRing(sg2d::SGSprite* pImage)
{
    if (pImage == nullptr || pImage->getParent() == nullptr)
        return nullptr;
    sg2d::SGNode* pParent = pImage->getParent();
    sg2d::SGProgressTimer* pRing = sg2d::SGProgressTimer::create(pImage);
    pRing->setType(sg2d::kSGProgressTimerTypeRadial);
    pRing->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    // Place and z-order are copied from the image while it is still in the tree, so the ring takes
    // over its spot in the same parent.
    pRing->setPosition(pImage->getPosition());
    pRing->setPercentage(0);
    pParent->addChild(pRing, pImage->getZOrder());
    pParent->sortAllChildren();
    // Taken out of the tree without cleanup because the ring goes on drawing this sprite; left in,
    // the full image would show behind the ring.
    pImage->removeFromParentAndCleanup(false);
    return pRing;
}

float QuestScreens::Percentage(const CQuestData& quest)
{
    // Also keeps the division below from dividing by zero. An amount of 3 with a target of 4 gives
    // 75; nothing is clamped, so 6 of 4 gives 150.
    if (quest.GetTarget() <= 0)
        return 100.0f;
    return static_cast<float>(quest.GetAmount()) / static_cast<float>(quest.GetTarget()) * 100.0f;
}

bool QuestScreens::OpenInfo(CQuestData* pQuest, CQuestList* pList, bool bFromHeader)
{
    // Must come first: the popup receives the bare pointer, and a row may still point to a quest
    // that was collected meanwhile.
    if (!Holds(pQuest))
    {
        g_pLogFunc("WARN", "QuestScreens::OpenInfo(): the quest is no longer held");
        return false;
    }
    CQuestInfo::QIInitInfo info;
    info.quest = pQuest;
    info.list = pList;
    info.fromHeader = bFromHeader;
    return Screens::Open<CQuestInfo>(info) != nullptr;
}

std::string QuestScreens::Description(const CQuestData& quest)
{
    const CQuestDef* pDef = quest.GetQuestDef();
    if (pDef == nullptr)
        return "";
    return LocalizeTwoParams(pDef->GetName(), GameUtils::FormatNumber(quest.GetTarget(), 0), Localize(quest.GetName()));
}
