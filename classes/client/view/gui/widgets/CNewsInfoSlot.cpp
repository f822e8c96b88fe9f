/*
 * Fills a fixed row with two localized texts: onAssignSGBMemberVariable binds the labels by their
 * layout names, and Init looks up the two keys given to the constructor.
 */
#include "classes/client/view/gui/widgets/CNewsInfoSlot.h"

#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"

using WidgetBinding::Slot;

CNewsInfoSlot::~CNewsInfoSlot()
{
    CNewsInfoSlot::Release();
}

bool CNewsInfoSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    IGameLocalization& texts = IGameLocalization::Get();
    // The keys are stored as plain pointers, so the strings handed to the constructor must still
    // exist when Init runs.
    WidgetBinding::SetText(m_pTitle, texts.Localize(m_szTitleKey));
    WidgetBinding::SetText(m_pText, texts.Localize(m_szTextKey));
    return true;
}

void CNewsInfoSlot::Release()
{
    if (!IsInitialised())
        return;
    CBaseSGBSlot::Release();
}

bool CNewsInfoSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"tituloLbl", Slot(m_pTitle)}, {"textLbl", Slot(m_pText)}});
}
