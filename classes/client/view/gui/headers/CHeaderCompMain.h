#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/scenes/ICityHeaderConfigurator.h"

#include "KeloFramework/classes/core/TEvent.h"

#include <map>
#include <string>

class CCustomButton;
class CShadowLabel;

namespace sg2d::extension
{
class SGControlButton;
}

// The header bar over every screen of the city scene. Each screen decides how it looks with a THeaderConfig: its
// visibility, one of three modes (main, reduced, title), the name shown, the boost footer slid in or out and the
// event badge. Its home button pops the scene back to the city.
class CHeaderCompMain : public CBaseSGBLayer
{
public:
    static constexpr const char* kName = "headerCompMain";
    static constexpr int kFooterSlideTag = 0x4d41;
    static constexpr float kFooterSlideTime = 0.4f;

    enum EMode
    {
        kModeMain = 1,
        kModeReduced = 2,
        kModeTitle = 3
    };

    ~CHeaderCompMain() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetSGBFile() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    // Inside the bar while the header is visible, or inside the boost footer while it is shown.
    bool IsTouchInside(sg2d::SGTouch* pTouch) override;

    // With visible false only the visibility changes.
    void Configure(const THeaderConfig& config);
    // Slides the boost footer in or out, over 0.4 s when animated; nothing when it is already there.
    void SetShown(bool bShown, bool bAnimated);
    void DisableButtons();
    void EnableButtons();
    void SetCityName(const char* szText);
    // The bar's height plus the city header's.
    float GetHeaderHeight() const;

    void SetHomePopsToCity(bool bPops) { m_bHomePopsToCity = bPops; }
    // Pops the running scene back to the city and tells the listeners.
    void GoHome();
    void OnHomePressed(sg2d::SGObject* pSender, unsigned int uEvent);

    int GetMode() const { return m_nMode; }
    bool IsFooterShown() const { return m_bFooterShown; }
    bool AreButtonsBlocked() const { return m_bButtonsBlocked; }
    bool IsHomePopsToCity() const { return m_bHomePopsToCity; }
    // A bound member by its layout name, or null.
    sg2d::SGNode* GetMember(const char* szName) const;
    CShadowLabel* GetCityNameLabel() const { return m_pCityName; }
    CShadowLabel* GetContextLabel() const { return m_pContextLabel; }
    CCustomButton* GetHomeButton() const { return m_pHomeBtn; }
    CCustomButton* GetPremiumButton() const { return m_pPremiumBtn; }
    sg2d::extension::SGControlButton* GetProfileButton() const { return m_pProfileBtn; }

    TEvent<CHeaderCompMain*> OnHomeTapped;
    TEvent<CHeaderCompMain*> OnReturnedHome;

private:
    void ApplyMode(int nMode, const std::string& strTitle);
    void SetButtonsEnabled(bool bEnabled);

    int m_nMode = kModeMain;
    bool m_bButtonsBlocked = false;
    bool m_bFooterShown = false;
    bool m_bHomePopsToCity = true;
    sg2d::SGNode* m_pHeader = nullptr;
    sg2d::SGNode* m_pFooter = nullptr;
    sg2d::SGNode* m_pHeaderCity = nullptr;
    sg2d::SGNode* m_pIconHome = nullptr;
    sg2d::SGNode* m_pProfileNode = nullptr;
    sg2d::SGNode* m_pPremiumNode = nullptr;
    sg2d::SGNode* m_pIconContainer = nullptr;
    sg2d::SGNode* m_pEventBadge = nullptr;
    CShadowLabel* m_pCityName = nullptr;
    CShadowLabel* m_pContextLabel = nullptr;
    CCustomButton* m_pHomeBtn = nullptr;
    CCustomButton* m_pPremiumBtn = nullptr;
    sg2d::extension::SGControlButton* m_pProfileBtn = nullptr;
    // Every bound member by its layout name.
    std::map<std::string, sg2d::SGNode*> m_members;
};
