#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CCheckBox;
class CCustomBMFontLabel;
class CCustomButton;
class CHintDef;
class CShadowLabel;

// A short piece of advice over the city: its title and text, and either a do-not-show-again box or a line that
// takes the player to the tutorial on its matter. Closing it records the player's answer.
class CHintPopup : public CBaseSGBLayer
{
public:
    static constexpr const char* kNoTutorialText = "No hay definido tutorial";
    static constexpr const char* kDesignErrorTitle = "Design error";

    struct SHPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        const CHintDef* pHintDef = nullptr;
    };

    // What Screens::Open<CHintPopup> takes.
    using TInfo = SHPInitInfo;
    // The info the popup of the hint opens with.
    static SHPInitInfo InfoFor(const CHintDef& def);

    ~CHintPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnGoToTutorial(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    const CHintDef* GetHintDef() const { return m_info.pHintDef; }
    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetText() const { return m_pText; }
    CCustomButton* GetCloseButton() const { return m_pCloseButton; }
    CShadowLabel* GetTutorialText() const { return m_pTutorialText; }
    sg2d::SGNode* GetTutorialNode() const { return m_pTutorialNode; }
    sg2d::SGNode* GetCheckNode() const { return m_pCheckNode; }
    CCheckBox* GetCheckBox() const { return m_pCheck; }
    CShadowLabel* GetCheckLabel() const { return m_pCheckLabel; }

private:
    // Records the answer once and takes the popup off the city; false when it was already answered.
    bool Answer(int nState);

    SHPInitInfo m_info;
    bool m_bAnswered = false;
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    CCustomButton* m_pCloseButton = nullptr;
    CShadowLabel* m_pTutorialText = nullptr;
    sg2d::SGNode* m_pTutorialNode = nullptr;
    sg2d::SGNode* m_pCheckNode = nullptr;
    CCheckBox* m_pCheck = nullptr;
    CShadowLabel* m_pCheckLabel = nullptr;
};
