/*
 * Builds a page with a caption and a list of three competition rows. The layout binding supplies
 * both widgets, Init fills them and Release hands the list back before the base. The page keeps no
 * state of its own about the competitions.
 */
#include "classes/client/view/gui/league/CStadiumLayer.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/CChallengeStadiumSlot.h"
#include "classes/client/view/gui/league/CDuelSlot.h"
#include "classes/client/view/gui/league/CLeagueSlot.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"

using namespace sg2d;

CStadiumLayer::~CStadiumLayer()
{
    CStadiumLayer::Release();
}

bool CStadiumLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    WidgetBinding::SetText(m_pCaption, IGameLocalization::Get().Localize("##IDS_STADIUM_COMP##"));
    // A layout without a list still gives a usable page that shows only its caption.
    if (m_pList == nullptr)
        return IsInitialised();
    (void)m_pList->Init(CVList::TGLInitInfo());
    // Init can run again on the same list; without this the three rows would be added to those
    // already there.
    m_pList->RemoveAllSlots();
    // Always the three rows in this order; locks and countdowns are each row's own business.
    (void)m_pList->AddSlot(CChallengeStadiumSlot::TCSInitInfo(), false);
    (void)m_pList->AddSlot(CDuelSlot::TDSInitInfo(), false);
    (void)m_pList->AddSlot(CLeagueSlot::TLSInitInfo(), false);
    return IsInitialised();
}

void CStadiumLayer::Release()
{
    // The list is released only for an initialised page, while the base's Release runs in either
    // case.
    if (IsInitialised() && m_pList != nullptr)
        m_pList->Release();
    CBaseSGBLayer::Release();
}

bool CStadiumLayer::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode, {{"DefinicionCompeticion", Slot(m_pCaption)}, {"list", Slot(m_pList)}});
}
