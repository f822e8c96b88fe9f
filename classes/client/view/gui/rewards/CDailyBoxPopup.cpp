/*
 * Wraps a briefcase group set to the daily kind and lives as long as its game: Init has it deal at
 * once, and a later change of the group's state closes the popup.
 */
#include "classes/client/view/gui/rewards/CDailyBoxPopup.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/rewards/CPremiumBoxGroup.h"
#include "classes/client/view/gui/rewards/CPremiumBoxSlot.h"

CDailyBoxPopup::~CDailyBoxPopup()
{
    CDailyBoxPopup::Release();
}

bool CDailyBoxPopup::Init(const CSceneLayer::TInitInfo& info)
{
    // The group is bound from the layout, so without it there is no game to show and Init stops
    // early.
    if (m_pGroup == nullptr || !CBaseSGBLayer::Init(info))
        return false;
    CPremiumBoxGroup::SPBGInitInfo game;
    game.kind = CPremiumBoxSlot::kDaily;
    game.state = CPremiumBoxGroup::kChoose;
    // The group's Init may succeed yet leave it in another state; that counts as no deal too, and
    // what was set up is released.
    if (!m_pGroup->Init(game) || m_pGroup->GetState() != CPremiumBoxGroup::kChoose)
    {
        Release();
        return false;
    }
    // Connected after the deal, so state changes made while dealing do not reach the handler.
    m_stateListener.Connect(m_pGroup->OnStateChanged, this, &CDailyBoxPopup::OnGroupStateChanged);
    return true;
}

void CDailyBoxPopup::Release()
{
    // Disconnected before the group is released, so a state change on the way down cannot ask to
    // remove the popup.
    m_stateListener.Disconnect();
    if (!IsInitialised())
        return;
    if (m_pGroup != nullptr)
        m_pGroup->Release();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CDailyBoxPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CDailyBoxPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"grupo", WidgetBinding::Slot(m_pGroup)}});
}

void CDailyBoxPopup::OnGroupStateChanged(CPremiumBoxGroup* pGroup)
{
    // The daily game has no key panel: back to it means the prize was accepted.
    if (pGroup != nullptr && pGroup->GetState() == CPremiumBoxGroup::kKey)
        (void)ScreenKit::RemoveFromCity(this);
}
