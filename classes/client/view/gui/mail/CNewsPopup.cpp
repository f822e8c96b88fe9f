/*
 * Shows a news page in a platform web view laid over a popup's frame node and takes it down on
 * accept or release. Init() builds the address, sets up the feature rows and then opens the page;
 * a page that is refused or has no place is only logged, and the popup still comes up. The popup
 * registers itself in a static pointer, which GetShown() filters and Release() clears.
 */
#include "classes/client/view/gui/mail/CNewsPopup.h"

#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/system/CSecureURL.h"
#include "classes/client/system/ZYWebView.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/widgets/CNewsInfoSlot.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"

using WidgetBinding::Slot;

CNewsPopup::CNewsPopup() = default;

CNewsPopup::~CNewsPopup()
{
    CNewsPopup::Release();
}

bool CNewsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TNPInitInfo& news = WidgetBinding::InfoAs<TNPInitInfo>(info);
    if (!TResultPopup::Init(info))
        return false;
    const CLocalizationMgr* pTexts = CLocalizationMgr::GetInstance();
    // Without a localization manager the language falls back to index 0, so the address ends in
    // "?lang=0". The query is simply appended, so the given address must not carry one.
    m_strFullURL = news.url + "?lang=" + std::to_string(pTexts != nullptr ? pTexts->GetLanguageIndex() : 0);
    if (m_pAcceptButton != nullptr)
    {
        CNormalButton::SBTInitInfo accept;
        accept.button = CCustomButton::TCustomButtonInitInfo("##IDS_BT_ACCEPT##", true,
                                                             sgcontrol_selector(CNewsPopup::OnAccept), this, nullptr);
        (void)m_pAcceptButton->Init(accept);
    }
    InitRows(true);
    ShowPage();
    // Registered only once the base set-up has succeeded, so a popup that failed there is not
    // reported by GetShown().
    ms_pShown = this;
    return true;
}

CNewsPopup* CNewsPopup::GetShown()
{
    return ms_pShown != nullptr && ms_pShown->IsAnswering() && !ms_pShown->IsClosing() ? ms_pShown : nullptr;
}

void CNewsPopup::InitRows(bool bInit)
{
    if (m_pWebViewNode == nullptr)
        return;
    // The layout places the feature rows in the page's frame; they show where no page covers them.
    SGARRAY_FOREACH(m_pWebViewNode->getChildren(), pChild)
    {
        // The frame may hold other nodes too; only the feature rows are touched.
        auto* pRow = dynamic_cast<CNewsInfoSlot*>(pChild);
        if (pRow == nullptr)
            continue;
        if (!bInit)
            pRow->Release();
        else if (!pRow->Init(CBaseSGBSlot::TSlotInitInfoBase()))
            g_pLogFunc("WARN", "CNewsPopup::Init(): a feature row could not be set up");
    }
}

void CNewsPopup::ShowPage()
{
    RemoveWebView();
    // The address comes from the server's configuration: nothing but an https page is opened.
    if (!CSecureURL::IsSecure(m_strFullURL))
    {
        g_pLogFunc("WARN", "CNewsPopup::Init(): the news page is not an https address: not shown");
        return;
    }
    if (m_pWebViewNode == nullptr || m_pWebViewNode->getParent() == nullptr)
    {
        g_pLogFunc("WARN", "CNewsPopup::Init(): no place for the news page");
        return;
    }
    // The platform view measures y from the top and takes the node's corner as its lower left.
    const sg2d::SGPoint corner = m_pWebViewNode->getParent()->convertToWorldSpace(m_pWebViewNode->getPosition());
    const sg2d::SGSize size = m_pWebViewNode->getContentSize();
    // The height turns y around: in a window 768 high, a node 500 high with its lower edge at 100
    // gets 768 - 100 - 500 = 168 from the top.
    const float fHeight = sg2d::SGDirector::sharedDirector()->getWinSize().height;
    m_pWebView = sg2d::SGRef<ZYWebView>::adopt(new ZYWebView());
    m_pWebView->showWebView(m_strFullURL.c_str(), corner.x, fHeight - corner.y - size.height, size.width, size.height);
}

void CNewsPopup::RemoveWebView()
{
    if (m_pWebView == nullptr)
        return;
    m_pWebView->removeWebView();
    m_pWebView.reset();
}

void CNewsPopup::Release()
{
    // Another popup may have registered since, so only this popup's own entry is cleared.
    if (ms_pShown == this)
        ms_pShown = nullptr;
    RemoveWebView();
    InitRows(false);
    TResultPopup::Release();
}

void CNewsPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    if (IsClosing())
        return;
    // The page goes at once on accept instead of lying over the popup until Release().
    RemoveWebView();
    (void)Answer(false, kPopThis);
}

bool CNewsPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"nodeWebView", Slot(m_pWebViewNode)}, {"aceptarBtn", Slot(m_pAcceptButton)}});
}
