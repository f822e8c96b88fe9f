/*
 * Fills a two-row table of won, tied and lost counts with its captions. onAssignSGBMemberVariable
 * binds the labels into m_counts by row, the player first and the rival second, and by column in
 * the order won, tied, lost. Init relies on that order when it hands each row to SetCounts with
 * the matching vector, so the binding names, the captions and the vectors have to change together.
 */
#include "classes/client/view/gui/match/CHistoricChart.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MatchScreens.h"

using MatchScreens::Localize;
using WidgetBinding::Slot;

namespace
{
void SetCounts(const std::array<CShadowLabel*, 3>& labels, const std::vector<int>* pCounts)
{
    for (size_t i = 0; i < labels.size(); ++i)
    {
        // A short vector is padded with 0 and extra entries are ignored: {4, 1} prints 4, 1 and 0.
        const int nCount = pCounts != nullptr && i < pCounts->size() ? (*pCounts)[i] : 0;
        WidgetBinding::SetText(labels[i], MatchScreens::Number(nCount));
    }
}
} // namespace

CHistoricChart::~CHistoricChart() = default;

bool CHistoricChart::Init(const THCInitInfo& chart)
{
    if (!CBaseSGBLayer::Init(chart))
        return false;
    WidgetBinding::SetText(m_pTitle, Localize("##IDS_PREVIOPARTIDO_HIST##"));
    WidgetBinding::SetText(m_columnCaptions[0], Localize("##IDS_PREVIOPARTIDO_WON##"));
    WidgetBinding::SetText(m_columnCaptions[1], Localize("##IDS_PREVIOPARTIDO_TIED##"));
    WidgetBinding::SetText(m_columnCaptions[2], Localize("##IDS_PREVIOPARTIDO_LOST##"));
    WidgetBinding::SetText(m_pYou, Localize("##IDS_PREVIOPARTIDO_YOU##"));
    WidgetBinding::SetText(m_pRival, Localize("##IDS_PREVIOPARTIDO_RIVAL##"));
    SetCounts(m_counts[0], chart.pPlayer);
    SetCounts(m_counts[1], chart.pRival);
    return IsInitialised();
}

CShadowLabel* CHistoricChart::GetCount(int nRow, int nColumn) const
{
    // The check comes before the casts because a negative index would turn into a huge size_t. Row
    // 1, column 2 is the rival's lost count.
    if (nRow < 0 || nRow > 1 || nColumn < 0 || nColumn > 2)
        return nullptr;
    return m_counts[static_cast<size_t>(nRow)][static_cast<size_t>(nColumn)];
}

bool CHistoricChart::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode,
                            {{"historico_lbl", Slot(m_pTitle)},
                             {"wins_lbl", Slot(m_columnCaptions[0])},
                             {"draws_lbl", Slot(m_columnCaptions[1])},
                             {"lose_lbl", Slot(m_columnCaptions[2])},
                             {"tu_lbl", Slot(m_pYou)},
                             {"rival_lbl", Slot(m_pRival)},
                             {"winsPlayer_lbl", Slot(m_counts[0][0])},
                             {"drawPlayer_lbl", Slot(m_counts[0][1])},
                             {"losePlayer_lbl", Slot(m_counts[0][2])},
                             {"winsOpponent_lbl", Slot(m_counts[1][0])},
                             {"drawOpponent_lbl", Slot(m_counts[1][1])},
                             {"loseOpponent_lbl", Slot(m_counts[1][2])}}))
        return true;
    // Names that the table does not bind go on to the base class, whose answer is then returned.
    return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
}
