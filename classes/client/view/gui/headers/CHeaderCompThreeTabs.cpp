/*
 * Runs a header of three tabs whose titles are separate labels, bound by node name like the
 * buttons. Init passes the buttons to the shared tab code and blanks the labels, and SetTabTitle
 * then fills them one at a time with localised text.
 */
#include "classes/client/view/gui/headers/CHeaderCompThreeTabs.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/common/IGameLocalization.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>

using namespace sg2d;

namespace
{
const char* const kButtonNames[3] = {"tab01Btn", "tab02Btn", "tab03Btn"};
// As the layouts write them, "v" and "V" included.
const char* const kLabelNames[3] = {"leftLabel_v2", "middleLabel_V2", "rightLabel_V2"};
} // namespace

CHeaderCompThreeTabs::~CHeaderCompThreeTabs()
{
    CBaseSGBLayer::Release();
}

bool CHeaderCompThreeTabs::Init(const THTInitInfo& info)
{
    if (!InitTabs(info, {m_buttons[0], m_buttons[1], m_buttons[2]}))
        return IsInitialised();
    // Blanked so that no text from the layout shows before SetTabTitle is called.
    for (CShadowLabel* pLabel : m_labels)
        if (pLabel)
            pLabel->SetString("");
    return IsInitialised();
}

void CHeaderCompThreeTabs::SetTabTitle(int nIndex, const char* szTextKey)
{
    // GetTabLabel checks the index, so an index out of range or an unbound label makes the call do
    // nothing.
    if (CShadowLabel* pLabel = GetTabLabel(nIndex))
        pLabel->SetString(IGameLocalization::Get().Localize(szTextKey ? szTextKey : "").c_str());
}

bool CHeaderCompThreeTabs::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    const char* szName = pName ? pName->getCString() : "";
    for (int i = 0; i < 3; ++i)
    {
        // The comparison is exact, case included. A matching name is reported as handled even if
        // the node has another type; the slot is then null, which is why the labels are checked
        // before use.
        if (std::strcmp(szName, kButtonNames[i]) == 0)
            m_buttons[i] = dynamic_cast<CCustomButton*>(pNode);
        else if (std::strcmp(szName, kLabelNames[i]) == 0)
            m_labels[i] = dynamic_cast<CShadowLabel*>(pNode);
        else
            continue;
        return true;
    }
    return CTabsHeaderBase::onAssignSGBMemberVariable(pTarget, pName, pNode);
}
