#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CProfileEditShield;

// One of the crest editor's four layer buttons: it shows its layer and opens the layer editor.
class CProfileShieldItemButton : public CBaseSGBLayer
{
public:
    struct TProfileInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int32_t nLayer = 0;
        CProfileEditShield* pEditor = nullptr;
    };

    ~CProfileShieldItemButton() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    [[nodiscard]] bool InitProfile(const TProfileInitInfo& info) { return Init(info); }
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    // The layer as the player's saved crest holds it; a layer the record lacks shows an empty icon.
    void RefreshIcon();
    // The button shows the node (the editor's working copy of its layer).
    void SetIcon(sg2d::SGNode* pIcon, int nLayer);
    void SetButtonEnabled(bool bEnabled);
    void OnShieldElementPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int GetLayer() const { return m_nLayer; }
    sg2d::SGNode* GetIcon() const { return m_pIcon; }
    sg2d::SGNode* GetIconLoader() const { return m_pIconLoader; }
    sg2d::extension::SGControlButton* GetButton() const { return m_pButton; }

private:
    sg2d::SGNode* m_pIconLoader = nullptr;
    sg2d::SGNode* m_pIcon = nullptr;
    sg2d::extension::SGControlButton* m_pButton = nullptr;
    int m_nLayer = 0;
    CProfileEditShield* m_pEditor = nullptr;
};
