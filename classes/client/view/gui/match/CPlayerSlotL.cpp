/*
 * Fills one line-up row from a card: a badge chosen by category, a name that fits, and a position
 * code with the total skill, tinted by position. onAssignSGBMemberVariable ties the layout's node
 * names to the members, and Fill writes to whatever was bound. A row given no card keeps what the
 * layout shows.
 */
#include "classes/client/view/gui/match/CPlayerSlotL.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

namespace
{
// The data text's colour by position (goalkeeper, defender, midfielder, forward).
const sg2d::sgColor3B kPositionColours[] = {{217, 221, 221}, {103, 193, 37}, {235, 146, 19}, {196, 48, 1}};
} // namespace

CPlayerSlotL::~CPlayerSlotL() = default;

bool CPlayerSlotL::Init(const TPSInitInfo& slot)
{
    if (!CBaseSGBLayer::Init(slot))
        return false;
    if (slot.pCard != nullptr)
        Fill(*slot.pCard);
    return IsInitialised();
}

std::string CPlayerSlotL::RowName(const std::string& strFullName, const std::string& strShortName)
{
    // The limit counts bytes, so an accented UTF-8 letter weighs more than one: 20 bytes keep the
    // full name, 21 switch to the short one, whose own length is not checked.
    return strFullName.size() > kMaxFullNameBytes ? strShortName : strFullName;
}

std::string CPlayerSlotL::DataText(int nPosition, int nTotalSkill)
{
    const std::string strCode = nPosition >= 0 ? CCardDef::GetPositionCode(static_cast<unsigned int>(nPosition)) : "";
    // The second space makes up for the missing digit: skill 7 gives two spaces and "7", skill 45
    // one space and "45". A negative position leaves the code empty, and the text starts with the
    // spaces.
    return strCode + (nTotalSkill < 10 ? "  " : " ") + std::to_string(nTotalSkill);
}

void CPlayerSlotL::Fill(const CCardData& card)
{
    const CCardDef* pDef = card.GetCardDef();
    const int nCategory = pDef != nullptr ? pDef->GetCategory() : -1;
    const int nPosition = pDef != nullptr ? pDef->GetType() : -1;
    // A card with no definition has category -1, which matches no badge, so none is revealed.
    if (sg2d::SGSprite* pBadge = GetBadge(nCategory))
        pBadge->setVisible(true);
    WidgetBinding::SetText(m_pName, RowName(card.GetFullName(), card.GetShortName()));
    WidgetBinding::SetText(m_pData, DataText(nPosition, card.GetTotalSkill()));
    // Positions outside the four-entry table leave the label's colour alone instead of reading
    // past its end.
    if (m_pData != nullptr && nPosition >= 0 && nPosition < static_cast<int>(std::size(kPositionColours)))
        m_pData->setColor(kPositionColours[nPosition]);
}

sg2d::SGSprite* CPlayerSlotL::GetBadge(int nCategory) const
{
    return nCategory >= 0 && nCategory < kCategories ? m_badges[static_cast<size_t>(nCategory)] : nullptr;
}

bool CPlayerSlotL::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"estandar", Slot(m_badges[0])},
                                {"bronce", Slot(m_badges[1])},
                                {"plata", Slot(m_badges[2])},
                                {"oro", Slot(m_badges[3])},
                                {"diamante", Slot(m_badges[4])},
                                {"nombre_lbl", Slot(m_pName)},
                                {"datos_lbl", Slot(m_pData)}});
}
