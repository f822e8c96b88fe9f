#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <cstdint>

class CCustomBMFontLabel;
class CNormalButton;
class CShadowLabel;

// The congratulation after an event's reward was collected: the first reward of the step with its icon, and the
// button that closes it.
class CCollectEventPopup : public CBaseSGBLayer
{
public:
    struct TCEPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int32_t itemId = -1;
        int32_t amount = 0;
    };
    // What Screens::Open<CCollectEventPopup> takes.
    using TInfo = TCEPInitInfo;

    ~CCollectEventPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetText() const { return m_pText; }
    CShadowLabel* GetPrize() const { return m_pPrize; }
    sg2d::SGNode* GetIconHolder() const { return m_pIcon; }
    CNormalButton* GetButton() const { return m_pButton; }

private:
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    CShadowLabel* m_pPrize = nullptr;
    sg2d::SGNode* m_pIcon = nullptr;
    CNormalButton* m_pButton = nullptr;
};
