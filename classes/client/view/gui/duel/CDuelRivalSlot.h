#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/common/game/CDuelMgr.h"

class CProfileNode;
class CSlideButton;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
} // namespace sg2d

// One rival of the duel page: crest, nick, club and the duel's difficulty; a rival under a shield, or attacked too
// often today, is marked and cannot be attacked. A tap prepares the duel and opens its pre-match screen.
class CDuelRivalSlot : public TTypedInit<CDuelRivalSlot, CBaseSGBSlot>
{
public:
    struct TDRSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TDRSInitInfo() { slotType = TLayoutClassName<CDuelRivalSlot>::kName; }
        CDuelMgr::TDuelOpponent opponent;
        bool showClashCaptions = true;
    };

    CDuelRivalSlot() { m_opponent.type = -1; }
    ~CDuelRivalSlot() override;

    [[nodiscard]] bool Init(const TDRSInitInfo& info);
    void Release() override;
    void Refresh() override;
    void OnTapped() override;
    void OnAddedToList() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The answer of the duel's preparation.
    void OnDuelReady(bool bDone, CDuel* pDuel);

    const CDuelMgr::TDuelOpponent& GetOpponent() const { return m_opponent; }
    bool IsShielded() const { return m_bShielded; }
    bool IsPreparing() const { return m_prepare.IsRunning(); }
    CShadowLabel* GetLabel(const char* szName) const;
    sg2d::SGNode* GetNode(const char* szName) const;
    CProfileNode* GetCrest() const { return m_pCrest; }
    CSlideButton* GetNickProxy() const { return m_pNickProxy; }

private:
    void ShowDifficulty();
    void ShowShield();
    static void ShowWarning(const char* szTextKey);

    sg2d::SGNode* m_pTitleNode = nullptr;
    CProfileNode* m_pCrest = nullptr;
    sg2d::SGNode* m_pResults = nullptr;
    sg2d::SGNode* m_pArrow = nullptr;
    CShadowLabel* m_pDifficulty = nullptr;
    CShadowLabel* m_pNick = nullptr;
    CShadowLabel* m_pTeam = nullptr;
    CShadowLabel* m_pWinCaption = nullptr;
    CShadowLabel* m_pDrawCaption = nullptr;
    CShadowLabel* m_pLoseCaption = nullptr;
    CShadowLabel* m_pWinValue = nullptr;
    CShadowLabel* m_pDrawValue = nullptr;
    CShadowLabel* m_pLoseValue = nullptr;
    sg2d::SGSprite* m_pShieldSprite = nullptr;
    sg2d::SGNode* m_pShieldNode = nullptr;
    CShadowLabel* m_pShieldLabel = nullptr;
    CDuelMgr::TDuelOpponent m_opponent;
    bool m_bShielded = false;
    // Held among the row's components, which release it.
    CSlideButton* m_pNickProxy = nullptr;
    // Under the loading popup; a failure's error popup is the slot's own.
    CScreenCommand m_prepare;
};
