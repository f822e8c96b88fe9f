#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CCounterNotifier;
class CHeaderCompBack;
class CShadowLabel;
class CShopBackList;

// A further category in the more tab: its name and icon, its running offers in the shop and its new items in the
// locker; a tap opens the category's list as a screen.
class CShopCategorySlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CShopCategorySlot>::kName; }
        int category = 0;
        bool isShop = true;
    };

    // The icon frame of a category; empty for one without.
    static const char* IconOf(int nCategory);

    ~CShopCategorySlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnTapped() override;

    virtual void RefreshCounter();

    int GetCategory() const { return m_nCategory; }
    bool IsShop() const { return m_bShop; }
    CShopBackList* GetOpenedList() const { return m_pBackList; }
    CCounterNotifier* GetNotifier() const { return m_pNotifier; }
    sg2d::SGNode* GetOffersNode() const { return m_pOffers; }
    CShadowLabel* GetName() const { return m_pName; }

private:
    void OnBack(CHeaderCompBack* pHeader);

    int m_nCategory = 0;
    bool m_bShop = true;
    CShopBackList* m_pBackList = nullptr;
    CShadowLabel* m_pName = nullptr;
    CCounterNotifier* m_pNotifier = nullptr;
    sg2d::SGNode* m_pPressedEffect = nullptr;
    sg2d::SGNode* m_pImageContainer = nullptr;
    sg2d::SGNode* m_pOffers = nullptr;
    CShadowLabel* m_pOfferCaption = nullptr;
    sg2d::SGNode* m_pIcon = nullptr;
    TEventListener<CHeaderCompBack*> m_backListener;
};
