/*
 * Fills two rows of five result slots from lists of result codes. Layout nodes are gathered by
 * name into one letter map and one background map per team, keyed by slot index 0 to 4. Init then
 * walks each list and, through one look table, writes a localized letter and tints the background
 * of the same index. The nodes must be bound before the rows are filled, since an index missing
 * from its map only yields null.
 */
#include "classes/client/view/gui/match/CStreakIndicator.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <string>
#include <type_traits>

using MatchScreens::Localize;
using WidgetBinding::Slot;

namespace
{
struct TResultLook
{
    int nValue;
    const char* szLetter; // null: an empty text
    sg2d::sgColor3B background;
};

// FillRow searches this table by code. A new result code needs a row here, or its slots keep the
// look of the layout.
const TResultLook kLooks[] = {
    {CStreakIndicator::kWon, "##IDS_PREVIOPARTIDO_W##", {103, 193, 37}},
    {CStreakIndicator::kDrawn, "##IDS_PREVIOPARTIDO_D##", {235, 146, 19}},
    {CStreakIndicator::kLost, "##IDS_PREVIOPARTIDO_L##", {196, 48, 1}},
    {CStreakIndicator::kNoMatch, nullptr, {60, 60, 60}},
};

// The slot index of a name "PREFIXn" with n from 1 to 5, or -1.
int SlotOf(const std::string& strName, const char* szPrefix)
{
    // The name must be exactly one character longer than the prefix. With "tDay", the name "tDay3"
    // gives 2, while "tDay0" fails on its digit and "tDay10" on its length.
    const std::string strPrefix = szPrefix;
    if (strName.size() != strPrefix.size() + 1 || strName.compare(0, strPrefix.size(), strPrefix) != 0)
        return -1;
    const char cDigit = strName.back();
    return cDigit >= '1' && cDigit <= '5' ? cDigit - '1' : -1;
}

template <class T> T* At(const std::map<int, T*>& nodes, int nSlot)
{
    // A find instead of operator[] keeps the map unchanged when a slot was not bound.
    auto it = nodes.find(nSlot);
    return it == nodes.end() ? nullptr : it->second;
}
} // namespace

CStreakIndicator::~CStreakIndicator() = default;

bool CStreakIndicator::Init(const TSIInitInfo& streak)
{
    if (!CBaseSGBLayer::Init(streak))
        return false;
    WidgetBinding::SetText(m_pTitle1, Localize("##IDS_PREVIOPARTIDO_RACHA##"));
    WidgetBinding::SetText(m_pTitle2, Localize("##IDS_PREVIOPARTIDO_RACHA##"));
    if (m_pToday != nullptr)
        m_pToday->setString(Localize("##IDS_PREVIOPARTIDO_TODAY##").c_str());
    WidgetBinding::SetText(m_pFirstToday, "?");
    WidgetBinding::SetText(m_pSecondToday, "?");
    FillRow(streak.firstTeam, m_firstLetters, m_firstBackgrounds);
    FillRow(streak.secondTeam, m_secondLetters, m_secondBackgrounds);
    return IsInitialised();
}

void CStreakIndicator::FillRow(const std::vector<int>& results, const std::map<int, CShadowLabel*>& letters,
                               const std::map<int, sg2d::SGSprite*>& backgrounds)
{
    // A list of three results writes slots 0 to 2 and leaves 3 and 4 as they were.
    const int nCount = std::min(static_cast<int>(results.size()), kSlots);
    for (int i = 0; i < nCount; ++i)
    {
        const int nValue = results[static_cast<size_t>(i)];
        const auto* pLook = std::find_if(std::begin(kLooks), std::end(kLooks),
                                         [nValue](const TResultLook& look) { return look.nValue == nValue; });
        // A skipped value does not move the later ones up: {2, 7, 0} puts the win in slot 0 and
        // the loss in slot 2, and leaves slot 1 alone.
        if (pLook == std::end(kLooks))
            continue;
        // kNoMatch has no letter, so it blanks the text but still gets its grey background below.
        WidgetBinding::SetText(At(letters, i), pLook->szLetter != nullptr ? Localize(pLook->szLetter) : "");
        if (sg2d::SGSprite* pBackground = At(backgrounds, i))
            pBackground->setColor(pLook->background);
    }
}

CShadowLabel* CStreakIndicator::GetLetter(bool bFirstTeam, int nSlot) const
{
    return At(bFirstTeam ? m_firstLetters : m_secondLetters, nSlot);
}

sg2d::SGSprite* CStreakIndicator::GetBackground(bool bFirstTeam, int nSlot) const
{
    return At(bFirstTeam ? m_firstBackgrounds : m_secondBackgrounds, nSlot);
}

bool CStreakIndicator::BindSlot(sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    const std::string strName = pName != nullptr ? pName->getCString() : "";
    // The map passed in decides the type to cast to, so one lambda serves the label maps and the
    // sprite maps.
    auto bind = [pNode](auto& nodes, int nSlot)
    {
        using TNode = std::remove_pointer_t<typename std::remove_reference_t<decltype(nodes)>::mapped_type>;
        // A node of another type is stored as null, and its name still counts as claimed.
        nodes[nSlot] = dynamic_cast<TNode*>(pNode);
        return true;
    };
    // The order of the four tests is free, because the exact length in SlotOf keeps "tDay1" from
    // matching "td".
    if (int nSlot = SlotOf(strName, "tDay"); nSlot >= 0)
        return bind(m_firstLetters, nSlot);
    if (int nSlot = SlotOf(strName, "td"); nSlot >= 0)
        return bind(m_firstBackgrounds, nSlot);
    if (int nSlot = SlotOf(strName, "rDay"); nSlot >= 0)
        return bind(m_secondLetters, nSlot);
    if (int nSlot = SlotOf(strName, "rd"); nSlot >= 0)
        return bind(m_secondBackgrounds, nSlot);
    return false;
}

bool CStreakIndicator::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode,
                            {{"equipo01", Slot(m_pTitle1)},
                             {"equipo02", Slot(m_pTitle2)},
                             {"today", Slot(m_pToday)},
                             {"tDay0", Slot(m_pFirstToday)},
                             {"rDay0", Slot(m_pSecondToday)}}))
        return true;
    if (BindSlot(pName, pNode))
        return true;
    return false;
}
