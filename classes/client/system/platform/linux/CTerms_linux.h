#pragma once

#include "classes/client/system/CTerms.h"

class CKeloNativeUIMgr;

// The terms service over the application controller's stand-in; legal pages open in the system browser.
class CTerms_linux : public CTerms
{
public:
    // The native UI that opens addresses (not owned; null opens nothing).
    explicit CTerms_linux(CKeloNativeUIMgr* pNativeUI);
    ~CTerms_linux() override;

    void SetPauseCallback(PauseCallback callback) override;
    bool Init() override;
    void Release() override { m_bOk = false; }
    bool IsOk() override { return m_bOk; }
    bool IsAgeVerificationPending() override;
    bool IsAgeVerified() override;
    bool IsNameRealSensitive() override { return m_bNameIsRealSensitive; }
    void OpenTermsOfService() override;
    void OpenPrivacyPolicy() override;
    void OpenEula() override;
    bool AreOffersActive() override;
    bool IsShowingOffer() override;
    void ShowOffers(bool bShow) override;
    void SetNameRealSensitive() override { m_bNameIsRealSensitive = true; }
    void ShowVerifyAgePopup() override;

    static void OnAgeVerificationCallback(bool bVerified);
    static void OnNameIsRealSensitiveCallback();

private:
    CKeloNativeUIMgr* m_pNativeUI;
};
