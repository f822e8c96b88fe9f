#pragma once

#include "classes/common/data/CGameObjectData.h"

#include <string>

// One in-app purchase: the store's transaction, the product, the buyer, whether it was verified and the bonus offer
// it belonged to. Stored as a "transaction" entity; the main record keeps the most recent ones.
class CTransactionData : public CGameObjectData
{
public:
    struct TTransactionInitInfo : public CGameObjectData::TInitInfo
    {
        std::string transactionId;
        int32_t provider = 0;
        std::string userId;
        std::string productId;
        bool verified = false;
        int32_t bonusOffer = 0;
    };

    int GetObjType() const override { return 123; }
    const char* GetStorageKey() const override { return "TRANSACTION"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Expects a TTransactionInitInfo; the status starts at 0.
    bool Init(const TInitInfo& info) override;

    const std::string& GetEntityID() const { return m_strEntityID; }
    void SetEntityID(const std::string& strID) { m_strEntityID = strID; }
    const std::string& GetTransactionID() const { return m_strTransactionID; }
    int32_t GetProvider() const { return m_nProvider; }
    const std::string& GetUserID() const { return m_strUserID; }
    const std::string& GetProductID() const { return m_strProductID; }
    int32_t GetStatus() const { return m_nStatus; }
    void SetStatus(int32_t nStatus) { m_nStatus = nStatus; }
    bool IsVerified() const { return m_bVerified; }
    void SetVerified(bool bVerified) { m_bVerified = bVerified; }
    int32_t GetBonusOffer() const { return m_nBonusOffer; }

private:
    std::string m_strEntityID;
    std::string m_strTransactionID;
    int32_t m_nProvider = 0;
    std::string m_strUserID;
    std::string m_strProductID;
    int32_t m_nStatus = 0;
    bool m_bVerified = false;
    int32_t m_nBonusOffer = 0;
};
