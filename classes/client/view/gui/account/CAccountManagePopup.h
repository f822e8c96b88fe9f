#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CCustomButton;
class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
}

// The offer to secure a guest account: the benefits of registering, the registration gift, and the ways on (create
// an account, use one the player already has, carry on as a guest).
class CAccountManagePopup : public CBaseSGBLayer
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool slideIn = true; // hides the layer below and slides in over it
    };

    ~CAccountManagePopup() override { CAccountManagePopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnCreate(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnHaveAccount(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnContinue(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnBack(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    bool IsSlideIn() const { return m_info.slideIn; }
    sg2d::SGLabelTTF* GetBenefits() const { return m_pBenefits; }
    CShadowLabel* GetGift() const { return m_pGift; }
    CCustomButton* GetCreateButton() const { return m_pCreate; }

private:
    TPopupInitInfo m_info;
    CShadowLabel* m_pTitle = nullptr;
    sg2d::SGLabelTTF* m_pHeader = nullptr;
    CShadowLabel* m_pBenefitsHeader = nullptr;
    sg2d::SGLabelTTF* m_pBenefits = nullptr;
    CShadowLabel* m_pGift = nullptr;
    CCustomButton* m_pCreate = nullptr;
    CCustomButton* m_pHaveAccount = nullptr;
    CCustomButton* m_pContinue = nullptr;
    CCustomButton* m_pBack = nullptr;
};
