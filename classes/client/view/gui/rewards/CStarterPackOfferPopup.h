#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CCustomBMFontLabel;
class CCustomButton;
class CNormalButton;
class CSafetyBoxDef;
class CShadowLabel;

// The starter pack offer, shown twice in a player's life (a first time and a reminder when the limited offer
// starts): its usual and its offer price; accepting opens the shop on the safety boxes, where it is sold.
class CStarterPackOfferPopup : public CBaseSGBLayer
{
public:
    struct TNPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool firstOffer = true;
        std::string text;
    };

    ~CStarterPackOfferPopup() override;

    // The first category-10 pack whose content is the setting "starterPackId"; null when the content has none.
    static const CSafetyBoxDef* FindStarterPack();

    // Also records the showing in the main record.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CShadowLabel* GetText() const { return m_pText; }
    CShadowLabel* GetUsualPrice() const { return m_pUsualPrice; }
    CShadowLabel* GetOfferPrice() const { return m_pOfferPrice; }

private:
    CCustomBMFontLabel* m_pTitle = nullptr;
    CCustomButton* m_pCloseButton = nullptr;
    CShadowLabel* m_pText = nullptr;
    CShadowLabel* m_pBefore = nullptr;
    CShadowLabel* m_pUsualPrice = nullptr;
    CShadowLabel* m_pNow = nullptr;
    CShadowLabel* m_pOfferPrice = nullptr;
    CNormalButton* m_pAcceptButton = nullptr;
};
