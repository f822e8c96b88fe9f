/*
 * Fills a formation row from the formation it is given: the localised name, the mark and the mini
 * pitch. The base slot handles the tap and calls back into IssueChange, which hands the formation
 * and the row's event key to CStrategyFormationPopup. The formation is only pointed to, never
 * deleted here.
 */
#include "classes/client/view/gui/team/CTeamFormationSlot.h"

#include "classes/client/view/gui/components/CMiniFieldComp.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/team/CStrategyFormationPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CFormationDef.h"

CTeamFormationSlot::~CTeamFormationSlot()
{
    CTeamFormationSlot::Release();
}

bool CTeamFormationSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& row = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CTeamChoiceSlot::Init(info))
        return false;
    m_pFormation = row.pFormation;
    const std::string strName =
        m_pFormation != nullptr ? IGameLocalization::Get().Localize(m_pFormation->GetName()) : std::string();
    // A row without a formation is never marked, even when ActiveFormation() is null too.
    SetUp(strName, row.strEventKey,
          m_pFormation != nullptr && m_pFormation == CStrategyFormationPopup::ActiveFormation());
    if (m_pMiniField != nullptr)
    {
        CMiniFieldComp::TMFCInitInfo field;
        field.pFormation = m_pFormation;
        (void)m_pMiniField->Init(field);
    }
    return true;
}

void CTeamFormationSlot::Release()
{
    // The mini pitch goes first, while the row still counts as initialised; the base Release
    // follows.
    if (IsInitialised() && m_pMiniField != nullptr)
        m_pMiniField->Release();
    CTeamChoiceSlot::Release();
}

CKeloLatentResult* CTeamFormationSlot::IssueChange()
{
    // Null tells the base that nothing was issued.
    return m_pFormation != nullptr ? CStrategyFormationPopup::ChangeSquad(m_pFormation, nullptr, GetEventKey())
                                   : nullptr;
}

bool CTeamFormationSlot::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode, {{"fieldPlayerComp", WidgetBinding::Slot(m_pMiniField)}}))
        return true;
    return CTeamChoiceSlot::onAssignSGBMemberVariable(pTarget, pName, pNode);
}
