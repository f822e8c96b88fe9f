#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "sg2d/cocoa/SGRef.h"

class CBuyCardEffect;
class CCard;
class CCardData;
class CCardFlowCard;
class CChallengeEpData;
class CCustomBMFontLabel;
class CNormalButton;
class CShadowLabel;

// Congratulates the player on a completed episode and reveals its prize card; the card stays covered until the
// reveal effect's first part ends. Accept closes it at any point and clears the new-card marks.
class CEpisodeCompletedPopup : public TTypedInit<CEpisodeCompletedPopup, CBaseSGBLayer>
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CChallengeEpData* episode = nullptr;
        CCardData* prizeCard = nullptr;
    };

    // The popup pushed on the running scene; null (logged) when it cannot be shown.
    static CEpisodeCompletedPopup* Show(const TPopupInitInfo& info);

    CEpisodeCompletedPopup();
    ~CEpisodeCompletedPopup() override;

    // Refuses (logged) a prize the player holds no card of.
    [[nodiscard]] bool Init(const TPopupInitInfo& info);
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void Accept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // The reveal's steps: the card effect after the opening timeline, the card's face after the effect's first part,
    // the popup's loop after its second.
    void OnOpened();
    void OnCardRevealed();
    void OnEffectEnded();

    bool IsCardCovered() const { return m_bCovered; }
    bool IsClosed() const { return m_bClosed; }
    CCard* GetCard() const { return m_pCard; }
    CBuyCardEffect* GetEffect() const { return m_pEffect; }
    CCardFlowCard* GetCardView() const { return m_pCardView; }
    sg2d::SGNode* GetCardNode() const { return m_pCardNode; }
    CNormalButton* GetAcceptButton() const { return m_pAccept; }
    CShadowLabel* GetHeadline() const { return m_pHeadline; }
    CCustomBMFontLabel* GetEpisodeName() const { return m_pEpisodeName; }

private:
    void PutCardBack();

    CCard* m_pCard = nullptr;
    CBuyCardEffect* m_pEffect = nullptr;
    bool m_bCovered = false;
    bool m_bClosed = false;
    // Where the layout puts the card view: the effect borrows it while shown.
    sg2d::SGNode* m_pCardHome = nullptr;
    sg2d::SGPoint m_cardPosition;

    CShadowLabel* m_pHeadline = nullptr;
    CShadowLabel* m_pText = nullptr;
    CCustomBMFontLabel* m_pEpisodeName = nullptr;
    CShadowLabel* m_pPrizeCaption = nullptr;
    CNormalButton* m_pAccept = nullptr;
    sg2d::SGNode* m_pCardNode = nullptr;
    sg2d::SGRef<CCardFlowCard> m_pCardView;
};
