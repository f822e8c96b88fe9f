/*
 * Turns a won achievement or album prize into a notice over the city. Install registers the single
 * presenter; Present then picks title and icon by the kind of definition, sets up a notice layer,
 * hangs it on the city's notify node and logs it. It answers false when nothing was shown: no
 * city, no notify node, another kind of definition, or a layer that fails to start.
 */
#include "classes/client/view/gui/achievements/CAchievementNotifyPresenter.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/achievements/CAchievementNotify.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CAlbumPrizeDef.h"
#include "classes/common/data/CProfileItemDef.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/TProfileItem.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CGameWorld.h"

namespace
{
CAchievementNotifyPresenter& Instance()
{
    // Built on first use and kept until the program ends, so the registered pointer stays valid.
    static CAchievementNotifyPresenter s_presenter;
    return s_presenter;
}
} // namespace

void CAchievementNotifyPresenter::Install()
{
    IAchievementPresenter::Register(&Instance());
}

void CAchievementNotifyPresenter::Uninstall()
{
    // Clears the registration only if it is still this presenter; one registered later by other
    // code is left in place.
    if (IAchievementPresenter::Get() == &Instance())
        IAchievementPresenter::Register(nullptr);
}

sg2d::SGNode* CAchievementNotifyPresenter::CreatePrizeIcon(const CAlbumPrizeDef& prize)
{
    // A crest part shows in its own colours, any other item greyed; a kit is drawn small.
    TProfileItem item;
    item.itemId = prize.GetGraphicId();
    const CProfileItemDef* pItem = CProfileMgr::FindItemDef(item.itemId);
    // An item without a definition gets -1 as its category.
    const int32_t nCategory = pItem != nullptr ? pItem->GetCategory() : -1;
    item.baseColor = nCategory == kCrestPart ? kCrestPartTint : kOtherItemTint;
    // All three colours take the same tint, so no part of the item stands out in a colour of its
    // own.
    item.detailColor = item.baseColor;
    item.frameColor = item.baseColor;
    sg2d::SGNode* pIcon = CProfileMgr::CreateLayerNode(item);
    if (pIcon != nullptr && nCategory == kKit)
        pIcon->setScale(kPrizeIconScale);
    return pIcon;
}

bool CAchievementNotifyPresenter::Present(const CGameObjectDef* pDef)
{
    CCityScene* pCity = CCityScene::GetCurrent();
    if (pCity == nullptr || pCity->GetNotifyNode() == nullptr)
        return false;
    CAchievementNotify::SANInitInfo info;
    // A null definition gives null from both casts and ends in the false below, so the log line
    // further down can read the id.
    const auto* pAchievement = dynamic_cast<const CAchievementDef*>(pDef);
    const auto* pPrize = dynamic_cast<const CAlbumPrizeDef*>(pDef);
    if (pAchievement != nullptr)
    {
        info.strTitle = pAchievement->GetName();
        info.pIcon = pAchievement->CreateIcon(true);
    }
    else if (pPrize != nullptr)
    {
        info.strTitle = pPrize->GetName();
        info.bAchievement = false;
        info.pIcon = CreatePrizeIcon(*pPrize);
    }
    else
        return false;
    auto* pNotice = GetOrCreateLayer<CAchievementNotify>(CGameViewDirector::Get(), nullptr);
    if (pNotice == nullptr || !pNotice->Init(info))
    {
        g_pLogFunc("WARN", "CAchievementNotifyPresenter::Present(): %d: the notice cannot be shown", pDef->GetID());
        // The layer was not added to any parent, so it is handed back here instead of being
        // removed by a scene.
        if (pNotice != nullptr)
            CBaseSGBLayer::ReturnUnheld(pNotice);
        return false;
    }
    pCity->GetNotifyNode()->addChild(pNotice);
    // Shown over the scene without a push: logged as one all the same, for the paths that look for it.
    CScreenLog::Push(pNotice);
    // Only an achievement is noted in the bulletin, and only once its notice is up; a missing
    // bulletin does not change the answer.
    if (pAchievement != nullptr)
        if (CBulletinMgr* pBulletin = CGameWorld::GetBulletinMgr())
            pBulletin->AddAchievementNote(pDef);
    return true;
}
