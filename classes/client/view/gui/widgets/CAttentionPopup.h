#pragma once

#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>

class CCustomBMFontLabel;
class CCustomButton;
class CShadowLabel;

// The one-button attention popup: a title, a text and a button that answers true.
class CAttentionPopup : public TResultPopup<CAttentionPopup>
{
public:
    static constexpr const char* kName = "atencionPopup";

    struct TBPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string title;
        std::string text;
        std::string buttonText; // empty: the localized "##IDS_BT_ACCEPT##"
    };

    static TResult* Show(const TBPInitInfo& info) { return ShowPopup(info); }

    ~CAttentionPopup() override { CAttentionPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetSGBFile() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                         sg2d::SGString* pName) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetText() const { return m_pText; }
    CCustomButton* GetButton() const { return m_pButton; }

private:
    CCustomBMFontLabel* m_pTitle = nullptr;
    CCustomButton* m_pButton = nullptr;
    CShadowLabel* m_pText = nullptr;
};
