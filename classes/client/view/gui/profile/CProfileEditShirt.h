#pragma once

#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/profile/CProfileEditableElement.h"

class CCustomButton;
class CProfileLayer;

namespace sg2d
{
class SGSprite;
}

// The kit editor: a kit from the catalogue, its base colour on the shirt and its detail colour on the pattern, or
// a random kit. Left after a change, it hands the kit to the appearance page.
class CProfileEditShirt : public CProfileEditableElement, public ICityHeaderConfigurator
{
public:
    static constexpr int32_t kKitCategory = 0;
    static constexpr int32_t kKitSubcategory = 2;

    struct TProfileInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CProfileLayer* pProfileLayer = nullptr;
    };

    ~CProfileEditShirt() override;

    // Without its own set-up record the kit page starts from no appearance page.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void onExit() override;
    void Release() override;
    CSceneLayer::TLayerInfo GetLayerInfo() override;
    void OnItemSelected(CProfileItemSlot* pSlot) override;
    [[nodiscard]] bool InitElement(const CBaseSGBLayer::TSGBInitInfo& info) override;
    void OnColorChanged(CProfileColorPicker* pPicker) override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // After a change, the kit goes to the appearance page (when the page is left or its screen popped).
    void HandUp();
    void ApplyShirt(const TProfileItem& kit);
    void OnRandom(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // The kit as the editor shows it.
    TProfileItem GetKit() const;

    sg2d::SGSprite* GetPattern() const { return m_pPattern; }
    sg2d::SGSprite* GetShirtBase() const { return m_pShirtBase; }
    sg2d::SGNode* GetPatternNode() const { return m_pPatternNode; }
    CCustomButton* GetRandomButton() const { return m_pRandomBtn; }

private:
    void Refresh();
    void RemovePattern();

    CProfileLayer* m_pProfileLayer = nullptr;
    sg2d::SGSprite* m_pPattern = nullptr;
    CCustomButton* m_pRandomBtn = nullptr;
    CShadowLabel* m_pKitLabel = nullptr;
    sg2d::SGSprite* m_pShirtBase = nullptr;
    sg2d::SGNode* m_pTeamIcon = nullptr;
    sg2d::SGNode* m_pPatternNode = nullptr;
    sg2d::SGNode* m_pCenterNode = nullptr;
};
