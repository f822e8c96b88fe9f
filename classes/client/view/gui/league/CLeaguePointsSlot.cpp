#include "classes/client/view/gui/league/CLeaguePointsSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/event/CRankingData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CRankingMgr.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <string>
#include <utility>

using WidgetBinding::Slot;

namespace
{
constexpr int kTopLeague = 4;
constexpr sg2d::sgColor3B kRelegationColour = {236, 59, 1};

// The division's name with each space a line break.
std::string StackedName(const CLeagueDef* pDef)
{
    if (pDef == nullptr)
        return std::string();
    std::string strName = LeagueScreens::Localize(pDef->GetName().c_str());
    GameUtils::ReplaceAll(strName, " ", "\n");
    return strName;
}

const CLeagueDef* FindDivision(int32_t nId)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent != nullptr ? pContent->GetLeagueDef(nId) : nullptr;
}
} // namespace

bool CLeaguePointsSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return false;
    m_fBarStart = m_pRedBar != nullptr ? m_pRedBar->getPositionX() : 0.0f;
    m_fBarWidth = m_pGreenBar != nullptr ? m_pGreenBar->getPositionX() + m_pGreenBar->getContentSize().width - m_fBarStart
                                         : 0.0f;
    Refresh();
    return true;
}

bool CLeaguePointsSlot::RankingAhead(int32_t& nPoints, int& nPlace) const
{
    const CRankingMgr* pRankings = CGameWorld::GetRankingMgr();
    const CRankingData* pRanking = pRankings != nullptr ? pRankings->GetRanking() : nullptr;
    nPlace = pRanking != nullptr ? pRanking->GetPositionForPoints(m_nPoints) : -1;
    if (pRanking == nullptr || nPlace < 0 || nPlace >= static_cast<int>(pRanking->GetRows().size()) ||
        pRanking->GetRows()[static_cast<size_t>(nPlace)].first == nullptr)
        return false;
    nPoints = pRanking->GetRows()[static_cast<size_t>(nPlace)].first->GetLeaguePoints();
    return true;
}

void CLeaguePointsSlot::Refresh()
{
    if (!IsInitialised())
        return;
    m_pDef = LeagueScreens::LeagueDef();
    const CGamePlayerData* pPlayer = LeagueScreens::Player();
    m_nPoints = pPlayer != nullptr ? pPlayer->GetLeaguePoints() : 0;
    if (m_pDef == nullptr)
    {
        g_pLogFunc("WARN", "CLeaguePointsSlot::Refresh(): the player has no division");
        return;
    }
    const int nType = m_pDef->GetLeagueType();
    const int32_t nRelegation = m_pDef->GetRelegationPoints();
    m_nMinimum = m_pDef->GetLeaguePoints() - nRelegation;
    const CLeagueDef* pNextDef = FindDivision(m_pDef->GetNextLeague());
    int nPlace = -1;
    bool bPlace = false;
    if (pNextDef != nullptr)
        m_nMaximum = pNextDef->GetLeaguePoints();
    else if (!(bPlace = RankingAhead(m_nMaximum, nPlace)))
    {
        g_pLogFunc("WARN", "CLeaguePointsSlot::Refresh(): no ranking entry ahead of %d points: the bar ends there",
                   m_nPoints);
        m_nMaximum = m_nPoints;
    }
    WidgetBinding::SetText(m_pMinimumLabel, std::to_string(m_nMinimum));
    WidgetBinding::SetText(m_pMaximumLabel, std::to_string(m_nMaximum));

    const int32_t nRange = m_nMaximum - m_nMinimum;
    if (nRange > 0)
    {
        m_fRatio = GameUtils::ClampFloat(static_cast<float>(m_nPoints - m_nMinimum) / static_cast<float>(nRange),
                                         0.0f, 1.0f);
        m_fRedShare = std::clamp(static_cast<float>(nRelegation) / static_cast<float>(nRange), 0.0f, kMaxRedShare);
    }
    else
    {
        // A bar without a range: full from its left end on, the red zone at its cap when there is one.
        g_pLogFunc("WARN", "CLeaguePointsSlot::Refresh(): the bar from %d to %d has no range", m_nMinimum,
                   m_nMaximum);
        m_fRatio = m_nPoints >= m_nMinimum ? 1.0f : 0.0f;
        m_fRedShare = nRelegation > 0 ? kMaxRedShare : 0.0f;
    }
    if (nType == 0)
        m_fRedShare = 0.0f;
    if (m_pMarker != nullptr)
        m_pMarker->setPositionX(m_fBarStart + m_fBarWidth * m_fRatio);
    float fGreenWidth = m_fBarWidth;
    if (nType != 0 && m_pRedBar != nullptr)
    {
        const float fRedWidth = m_fBarWidth * m_fRedShare;
        m_pRedBar->setAnchorPoint(sg2d::SGPoint(0.0f, 0.5f));
        m_pRedBar->setContentSize(sg2d::SGSize(fRedWidth, m_pRedBar->getContentSize().height));
        if (m_pJunction != nullptr)
            m_pJunction->setPositionX(m_pRedBar->getPositionX() + fRedWidth);
        fGreenWidth = m_fBarWidth - fRedWidth;
    }
    if (m_pGreenBar != nullptr)
    {
        m_pGreenBar->setAnchorPoint(sg2d::SGPoint(1.0f, 0.5f));
        m_pGreenBar->setContentSize(sg2d::SGSize(fGreenWidth, m_pGreenBar->getContentSize().height));
    }
    for (sg2d::SGNode* pNode : {static_cast<sg2d::SGNode*>(m_pRedEnd), static_cast<sg2d::SGNode*>(m_pRedBar),
                                static_cast<sg2d::SGNode*>(m_pJunction)})
        if (pNode != nullptr)
            pNode->setVisible(nType != 0);
    if (m_pGreenEnd != nullptr)
        m_pGreenEnd->setVisible(nType == 0);

    WidgetBinding::SetText(m_pTitle, LeagueScreens::Localize("##IDS_RES_PUNTOLIGA##") + ":");
    if (nType != 0)
    {
        WidgetBinding::SetText(m_pPrevious, StackedName(FindDivision(m_pDef->GetPrevLeage())));
        for (CShadowLabel* pLabel : {m_pPrevious, m_pMinimumLabel})
            if (pLabel != nullptr)
                pLabel->setColor(kRelegationColour);
    }
    else
        WidgetBinding::SetText(m_pPrevious, "");
    if (nType == kTopLeague || pNextDef == nullptr)
    {
        std::string strNext = GameUtils::ToUpper(LeagueScreens::Localize("##IDS_RANK_HEADER##"));
        if (bPlace)
            strNext += "\n" + std::to_string(nPlace + 1);
        WidgetBinding::SetText(m_pNext, strNext);
    }
    else
        WidgetBinding::SetText(m_pNext, StackedName(pNextDef));
    WidgetBinding::SetText(m_pPointsLabel, std::to_string(m_nPoints));
}

CShadowLabel* CLeaguePointsSlot::GetLabel(const char* szName) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {
        {"SGLabelPuntosTit", m_pTitle},       {"SGLabelCopaIzq", m_pPrevious},      {"SGLabelCopaDer", m_pNext},
        {"SGLabelPuntosMin", m_pMinimumLabel}, {"SGLabelPuntosMax", m_pMaximumLabel}, {"SGLabelPuntos", m_pPointsLabel}};
    for (const auto& [szLabel, pLabel] : labels)
        if (std::string(szLabel) == szName)
            return pLabel;
    return nullptr;
}

sg2d::SGNode* CLeaguePointsSlot::GetNode(const char* szName) const
{
    const std::pair<const char*, sg2d::SGNode*> nodes[] = {
        {"SGSpriteMarcador", m_pMarker},   {"SGSpriteRedGreen", m_pJunction},   {"SGSpriteRed0", m_pRedEnd},
        {"SGSpriteGreen0B", m_pGreenEnd},  {"SGSpriteGreenScale", m_pGreenBar}, {"SGSpriteRedScale", m_pRedBar},
        {"SGScale9SpriteBackBarra", m_pBarBack}};
    for (const auto& [szNode, pNode] : nodes)
        if (std::string(szNode) == szName)
            return pNode;
    return GetLabel(szName);
}

const char* CLeaguePointsSlot::GetSGBFile()
{
    return "common/resources/layout/building/stadium/slots/ligaOficialPuntosLiga.sgbi";
}

bool CLeaguePointsSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGSpriteMarcador", Slot(m_pMarker)},
                                {"SGSpriteRedGreen", Slot(m_pJunction)},
                                {"SGSpriteRed0", Slot(m_pRedEnd)},
                                {"SGSpriteGreen0B", Slot(m_pGreenEnd)},
                                {"SGSpriteGreenScale", Slot(m_pGreenBar)},
                                {"SGSpriteRedScale", Slot(m_pRedBar)},
                                {"SGScale9SpriteBackBarra", Slot(m_pBarBack)},
                                {"SGLabelPuntosTit", Slot(m_pTitle)},
                                {"SGLabelCopaIzq", Slot(m_pPrevious)},
                                {"SGLabelCopaDer", Slot(m_pNext)},
                                {"SGLabelPuntosMin", Slot(m_pMinimumLabel)},
                                {"SGLabelPuntosMax", Slot(m_pMaximumLabel)},
                                {"SGLabelPuntos", Slot(m_pPointsLabel)}});
}
