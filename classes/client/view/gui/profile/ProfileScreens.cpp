/*
 * Small helpers that keep no state of their own. Those that ask about the game fetch the managers
 * anew on each call and answer null or false when one is missing, so screens can call them before
 * the data exists. The picture helpers attach sprites to nodes the caller passes in. Label
 * handling works on a map the caller keeps: BindLabel fills it while a layout is being bound, and
 * SetTexts later finds the labels in it by the same names.
 */
#include "classes/client/view/gui/profile/ProfileScreens.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CPopupItemSlot.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/profile/CTrophiesLayer.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/TTeamProfile.h"
#include "classes/common/data/quest/CAchievementMgrData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CQuestMgr.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/sprite_nodes/SGSprite.h"

namespace ProfileScreens
{
// Null while there is no current city scene, so callers have to check it.
CHeaderCompMain* Header()
{
    CCityScene* pCity = CCityScene::GetCurrent();
    return pCity != nullptr ? pCity->GetHeader() : nullptr;
}

const CAchievementDef* TrophyAt(const TTeamProfile& profile, int nIndex)
{
    // A negative id marks an empty place. The range checks come first because the last test
    // already indexes the list, which may be shorter than the number of places.
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= profile.trophyIds.size() || profile.trophyIds[nIndex] < 0)
        return nullptr;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent != nullptr ? pContent->GetDef<CAchievementDef>(profile.trophyIds[nIndex]) : nullptr;
}

bool IsAchieved(int32_t nAchievementId)
{
    const CQuestMgr* pQuests = CGameWorld::GetQuestMgr();
    const CQuestMgrData* pData = pQuests != nullptr ? pQuests->GetQuestMgrData() : nullptr;
    const CAchievementMgrData* pAchievements = pData != nullptr ? pData->GetAchievementMgr() : nullptr;
    // If any link of the chain is missing the answer is false, so a trophy then looks not won.
    return pAchievements != nullptr && pAchievements->IsTrophyCompleted(nAchievementId);
}

void Tint(sg2d::SGNode* pNode, const SColorRGB& color)
{
    if (pNode != nullptr)
        IGameGraphics::Get().SetColor(pNode, color);
}

void PlaceOnShirt(sg2d::SGNode* pPicture, sg2d::SGNode* pHolder, sg2d::SGNode* pShirt)
{
    if (pPicture == nullptr || pHolder == nullptr)
        return;
    const sg2d::SGSize holder = pHolder->getContentSize();
    pPicture->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    pPicture->setPosition(sg2d::SGPoint(holder.width / 2, holder.height / 2));
    const float fWidth = pPicture->getContentSize().width;
    // Uses the shirt's width as drawn, its scale included: a shirt 200 wide at scale 0.5 covers
    // 100, so a picture 50 wide gets scale 2. One scale for both axes keeps the picture's
    // proportions. A picture of width 0 keeps its scale, which avoids a division by zero.
    if (pShirt != nullptr && fWidth > 0.0f)
        pPicture->setScale(pShirt->getContentSize().width * pShirt->getScaleX() / fWidth);
    pHolder->addChild(pPicture);
}

std::pair<sg2d::SGSprite*, sg2d::SGSprite*> PlaceTrophy(sg2d::SGNode* pHolder, sg2d::SGNode* pReflection,
                                                        const std::string& strFrame, unsigned char uReflectionOpacity,
                                                        bool bReplace)
{
    std::pair<sg2d::SGSprite*, sg2d::SGSprite*> sprites{nullptr, nullptr};
    // The two holders are handled independently: if one is null, the other still gets its sprite
    // and only the missing one's result stays null.
    for (sg2d::SGNode* pParent : {pHolder, pReflection})
    {
        if (pParent == nullptr)
            continue;
        // Clearing comes before the sprite is made, so with bReplace an unknown frame leaves the
        // holder empty instead of keeping the old trophy.
        if (bReplace)
            pParent->removeAllChildrenWithCleanup(true);
        sg2d::SGSprite* pSprite = MakeSprite(strFrame);
        if (pSprite == nullptr)
            continue;
        // Anchored at the middle of the bottom edge, so pictures of different heights all stand on
        // the holder's origin.
        pSprite->setAnchorPoint(sg2d::SGPoint(0.5f, 0.0f));
        pParent->addChild(pSprite);
        if (pParent == pReflection)
        {
            pSprite->setOpacity(uReflectionOpacity);
            sprites.second = pSprite;
        }
        else
            sprites.first = pSprite;
    }
    return sprites;
}

bool BindLabel(std::map<std::string, CShadowLabel*>& labels, std::initializer_list<const char*> names,
               sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    for (const char* szName : names)
        if (WidgetBinding::Is(pName, szName))
        {
            // A node of another type is stored as null and still counts as bound, so true means
            // that the name was known, not that a label exists. Binding the same name again
            // replaces the entry.
            labels[szName] = dynamic_cast<CShadowLabel*>(pNode);
            return true;
        }
    return false;
}

CShadowLabel* FindLabel(const std::map<std::string, CShadowLabel*>& labels, const std::string& strName)
{
    const auto it = labels.find(strName);
    // Uses find rather than the index operator, which would add an empty entry and can't be used
    // on a const map.
    return it != labels.end() ? it->second : nullptr;
}

void SetTexts(const std::map<std::string, CShadowLabel*>& labels,
              std::initializer_list<std::pair<const char*, std::string>> texts)
{
    for (const auto& [szName, strText] : texts)
    {
        // Only the leading marks and the length are tested: "##IDS_X##" is looked up as a key,
        // while "12/20" or a bare "####" is shown as it stands.
        const bool bKey = strText.size() > 4 && strText.rfind("##", 0) == 0;
        WidgetBinding::SetText(FindLabel(labels, szName), bKey ? GameUtils::Localize(strText.c_str()) : strText);
    }
}

TShopListArgs ChangeItemShopList(const std::string& strTitle)
{
    return {strTitle, kChangeItemCategory, kChangeItemSubcategory, CPopupItemSlot::kBuyRow};
}

void ShowTrophyRoom(int nPickSlot)
{
    CTrophiesLayer::TLInitInfo info;
    info.pickSlot = nPickSlot;
    (void)Screens::Open<CTrophiesLayer>(info);
}

bool IsTutorialStarted(int nAction)
{
    const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    if (pTutorial == nullptr)
        return false;
    // An action matches either the key of a sequence or its first action: an entry with key 10 and
    // first action 12 answers true for both 10 and 12.
    for (const auto& [nSequence, sequence] : pTutorial->GetSequences())
        if (nSequence == nAction || sequence.nFirst == nAction)
            return true;
    return false;
}

bool IsTutorialDone(int nAction)
{
    const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    const CTutorialMgrData* pData = pTutorial != nullptr ? pTutorial->GetTutorialMgrData() : nullptr;
    return pData != nullptr && pData->IsActionDone(nAction);
}

// Does nothing without a tutorial manager, and the result of the start is dropped, so a caller
// that needs to know has to ask separately.
void StartTutorial(int nAction)
{
    if (CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr())
        (void)pTutorial->StartAction(nAction, true);
}
} // namespace ProfileScreens
