#pragma once

#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>

class CSGBTextInput;
class CShadowLabel;

namespace sg2d::extension
{
class SGControlButton;
}

// The popup that asks for a name (a team's): a title, a description, a label over one text input and an accept
// button; the answer is the text, and the popup closed any other way fails it.
class CBasicInputPopup : public TResultPopup<CBasicInputPopup, std::string>
{
public:
    // In edit box units (UTF-16).
    static constexpr int kMaxNameLength = 20;

    struct TBIPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string title;
        std::string description;
        std::string label;
    };

    static TResult* Show(const TBIPInitInfo& info) { return ShowPopup(info); }

    ~CBasicInputPopup() override { CBasicInputPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::SEL_MenuHandler onResolveSGBSGMenuItemSelector(sg2d::SGObject* pTarget, sg2d::SGString* pName) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnAcceptItem(sg2d::SGObject* pSender) { OnAccept(pSender); }

    CSGBTextInput* GetTextInput() const { return m_pTeamName; }
    sg2d::extension::SGControlButton* GetAcceptButton() const { return m_pAcceptButton; }
    CShadowLabel* GetTitle() const { return m_pTitle; }

private:
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pTeamLabel = nullptr;
    sg2d::extension::SGControlButton* m_pAcceptButton = nullptr;
    sg2d::SGNode* m_pNodeToAnim = nullptr;
    CSGBTextInput* m_pTeamName = nullptr;
};
