/*
 * Keeps reported ids in a set, so a repeat returns early; Clear() makes every id new again.
 */
#include "classes/common/data/CUnknownIdLog.h"

#include "KeloFramework/classes/core/KeloLog.h"

bool CUnknownIdLog::Report(int64_t nId, const std::string& strId)
{
    if (m_bFull || m_ids.count(nId) > 0)
        return false;
    // The 65th distinct id ends here: it is not stored and gets only the closing line.
    if (m_ids.size() >= kMaxIds)
    {
        m_bFull = true;
        g_pLogFunc("WARN", "%s: unknown %s: more than %zu ids, no more are logged", m_szWhere, m_szWhat, kMaxIds);
        return false;
    }
    m_ids.insert(nId);
    g_pLogFunc("WARN", "%s: unknown %s: %s", m_szWhere, m_szWhat, strId.c_str());
    return true;
}

void CUnknownIdLog::Clear()
{
    m_ids.clear();
    m_bFull = false;
}
