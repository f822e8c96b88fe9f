#include "classes/client/view/gui/duel/CNewsDuelosSlot.h"

#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/match/MatchScreens.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"

using WidgetBinding::Slot;

CNewsDuelosSlot::~CNewsDuelosSlot()
{
    CNewsDuelosSlot::Release();
}

bool CNewsDuelosSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    WidgetBinding::SetText(m_pTitle, MatchScreens::Localize("##IDS_DUELS_COMPETITION_TITLE##"));
    WidgetBinding::SetText(m_pText, MatchScreens::Localize("##IDS_DUELS_COMPETITION_DESC##"));
    return true;
}

void CNewsDuelosSlot::Release()
{
    if (!IsInitialised())
        return;
    CBaseSGBSlot::Release();
}

const char* CNewsDuelosSlot::GetSGBFile()
{
    return "common/resources/layout/slots/popupInfoSlotDuelos.sgbi";
}

bool CNewsDuelosSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"tituloLbl", Slot(m_pTitle)}, {"textLbl", Slot(m_pText)}});
}
