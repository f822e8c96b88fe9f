/*
 * Shows or hides an icon in the header and passes its button's presses to the mission panel. The
 * icon starts hidden until Show is called, and the panel is initialised and released together with
 * it.
 */
#include "classes/client/view/gui/quests/CRecommendedMissionIcon.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/quests/CRecommendedMissionIconDetail.h"

using WidgetBinding::Slot;

CRecommendedMissionIcon::~CRecommendedMissionIcon()
{
    CRecommendedMissionIcon::Release();
}

bool CRecommendedMissionIcon::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    // Flag and visibility are set together, here and in Show, so that IsActive matches what is on
    // screen.
    m_bShown = false;
    setVisible(false);
    setTouchEnabled(true);
    setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    // The panel is a nested layer from the layout, so the icon has to initialise it itself.
    if (m_pPanel != nullptr)
        (void)m_pPanel->Init(CBaseSGBLayer::TSGBInitInfo());
    return true;
}

void CRecommendedMissionIcon::Release()
{
    if (!IsInitialised())
        return;
    if (m_bShown)
    {
        m_bShown = false;
        setVisible(false);
    }
    // Released before the base layer, while the icon is still initialised; this also disconnects
    // the panel's quest listeners.
    if (m_pPanel != nullptr)
        m_pPanel->Release();
    CBaseSGBLayer::Release();
}

sg2d::extension::SEL_SGControlHandler CRecommendedMissionIcon::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                             sg2d::SGString* pName)
{
    // Only the control named "btn" gets a handler; for others null says that there is none here.
    if (WidgetBinding::Is(pName, "btn"))
        return sgcontrol_selector(CRecommendedMissionIcon::OnButton);
    return nullptr;
}

bool CRecommendedMissionIcon::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"popup", Slot(m_pPanel)}, {"recomBtn", Slot(m_pButton)}});
}

void CRecommendedMissionIcon::Show(bool bShown)
{
    m_bShown = bShown;
    setVisible(bShown);
}

void CRecommendedMissionIcon::OnButton(sg2d::SGObject*, unsigned int)
{
    if (m_pPanel != nullptr)
        m_pPanel->Toggle();
}
