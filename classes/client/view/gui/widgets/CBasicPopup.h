#pragma once

#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>

class CCustomBMFontLabel;
class CShadowLabel;

namespace sg2d::extension
{
class SGControlButton;
}

// The one-button message popup: a title, a text and a button that answers true.
class CBasicPopup : public TResultPopup<CBasicPopup>
{
public:
    static constexpr const char* kName = "basicPopUp";

    struct TBPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string title;
        std::string text;
        std::string buttonText; // empty: the localized "##IDS_BT_ACCEPT##"
    };

    static TResult* Show(const TBPInitInfo& info) { return ShowPopup(info); }

    ~CBasicPopup() override { CBasicPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetSGBFile() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                         sg2d::SGString* pName) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetText() const { return m_pText; }
    sg2d::extension::SGControlButton* GetButton() const { return m_pButton; }

private:
    CCustomBMFontLabel* m_pTitle = nullptr;
    sg2d::extension::SGControlButton* m_pButton = nullptr;
    CShadowLabel* m_pText = nullptr;
    sg2d::SGNode* m_pNodeToAnim = nullptr;
};
