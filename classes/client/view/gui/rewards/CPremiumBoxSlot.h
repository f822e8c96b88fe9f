#pragma once

#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <string>

class CCustomParticleSystem;
class CItemDef;
class IPremiumBoxOwner;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// One briefcase of the briefcase game: drawn in the look of its kind, opened by a tap that spends the kind's key
// and grants the gift the group dealt it (or collects the daily prize), and the effects the group sequences: the
// gift's reveal, the turning rays and the flight to the prize spot.
class CPremiumBoxSlot : public CBaseSGBLayer
{
public:
    enum EKind
    {
        kNormal = 0,
        kPremium = 1,
        kDaily = 2
    };

    struct SPBSInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // A shop pack (its content times its quantity) or an item (one); -1 for none yet.
        int itemId = -1;
        int kind = kNormal;
        sg2d::SGPoint targetPosition;
        float targetScale = -1.0f;
        bool isClosed = true;
        IPremiumBoxOwner* group = nullptr;
    };

    ~CPremiumBoxSlot() override;

    // The key the kind spends (127, 128), -1 for the daily kind.
    static int KeyOf(int nKind);
    // Below 2 nothing; up to 999 "x" and the number; from 1000 "+" and the number with thousands separators.
    static std::string QuantityText(int nQuantity);

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    // The opening tap: the command that spends the key and grants the gift; nothing when it is refused.
    void Open();
    // Shows the gift, fading in over the duration (0: at once); the briefcase takes no more taps.
    void ShowGift(float fDuration);
    void StartCinetics();
    void StartCineticsWithoutParticles();
    // To the target position and scale, a pause, the group told, then home again, hidden.
    void FlyToTarget();

    int GetItemId() const { return m_info.itemId; }
    int GetKind() const { return m_info.kind; }
    int GetGiftObjectId() const { return m_nGiftObjectId; }
    int GetGiftQuantity() const { return m_nGiftQuantity; }
    bool IsInteractive() const { return m_bInteractive; }
    void SetInteractive(bool bInteractive) { m_bInteractive = bInteractive; }
    bool IsOpening() const { return m_open.IsRunning(); }
    CShadowLabel* GetQuantityLabel() const { return m_pQuantity; }
    sg2d::SGNode* GetGiftNode() const { return m_pGiftNode; }
    const sg2d::SGPoint& GetHomePosition() const { return m_homePosition; }

private:
    void OnOpenDone(bool bDone);
    void OnFlyDone();
    void StartRays();

    SPBSInitInfo m_info;
    bool m_bInteractive = false;
    const CItemDef* m_pGiftDef = nullptr;
    int m_nGiftObjectId = -1;
    int m_nGiftQuantity = 0;
    sg2d::SGPoint m_homePosition;
    float m_fRayScale = 1.0f;
    sg2d::SGSprite* m_pRays[2] = {nullptr, nullptr};
    CCustomParticleSystem* m_pParticles = nullptr;
    sg2d::SGSprite* m_pCases[3] = {nullptr, nullptr, nullptr};
    sg2d::SGSprite* m_pBox = nullptr;
    sg2d::SGNode* m_pGiftNode = nullptr;
    CShadowLabel* m_pQuantity = nullptr;
    CScreenCommand m_open;
};
