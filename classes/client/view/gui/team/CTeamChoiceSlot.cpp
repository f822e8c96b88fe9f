#include "classes/client/view/gui/team/CTeamChoiceSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/team/CStrategyFormationPopup.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/sprite_nodes/SGSprite.h"

CTeamChoiceSlot::~CTeamChoiceSlot()
{
    CTeamChoiceSlot::Release();
}

void CTeamChoiceSlot::Release()
{
    m_change.Cancel();
    CBaseSGBSlot::Release();
}

void CTeamChoiceSlot::SetUp(const std::string& strName, const std::string& strEventKey, bool bSelected)
{
    m_strEventKey = strEventKey;
    WidgetBinding::SetText(m_pName, strName);
    SetMarked(bSelected);
}

void CTeamChoiceSlot::SetMarked(bool bMarked)
{
    if (m_pMark != nullptr)
        m_pMark->setVisible(bMarked);
    if (m_pBackdrop != nullptr)
        m_pBackdrop->setVisible(bMarked);
}

bool CTeamChoiceSlot::IsMarked() const
{
    return m_pMark != nullptr && m_pMark->isVisible();
}

void CTeamChoiceSlot::ShowHighlight()
{
    CStrategyFormationPopup::MarkOnly(this, this);
}

void CTeamChoiceSlot::HideHighlight()
{
    CStrategyFormationPopup::MarkOnly(this, nullptr);
}

void CTeamChoiceSlot::OnTapped()
{
    // The entry already in use is sent again: the popup closes the same way.
    (void)m_change.Follow(
        IssueChange(), [this](bool bDone, CKeloLatentResult*) { OnChangeDone(bDone); }, CScreenCommand::Quiet());
}

void CTeamChoiceSlot::OnChangeDone(bool bDone)
{
    // A refused change leaves the popup open as it was; a done one closes this row's popup, and only while it is
    // on top: a layer that came over it is never taken instead.
    CStrategyFormationPopup* pPopup = bDone ? CStrategyFormationPopup::Holding(this) : nullptr;
    if (CGameScene* pScene = pPopup != nullptr ? CGameViewDirector::CurrentGameScene() : nullptr)
        (void)pScene->RemoveLayer(pPopup);
}

bool CTeamChoiceSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(
        pName, pNode,
        {{"nombre_v2", Slot(m_pName)}, {"checkbox_light", Slot(m_pMark)}, {"gradienteAzul", Slot(m_pBackdrop)}});
}
