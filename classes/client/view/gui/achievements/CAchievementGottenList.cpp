/*
 * Fills the page of earned achievements in one pass of Init. The loop over the categories does two
 * jobs: it adds a row for each earned id that has a definition, and it sums the earned and the
 * defined achievements for the count and the bar. The record supplies the earned ids and the
 * content manager the totals, and either may be missing. Release undoes the bar's resizing so that
 * the stored full width stays true.
 */
#include "classes/client/view/gui/achievements/CAchievementGottenList.h"

#include "classes/client/view/gui/achievements/AchievementScreens.h"
#include "classes/client/view/gui/achievements/CAchievementCompletedSlot.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/quest/CAchievementMgrData.h"
#include "extensions/GUI/SGScale9Sprite.h"

using WidgetBinding::Slot;

namespace
{
constexpr int kAbbreviated = 1;
}

CAchievementGottenList::~CAchievementGottenList()
{
    CAchievementGottenList::Release();
}

bool CAchievementGottenList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pList != nullptr)
    {
        // The list must be set up before the loop below adds rows to it.
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchScroll;
        (void)m_pList->Init(list);
    }
    // The layout's width is the full bar: kept once, since the bar is narrowed below.
    if (m_pBar != nullptr && m_fBarWidth < 0.0f)
        m_fBarWidth = m_pBar->getContentSize().width;
    WidgetBinding::SetText(m_pDescription, GameUtils::Localize("##IDS_ACHV_GOT_DESC##"));
    const CAchievementMgrData* pRecord = AchievementScreens::Record();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // Without a record the earned sum stays 0, while the total is still counted from the content.
    int nObtained = 0;
    int nTotal = 0;
    // The last category is included, so the bound is tested with <= and not <.
    for (int nCategory = 0; nCategory <= CAchievementMgrData::kLastCategory; ++nCategory)
    {
        if (pRecord != nullptr)
        {
            auto it = pRecord->GetCompleted().find(nCategory);
            if (it != pRecord->GetCompleted().end())
            {
                // Counted by the size of the entry, before the definitions are looked up: an id
                // without a definition gets no row but is still part of the sum.
                nObtained += static_cast<int>(it->second.size());
                for (int nId : it->second)
                {
                    const CAchievementDef* pDef = AchievementScreens::Definition(nId, "CAchievementGottenList::Init()");
                    // Without a list the ids are still looked up, so missing definitions are
                    // logged all the same.
                    if (pDef == nullptr || m_pList == nullptr)
                        continue;
                    CAchievementCompletedSlot::TACSInitInfo row;
                    row.slotType = CAchievementCompletedSlot::kSlotType;
                    row.pAchievementDef = pDef;
                    (void)m_pList->AddSlot(row, false);
                }
            }
        }
        if (pContent != nullptr)
            nTotal += static_cast<int>(pContent->GetAchievementsByCategory(nCategory).size());
    }
    WidgetBinding::SetText(m_pCount, AchievementScreens::Count(nObtained, nTotal, kAbbreviated));
    // Nothing defined leaves nothing to fill: the bar stays hidden rather than full.
    if (nTotal <= 0)
    {
        if (m_pBar != nullptr)
            m_pBar->setVisible(false);
    }
    else
        AchievementScreens::SetBar(m_pBar, m_fBarWidth, nObtained, nTotal);
    return true;
}

// Safe order is not needed beyond the guard: the destructor calls this again, and a released page
// returns at once.
void CAchievementGottenList::Release()
{
    if (!IsInitialised())
        return;
    if (m_pList != nullptr)
        m_pList->Release();
    // The full width is put back because SetBar may have narrowed the bar: 12 earned of 48 leaves
    // it at a quarter. A negative width means it was never measured.
    if (m_pBar != nullptr && m_fBarWidth >= 0.0f)
        m_pBar->setContentSize(sg2d::SGSize(m_fBarWidth, m_pBar->getContentSize().height));
    CBaseSGBLayer::Release();
}

bool CAchievementGottenList::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelDescripcion", Slot(m_pDescription)},
                                {"SGLabelBarNumero", Slot(m_pCount)},
                                {"SGScale9BarMedio", Slot(m_pBar)},
                                {"listLogros", Slot(m_pList)}});
}
