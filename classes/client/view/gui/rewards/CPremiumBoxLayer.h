/*
 * Ties a tab header and a tab container to the player's key counts, and supplies the city header's
 * configuration while the screen is up. The screen's options come in through SPBInitInfo: one is
 * passed on to the pages, the other is remembered until closing.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/common/data/CPlayerDataEvents.h"

class CHeaderCompTabs;
class CTabsContainer;

// The briefcase screen: a normal and a premium page, each tab counting the keys the player holds.
class CPremiumBoxLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    struct SPBInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool fromDailyBonus = false;
        // On closing, offer a guest player to make an account.
        bool offerAccount = false;
    };

    ~CPremiumBoxLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void OnPopBegin() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    THeaderConfig GetHeaderConfig() override;

    CHeaderCompTabs* GetHeader() const { return m_pHeader; }
    CTabsContainer* GetTabs() const { return m_pTabs; }
    bool OffersAccount() const { return m_bOfferAccount; }

private:
    void OnKeysChanged(const CPlayerDataEvents::SResourceEvent& event);

    // Both widgets are bound by name from the layout and may stay null, so check them before use.
    CHeaderCompTabs* m_pHeader = nullptr;
    CTabsContainer* m_pTabs = nullptr;
    bool m_bOfferAccount = false;
    // Two listeners are needed, one for each event, though both lead to OnKeysChanged.
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_gainedListener;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_lostListener;
};
