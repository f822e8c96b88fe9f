/*
 * Fills the narrow prize line used from the fourth place on with the place name, a shared ordinal
 * text and the league points. The sign of the points selects which of two backgrounds is seen.
 * Init() only sets texts and visibility and adds no nodes, so it can run again on the same line
 * without anything to remove first.
 */
#include "classes/client/view/gui/league/CLeaguePrizesSlotB.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/data/CLeagueDef.h"
#include "extensions/GUI/SGScale9Sprite.h"

#include <string>
#include <utility>

using WidgetBinding::Slot;

CLeaguePrizesSlotB* CLeaguePrizesSlotB::GetOrCreate()
{
    return GetOrCreateLayer<CLeaguePrizesSlotB>(CGameViewDirector::Get(), nullptr);
}

bool CLeaguePrizesSlotB::Init(const TLSInitInfo& line)
{
    if (!CBaseSGBSlot::Init(line) || !IsInitialised())
        return false;
    WidgetBinding::SetText(m_pPosition, LeagueScreens::PlaceName(line.place));
    // One ordinal text serves each place here, unlike the wide line with its text per place.
    WidgetBinding::SetText(m_pPositionTh, LeagueScreens::Localize("##IDS_LIGA_ORD_OTHER##"));
    const CLeagueDef* pDef = LeagueScreens::LeagueDef();
    // A missing division counts as 0 points, which gives the grey background.
    const int32_t nPoints = pDef != nullptr ? pDef->GetRewardPoints(line.place) : 0;
    WidgetBinding::SetText(m_pPrize, LeagueScreens::PlacePointsText(nPoints));
    // The two tests are complementary: 0 or 15 points show grey, -10 shows red, and never both.
    if (m_pGrey != nullptr)
        m_pGrey->setVisible(nPoints >= 0);
    if (m_pRed != nullptr)
        m_pRed->setVisible(nPoints < 0);
    return true;
}

CShadowLabel* CLeaguePrizesSlotB::GetLabel(const char* szName) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {
        {"positionLbl", m_pPosition}, {"positionThLbl", m_pPositionTh}, {"premioLbl", m_pPrize}};
    // Compared by content, not by pointer, so szName has to be a valid string.
    for (const auto& [szLabel, pLabel] : labels)
        if (std::string(szLabel) == szName)
            return pLabel;
    return nullptr;
}

bool CLeaguePrizesSlotB::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"positionLbl", Slot(m_pPosition)},
                                {"positionThLbl", Slot(m_pPositionTh)},
                                {"premioLbl", Slot(m_pPrize)},
                                {"slotGray", Slot(m_pGrey)},
                                {"slotRed", Slot(m_pRed)}});
}
