/*
 * Shows the player's league points as a marker on a bar, with labels for both ends, the
 * neighbouring divisions and the points themselves. Nodes arrive by name through
 * onAssignSGBMemberVariable(), which stores them as members before Init() measures the bar.
 * Refresh() then reads the player and the division, lets LeaguePointsBar work out range, ratio and
 * red share, and writes the results to members and widgets. The getters return what the last
 * Refresh() stored, so they change only when it runs again.
 */
#include "classes/client/view/gui/league/CLeaguePointsSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/LeaguePointsBar.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>
#include <utility>

using WidgetBinding::Slot;

namespace
{
// League type at which the right-hand label shows the ranking instead of a next division.
constexpr int kTopLeague = 4;
constexpr sg2d::sgColor3B kRelegationColour = {236, 59, 1};

// The division's name with each space a line break.
std::string StackedName(const CLeagueDef* pDef)
{
    // A null division gives an empty text, so callers can pass the result of FindDivision()
    // unchecked.
    if (pDef == nullptr)
        return std::string();
    std::string strName = LeagueScreens::Localize(pDef->GetName().c_str());
    GameUtils::ReplaceAll(strName, " ", "\n");
    return strName;
}

// Null when the content manager does not exist or knows no such division; Refresh() relies on this
// to notice that there is no next division.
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
    // Measuring has to come before Refresh(), which places the marker and sizes the bars from the
    // start and width stored here.
    LeaguePointsBar::Measure(m_bar.redBar, m_bar.greenBar, m_fBarStart, m_fBarWidth);
    Refresh();
    return true;
}

void CLeaguePointsSlot::Refresh()
{
    if (!IsInitialised())
        return;
    m_pDef = LeagueScreens::LeagueDef();
    const CGamePlayerData* pPlayer = LeagueScreens::Player();
    m_nPoints = pPlayer != nullptr ? pPlayer->GetLeaguePoints() : 0;
    // The points are already stored at this stage, while range, ratio and labels keep their
    // earlier values.
    if (m_pDef == nullptr)
    {
        g_pLogFunc("WARN", "CLeaguePointsSlot::Refresh(): the player has no division");
        return;
    }
    const int nType = m_pDef->GetLeagueType();
    const LeaguePointsBar::TRange range = LeaguePointsBar::Range(*m_pDef, m_nPoints, "CLeaguePointsSlot::Refresh()");
    m_nMinimum = range.minimum;
    m_nMaximum = range.maximum;
    const CLeagueDef* pNextDef = FindDivision(m_pDef->GetNextLeague());
    // A negative place means that the range carries no ranking place; place 0 is the first.
    const bool bPlace = range.place >= 0;
    const int nPlace = range.place;
    WidgetBinding::SetText(m_pMinimumLabel, std::to_string(m_nMinimum));
    WidgetBinding::SetText(m_pMaximumLabel, std::to_string(m_nMaximum));
    // This only logs: a range such as 100 to 100 is still passed on to Ratio() and RedShare()
    // below.
    if (m_nMaximum <= m_nMinimum)
        g_pLogFunc("WARN", "CLeaguePointsSlot::Refresh(): the bar from %d to %d has no range", m_nMinimum, m_nMaximum);
    m_fRatio = LeaguePointsBar::Ratio(range, m_nPoints);
    m_fRedShare = LeaguePointsBar::RedShare(*m_pDef, range);
    // The ratio is a share of the measured width: with a start of 10, a width of 200 and a ratio
    // of 0.25 the marker stands at 10 + 200 * 0.25 = 60.
    if (m_bar.marker != nullptr)
        m_bar.marker->setPositionX(m_fBarStart + m_fBarWidth * m_fRatio);
    LeaguePointsBar::SizeBars(nType, m_fBarWidth, m_fRedShare, m_bar);

    WidgetBinding::SetText(m_pTitle, LeagueScreens::Localize("##IDS_RES_PUNTOLIGA##") + ":");
    // Type 0 gets no division name on the left; for the other types the name and the minimum take
    // the relegation colour.
    if (nType != 0)
    {
        WidgetBinding::SetText(m_pPrevious, StackedName(FindDivision(m_pDef->GetPrevLeage())));
        for (CShadowLabel* pLabel : {m_pPrevious, m_pMinimumLabel})
            if (pLabel != nullptr)
                pLabel->setColor(kRelegationColour);
    }
    else
        WidgetBinding::SetText(m_pPrevious, "");
    // With no division to rise to, the right end shows the ranking header and, if known, the place
    // counted from 1: place 0 is written as "1" on a second line.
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

// Looks a label up by its layout name; the result is null for an unknown name and also for a label
// that was not bound. szName must not be null, since it is compared as a string.
CShadowLabel* CLeaguePointsSlot::GetLabel(const char* szName) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {
        {"SGLabelPuntosTit", m_pTitle},        {"SGLabelCopaIzq", m_pPrevious},
        {"SGLabelCopaDer", m_pNext},           {"SGLabelPuntosMin", m_pMinimumLabel},
        {"SGLabelPuntosMax", m_pMaximumLabel}, {"SGLabelPuntos", m_pPointsLabel}};
    for (const auto& [szLabel, pLabel] : labels)
        if (std::string(szLabel) == szName)
            return pLabel;
    return nullptr;
}

sg2d::SGNode* CLeaguePointsSlot::GetNode(const char* szName) const
{
    // The bar's own nodes are asked first; any other name falls through to the labels.
    if (sg2d::SGNode* pNode = LeaguePointsBar::Node(m_bar, szName))
        return pNode;
    return GetLabel(szName);
}

bool CLeaguePointsSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The bar takes the names it knows, and only the rest reach the label table below.
    if (LeaguePointsBar::Bind(m_bar, pName, pNode))
        return true;
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelPuntosTit", Slot(m_pTitle)},
                                {"SGLabelCopaIzq", Slot(m_pPrevious)},
                                {"SGLabelCopaDer", Slot(m_pNext)},
                                {"SGLabelPuntosMin", Slot(m_pMinimumLabel)},
                                {"SGLabelPuntosMax", Slot(m_pMaximumLabel)},
                                {"SGLabelPuntos", Slot(m_pPointsLabel)}});
}
