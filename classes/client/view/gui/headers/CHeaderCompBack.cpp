/*
 * Runs a back button bound from the layout: a press removes the scene's top layer if the info
 * asked for that, then fires OnBack. Init needs the button already assigned by
 * onAssignSGBMemberVariable, and onEnter falls back to a default info when no owner called Init
 * first.
 */
#include "classes/client/view/gui/headers/CHeaderCompBack.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>

using namespace sg2d;

CHeaderCompBack::~CHeaderCompBack()
{
    CHeaderCompBack::Release();
}

void CHeaderCompBack::onEnter()
{
    if (!IsInitialised())
        (void)Init(THCBInitInfo());
    CBaseSGBLayer::onEnter();
}

bool CHeaderCompBack::Init(const THCBInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    m_bPopOnBack = info.popOnBack;
    CCustomButton::Setup(m_pBackButton, "", true, sgcontrol_selector(CHeaderCompBack::OnBackPressed), this);
    m_bBackBlocked = false;
    return IsInitialised();
}

void CHeaderCompBack::Release()
{
    if (!IsInitialised())
        return;
    // The extra node goes while the header is still initialised, and the pointer is cleared so
    // that a second Release cannot touch it.
    if (m_pExtraNode != nullptr)
    {
        m_pExtraNode->removeFromParentAndCleanup(true);
        m_pExtraNode = nullptr;
    }
    CBaseSGBLayer::Release();
}

void CHeaderCompBack::OnBackPressed(SGObject*, unsigned int)
{
    if (!isVisible() || m_bBackBlocked)
        return;
    // The removal is asked for before OnBack fires, so listeners run after that request.
    if (m_bPopOnBack)
        if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
            pScene->RemoveLayer(nullptr);
    OnBack.Fire(this);
}

bool CHeaderCompBack::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    if (pName == nullptr || std::strcmp(pName->getCString(), "m_backBtn") != 0)
        return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
    m_pBackButton = dynamic_cast<CCustomButton*>(pNode);
    return true;
}
