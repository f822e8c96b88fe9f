/*
 * Shows a title on one label, whose node name the derived class passes to the constructor; the
 * label has to be bound before Init for the title to appear.
 */
#include "classes/client/view/gui/headers/CHeaderTitleBase.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>

CHeaderTitleBase::~CHeaderTitleBase()
{
    CBaseSGBLayer::Release();
}

bool CHeaderTitleBase::Init(const TTitleInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    if (m_pTitle)
        m_pTitle->SetString(info.title.c_str());
    return IsInitialised();
}

bool CHeaderTitleBase::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // A null name is passed on before strcmp could read it.
    if (pName == nullptr || std::strcmp(pName->getCString(), m_szLabelMember) != 0)
        return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
    m_pTitle = dynamic_cast<CShadowLabel*>(pNode);
    return true;
}
