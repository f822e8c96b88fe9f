/*
 * Fills the general panel once, in Init, from the player's data and the game content. The layout's
 * labels are collected by name in m_labels, and Init then writes captions and figures through that
 * map. The nested bar receives the experience counted from the start of the current level, along
 * with the span up to the next one. Later changes to the player are not followed until Init runs
 * again.
 */
#include "classes/client/view/gui/profile/CProfileInfoSlotGeneral.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotGeneralBar.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLevelDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CRankingMgr.h"

CProfileInfoSlotGeneral::~CProfileInfoSlotGeneral()
{
    CProfileInfoSlotGeneral::Release();
}

bool CProfileInfoSlotGeneral::Init(const CSceneLayer::TInitInfo& info)
{
    // Both early exits answer with the initialised state instead of the base's own result.
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // Without player or content data the panel still counts as made, but its labels and bar are
    // not filled.
    if (pPlayer == nullptr || pContent == nullptr)
        return true;
    const CLevelDef* pLevel = pContent->GetLevelDef(pPlayer->GetLevel());
    // Null when there is no definition for the following level, which is treated below as the top
    // level reached.
    const CLevelDef* pNext = pContent->GetLevelDef(pPlayer->GetLevel() + 1);
    // With no definition for the current level, the bar counts from zero experience.
    const int32_t nLevelStart = pLevel != nullptr ? pLevel->GetExp() : 0;
    // Tickets a day, in single precision and cut toward zero.
    const float fPerDay = pPlayer->GetEnergyRecoveryRate() * 3600.0f * 24.0f;
    std::string strRanking = "-";
    const CRankingMgr* pRanking = CGameWorld::GetRankingMgr();
    // A player without league points keeps the dash; with points but no ranking manager the
    // position is shown as 0.
    if (pPlayer->GetLeaguePoints() > 0)
        strRanking = ProfileScreens::Localize("##IDS_STATS_LABEL_GEN_RANKING_N##") +
                     GameUtils::FormatNumber(pRanking != nullptr ? pRanking->GetPlayerPosition() : 0, 1);
    ProfileScreens::SetTexts(
        m_labels, {{"EstadoGeneral", "##IDS_STATS_LABEL_GEN##"},
                   {"XPSiguiente", "##IDS_STATS_LABEL_GEN_XPNEXT##"},
                   {"NivelActual", "##IDS_STATS_LABEL_GEN_LVL##"},
                   {"XPTotal", "##IDS_STATS_LABEL_GEN_XP##"},
                   {"Ranking", "##IDS_STATS_LABEL_GEN_RANKING##"},
                   {"NCartas", "##IDS_STATS_LABEL_GEN_CARDS##"},
                   {"recuperacion", "##IDS_ENERGY_RECOVER##"},
                   {"recuperacionNum", GameUtils::FormatNumber(static_cast<int>(fPerDay), 1) + "/" +
                                           ProfileScreens::Localize("##IDS_STATS_LABEL_PROD_TICKETS_DAY##")},
                   {"NivelActualNum", std::to_string(pPlayer->GetLevel())},
                   {"XPTotalNum", GameUtils::FormatNumber(pPlayer->GetXP(), 0)},
                   {"RankingNum", strRanking},
                   {"NCartasNum", GameUtils::FormatNumber(static_cast<int>(pPlayer->GetCards().size()), 0) + "/" +
                                      GameUtils::FormatNumber(static_cast<int>(pContent->GetCardDefs().size()), 0)}});
    if (m_pBar != nullptr)
    {
        CProfileInfoSlotGeneralBar::TProfileInfo bar;
        // Both figures are relative to the level's start. With 1200 experience, a level starting
        // at 1000 and the next at 1500, the bar gets 200 of 500.
        bar.value = pPlayer->GetXP() - nLevelStart;
        // At the top level the maximum equals the value, and the full flag makes the bar show its
        // full text instead of figures.
        bar.max = pNext != nullptr ? pNext->GetExp() - nLevelStart : bar.value;
        bar.full = pNext == nullptr;
        (void)m_pBar->Init(bar);
    }
    return true;
}

void CProfileInfoSlotGeneral::Release()
{
    if (m_pBar != nullptr)
        m_pBar->Release();
    CBaseSGBSlot::Release();
}

CShadowLabel* CProfileInfoSlotGeneral::GetLabel(const std::string& strName) const
{
    return ProfileScreens::FindLabel(m_labels, strName);
}

bool CProfileInfoSlotGeneral::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The bar is tried first, then the labels. The names listed below are the same twelve that
    // Init writes, so a new text needs an entry in both places.
    if (WidgetBinding::Bind(pName, pNode, {{"XPInfoBar", WidgetBinding::Slot(m_pBar)}}))
        return true;
    if (ProfileScreens::BindLabel(m_labels,
                                  {"EstadoGeneral", "XPSiguiente", "NivelActual", "XPTotal", "Ranking", "NCartas",
                                   "NivelActualNum", "XPTotalNum", "RankingNum", "NCartasNum", "recuperacion",
                                   "recuperacionNum"},
                                  pName, pNode))
        return true;
    return false;
}
