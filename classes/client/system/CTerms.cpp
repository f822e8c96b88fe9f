/*
 * Keeps the current terms object and runs one shared age result from the popup to its answer.
 */
#include "classes/client/system/CTerms.h"

CTerms* CTerms::ms_pInstance = nullptr;

void CTerms::SetInstance(CTerms* pInstance)
{
    ms_pInstance = pInstance;
    IGameAgeCheck::Register(pInstance);
}

CKeloLatentResult* CTerms::VerifyAge()
{
    // Starting before the popup shows lets an answer given inside ShowVerifyAgePopup complete this
    // same run.
    if (m_ageResult.GetState() != CKeloLatentObject::STATE_PENDING)
        (void)m_ageResult.Start();
    ShowVerifyAgePopup();
    return &m_ageResult;
}

void CTerms::OnAgeVerificationResult(bool bVerified)
{
    if (m_ageResult.GetState() != CKeloLatentObject::STATE_PENDING && !m_ageResult.Start())
        return;
    m_ageResult.Complete(bVerified, -1);
}
