/*
 * Builds the prize table, one line for each player of the league, and stretches itself to the
 * height of those lines. Init() creates and initialises the lines first, adding up their heights,
 * then sizes the slot, the backing and the list view, and at last inserts the lines into the list.
 */
#include "classes/client/view/gui/league/CLeaguePrizesSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/CLeaguePrizesSlotA.h"
#include "classes/client/view/gui/league/CLeaguePrizesSlotB.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "extensions/GUI/SGScale9Sprite.h"

using WidgetBinding::Slot;

bool CLeaguePrizesSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return false;
    m_lines.clear();
    // A layout without a list still counts as initialised, only with no lines.
    if (m_pList == nullptr)
        return true;
    CGenericScrollList::TGLInitInfo list;
    list.touchMode = 0;
    (void)m_pList->Init(list);
    const CLeagueData* pLeague = LeagueScreens::League();
    const int n = pLeague != nullptr ? pLeague->GetNumPlayers() : 0;
    float fSum = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        CBaseSGBSlot* pLine = nullptr;
        // Places 0 to 2 use the wide line, place 3 onwards the narrow one.
        if (i < 3)
        {
            CLeaguePrizesSlotA* pWide = CLeaguePrizesSlotA::GetOrCreate();
            if (pWide != nullptr && pWide->Init(CLeaguePrizesSlotA::TLSInitInfo(i)))
                pLine = pWide;
        }
        else
        {
            CLeaguePrizesSlotB* pNarrow = CLeaguePrizesSlotB::GetOrCreate();
            if (pNarrow != nullptr && pNarrow->Init(CLeaguePrizesSlotB::TLSInitInfo(i)))
                pLine = pNarrow;
        }
        // A line that could not be created or initialised is left out and adds no height.
        if (pLine == nullptr)
        {
            g_pLogFunc("WARN", "CLeaguePrizesSlot::Init(): the line of place %d cannot be had", i + 1);
            continue;
        }
        m_lines.push_back(pLine);
        fSum += pLine->getContentSize().height;
    }
    // Margins are added to the sum of the lines: a sum of 390 makes the slot 415 high and the
    // backing 394.
    setContentSize(sg2d::SGSize(getContentSize().width, fSum + 25));
    if (m_pBack != nullptr)
        m_pBack->setContentSize(sg2d::SGSize(m_pBack->getContentSize().width, fSum + 4));
    if (CScrollList* pScroll = m_pList->GetList())
    {
        // The view gets the full height of the lines, so all of them fit without scrolling.
        pScroll->SetViewSize(sg2d::SGSize(m_pList->getContentSize().width, fSum));
        for (CBaseSGBSlot* pLine : m_lines)
            pScroll->InsertSlot(pLine, false);
    }
    return true;
}

void CLeaguePrizesSlot::Release()
{
    if (!IsInitialised())
        return;
    // These are plain pointers to lines inserted in the list, so they are dropped before the list
    // is released.
    m_lines.clear();
    if (m_pList != nullptr)
        m_pList->Release();
    CBaseSGBSlot::Release();
}

bool CLeaguePrizesSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"list", Slot(m_pList)}, {"backlist", Slot(m_pBack)}});
}
