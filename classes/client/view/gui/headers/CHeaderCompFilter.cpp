/*
 * Turns five buttons into a single-choice filter: a click disables the chosen button, enables the
 * others and fires that filter's event. The look table, the handlers, the button array and the
 * event list share one index, the EFilter value. The layout fills the button pointers first, then
 * Init gives them titles, colours and handlers.
 */
#include "classes/client/view/gui/headers/CHeaderCompFilter.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>

using namespace sg2d;
using namespace sg2d::extension;

namespace
{
struct SFilterLook
{
    const char* szMember;
    const char* szTitle; // shown as it stands
    sgColor3B (*colour)();
};

// Rows stand in EFilter order. The layout's names differ from the titles for two of them: "MCBtn"
// is shown as MF and "FCBtn" as FW.
const SFilterLook kLooks[CHeaderCompFilter::kFilterCount] = {
    {"AllBtn", "ALL", &GameUtils::ColorBlue},  {"GKBtn", "GK", &GameUtils::ColorLightGrey},
    {"DFBtn", "DF", &GameUtils::ColorGreen},   {"MCBtn", "MF", &GameUtils::ColorOrange},
    {"FCBtn", "FW", &GameUtils::ColorDarkRed},
};

bool IsTutorialActionRunning()
{
    const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    return pTutorial != nullptr && pTutorial->IsSequenceRunning();
}
} // namespace

CHeaderCompFilter::~CHeaderCompFilter()
{
    CBaseSGBLayer::Release();
}

bool CHeaderCompFilter::Init(const THFTInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    // Same order as kLooks, since one loop index reads both.
    const SEL_SGControlHandler handlers[kFilterCount] = {
        sgcontrol_selector(CHeaderCompFilter::OnAllClick), sgcontrol_selector(CHeaderCompFilter::OnGKClick),
        sgcontrol_selector(CHeaderCompFilter::OnDFClick), sgcontrol_selector(CHeaderCompFilter::OnMFClick),
        sgcontrol_selector(CHeaderCompFilter::OnFWClick)};
    CCustomButton::Setup(m_pBackButton, "", true, sgcontrol_selector(CHeaderCompFilter::OnBackClick), this);
    for (int i = 0; i < kFilterCount; ++i)
    {
        CCustomButton::Setup(m_filterButtons[i], kLooks[i].szTitle, false, handlers[i], this);
        if (m_filterButtons[i])
            m_filterButtons[i]->SetBackgroundColor(kLooks[i].colour());
    }
    SelectFilter(info.initialFilter);
    // This has to follow SelectFilter, which enables the buttons again and would undo the lock.
    if (IsTutorialActionRunning())
    {
        if (m_pBackButton)
            m_pBackButton->SetEnabled(false);
        for (CCustomButton* pButton : m_filterButtons)
            if (pButton)
                pButton->SetEnabled(false);
    }
    return IsInitialised();
}

// Values 0 to 4 give the button, which may be null when the layout has none; -1 or 5 gives null.
CCustomButton* CHeaderCompFilter::GetFilterButton(int nValue) const
{
    return nValue >= 0 && nValue < kFilterCount ? m_filterButtons[nValue] : nullptr;
}

void CHeaderCompFilter::SelectFilter(int nValue)
{
    for (CCustomButton* pButton : m_filterButtons)
        if (pButton)
            pButton->SetEnabled(true);
    if (CCustomButton* pButton = GetFilterButton(nValue))
        pButton->SetEnabled(false);
}

// The value must be 0 to 4, as it indexes the list unchecked; the click handlers pass the enum's
// constants.
TEvent<CHeaderCompFilter*>& CHeaderCompFilter::EventOf(int nValue)
{
    TEvent<CHeaderCompFilter*>* events[kFilterCount] = {&OnFilterAll, &OnFilterGK, &OnFilterDF, &OnFilterMF,
                                                        &OnFilterFW};
    return *events[nValue];
}

void CHeaderCompFilter::Click(int nValue)
{
    // The buttons change before the event fires, so a listener already sees the new selection.
    SelectFilter(nValue);
    EventOf(nValue).Fire(this);
}

bool CHeaderCompFilter::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    const char* szName = pName ? pName->getCString() : "";
    if (std::strcmp(szName, "BackBtn") == 0)
    {
        m_pBackButton = dynamic_cast<CCustomButton*>(pNode);
        return true;
    }
    for (int i = 0; i < kFilterCount; ++i)
        if (std::strcmp(szName, kLooks[i].szMember) == 0)
        {
            // The name counts as claimed even when the node is of another class; the slot is then
            // null, which the other methods check for.
            m_filterButtons[i] = dynamic_cast<CCustomButton*>(pNode);
            return true;
        }
    return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
}
