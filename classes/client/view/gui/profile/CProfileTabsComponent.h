/*
 * Declares the tab row of the crest layer editor. The press handlers differ only in the tab number
 * they give to Pressed, which updates the buttons and informs the owner.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <array>

class CProfileEditShieldItem;

// The crest layer editor's four item tabs: base, ornament, blazon and all. The selected tab's button is disabled.
class CProfileTabsComponent : public CBaseSGBLayer
{
public:
    struct TProfileInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // May be null: the tabs then still switch, but nobody is told. Release clears the copy
        // kept by the component.
        CProfileEditShieldItem* pOwner = nullptr;
        int32_t nTab = 0;
    };

    ~CProfileTabsComponent() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    [[nodiscard]] bool InitProfile(const TProfileInfo& info) { return Init(info); }
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    // Only changes the buttons; the owner is not told.
    void SelectTab(int nTab);
    // The tab whose button is disabled; -1 when none is.
    int GetSelectedTab() const;
    sg2d::extension::SGControlButton* GetButton(int nTab) const;

    // These numbers are also the indexes into m_buttons and into the title table.
    void OnBasePressed(sg2d::SGObject* = nullptr, unsigned int = 0) { Pressed(0); }
    void OnOrnamentPressed(sg2d::SGObject* = nullptr, unsigned int = 0) { Pressed(1); }
    void OnBlazonPressed(sg2d::SGObject* = nullptr, unsigned int = 0) { Pressed(2); }
    void OnAllPressed(sg2d::SGObject* = nullptr, unsigned int = 0) { Pressed(3); }

private:
    void Pressed(int nTab);

    std::array<sg2d::extension::SGControlButton*, 4> m_buttons{};
    CProfileEditShieldItem* m_pOwner = nullptr;
};
