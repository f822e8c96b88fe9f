/*
 * Hosts the chat page inside a tab container and tells the chat manager when the chat opens and
 * closes. Init sets up the header before the container that uses it, adds an empty placeholder tab
 * and then the room page, and selects the latter. Release undoes this and drops its pointer to the
 * room.
 */
#include "classes/client/view/gui/chat/CChatMainLayer.h"

#include "classes/client/view/gui/chat/CChatLayer.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/game/CChatMgr.h"

using WidgetBinding::Slot;

namespace
{
void SetChatOpen(bool bOpen)
{
    // Without a chat manager there is nothing to notify, and the call does nothing.
    if (CChatMgr* pChat = CChatMgr::GetInstance())
        pChat->SetChatOpen(bOpen);
}
} // namespace

CChatMainLayer::~CChatMainLayer()
{
    CChatMainLayer::Release();
}

bool CChatMainLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pTabHeader != nullptr)
        (void)m_pTabHeader->Init(CHeaderCompTabs::THTInitInfo());
    SetChatOpen(true);
    if (m_pTabs != nullptr)
    {
        CTabsContainer::TTCInfo container;
        container.header = m_pTabHeader;
        (void)m_pTabs->Init(container);
        (void)m_pTabs->AddTab({nullptr, "", 0});
        m_pRoom = CChatLayer::GetOrCreate();
        CChatLayer::TCLInfo room;
        room.mode = CChatLayer::kRoom;
        // A page that fails to initialise is handed back and its pointer cleared. The tab is still
        // added without a page, so index 1 exists for SelectTab.
        if (m_pRoom != nullptr && !m_pRoom->Init(room))
        {
            CBaseSGBLayer::ReturnUnheld(m_pRoom);
            m_pRoom = nullptr;
        }
        (void)m_pTabs->AddTab({m_pRoom, "##IDS_CHAT_GLOBAL##", 0});
        m_pTabs->SelectTab(1);
    }
    // The first tab is untitled and has no page: the room's tab stands first on the bar instead.
    if (m_pTabHeader != nullptr)
        m_pTabHeader->SetTabShown(0, false);
    return true;
}

void CChatMainLayer::Release()
{
    // A page that is not initialised leaves here, so its destruction does not mark the chat as
    // closed.
    if (!IsInitialised())
        return;
    if (m_pTabHeader != nullptr)
        m_pTabHeader->Release();
    if (m_pTabs != nullptr)
        m_pTabs->Release();
    SetChatOpen(false);
    m_pRoom = nullptr;
    CBaseSGBLayer::Release();
}

bool CChatMainLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"cabeceraTabs", Slot(m_pTabHeader)}, {"tabsContainer", Slot(m_pTabs)}});
}

THeaderConfig CChatMainLayer::GetHeaderConfig()
{
    return ScreenKit::CityHeaderConfig(IGameLocalization::Get().Localize("##IDS_GEN_LAB_CHAT##"));
}
