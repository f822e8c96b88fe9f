/*
 * Builds the league table as a scroll list of n + 1 lines and sizes the panel, its backing and the
 * list's view to fit them. The header is created and initialised by hand, because its height is
 * the measure for the rest; the club lines are then added through the list. m_rows mirrors the
 * list by line number and is what SteppingRows hands to the stepping code. A missing list or
 * header leaves the table without lines, but Init still succeeds.
 */
#include "classes/client/view/gui/league/CLeagueBoardSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/CLeagueBoardSlotRow.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "extensions/GUI/SGScale9Sprite.h"

#include <algorithm>

using WidgetBinding::Slot;

bool CLeagueBoardSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return false;
    const CLeagueData* pLeague = LeagueScreens::League();
    // No league, or a negative count, gives 0, so the size below cannot wrap to a huge number and
    // only the header line remains.
    const int n = pLeague != nullptr ? std::max(pLeague->GetNumPlayers(), 0) : 0;
    // Every entry starts as null and stays so if its line cannot be made, so readers of GetRows
    // must check each one.
    m_rows.assign(static_cast<size_t>(n + 1), nullptr);
    if (m_pList == nullptr)
        return true;
    CGenericScrollList::TGLInitInfo list;
    list.touchMode = 0;
    (void)m_pList->Init(list);
    auto* pHeader = GetOrCreateLayer<CLeagueBoardSlotRow>(CGameViewDirector::Get(), nullptr);
    if (pHeader == nullptr || !pHeader->Init(CLeagueBoardSlotRow::TLSInitInfo(0)))
    {
        g_pLogFunc("WARN", "CLeagueBoardSlot::Init(): the table's header line cannot be had");
        return true;
    }
    m_rows[0] = pHeader;
    const float h = pHeader->getContentSize().height;
    // The header counts as a line. With 8 clubs and a header 40 high the lines take 360, the panel
    // becomes 385 high and the backing 364.
    const float fLines = h * static_cast<float>(n + 1);
    setContentSize(sg2d::SGSize(getContentSize().width, fLines + 25));
    if (m_pBack != nullptr)
        m_pBack->setContentSize(sg2d::SGSize(m_pBack->getContentSize().width, fLines + 4));
    if (m_pList->GetList() != nullptr)
    {
        m_pList->GetList()->SetViewSize(sg2d::SGSize(m_pList->getContentSize().width, fLines));
        m_pList->GetList()->InsertSlot(pHeader, false);
    }
    for (int p = 1; p <= n; ++p)
        m_rows[static_cast<size_t>(p)] =
            dynamic_cast<CLeagueBoardSlotRow*>(m_pList->AddSlot(CLeagueBoardSlotRow::TLSInitInfo(p), false));
    return true;
}

std::vector<CLeagueDayStepRow*> CLeagueBoardSlot::SteppingRows() const
{
    // Copies the pointers into the base row type in table order, with the header and any null
    // entries included. The header takes no part in stepping through its LastDay of -1.
    return {m_rows.begin(), m_rows.end()};
}

void CLeagueBoardSlot::Release()
{
    if (!IsInitialised())
        return;
    // Dropped before the list is released, so that no pointer to a released row is left in m_rows.
    m_rows.clear();
    if (m_pList != nullptr)
        m_pList->Release();
    CBaseSGBSlot::Release();
}

bool CLeagueBoardSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"list", Slot(m_pList)}, {"backlist", Slot(m_pBack)}});
}
