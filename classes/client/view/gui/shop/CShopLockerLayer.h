#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/shop/LayoutHandlers.h"

class CGamePlayer;
class CHeaderCompTabs;
class CTabsContainer;

// The shop and the locker: two pages, what can be bought and what is owned, the locker's tab counting the items
// that arrived since the player last looked.
class CShopLockerLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    struct TSLLInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // The category tab both pages open on (0 card packs, 1 safety boxes).
        int initialTab = 0;
    };

    ~CShopLockerLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    THeaderConfig GetHeaderConfig() override;

    CHeaderCompTabs* GetHeader() const { return m_pHeader; }
    CTabsContainer* GetContainer() const { return m_pContainer; }
    int GetShopTab() const { return m_nShopTab; }
    int GetLockerTab() const { return m_nLockerTab; }

    // The handlers of the row's callbacks and the runner they run commands through.
    LAYOUT_HANDLERS(CShopLockerLayer);

    void OnPlayerChanged(CGamePlayer* pPlayer);

    CHeaderCompTabs* m_pHeader = nullptr;
    CTabsContainer* m_pContainer = nullptr;
    int m_nShopTab = 0;
    int m_nLockerTab = 1;
    TEventListener<CGamePlayer*> m_playerChanged;
};
