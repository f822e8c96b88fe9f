#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <map>
#include <vector>

class CGamePlayer;
class CShopLockerTabsheader;
class CTabsContainer;
class CTabsController;

// A page of the shop and locker screen: its five category tabs over their lists. The locker's tabs count the new
// items of their categories and clear them when left.
class CShopLockerTab : public CBaseSGBLayer
{
public:
    struct TSCLInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool isShop = true;
        int initialTab = 0;
    };

    ~CShopLockerTab() override;

    // The categories of the five tabs; -1 is the more tab.
    static const std::vector<int>& TabCategories();

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Clears the new-item counts of every tab and of every item.
    void Release() override;
    void onEnter() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void RefreshTabCounts();
    void ClearTabCounts(int nTabIndex);

    bool IsShop() const { return m_bShop; }
    int GetCurrentTab() const { return m_nCurrentTab; }
    CShopLockerTabsheader* GetHeader() const { return m_pHeader; }
    CTabsContainer* GetContainer() const { return m_pContainer; }

private:
    void OnPlayerChanged(CGamePlayer* pPlayer);
    void OnTabChanged(CTabsController* pHeader);

    CShopLockerTabsheader* m_pHeader = nullptr;
    CTabsContainer* m_pContainer = nullptr;
    bool m_bShop = true;
    std::map<int, int> m_tabCategories;
    int m_nCurrentTab = 0;
    TEventListener<CGamePlayer*> m_playerChanged;
    TEventListener<CTabsController*> m_tabChanged;
};
