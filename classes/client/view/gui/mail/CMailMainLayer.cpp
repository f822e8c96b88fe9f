/*
 * Sets up the mail screen's tab bar, page container and back header, and ties the back header to
 * the inbox's edit mode. ShowBackHeader brings that header up; OnBack, connected to the header's
 * event, hides it again and ends edit mode. The three widgets are bound by name and checked for
 * null before use, and the inbox is made only when there is a tabs container to hold it.
 */
#include "classes/client/view/gui/mail/CMailMainLayer.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/MailScreens.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/mail/CMailInboxLayer.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/common/game/CQuestMgr.h"

using WidgetBinding::Slot;

CMailMainLayer::~CMailMainLayer()
{
    CMailMainLayer::Release();
}

bool CMailMainLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pTabHeader != nullptr)
        (void)m_pTabHeader->Init(CHeaderCompTabs::THTInitInfo());
    if (m_pTabs != nullptr)
    {
        // The container is given the header initialised just above. Tabs count from 0 in the order
        // they are added: the empty one is 0 and the inbox 1, hence SelectTab(1) and the hiding of
        // tab 0 below.
        CTabsContainer::TTCInfo container;
        container.header = m_pTabHeader;
        (void)m_pTabs->Init(container);
        (void)m_pTabs->AddTab({nullptr, "", 0});
        CMailInboxLayer::TInitInfo inbox;
        inbox.owner = this;
        m_pInbox = ScreenKit::Make<CMailInboxLayer>(inbox);
        (void)m_pTabs->AddTab({m_pInbox, "##IDS_MAIL_RECIV##", 0});
        m_pTabs->SelectTab(1);
    }
    // The first tab is untitled and has no page: the inbox's tab stands first on the bar instead.
    if (m_pTabHeader != nullptr)
        m_pTabHeader->SetTabShown(0, false);
    if (m_pBackHeader != nullptr)
    {
        CHeaderCompBack::THCBInitInfo back;
        // Back has to end edit mode and leave the mail screen open, so the header is told not to
        // pop it and OnBack does the work.
        back.popOnBack = false;
        (void)m_pBackHeader->Init(back);
        m_pBackHeader->setVisible(false);
        m_backListener.Connect(m_pBackHeader->OnBack, this, &CMailMainLayer::OnBack);
    }
    CQuestMgr::OnScreenVisited(CQuestMgr::kScreenMail);
    return true;
}

void CMailMainLayer::Release()
{
    if (!IsInitialised())
        return;
    m_backListener.Disconnect();
    if (m_pTabHeader != nullptr)
        m_pTabHeader->Release();
    if (m_pTabs != nullptr)
        m_pTabs->Release();
    if (m_pBackHeader != nullptr)
        m_pBackHeader->Release();
    // Only forgotten, not released here: Init handed the inbox to the tabs container.
    m_pInbox = nullptr;
    CBaseSGBLayer::Release();
}

bool CMailMainLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"cabeceraTabs", Slot(m_pTabHeader)},
                                {"tabsContainer", Slot(m_pTabs)},
                                {"cabeceraBack", Slot(m_pBackHeader)}});
}

THeaderConfig CMailMainLayer::GetHeaderConfig()
{
    return ScreenKit::CityHeaderConfig(MailScreens::Localize("##IDS_GEN_MAIL##"));
}

void CMailMainLayer::ShowBackHeader()
{
    if (m_pBackHeader != nullptr)
        m_pBackHeader->setVisible(true);
}

void CMailMainLayer::OnBack(CHeaderCompBack*)
{
    if (m_pBackHeader != nullptr)
        m_pBackHeader->setVisible(false);
    if (m_pInbox != nullptr)
        m_pInbox->LeaveEditMode();
}
