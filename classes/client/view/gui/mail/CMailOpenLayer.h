#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <array>

class CMailData;
class CMailInboxLayer;
class CShadowLabel;
class CVList;

namespace sg2d
{
class SGSprite;
}

// One mail of the inbox page read in full: its text and gifts, stepping to the neighbouring mails, reply, delete
// and the claim of the gifts. Each mail shown is marked read.
class CMailOpenLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    // At most this many gifts are shown, those of the smallest ids.
    static constexpr int kShownGifts = 3;

    struct TMOInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CMailInboxLayer* inbox = nullptr;
        // The row's position in the inbox's row order.
        int position = 0;
    };
    // What Screens::Open<CMailOpenLayer> takes.
    using TInfo = TMOInfo;

    ~CMailOpenLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    THeaderConfig GetHeaderConfig() override;

    // Fills the layer from the inbox row at the current position.
    void ShowMail();
    // The mail's text with its expiry, when it has one.
    static std::string BodyText(const CMailData& mail);

    void OnBack(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnUp(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnDown(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnDelete(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClaim(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnReply(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int GetPosition() const { return m_nPosition; }
    CMailData* GetMail() const { return m_pMail; }
    bool IsBlockingInput() const { return m_claim.IsCityBlocked(); }
    sg2d::extension::SGControlButton* GetDeleteButton() const { return m_pDelete; }
    sg2d::extension::SGControlButton* GetClaimButton() const { return m_pClaim; }
    sg2d::extension::SGControlButton* GetReplyButton() const { return m_pReply; }
    sg2d::extension::SGControlButton* GetUpButton() const { return m_pUp; }
    sg2d::extension::SGControlButton* GetDownButton() const { return m_pDown; }
    sg2d::SGSprite* GetUpGrey() const { return m_pUpGrey; }
    sg2d::SGSprite* GetDownGrey() const { return m_pDownGrey; }
    sg2d::SGSprite* GetGift() const { return m_pGift; }
    sg2d::SGSprite* GetGiftOpen() const { return m_pGiftOpen; }
    sg2d::SGSprite* GetEnvelopeOpen() const { return m_pEnvelopeOpen; }
    CShadowLabel* GetSenderLabel() const { return m_pSender; }
    CShadowLabel* GetSubjectLabel() const { return m_pSubject; }
    CShadowLabel* GetDateLabel() const { return m_pDate; }
    CVList* GetContent() const { return m_pContent; }

private:
    // The mailbox frees a mail as soon as its deletion starts: the screen lets go of it then.
    void OnMailDeleted(CMailData* pMail);
    void Close();
    void OnClaimEnded(bool bDone);

    CMailInboxLayer* m_pInbox = nullptr;
    int m_nPosition = 0;
    CMailData* m_pMail = nullptr;
    TEventListener<CMailData*> m_deleted;
    CScreenCommand m_delete;
    CScreenCommand m_claim;

    sg2d::extension::SGControlButton* m_pDelete = nullptr;
    sg2d::extension::SGControlButton* m_pClaim = nullptr;
    sg2d::extension::SGControlButton* m_pReply = nullptr;
    sg2d::extension::SGControlButton* m_pBack = nullptr;
    sg2d::extension::SGControlButton* m_pUp = nullptr;
    sg2d::extension::SGControlButton* m_pDown = nullptr;
    CVList* m_pContent = nullptr;
    CShadowLabel* m_pSender = nullptr;
    CShadowLabel* m_pFromCaption = nullptr;
    CShadowLabel* m_pSubject = nullptr;
    CShadowLabel* m_pDate = nullptr;
    sg2d::SGSprite* m_pUpGrey = nullptr;
    sg2d::SGSprite* m_pDownGrey = nullptr;
    sg2d::SGSprite* m_pGift = nullptr;
    sg2d::SGSprite* m_pGiftOpen = nullptr;
    sg2d::SGSprite* m_pEnvelopeOpen = nullptr;
};
