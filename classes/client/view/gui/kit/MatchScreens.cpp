/*
 * Shares the building blocks of the match screens: teams made from records, strategy marks, bar
 * graphs, crests, header configurations and the wait popup. The functions keep no state of their
 * own; the wait popup lives in a slot the caller owns and passes to both ShowWaitPopup and
 * RemoveWaitPopup. Most of the widget helpers accept null, so a screen whose layout lacks a node
 * can still call them.
 */
#include "classes/client/view/gui/kit/MatchScreens.h"

#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/TTeamProfile.h"
#include "classes/common/game/CTeam.h"

namespace MatchScreens
{
std::string Number(int nValue)
{
    return std::to_string(nValue);
}

CTeam* MakeTeam(CTeamData* pRecord)
{
    if (pRecord == nullptr)
        return nullptr;
    CTeam::TInitInfo info;
    info.def = pRecord->GetDef();
    info.data = pRecord;
    return CTeam::Create(info);
}

int Matchup(const CTeam* pLocal, const CTeam* pRival)
{
    const CTeamData* pLocalRecord = pLocal != nullptr ? pLocal->GetTeamData() : nullptr;
    const CTeamData* pRivalRecord = pRival != nullptr ? pRival->GetTeamData() : nullptr;
    const CStrategyDef* pLocalStrategy = pLocalRecord != nullptr ? pLocalRecord->GetStrategy() : nullptr;
    const CStrategyDef* pRivalStrategy = pRivalRecord != nullptr ? pRivalRecord->GetStrategy() : nullptr;
    // One check covers a missing team, record or strategy, because each null is carried down the
    // chain above.
    if (pLocalStrategy == nullptr || pRivalStrategy == nullptr)
        return 0;
    return CStrategyDef::GetMatchup(pLocalStrategy->GetType(), pRivalStrategy->GetType());
}

void PlaceStrategyStars(sg2d::SGNode* pLocalStar, CShadowLabel* pLocalLabel, sg2d::SGNode* pRivalStar,
                        CShadowLabel* pRivalLabel, int nMatchup)
{
    // The sign sets the side of the label: -1 puts the local mark to its left, +1 the rival's to
    // its right. A matchup of 0 hides both.
    const struct
    {
        sg2d::SGNode* pStar;
        CShadowLabel* pLabel;
        float fSign;
        bool bShown;
    } stars[] = {{pLocalStar, pLocalLabel, -1.0f, nMatchup < 0}, {pRivalStar, pRivalLabel, 1.0f, nMatchup > 0}};
    for (const auto& star : stars)
    {
        if (star.pStar == nullptr)
            continue;
        // With a label at x 100 and 60 wide and a mark 20 wide, the offset is (60 + 20) * 0.5 =
        // 40: the local mark goes to 60, the rival's to 140. Without a label the mark keeps its
        // place but its visibility is still set.
        if (star.pLabel != nullptr)
            star.pStar->setPositionX(
                star.pLabel->getPositionX() +
                star.fSign * (star.pLabel->GetLabelSize().width + star.pStar->getContentSize().width) * 0.5f);
        star.pStar->setVisible(star.bShown);
    }
}

bool InitGraph(CBarGraph* pGraph, int nSide)
{
    if (pGraph == nullptr)
        return false;
    CBarGraph::BGInitInfo graph;
    graph.nSide = nSide;
    graph.bSideGiven = true;
    // All three values start equal, at half of the maximum of 2, so neither side begins ahead.
    graph.nDefense = graph.nControl = graph.nAttack = 1;
    graph.nMaxValue = 2;
    return pGraph->Init(graph);
}

void ShowCrest(sg2d::SGNode* pHolder, const TTeamProfile& profile)
{
    if (pHolder == nullptr)
        return;
    // Emptied before the new crest is made, so a profile that yields no node leaves the holder
    // empty and not showing the previous crest.
    pHolder->removeAllChildrenWithCleanup(true);
    if (sg2d::SGNode* pCrest = CProfileMgr::CreateProfileNode(profile.shieldLayers))
        pHolder->addChild(pCrest);
}

void ShowSide(CShadowLabel* pName, sg2d::SGNode* pCrest, const TTeamProfile& profile)
{
    WidgetBinding::SetText(pName, profile.teamName);
    ShowCrest(pCrest, profile);
}

void ShowWaitPopup(sg2d::SGRef<CWaitPopup>& slot, const char* szTextKey)
{
    // Must come first: overwriting the slot would lose the reference needed to take the old popup
    // off the scene.
    RemoveWaitPopup(slot);
    CWaitPopup::TPopupInitInfo wait;
    wait.text = GameUtils::Localize(szTextKey);
    slot.reset(CWaitPopup::Show(wait));
}

void RemoveWaitPopup(sg2d::SGRef<CWaitPopup>& slot)
{
    // Lets ShowWaitPopup call this without checking whether a popup is up.
    if (slot == nullptr)
        return;
    // Held until it is off the scene, whatever the scene does with its own reference.
    const sg2d::SGRef<CWaitPopup> popup = std::move(slot);
    // The slot was given up before this call, so code that runs during the removal no longer finds
    // the popup there.
    RemoveFromScene(popup);
}

THeaderConfig ResultHeader(const char* szLabelKey, const std::string& strTitleTextId)
{
    THeaderConfig config = ScreenKit::CityHeaderConfig(GameUtils::Localize(szLabelKey));
    config.mode = THeaderConfig::kModeTitle;
    // An empty id skips the lookup and gives an empty title.
    config.title = strTitleTextId.empty() ? std::string() : GameUtils::Localize(strTitleTextId.c_str());
    return config;
}

THeaderConfig HiddenHeader()
{
    THeaderConfig config = ScreenKit::CityHeaderConfig(std::string());
    config.visible = false;
    return config;
}

void RemoveFromScene(CSceneLayer* pLayer)
{
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    // Without a current game scene nothing is removed, yet RemoveWaitPopup has let go of its slot
    // all the same.
    if (pLayer != nullptr && pScene != nullptr)
        (void)pScene->RemoveLayer(pLayer);
}
} // namespace MatchScreens
