/*
 * Keeps one tooltip for a group of resource rows and moves it from row to row. The first Show
 * creates it and puts it on the city scene, later ones change its target and text, and Drop gives
 * it back to the pool.
 */
#include "classes/client/view/gui/building/CResourceRowTooltip.h"

#include "classes/client/view/gui/building/CResourceSlot.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CTooltipResources.h"

void CResourceRowTooltip::Show(CResourceSlot* pRow)
{
    // A row without text leaves the current tooltip untouched.
    if (pRow == nullptr || pRow->GetTooltipText().empty())
        return;
    if (m_pTooltip == nullptr)
    {
        CCityScene* pCity = CCityScene::GetCurrent();
        m_pTooltip = pCity != nullptr ? CTooltipResources::GetOrCreate(CGameViewDirector::Get(), nullptr) : nullptr;
        if (m_pTooltip == nullptr)
            return;
        CTooltipResources::STRInitInfo tooltip;
        tooltip.text = pRow->GetTooltipText();
        tooltip.target = pRow;
        if (!m_pTooltip->Init(tooltip))
        {
            CBaseSGBLayer::ReturnToPool(m_pTooltip);
            m_pTooltip = nullptr;
            return;
        }
        // Holds a reference while the tooltip has no parent; without it, leaving the old parent
        // could destroy it.
        m_pTooltip->retain();
        m_pTooltip->removeFromParentAndCleanup(false);
        pCity->addChild(m_pTooltip, 1000);
        m_pTooltip->release();
        GameUtils::SetTouchPriority(m_pTooltip, 0);
    }
    else
    {
        m_pTooltip->SetTarget(pRow);
        m_pTooltip->SetText(pRow->GetTooltipText());
    }
    m_pTooltip->scheduleUpdate();
    pRow->ShowSelected();
}

void CResourceRowTooltip::ForgetTarget()
{
    // Call this before the row goes away, so the tooltip keeps no pointer to it.
    if (m_pTooltip != nullptr)
        m_pTooltip->SetTarget(nullptr);
}

void CResourceRowTooltip::Drop()
{
    if (m_pTooltip == nullptr)
        return;
    CTooltipResources* pTooltip = m_pTooltip;
    // Cleared first, so the next Show starts with a new tooltip.
    m_pTooltip = nullptr;
    pTooltip->SetTarget(nullptr);
    pTooltip->unscheduleUpdate();
    CBaseSGBLayer::ReturnToPool(pTooltip);
}
