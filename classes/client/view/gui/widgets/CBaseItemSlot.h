#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>

class CGamePlayerData;
class CItemDef;
class CShadowLabel;
class CShopPackDef;

// The base of the shop and power-up rows: an item's name, description and icon, how many the player holds (kept
// current while the row lives), a pack's size and a power-up's duration. Subclasses bind the members.
class CBaseItemSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        CItemDef* item = nullptr;
        bool countItself = false;
    };

    ~CBaseItemSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    virtual void ShowPack();
    virtual void ShowItem();

    void FillItem(const std::string& strNameKey, const std::string& strDescriptionKey, sg2d::SGNode* pIcon,
                  int nItemId);
    void RefreshHave(CGamePlayerData* pPlayerData);

    int GetHave() const { return m_nHave; }
    CShadowLabel* GetHaveLabel() const { return m_pHaveLabel; }
    CShadowLabel* GetTimeLabel() const { return m_pTimeLabel; }
    CShadowLabel* GetNameLabel() const { return m_pNameLabel; }
    CShadowLabel* GetDescriptionLabel() const { return m_pDescriptionLabel; }
    CShadowLabel* GetPackCountLabel() const { return m_pPackCountLabel; }

protected:
    // The six members under their layout names ("cantidad", "tiempo_v2", "nombre_v2", "descripcion_v2",
    // "iconContainer", "packCantidad"); false for other names.
    bool BindItemMember(sg2d::SGString* pName, sg2d::SGNode* pNode);

    CItemDef* m_pItem = nullptr;
    CShopPackDef* m_pPack = nullptr;
    int m_nHave = 0;
    bool m_bCountItself = false;
    CShadowLabel* m_pHaveLabel = nullptr;
    CShadowLabel* m_pTimeLabel = nullptr;
    CShadowLabel* m_pNameLabel = nullptr;
    CShadowLabel* m_pDescriptionLabel = nullptr;
    sg2d::SGNode* m_pIconContainer = nullptr;
    CShadowLabel* m_pPackCountLabel = nullptr;
    TEventListener<CGamePlayerData*> m_playerDataListener;
    sg2d::SGRef<sg2d::SGNode> m_pIcon; // what Init added to the icon container
};
