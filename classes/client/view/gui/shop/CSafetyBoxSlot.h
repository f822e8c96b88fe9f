#pragma once

#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/shop/CShopPackSlot.h"

class CSafetyBoxDef;

// The row of a safety box: in the shop its price, an information button and a buy button that tells how many are
// held once one is bought; in the locker the button that opens it.
class CSafetyBoxSlot : public CShopPackSlot
{
public:
    struct TSBInitInfo : public CShopPackSlot::TSlotInitInfo
    {
        TSBInitInfo() { slotType = TLayoutClassName<CSafetyBoxSlot>::kName; }
    };

    ~CSafetyBoxSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void ShowPack() override;
    void OnBuy(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0) override;
    void OnUse(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0) override;

    void OnInfo(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    const CSafetyBoxDef* GetSafetyBox() const { return m_pBox; }
    CShadowLabel* GetHeldLabel() const { return m_pHeld; }
    CCustomButton* GetInfoButton() const { return m_pInfoButton; }
    bool IsBuying() const { return m_buy.IsRunning(); }

private:
    void OpenInfo(bool bInfoOnly);
    void ShowHeld();

    const CSafetyBoxDef* m_pBox = nullptr;
    CShadowLabel* m_pHeld = nullptr;
    CCustomButton* m_pInfoButton = nullptr;
    sg2d::SGSprite* m_pInfoImage = nullptr;
    CScreenCommand m_buy;
};
