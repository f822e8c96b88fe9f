#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

class CMailData;
class CMailInboxLayer;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// One mail of the inbox page: subject, sender, date and its state (read, gift claimed); a tap opens it, or in edit
// mode ticks it.
class CMailInboxSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kSlotType = "mailInboxSlot";
    // How far edit mode moves a row to the right, in points.
    static constexpr float kEditShift = 30.0f;

    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        CMailInboxLayer* inbox = nullptr;
        CMailData* mail = nullptr;
        int index = 0;
    };

    ~CMailInboxSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnTapped() override;

    void EnterEditMode();
    void LeaveEditMode();
    void SetTicked(bool bTicked);

    CMailData* GetMail() const { return m_pMail; }
    int GetIndex() const { return m_nIndex; }
    bool IsNormalMode() const { return m_bNormalMode; }
    bool IsTicked() const { return m_bTicked; }
    CShadowLabel* GetSubjectLabel() const { return m_pSubject; }
    CShadowLabel* GetSenderLabel() const { return m_pSender; }
    CShadowLabel* GetDateLabel() const { return m_pDate; }
    sg2d::SGSprite* GetGift() const { return m_pGift; }
    sg2d::SGSprite* GetGiftOpen() const { return m_pGiftOpen; }
    sg2d::SGSprite* GetEnvelope() const { return m_pEnvelope; }
    sg2d::SGSprite* GetEnvelopeOpen() const { return m_pEnvelopeOpen; }
    sg2d::SGSprite* GetTick() const { return m_pTick; }
    sg2d::SGNode* GetCheckbox() const { return m_pCheckbox; }
    sg2d::SGSprite* GetArrow() const { return m_pArrow; }

private:
    // The mailbox frees a mail as soon as its deletion starts: the screen lets go of it then.
    void OnMailDeleted(CMailData* pMail);
    // Moves the row by the edit shift, once per mode change: a row out of edit mode rests the shift left of
    // where the list placed it.
    void Shift(bool bIntoEdit);

    CMailInboxLayer* m_pInbox = nullptr;
    CMailData* m_pMail = nullptr;
    TEventListener<CMailData*> m_deleted;
    int m_nIndex = 0;
    bool m_bNormalMode = true;
    bool m_bTicked = false;
    bool m_bShiftedLeft = false;

    CShadowLabel* m_pSubject = nullptr;
    CShadowLabel* m_pSender = nullptr;
    CShadowLabel* m_pDate = nullptr;
    sg2d::SGSprite* m_pMailOpen = nullptr;
    sg2d::SGSprite* m_pMailClose = nullptr;
    sg2d::SGSprite* m_pArrow = nullptr;
    sg2d::SGSprite* m_pTick = nullptr;
    sg2d::SGSprite* m_pGift = nullptr;
    sg2d::SGSprite* m_pGiftOpen = nullptr;
    sg2d::SGSprite* m_pEnvelope = nullptr;
    sg2d::SGSprite* m_pEnvelopeOpen = nullptr;
    sg2d::SGNode* m_pCheckbox = nullptr;
};
