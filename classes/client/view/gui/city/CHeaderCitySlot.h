#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/widgets/CMemberTable.h"
#include "classes/common/data/CPlayerDataEvents.h"

#include <string>

class CGamePlayerData;
class CHeaderCityFxIcon;
class CHeaderCityFxTickets;
class CShadowLabel;

namespace sg2d::extension
{
class SGControlButton;
}

// One page of the city header's resource strip: coins, tickets and members over fans, or prestige, league points
// and XP; each row an icon, a name and the player's amount.
class CHeaderCitySlot : public CBaseSGBSlot
{
public:
    // The icon holders' tags, row by row.
    static constexpr int kFirstIconTag = 45;
    // The draw passes of a page's parts under the strip's list, which collects them: icons, the ticket sparkle,
    // texts, then the coin effect and the handle.
    static constexpr int kIconPass = 1;
    static constexpr int kSparklePass = 2;
    static constexpr int kTextPass = 3;
    static constexpr int kEffectPass = 4;

    struct SHCSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        bool isFirstPage = true;
        int resource1 = 0;
        int resource1Max = 0;
        int resource2 = 0;
        int resource2Max = 0;
        int resource3 = 0;
        int resource3Max = 0;
    };

    // The amount of the resource, over its maximum's amount when the maximum has a definition ("-" while that
    // is below 1).
    static std::string ValueText(int nResource, int nMaximum);
    // The resource's name, with "/" and the maximum's name when the maximum has a definition.
    static std::string NameText(int nResource, int nMaximum);

    ~CHeaderCitySlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    void OnAddedToList() override;

    void OnDragger(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnPlayerChanged(CGamePlayerData* pPlayer);
    void OnResourceChanged(const CPlayerDataEvents::SResourceEvent& event);

    const SHCSInitInfo& GetInfo() const { return m_info; }
    // A bound member by its layout name, or null.
    sg2d::SGNode* GetMember(const char* szName) const;

private:
    static const CMemberTable<CHeaderCitySlot>& Members();

    void SetupRow(sg2d::SGNode* pHolder, CShadowLabel* pName, CShadowLabel* pValue, int nResource, int nMaximum,
                  int nTag);
    void OnCoinTimelineDone();
    static void Write(CShadowLabel* pLabel, int nResource, int nMaximum);

    SHCSInitInfo m_info;
    CHeaderCityFxIcon* m_pFxCoin = nullptr;
    CHeaderCityFxTickets* m_pFxTickets = nullptr;
    sg2d::extension::SGControlButton* m_pDragger = nullptr;
    sg2d::SGNode* m_pSlotA = nullptr;
    sg2d::SGNode* m_pSlotB = nullptr;
    sg2d::SGNode* m_pIconCoins = nullptr;
    sg2d::SGNode* m_pIconTicket = nullptr;
    sg2d::SGNode* m_pIconSocios = nullptr;
    sg2d::SGNode* m_pIconPrestigio = nullptr;
    sg2d::SGNode* m_pIconLiga = nullptr;
    sg2d::SGNode* m_pIconXP = nullptr;
    CShadowLabel* m_pCoinsName = nullptr;
    CShadowLabel* m_pSociosName = nullptr;
    CShadowLabel* m_pPrestigioName = nullptr;
    CShadowLabel* m_pLigaName = nullptr;
    CShadowLabel* m_pXPName = nullptr;
    CShadowLabel* m_pCoinsValue = nullptr;
    CShadowLabel* m_pSociosValue = nullptr;
    CShadowLabel* m_pPrestigioValue = nullptr;
    CShadowLabel* m_pLigaValue = nullptr;
    CShadowLabel* m_pXPValue = nullptr;
    TEventListener<CGamePlayerData*> m_playerListener;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_gainedListener;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_lostListener;
};
