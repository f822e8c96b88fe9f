#pragma once

#include "classes/client/view/gui/shop/CItemList.h"

class CShadowLabel;

// A category page of the shop and locker; the shop's objects page shows the player's coins in a strip above the
// list.
class CShopLockerItemList : public CItemList
{
public:
    ~CShopLockerItemList() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Also gives the list back the place and size the coins strip took.
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    sg2d::SGNode* GetCoinsStrip() const { return m_pStrip; }
    CShadowLabel* GetCoinsLabel() const { return m_pCoins; }

private:
    void ShowCoinsStrip();
    void OnPlayerDataChanged(CGamePlayerData* pPlayer);

    sg2d::SGNode* m_pStrip = nullptr;
    CShadowLabel* m_pStripCaption = nullptr;
    CShadowLabel* m_pCoins = nullptr;
    bool m_bStripShown = false;
    sg2d::SGPoint m_listPosition;
    sg2d::SGSize m_listViewSize;
    TEventListener<CGamePlayerData*> m_playerDataListener;
};
