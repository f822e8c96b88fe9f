#pragma once

#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/profile/CProfileEditableElement.h"

class CHeaderCompBack;
class CProfileEditShield;
class CProfileItemDef;
class CProfileTabsComponent;

// The editor of one crest layer: item tabs over the item grid, the layer's two colours and a live preview of the
// whole crest. Left after a change, it hands the crest to the crest editor.
class CProfileEditShieldItem : public CProfileEditableElement, public ICityHeaderConfigurator
{
public:
    static constexpr int32_t kCrestCategory = 1;
    // The crest items' subcategories.
    static constexpr int32_t kBaseSubcategory = 0;
    static constexpr int32_t kBlazonSubcategory = 1;
    static constexpr int32_t kOrnamentSubcategory = 2;
    // The editor's tabs, one for each layer of the crest.
    enum ETab
    {
        kTabBase = 0,
        kTabOrnament = 1,
        kTabBlazon = 2,
        kTabExtra = 3
    };

    struct TProfileInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int32_t nLayer = 0;
        CProfileEditShield* pOwner = nullptr;
    };
    // What Screens::Open<CProfileEditShieldItem> takes.
    using TInfo = TProfileInfo;

    // The tab a layer's item starts on, and the caption of that kind of layer.
    static int StartTab(const CProfileItemDef* pItem);
    static const char* LayerCaption(int nTab);

    ~CProfileEditShieldItem() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void onExit() override;
    void OnPopBegin() override;
    void Release() override;
    CSceneLayer::TLayerInfo GetLayerInfo() override;
    void OnItemSelected(CProfileItemSlot* pSlot) override;
    [[nodiscard]] bool InitElement(const CBaseSGBLayer::TSGBInitInfo& info) override;
    void OnColorChanged(CProfileColorPicker* pPicker) override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The grid lists the tab's items, the empty choice first on every layer but the base.
    void ShowTab(int nTab);
    // After a change, the crest goes to the crest editor, once.
    void HandUp();

    int GetLayer() const { return m_nLayer; }
    const std::vector<TProfileItem>& GetLayers() const { return m_layers; }
    CProfileTabsComponent* GetTabs() const { return m_pTabs; }
    sg2d::SGNode* GetPreviewHolder() const { return m_pPreview; }
    CShadowLabel* GetLayerLabel() const { return m_pLayerLabel; }
    CHeaderCompBack* GetHeaderBack() const { return m_pHeaderBack; }

private:
    void LoadLayer();
    void SetItem(const CProfileItemDef* pItem);
    void RedrawPreview();
    static void SetLabelEnabled(CShadowLabel* pLabel, bool bEnabled);

    int m_nLayer = 0;
    CProfileEditShield* m_pOwner = nullptr;
    std::vector<TProfileItem> m_layers;
    CProfileTabsComponent* m_pTabs = nullptr;
    sg2d::SGNode* m_pPreview = nullptr;
    CShadowLabel* m_pLayerLabel = nullptr;
    sg2d::SGNode* m_pCenter = nullptr;
    CHeaderCompBack* m_pHeaderBack = nullptr;
};
