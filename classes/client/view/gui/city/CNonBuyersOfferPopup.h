#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CCustomBMFontLabel;
class CCustomButton;
class CNormalButton;
class CShadowLabel;

// Shown once in a player's life to one who never bought anything: the extra gems of a first purchase.
class CNonBuyersOfferPopup : public CBaseSGBLayer
{
public:
    struct TNPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool openShopOnAccept = false;
    };
    // What Screens::Open<CNonBuyersOfferPopup> takes.
    using TInfo = TNPInitInfo;

    ~CNonBuyersOfferPopup() override;

    // No purchase on the account and the popup not shown yet.
    static bool ShouldShow();

    // Also records, for good, that the popup was shown.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    bool OpensShopOnAccept() const { return m_bOpenShopOnAccept; }

private:
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    CShadowLabel* m_pFreeText = nullptr;
    CCustomButton* m_pCloseButton = nullptr;
    CNormalButton* m_pAcceptButton = nullptr;
    bool m_bOpenShopOnAccept = false;
};
