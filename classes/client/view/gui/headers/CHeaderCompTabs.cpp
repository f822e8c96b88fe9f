/*
 * Runs a header of two tabs, each with a button and a count badge that may be absent. The layout
 * binding fills the button and badge slots by node name, Init passes the buttons to the shared tab
 * code and sets up the badges, and later calls change title, count and visibility by tab index.
 * The buttons' layout positions are recorded once, before the first move, and shown tabs are
 * placed from that record, so tabs can be hidden and shown repeatedly without the row drifting.
 */
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/common/IGameLocalization.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <cstring>

using namespace sg2d;

namespace
{
constexpr float kBadgeGap = 20.0f;
}

CHeaderCompTabs::~CHeaderCompTabs()
{
    CBaseSGBLayer::Release();
}

bool CHeaderCompTabs::Init(const THTInitInfo& info)
{
    // The list copies the button pointers as they are at this call, so the layout must have bound
    // them before Init runs.
    if (!InitTabs(info, {m_buttons[0], m_buttons[1]}))
        return IsInitialised();
    KeepPlaces();
    CCounterNotifier::SCNInitInfo badge;
    badge.look = info.counterLook;
    for (CCounterNotifier* pNotifier : m_notifiers)
        if (pNotifier)
            (void)pNotifier->Init(badge);
    return IsInitialised();
}

void CHeaderCompTabs::SetTabTitle(int nIndex, const char* szTextKey)
{
    // An index other than 0 or 1 gives a null button, and the return below then also protects the
    // m_notifiers[nIndex] access.
    CCustomButton* pButton = nIndex == 0 || nIndex == 1 ? m_buttons[nIndex] : nullptr;
    if (pButton == nullptr)
        return;
    pButton->SetTitle(IGameLocalization::Get().Localize(szTextKey ? szTextKey : ""));
    // Placed again after the text is set, because the new title may have another width.
    if (m_notifiers[nIndex] && pButton->GetTitleLabel())
        m_notifiers[nIndex]->PlaceAfterNode(pButton->GetTitleLabel(), kBadgeGap);
}

void CHeaderCompTabs::SetTabShown(int nIndex, bool bShown)
{
    CCustomButton* pButton = nIndex == 0 || nIndex == 1 ? m_buttons[nIndex] : nullptr;
    if (pButton == nullptr)
        return;
    KeepPlaces();
    pButton->setVisible(bShown);
    if (m_notifiers[nIndex] != nullptr)
        m_notifiers[nIndex]->setVisible(bShown);
    PlaceShownTabs();
}

void CHeaderCompTabs::KeepPlaces()
{
    // Reading the positions again after a tab has moved would record the moved place as the
    // layout's own.
    if (m_bPlacesKept)
        return;
    for (int i = 0; i < 2; ++i)
        if (m_buttons[i] != nullptr)
            m_places[i] = m_buttons[i]->getPosition();
    m_bPlacesKept = true;
}

void CHeaderCompTabs::PlaceShownTabs()
{
    int nPlace = 0;
    for (int i = 0; i < 2; ++i)
    {
        CCustomButton* pButton = m_buttons[i];
        if (pButton == nullptr || !pButton->isVisible())
            continue;
        // nPlace advances for shown tabs only. With places at x 100 and 300 and tab 0 hidden, tab
        // 1 takes place 0 and stands at 100.
        const SGPoint place = m_places[nPlace++];
        // The badge keeps its place beside the title.
        if (CCounterNotifier* pNotifier = m_notifiers[i])
        {
            const SGPoint& from = pButton->getPosition();
            const SGPoint& at = pNotifier->getPosition();
            // The badge moves by the button's own offset: a button going from x 300 to 100 takes a
            // badge at 360 to 160. This must come before the button is moved, or the offset would
            // be zero.
            pNotifier->setPosition(SGPoint(at.x + place.x - from.x, at.y + place.y - from.y));
        }
        pButton->setPosition(place);
    }
}

void CHeaderCompTabs::SetTabCounter(int nIndex, int nCount)
{
    if (CCounterNotifier* pNotifier = GetNotifier(nIndex))
        pNotifier->SetCount(nCount);
}

bool CHeaderCompTabs::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    // A null name becomes an empty string, which matches none of the four names and goes on to the
    // base class.
    const char* szName = pName ? pName->getCString() : "";
    if (std::strcmp(szName, "tab01Btn") == 0)
        m_buttons[0] = dynamic_cast<CCustomButton*>(pNode);
    else if (std::strcmp(szName, "tab02Btn") == 0)
        m_buttons[1] = dynamic_cast<CCustomButton*>(pNode);
    else if (std::strcmp(szName, "tab1Notifier") == 0)
        m_notifiers[0] = dynamic_cast<CCounterNotifier*>(pNode);
    else if (std::strcmp(szName, "tab2Notifier") == 0)
        m_notifiers[1] = dynamic_cast<CCounterNotifier*>(pNode);
    else
        return CTabsHeaderBase::onAssignSGBMemberVariable(pTarget, pName, pNode);
    return true;
}
