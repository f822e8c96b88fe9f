#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "classes/common/IGameAgeCheck.h"

// The game's interface to the publisher's terms of service, age gate and offers wall: whether the player's age is
// verified or still pending, the age popup and its outcome, the legal pages, the offers wall and whether an offer
// covers the game, and whether the player's country treats a real name as sensitive.
class CTerms : public IGameAgeCheck
{
public:
    using PauseCallback = void (*)(bool bPause);

    virtual void SetPauseCallback(PauseCallback callback) = 0;
    virtual bool Init() = 0;
    virtual void Release() {}
    ~CTerms() override = default;
    virtual bool IsOk() = 0;
    bool IsAgeVerificationPending() override = 0;
    bool IsAgeVerified() override = 0;
    virtual bool IsNameRealSensitive() = 0;
    virtual void OpenTermsOfService() = 0;
    virtual void OpenPrivacyPolicy() = 0;
    virtual void OpenEula() = 0;
    virtual bool AreOffersActive() = 0;
    virtual bool IsShowingOffer() = 0;
    virtual void ShowOffers(bool bShow) = 0;
    virtual void SetNameRealSensitive() = 0;
    virtual void ShowVerifyAgePopup() = 0;

    // Shows the age popup and returns the age result (done when verified, failed with -1 otherwise). A result still
    // pending is shared by every caller until the answer.
    CKeloLatentResult* VerifyAge();
    // Completes the age result whatever its state.
    void OnAgeVerificationResult(bool bVerified);

    static CTerms* GetInstance() { return ms_pInstance; }
    // Also answers the game library's age check (null: neither).
    static void SetInstance(CTerms* pInstance);

protected:
    CKeloLatentResult m_ageResult;
    bool m_bOk = false;
    bool m_bNameIsRealSensitive = false;

private:
    static CTerms* ms_pInstance;
};
