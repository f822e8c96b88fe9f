/*
 * Declares the tab strip that a shop or locker page drives through the CTabsController interface.
 * The page passes its categories to Init, sets counters by tab index and reads GetSelectedTab when
 * a change is announced. Widgets are held in parallel vectors, where one index means the same tab
 * in each.
 */
#pragma once

#include "classes/client/view/gui/tabs/CTabsController.h"

#include <vector>

class CCounterNotifier;
class CCounterNotifierOffers;
class CCustomButton;
class CShadowLabel;

// The five category tabs of a shop or locker page: card packs, safety boxes, resources, objects and more. In the
// shop each tab counts its running offers, in the locker its new items; one tab change a frame.
class CShopLockerTabsheader : public CTabsController
{
public:
    static constexpr int kTabs = 5;

    struct TSCTInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool isShop = true;
        // One category per tab in tab order; -1 gives the tab no offer count of its own.
        std::vector<int> tabCategories;
        // Categories whose offers are added up for the last tab.
        std::vector<int> moreCategories;
    };

    CShopLockerTabsheader();
    ~CShopLockerTabsheader() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void onEnter() override;
    void onExit() override;
    void update(float fDt) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetTabEnabled(int nIndex, bool bEnabled) override;
    void SetTabTitle(int nIndex, const char* szTextKey) override;
    void SetTabCounter(int nIndex, int nCount) override;
    int GetSelectedTab() override { return m_nSelected; }

    void OnTabPressed(sg2d::SGObject* pSender, unsigned int uEvent = 0);

    // These getters do not check the index, unlike the setters: it must be from 0 to 4. The result
    // is null for a widget that the layout did not bind.
    CCustomButton* GetButton(int nIndex) const { return m_buttons[static_cast<size_t>(nIndex)]; }
    CShadowLabel* GetTitle(int nIndex) const { return m_titles[static_cast<size_t>(nIndex)]; }
    CCounterNotifier* GetNotifier(int nIndex) const { return m_notifiers[static_cast<size_t>(nIndex)]; }
    CCounterNotifierOffers* GetOfferBadge(int nIndex) const { return m_offerBadges[static_cast<size_t>(nIndex)]; }
    bool IsChangePending() const { return m_bChangePending; }

private:
    void ShowOfferBadge(int nIndex, bool bShop, const std::vector<int>& moreCategories);

    std::vector<CCustomButton*> m_buttons;
    std::vector<CShadowLabel*> m_titles;
    std::vector<CCounterNotifier*> m_notifiers;
    std::vector<CCounterNotifierOffers*> m_offerBadges;
    sg2d::SGNode* m_pBackRed = nullptr;
    sg2d::SGNode* m_pBackBlue = nullptr;
    int m_nSelected = 0;
    std::vector<int> m_tabCategories;
    // True from a press until the next update or onExit; further presses are ignored meanwhile.
    bool m_bChangePending = false;
};
