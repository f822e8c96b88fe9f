/*
 * Carries one purchase between three forms: the init info, the members and the snapshot. Init()
 * and LoadFromSnapshot() both let the base class work first and touch the members only when it
 * succeeds. Saving and loading must use the same property names, so a renamed or added property
 * has to change in both.
 */
#include "classes/common/data/CTransactionData.h"

#include "KeloFramework/classes/core/KeloLog.h"

bool CTransactionData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    // A plain TInitInfo passes the base call but not this cast. The result reports registration,
    // not whether the fields were filled; only the log line tells the difference.
    const auto* pInfo = dynamic_cast<const TTransactionInitInfo*>(&info);
    if (pInfo == nullptr)
    {
        g_pLogFunc("ERROR", "CTransactionData::Init(): wrong init info: the transaction stays empty");
        return IsRegistered();
    }
    m_strTransactionID = pInfo->transactionId;
    m_nProvider = pInfo->provider;
    m_strProductID = pInfo->productId;
    m_strUserID = pInfo->userId;
    m_bVerified = pInfo->verified;
    m_nBonusOffer = pInfo->bonusOffer;
    m_nStatus = 0;
    return IsRegistered();
}

bool CTransactionData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("transactionId", m_strTransactionID.c_str());
    handler.SaveProperty("provider", static_cast<int>(m_nProvider));
    handler.SaveProperty("productId", m_strProductID.c_str());
    handler.SaveProperty("status", static_cast<int>(m_nStatus));
    handler.SaveProperty("userId", m_strUserID.c_str());
    handler.SaveProperty("verified", m_bVerified);
    // Written only once SetEntityID() has given an id; loading falls back to "", so an unset id
    // stays unset.
    if (!m_strEntityID.empty())
        handler.SaveProperty("id", m_strEntityID.c_str());
    handler.SaveProperty("bonusOffer", static_cast<int>(m_nBonusOffer));
    return true;
}

bool CTransactionData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    if (!bResult)
        return bResult;
    int nValue = 0;
    handler.LoadProperty("transactionId", m_strTransactionID, "");
    handler.LoadProperty("provider", nValue, 0);
    m_nProvider = nValue;
    handler.LoadProperty("productId", m_strProductID, "");
    handler.LoadProperty("status", nValue, 0);
    m_nStatus = nValue;
    handler.LoadProperty("userId", m_strUserID, "");
    handler.LoadProperty("id", m_strEntityID, "");
    // Saving always writes this property, so the default true matters only for a snapshot that
    // lacks it.
    handler.LoadProperty("verified", m_bVerified, true);
    handler.LoadProperty("bonusOffer", nValue, 0);
    m_nBonusOffer = nValue;
    return bResult;
}
