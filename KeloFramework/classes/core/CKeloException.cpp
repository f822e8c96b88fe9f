/*
 * Sends each raise to one of three places: the innermost capture scope, the log while a lenient
 * scope lives, or the signal's listeners. Capture is tested first, so it wins over a lenient scope
 * whichever was opened first.
 */
#include "KeloFramework/classes/core/CKeloException.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <cstdio>

CKeloException::CKeloException(const std::string& strWhere, int nCode) : m_strWhere(strWhere), m_nCode(nCode)
{
    char szCode[16];
    std::snprintf(szCode, sizeof(szCode), "%d", nCode);
    m_strWhat = "EXCEPTION: Error en:\n " + strWhere + "\n tipo: " + szCode;
}

void CKeloException::Raise(const std::string& strWhere, int nCode)
{
    if (ms_pCapture != nullptr)
    {
        // Later raises are dropped without a log line.
        if (!ms_pCapture->m_bCaptured)
        {
            ms_pCapture->m_bCaptured = true;
            ms_pCapture->m_strWhere = strWhere;
            ms_pCapture->m_nCode = nCode;
        }
        return;
    }
    if (ms_nLenient > 0)
    {
        g_pLogFunc("WARN", "CKeloException::Raise(): skipped in a lenient read: %s (code %d)", strWhere.c_str(), nCode);
        return;
    }
    // Lives only for this call, so listeners must copy what they keep.
    CKeloException exception(strWhere, nCode);
    GetExceptionSignal().Fire(exception);
}

TEvent<const CKeloException&>& CKeloException::GetExceptionSignal()
{
    // Built on first use and never destroyed, so raising stays safe during static destruction.
    static auto* pSignal = new TEvent<const CKeloException&>();
    return *pSignal;
}
