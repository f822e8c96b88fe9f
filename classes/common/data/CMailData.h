#pragma once

#include "classes/common/data/CGameObjectData.h"

#include <cstdint>
#include <map>
#include <string>

// One mail of the player's inbox ("mailInbox" entity), or one internal mail of a game world read from its
// "internalMailOCC" entity. Times are seconds here and milliseconds on the wire.
class CMailData : public CGameObjectData
{
public:
    // The longest subject and text a player can type, in bytes; longer ones of player mail are cut at load, as is
    // the sender to the longest nick.
    static constexpr size_t kMaxSubjectBytes = 30;
    static constexpr size_t kMaxTextBytes = 500;
    // The longest texts of a mail of another type, in characters (any client may write any type): what the mail
    // screens' labels show.
    static constexpr size_t kMaxSystemFromChars = 30;
    static constexpr size_t kMaxSystemSubjectChars = 64;
    static constexpr size_t kMaxSystemTextChars = 4000;
    // "type" of mail from another player.
    static constexpr int32_t kPlayerMail = 1;

    struct TMailDataInitInfo : public CGameObjectData::TInitInfo
    {
        // When set, every mail field is copied from it and the values below are ignored.
        const CMailData* source = nullptr;
        std::string userID;
        std::string fromUserID;
        std::string fromUserDataID;
        std::string from;
        std::string subject;
        int32_t date = 0;
        int32_t validFrom = 0;
        int32_t validTo = 0;
        int32_t expireAtCustom = 0;
        std::string text;
        int32_t type = 0;
        bool deliveryPending = false;
    };

    CMailData() = default;
    ~CMailData() override;

    const char* GetStorageKey() const override { return "MAIL_DATA"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    bool Init(const TInitInfo& info) override;

    // Reads the mail's keys (also of an element of an internal mail entity's "mails").
    void LoadFields(const CDataSnapshot::CObjectItemHandler& handler);
    // "" for no date, else the local day and month name, " - " and the UTC time of day as "hh:mm".
    std::string GetDateText() const { return DateText(m_nDate); }
    // The same text for any time in seconds (an expiry, for one).
    static std::string DateText(int32_t nTime);
    // The gift map as stored: "key,amount,..." in ascending key order.
    std::string GetGiftsText() const;

    const std::string& GetID() const { return m_strID; }
    void SetID(const std::string& strID) { m_strID = strID; }
    const std::string& GetUserID() const { return m_strUserID; }
    void SetUserID(const std::string& strUserID) { m_strUserID = strUserID; }
    const std::string& GetFromUserID() const { return m_strFromUserID; }
    const std::string& GetFromUserDataID() const { return m_strFromUserDataID; }
    // The sender whole, as the mail is answered to.
    const std::string& GetFrom() const { return m_strFrom; }
    // The sender as the mail screens show it: a player's nick cut to what a player can choose.
    std::string GetShownFrom() const;
    const std::string& GetSubject() const { return m_strSubject; }
    const std::string& GetText() const { return m_strText; }
    int32_t GetDate() const { return m_nDate; }
    void SetDate(int32_t nDate) { m_nDate = nDate; }
    int32_t GetValidFrom() const { return m_nValidFrom; }
    int32_t GetValidTo() const { return m_nValidTo; }
    int32_t GetExpireAtCustom() const { return m_nExpireAtCustom; }
    void SetExpireAtCustom(int32_t nTime) { m_nExpireAtCustom = nTime; }
    const std::map<int32_t, int32_t>& GetGifts() const { return m_Gifts; }
    void SetGifts(const std::map<int32_t, int32_t>& gifts) { m_Gifts = gifts; }
    const std::string& GetInternalMailID() const { return m_strInternalMailID; }
    const CMailData* GetInternalMail() const { return m_pInternalMail; }
    void SetInternalMail(const CMailData* pMail);
    bool IsRead() const { return m_bRead; }
    void SetRead(bool bRead) { m_bRead = bRead; }
    bool IsDeleted() const { return m_bDeleted; }
    bool IsClaimed() const { return m_bClaimed; }
    void SetClaimed(bool bClaimed) { m_bClaimed = bClaimed; }
    int32_t GetType() const { return m_nType; }
    bool IsDeliveryPending() const { return m_bDeliveryPending; }
    void SetDeliveryPending(bool bPending) { m_bDeliveryPending = bPending; }
    bool IsInList() const { return m_bInList; }
    void SetInList(bool bInList) { m_bInList = bInList; }

private:
    void ReadGifts(const std::string& strGifts);
    // Cuts the texts another client wrote to their bounds, each cut logged.
    void CutTexts();

    std::string m_strID;
    std::string m_strUserID;
    std::string m_strFromUserID;
    std::string m_strFromUserDataID;
    std::string m_strFrom;
    std::string m_strSubject;
    int32_t m_nDate = 0;
    int32_t m_nValidFrom = 0;
    int32_t m_nValidTo = 0;
    std::string m_strText;
    std::map<int32_t, int32_t> m_Gifts;
    std::string m_strInternalMailID;
    bool m_bRead = false;
    bool m_bDeleted = false;
    bool m_bClaimed = false;
    int32_t m_nType = 0;
    int32_t m_nExpireAtCustom = 0;
    bool m_bDeliveryPending = false;
    const CMailData* m_pInternalMail = nullptr;
    bool m_bInList = true;
};
