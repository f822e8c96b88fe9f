/*
 * Answers the game's questions about age, terms and offers by asking the application controller
 * anew each time, with a fixed answer when there is none. Init, run by the constructor, hooks two
 * static callbacks through which the controller reports back; they find the terms object through
 * GetInstance. The legal pages take their addresses from the controller and are opened by
 * CSecureURL over the native UI.
 */
#include "classes/client/system/platform/linux/CTerms_linux.h"

#include "classes/client/system/CSecureURL.h"
#include "classes/client/system/platform/linux/AppController.h"

CTerms_linux::CTerms_linux(CKeloNativeUIMgr* pNativeUI) : m_pNativeUI(pNativeUI)
{
    (void)Init();
}

CTerms_linux::~CTerms_linux()
{
    m_bOk = false;
    // Only its own registration is withdrawn; an instance set in its place stays.
    if (GetInstance() == this)
        SetInstance(nullptr);
}

void CTerms_linux::SetPauseCallback(PauseCallback callback)
{
    if (AppController* pController = AppController::Ref())
        pController->SetPauseCallback(callback);
}

bool CTerms_linux::Init()
{
    // The service counts as ready even without a controller; only the callbacks are then left out.
    m_bOk = true;
    if (AppController* pController = AppController::Ref())
    {
        pController->SetAgeVerificationCallback(&CTerms_linux::OnAgeVerificationCallback);
        pController->SetNameIsRealSensitiveCallback(&CTerms_linux::OnNameIsRealSensitiveCallback);
    }
    return IsOk();
}

bool CTerms_linux::IsAgeVerificationPending()
{
    AppController* pController = AppController::Ref();
    // Without a controller the check counts as pending, which agrees with IsAgeVerified answering
    // false.
    return pController == nullptr || pController->AgeVerificationPending();
}

bool CTerms_linux::IsAgeVerified()
{
    AppController* pController = AppController::Ref();
    return pController && pController->AgeVerified();
}

void CTerms_linux::OpenTermsOfService()
{
    AppController* pController = AppController::Ref();
    (void)CSecureURL::Open(m_pNativeUI, pController ? pController->TermsOfServiceUrl() : "",
                           "CTerms_linux::OpenTermsOfService()");
}

void CTerms_linux::OpenPrivacyPolicy()
{
    AppController* pController = AppController::Ref();
    (void)CSecureURL::Open(m_pNativeUI, pController ? pController->PrivacyPolicyUrl() : "",
                           "CTerms_linux::OpenPrivacyPolicy()");
}

void CTerms_linux::OpenEula()
{
    AppController* pController = AppController::Ref();
    (void)CSecureURL::Open(m_pNativeUI, pController ? pController->EulaUrl() : "", "CTerms_linux::OpenEula()");
}

bool CTerms_linux::AreOffersActive()
{
    AppController* pController = AppController::Ref();
    return pController && pController->AreOffersActive();
}

bool CTerms_linux::IsShowingOffer()
{
    AppController* pController = AppController::Ref();
    return pController && pController->IsShowingOffer();
}

void CTerms_linux::ShowOffers(bool bShow)
{
    if (AppController* pController = AppController::Ref())
        pController->ShowOffers(bShow ? 1 : 0);
}

void CTerms_linux::ShowVerifyAgePopup()
{
    if (AppController* pController = AppController::Ref())
        pController->ShowVerifyAgePopup();
}

// A static function has no object, so the result goes to whichever instance is registered now.
// Once the destructor has cleared the registration, a late answer finds null and is dropped.
void CTerms_linux::OnAgeVerificationCallback(bool bVerified)
{
    if (CTerms* pTerms = GetInstance())
        pTerms->OnAgeVerificationResult(bVerified);
}

void CTerms_linux::OnNameIsRealSensitiveCallback()
{
    if (CTerms* pTerms = GetInstance())
        pTerms->SetNameRealSensitive();
}
