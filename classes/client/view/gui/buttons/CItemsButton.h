#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/common/data/CPlayerDataEvents.h"

class CItemDef;
class CShadowLabel;

// A button that spends an item: a main text, a price, the item's icon and how many of it the player holds,
// kept up to date as the player gains and spends it.
class CItemsButton : public CBaseSGBLayer
{
public:
    struct SBTInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // The main text is a text key, localized here.
        SBTInitInfo(sg2d::SGObject* pTarget, const std::string& strMainTextKey,
                    sg2d::extension::SEL_SGControlHandler handler);
        CCustomButton::TCustomButtonInitInfo button;
        std::string mainText;
        int price = 0;
        int itemId = 0;
    };

    ~CItemsButton() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetPrice(int nPrice);
    void RefreshQuantity();

    CCustomButton* GetButton() const { return m_pButton; }
    CShadowLabel* GetQuantityLabel() const { return m_pQuantity; }
    CShadowLabel* GetPriceLabel() const { return m_pPrice; }
    sg2d::SGNode* GetIconContainer() const { return m_pIconContainer; }
    const CItemDef* GetItemDef() const { return m_pItemDef; }

private:
    void OnResourceChanged(const CPlayerDataEvents::SResourceEvent& event);

    CCustomButton* m_pButton = nullptr;
    CShadowLabel* m_pMainLabel = nullptr;
    CShadowLabel* m_pPrice = nullptr;
    CShadowLabel* m_pQuantity = nullptr;
    sg2d::SGNode* m_pIconContainer = nullptr;
    sg2d::SGNode* m_pIcon = nullptr;
    const CItemDef* m_pItemDef = nullptr;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_gainedListener;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_lostListener;
};
