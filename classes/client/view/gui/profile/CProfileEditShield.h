#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/common/data/TProfileItem.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class CCustomButton;
class CProfileLayer;
class CProfileShieldItemButton;
class CShadowLabel;

// The crest editor: the crest as edited, one button per layer (each opens the layer editor) and a random crest.
// Left after a change, it hands the crest to the appearance page.
class CProfileEditShield : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr int kLayers = 4;

    struct TProfileInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CProfileLayer* pProfileLayer = nullptr;
    };

    // The crest padded (or cut) to its four layers.
    static std::vector<TProfileItem> FourLayers(std::vector<TProfileItem> layers);

    ~CProfileEditShield() override;

    [[nodiscard]] virtual bool InitEditor(const TProfileInfo& info);
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void onExit() override;
    void Release() override;
    CSceneLayer::TLayerInfo GetLayerInfo() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Replaces the crest, redraws it and counts as a change.
    void SetLayers(const std::vector<TProfileItem>& layers);
    void OnRandom(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // After a change, the crest goes to the appearance page (when the page is left or its screen popped).
    void HandUp();

    bool IsChanged() const { return m_bChanged; }
    const std::vector<TProfileItem>& GetLayers() const { return m_layers; }
    CProfileShieldItemButton* GetLayerButton(int nLayer) const;
    sg2d::SGNode* GetShieldNode() const { return m_pShieldNode; }
    CCustomButton* GetRandomButton() const { return m_pRandomBtn; }
    CShadowLabel* GetLabel(const std::string& strName) const;

private:
    CProfileLayer* m_pOwner = nullptr;
    bool m_bChanged = false;
    std::vector<TProfileItem> m_layers;
    sg2d::SGNode* m_pShieldNode = nullptr;
    sg2d::SGNode* m_pIconShield = nullptr;
    CCustomButton* m_pRandomBtn = nullptr;
    std::map<std::string, CShadowLabel*> m_labels;
    std::array<CProfileShieldItemButton*, kLayers> m_buttons{};
};
