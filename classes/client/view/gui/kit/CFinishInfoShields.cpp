/*
 * Shows a finished match from an init record for the rival's side and from the game data for the
 * local side. SetupResult initialises the layer, writes the power values and rival names, and
 * stores the goals, which ShowOutcome then compares to choose a text and a glow. ShowLocalSide
 * reads the logged-in player's names and crest. Widgets missing from the layout are skipped, so a
 * layout may bind just some of them.
 */
#include "classes/client/view/gui/kit/CFinishInfoShields.h"

#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>
#include <typeinfo>

using WidgetBinding::Slot;

CFinishInfoShields::~CFinishInfoShields()
{
    CFinishInfoShields::Release();
}

bool CFinishInfoShields::SetupResult(const CBaseSGBLayer::TSGBInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    // A cast to a reference cannot give null: a record of another type throws std::bad_cast.
    const auto& result = dynamic_cast<const TFISInitInfo&>(info);
    if (m_pOwnPower != nullptr)
        m_pOwnPower->SetText(std::to_string(result.ownPower));
    if (m_pRivalPower != nullptr)
        m_pRivalPower->SetText(std::to_string(result.rivalPower));
    // Stored before ShowOutcome is called, since it reads the goals from the members and not from
    // the record.
    m_nOwnGoals = result.ownGoals;
    m_nRivalGoals = result.rivalGoals;
    if (m_pVersus != nullptr)
        m_pVersus->setString(GameUtils::Localize("##IDS_GEN_VS##").c_str());
    WidgetBinding::SetText(m_pPotential1, GameUtils::Localize("##IDS_GEN_LAB_CAL##"));
    WidgetBinding::SetText(m_pPotential2, GameUtils::Localize("##IDS_GEN_LAB_CAL##"));
    WidgetBinding::SetText(m_pRivalTeamName, result.rivalTeamName);
    WidgetBinding::SetText(m_pRivalName, result.rivalNick);
    CProfileNode::ShowCrest(m_pRivalCrest, result.rivalUserId, result.rivalMainDataId, result.rivalShield);
    ShowOutcome();
    ShowLocalSide();
    return true;
}

void CFinishInfoShields::ShowOutcome()
{
    // Hidden first, so that a second setup with another outcome does not leave two glows lit.
    for (sg2d::SGSprite* pGlow : m_glows)
        if (pGlow != nullptr)
            pGlow->setVisible(false);
    // One index picks both the text and the glow: 3-1 gives 0 (won), 2-2 gives 1 (drawn), 0-1
    // gives 2 (lost). The order of kTexts and of m_glows has to stay the same.
    const int nOutcome = m_nOwnGoals > m_nRivalGoals ? 0 : (m_nOwnGoals == m_nRivalGoals ? 1 : 2);
    const char* const kTexts[] = {"##IDS_FINPARTIDO_RES_WIN##", "##IDS_FINPARTIDO_RES_DRAW##",
                                  "##IDS_FINPARTIDO_RES_LOSE##"};
    WidgetBinding::SetText(m_pOutcome, GameUtils::Localize(kTexts[nOutcome]));
    if (m_glows[nOutcome] != nullptr)
        m_glows[nOutcome]->setVisible(true);
}

void CFinishInfoShields::ShowLocalSide()
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    // Each step of this chain may be null; the name that depends on a missing part then keeps what
    // the label already showed.
    const CGameWorldData* pWorld = pData != nullptr ? pData->GetWorldData() : nullptr;
    const CGamePlayerData* pPlayer = pWorld != nullptr ? pWorld->GetPlayerData() : nullptr;
    const CMainData* pMain = pData != nullptr ? pData->GetMainData() : nullptr;
    if (pPlayer != nullptr)
        WidgetBinding::SetText(m_pPlayerTeamName, pPlayer->GetProfile().teamName);
    if (pMain != nullptr)
        WidgetBinding::SetText(m_pPlayerName, pMain->GetNick());
    IGameServerInfo& server = IGameServerInfo::Get();
    // The crest is requested even without player data, with an empty list of layers in place of
    // the profile's.
    CProfileNode::ShowCrest(m_pOwnCrest, server.GetLoggedUserId(), server.GetLoggedUserProperty("mainDataID"),
                            pPlayer != nullptr ? pPlayer->GetProfile().shieldLayers : std::vector<TProfileItem>());
}

void CFinishInfoShields::Release()
{
    if (!IsInitialised())
        return;
    // The crests' child nodes are removed while the layer is still initialised, before the base
    // class releases it.
    for (CProfileNode* pCrest : {m_pOwnCrest, m_pRivalCrest})
        if (pCrest != nullptr)
            pCrest->removeAllChildrenWithCleanup(true);
    CBaseSGBLayer::Release();
}

CShadowLabel* CFinishInfoShields::GetLabel(const char* szName) const
{
    // The names repeat those bound in onAssignSGBMemberVariable. A known name can still give null
    // when its label was not bound, and nodes of other types, such as "vs_lbl", are not found
    // here. The name passed in must not be null, because it is compared as a string.
    const std::pair<const char*, CShadowLabel*> labels[] = {{"playerTeamName", m_pPlayerTeamName},
                                                            {"potencial1_lbl", m_pPotential1},
                                                            {"playerName", m_pPlayerName},
                                                            {"rivalTeamName", m_pRivalTeamName},
                                                            {"potencial2_lbl", m_pPotential2},
                                                            {"rivalName", m_pRivalName},
                                                            {"ganaste_lbl", m_pOutcome}};
    for (const auto& [szLabel, pLabel] : labels)
        if (std::string(szLabel) == szName)
            return pLabel;
    return nullptr;
}

bool CFinishInfoShields::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The glows are bound in the order of the outcome index from ShowOutcome: green 0, orange 1,
    // red 2.
    return WidgetBinding::Bind(pName, pNode,
                               {{"playerTeamName", Slot(m_pPlayerTeamName)},
                                {"potencial1_lbl", Slot(m_pPotential1)},
                                {"playerName", Slot(m_pPlayerName)},
                                {"rivalTeamName", Slot(m_pRivalTeamName)},
                                {"potencial2_lbl", Slot(m_pPotential2)},
                                {"rivalName", Slot(m_pRivalName)},
                                {"ganaste_lbl", Slot(m_pOutcome)},
                                {"equipoPower1A", Slot(m_pOwnPower)},
                                {"equipoPower2A", Slot(m_pRivalPower)},
                                {"vs_lbl", Slot(m_pVersus)},
                                {"escudo1", Slot(m_pOwnCrest)},
                                {"escudo2", Slot(m_pRivalCrest)},
                                {"green_glow", Slot(m_glows[0])},
                                {"orange_glow", Slot(m_glows[1])},
                                {"red_glow", Slot(m_glows[2])}});
}
