#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/common/data/CPlayerDataEvents.h"

#include <cstdint>
#include <map>
#include <vector>

class CBaseItemSlot;
class CGamePlayer;
class CShadowLabel;
class CVList;

// The item list of one shop category: in the shop the packs on sale, in the locker what the player holds of the
// category (with new-item badges, cleared when the list is left); for category -1 the slots of the further
// categories. It is rebuilt on every entry, and in the locker when something of its category is used up.
class CItemList : public CBaseSGBLayer
{
public:
    struct TSILInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int category = 0;
        bool isShop = true;
    };

    // The further categories, in the order their slots are listed.
    static const std::vector<int>& MoreCategories();

    ~CItemList() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    int GetCategory() const { return m_nCategory; }
    bool IsShop() const { return m_bShop; }
    CVList* GetList() const { return m_pList; }
    // The text a locker page shows while it lists nothing; null in a layout without one.
    CShadowLabel* GetEmptyLabel() const { return m_pEmptyLabel; }
    const std::map<int32_t, CBaseItemSlot*>& GetSlotMap() const { return m_slotMap; }

protected:
    void Fill();

    CVList* m_pList = nullptr;

private:
    void ShowCategories();
    void ShowShopPacks();
    void ShowLockerItems();
    void AddLockerSlots(const std::map<int32_t, int32_t>* pEntries);
    void RebuildSlotMap();
    void Empty();
    void ShowEmptyText();
    void OnPackUsed(const CPlayerDataEvents::SPackEvent& event);
    void OnResourceLost(const CPlayerDataEvents::SResourceEvent& event);
    void OnItemConsumed(int nCategory);
    void Rebuild(float fDt);
    void OnPlayerChanged(CGamePlayer* pPlayer);

    CShadowLabel* m_pEmptyLabel = nullptr;
    int m_nCategory = 0;
    bool m_bShop = true;
    std::map<int32_t, CBaseItemSlot*> m_slotMap;
    TEventListener<const CPlayerDataEvents::SPackEvent&> m_packUsed;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_itemLost;
    TEventListener<CGamePlayer*> m_playerChanged;
};
