/*
 * Fills a popup with a title, a text and one button, and turns a tap into the answer true. Show
 * hands the info to TResultPopup, which gets the popup, calls Init and pushes it. The tap reaches
 * OnAccept, which asks the base to pop and to complete the shared result. A popup that goes away
 * without a tap is failed by the base class instead.
 */
#pragma once

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"
#include "classes/common/IGameLocalization.h"
#include "extensions/GUI/SGControlButton.h"

#include <string>
#include <type_traits>

// The members and callback a one-button message popup's layout names.
struct TMessagePopupLayout
{
    // Compared by strcmp, so each name must be non-null and match the layout exactly, case
    // included.
    const char* szTitle;
    const char* szButton;
    const char* szText;
    const char* szAccept; // the button's callback
};

// The one-button message popup: a title, a text and a button (an engine button or a CCustomButton) that answers
// true. TDerived has a row of the layout class table and names its members in kLayout.
template <class TDerived, class TButton> class TMessagePopup : public TResultPopup<TDerived>
{
    using TBase = TResultPopup<TDerived>;

public:
    using typename TBase::TResult;

    struct TBPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string title;
        std::string text;
        std::string buttonText; // empty: the localized "##IDS_BT_ACCEPT##"
    };

    static TResult* Show(const TBPInitInfo& info) { return TBase::ShowPopup(info); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override
    {
        const TBPInitInfo& popupInfo = WidgetBinding::InfoAs<TBPInitInfo>(info);
        if (!TBase::Init(info))
            return false;
        WidgetBinding::SetText(m_pTitle, popupInfo.title);
        WidgetBinding::SetText(m_pText, popupInfo.text);
        // The fallback is localized here, while a buttonText from the caller is used as it is.
        const std::string strButton = popupInfo.buttonText.empty()
                                          ? IGameLocalization::Get().Localize("##IDS_BT_ACCEPT##")
                                          : popupInfo.buttonText;
        // A CCustomButton gets OnAccept attached here. For other buttons the handler comes from
        // onResolveSGBSGControlSelector, when the layout asks for szAccept. The branch not taken
        // is discarded at compile time, so it need not fit TButton.
        if constexpr (std::is_base_of_v<CCustomButton, TButton>)
            CCustomButton::Setup(m_pButton, strButton, false, sgcontrol_selector(TMessagePopup::OnAccept), this);
        else
            this->SetupButton(m_pButton, strButton.c_str(), nullptr);
        return true;
    }

    bool onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode) override
    {
        // The names are read from TDerived::kLayout, which must therefore be a static member that
        // this template can access.
        return WidgetBinding::Bind(pName, pNode,
                                   {{TDerived::kLayout.szTitle, WidgetBinding::Slot(m_pTitle)},
                                    {TDerived::kLayout.szButton, WidgetBinding::Slot(m_pButton)},
                                    {TDerived::kLayout.szText, WidgetBinding::Slot(m_pText)}});
    }

    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject*, sg2d::SGString* pName) override
    {
        return WidgetBinding::Is(pName, TDerived::kLayout.szAccept) ? sgcontrol_selector(TMessagePopup::OnAccept)
                                                                    : nullptr;
    }

    // The defaults let code call this without a control event. A second tap while the popup is
    // closing changes nothing, because Answer refuses it. kPopTop pops the topmost layer rather
    // than naming this popup.
    void OnAccept(sg2d::SGObject* = nullptr, unsigned int = 0) { this->Answer(true, TBase::kPopTop); }

    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetText() const { return m_pText; }
    TButton* GetButton() const { return m_pButton; }

private:
    CCustomBMFontLabel* m_pTitle = nullptr;
    TButton* m_pButton = nullptr;
    CShadowLabel* m_pText = nullptr;
};
