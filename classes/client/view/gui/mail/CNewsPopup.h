#pragma once

#include "classes/client/view/gui/widgets/TResultPopup.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>

class CNormalButton;
class ZYWebView;

// The game's news page over the city: the universe's news address with the player's language, shown in a web
// view laid over the popup until the player accepts. Only an https page is shown; the popup closes on accept
// whether or not a page was shown. Its answer is false once accepted, failed (-1) when it goes another way.
class CNewsPopup : public TResultPopup<CNewsPopup>
{
public:
    struct TNPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // The page's address without query.
        std::string url;
    };

    static TResult* Show(const TNPInitInfo& info) { return ShowPopup(info); }
    // The popup up (or on its way up) and not closing; null otherwise.
    static CNewsPopup* GetShown();

    CNewsPopup();
    ~CNewsPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    const std::string& GetFullURL() const { return m_strFullURL; }
    ZYWebView* GetWebView() const { return m_pWebView.get(); }
    CNormalButton* GetAcceptButton() const { return m_pAcceptButton; }
    sg2d::SGNode* GetWebViewNode() const { return m_pWebViewNode; }

private:
    void ShowPage();
    void RemoveWebView();
    // Sets up (or lets go of) the feature rows the layout placed in the page's frame.
    void InitRows(bool bInit);

    std::string m_strFullURL;
    sg2d::SGRef<ZYWebView> m_pWebView;
    sg2d::SGNode* m_pWebViewNode = nullptr;
    CNormalButton* m_pAcceptButton = nullptr;
    static inline CNewsPopup* ms_pShown = nullptr;
};
