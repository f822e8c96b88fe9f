/*
 * Drives one briefcase game as three states, kChoose, kKey and kPrize, with the current one in
 * m_nState. The briefcases know the group as an IPremiumBoxOwner: a CPremiumBoxSlot calls
 * OnSlotOpened once its grant command succeeds, and OnSlotArrived when its flight has ended.
 * OnStateChanged hands the group itself to its listeners, and CPremiumBoxMain reads GetState()
 * from it to choose the bubble text. The widget pointers start null and wait for the layout
 * binding, so code that runs before it has to allow for null.
 */
#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CCityInputBlock.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/rewards/IPremiumBoxOwner.h"

#include <array>

class CPremiumBoxSlot;
class CShadowLabel;
class CShopPackDef;

namespace sg2d
{
class SGLayerColor;
class SGSprite;
namespace extension
{
class SGControlButton;
class SGScale9Sprite;
} // namespace extension
} // namespace sg2d

// The briefcase game: nine briefcases dealt from a mystery box, the key panel (use a key, or buy one with gems),
// the pick and the reveal of the other eight, and the prize panel.
class CPremiumBoxGroup : public CBaseSGBLayer, public IPremiumBoxOwner
{
public:
    // Fixes the size of m_slots, so valid slot indices run from 0 to 8.
    static constexpr int kCases = 9;

    enum EState
    {
        kChoose = 0,
        // The default start state, and the one CPremiumBoxMain asks for when it sets up its page.
        kKey = 1,
        kPrize = 2
    };

    struct SPBGInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // CPremiumBoxMain passes its tab number here, so 0 plays with the normal briefcases and 1
        // with the premium ones.
        int kind = 0;
        int state = kKey;
        // -1 stands for no item, since 0 could be read as an id; CPremiumBoxSlot::Init uses the
        // same marker.
        int prizeItemId = -1;
    };

    ~CPremiumBoxGroup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Also gives back the input block of a reveal still running.
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    // The one way the state changes; entering the choice deals anew (a deal that cannot be made shows the error
    // and goes back to the key panel).
    void SetState(int nState);
    // A briefcase whose prize was granted.
    void OnSlotOpened(CPremiumBoxSlot* pSlot) override;
    // The picked briefcase at the end of its flight.
    void OnSlotArrived(CPremiumBoxSlot* pSlot) override;

    // The defaults on the three button handlers let code call them directly, without a control or
    // an event.
    void OnPlay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPremiumPlay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPriceAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int GetKind() const { return m_nKind; }
    int GetState() const { return m_nState; }
    int GetPrizeItemId() const { return m_nPrizeItemId; }
    const CShopPackDef* GetKeyPack() const { return m_pKeyPack; }
    // The index is not checked: the caller keeps it within 0 to 8, and a negative one would turn
    // into a huge size_t. The entry is null until a briefcase has been stored there.
    CPremiumBoxSlot* GetSlot(int nIndex) const { return m_slots[static_cast<size_t>(nIndex)]; }
    CPremiumBoxSlot* GetSelectedSlot() const { return m_pSelectedSlot; }
    CPremiumBoxSlot* GetPrizeSlot() const { return m_pPrizeSlot; }
    int GetRevealIndex() const { return m_nRevealIndex; }
    // Asks the command itself, so there is no second flag to keep in step with the purchase.
    bool IsBuyingKey() const { return m_keyPurchase.IsRunning(); }
    CShadowLabel* GetKeyCountLabel() const { return m_pKeyCount; }
    CShadowLabel* GetReminder() const { return m_pReminder; }
    CShadowLabel* GetKeyPriceLabel() const { return m_pKeyPrice; }
    CShadowLabel* GetPrizeName() const { return m_pPrizeName; }
    sg2d::SGNode* GetKeysNode() const { return m_pKeys; }
    sg2d::SGNode* GetPlayWithKeyNode() const { return m_pPlayKeyNode; }
    sg2d::SGNode* GetBuyKeyNode() const { return m_pBuyKeyNode; }
    sg2d::extension::SGControlButton* GetPlayWithKeyButton() const { return m_pPlayKeyButton; }
    sg2d::extension::SGControlButton* GetBuyKeyButton() const { return m_pBuyKeyButton; }
    sg2d::extension::SGControlButton* GetAcceptButton() const { return m_pAcceptButton; }
    sg2d::SGLayerColor* GetShadowLayer() const { return m_pShadow; }

    // Connect after the group's Init to hear later changes only; a listener that joins then must
    // set its own starting look.
    TEvent<CPremiumBoxGroup*> OnStateChanged;

private:
    bool Deal();
    sg2d::SGPoint PrizeSpotFor(CPremiumBoxSlot* pSlot) const;
    void RaiseCase(CPremiumBoxSlot* pSlot, int nZOrder);
    void UpdateCases();
    void UpdateKeyPanel();
    void RefreshKeyCount();
    void UpdatePrizePanel();
    void RevealStep();
    int KeyItem() const;

    int m_nKind = 0;
    int m_nState = kKey;
    int m_nPrizeItemId = -1;
    const CShopPackDef* m_pKeyPack = nullptr;
    // The braces set all nine entries to null, which keeps an undealt slot distinguishable from a
    // dealt one.
    std::array<CPremiumBoxSlot*, kCases> m_slots{};
    CPremiumBoxSlot* m_pSelectedSlot = nullptr;
    int m_nRevealIndex = 0;
    uint8_t m_uShadowOpacity = 0;
    // Kept apart from the opacity because 0 is itself a valid opacity and could not mean "nothing
    // saved yet".
    bool m_bShadowSaved = false;

    sg2d::SGNode* m_pBackNormal = nullptr;
    sg2d::SGNode* m_pBackPremium = nullptr;
    sg2d::extension::SGScale9Sprite* m_pFrameNormal = nullptr;
    sg2d::extension::SGScale9Sprite* m_pFramePremium = nullptr;
    sg2d::SGLayerColor* m_pShadow = nullptr;
    sg2d::SGNode* m_pCases = nullptr;
    sg2d::SGNode* m_pKeys = nullptr;
    sg2d::SGSprite* m_pNormalKey = nullptr;
    sg2d::SGSprite* m_pPremiumKey = nullptr;
    CShadowLabel* m_pKeyCount = nullptr;
    sg2d::SGNode* m_pPlayKeyNode = nullptr;
    sg2d::extension::SGControlButton* m_pPlayKeyButton = nullptr;
    CShadowLabel* m_pPlayKeyLabel = nullptr;
    sg2d::SGSprite* m_pNormalKeyButton = nullptr;
    sg2d::SGSprite* m_pPremiumKeyButton = nullptr;
    CShadowLabel* m_pKeysPerGame = nullptr;
    sg2d::SGNode* m_pBuyKeyNode = nullptr;
    sg2d::extension::SGControlButton* m_pBuyKeyButton = nullptr;
    CShadowLabel* m_pBuyKeyLabel = nullptr;
    CShadowLabel* m_pKeyPrice = nullptr;
    CShadowLabel* m_pReminder = nullptr;
    sg2d::SGNode* m_pPrizeNode = nullptr;
    CPremiumBoxSlot* m_pPrizeSlot = nullptr;
    CShadowLabel* m_pPrizeName = nullptr;
    CShadowLabel* m_pPrizeDescription = nullptr;
    sg2d::extension::SGControlButton* m_pAcceptButton = nullptr;
    // This command and the input block are held by value, so they end with the group and need
    // their full headers, while the widgets get by with forward declarations.
    CScreenCommand m_keyPurchase;
    CCityInputBlock m_block;
};
