/*
 * Moves a mail between its stored form and the record in memory. A record is filled either by
 * Init(), from single values or from another mail, or by LoadFields(), from the keys of a stored
 * object; SaveToSnapshot() writes it back. LoadFields() also ties the record to its internal mail,
 * turns the gift text into a map and cuts the texts. Those last steps depend on the id and the
 * type, so the plain keys have to be read first. Texts given to Init() are taken over uncut.
 */
#include "classes/common/data/CMailData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/PlayerTexts.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
// Milliseconds on the wire to whole seconds, truncated toward zero and kept in 32 bits.
int32_t ReadTime(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey)
{
    double fValue = 0.0;
    handler.LoadProperty(szKey, fValue, 0.0);
    const double fSeconds = std::trunc(fValue / 1000.0);
    // Written as a negation so that a NaN, which fails both comparisons, also lands here and
    // becomes 0. Too large a value is held at 2147483647 and too small a one becomes 0, as the
    // cast below is undefined outside the range. In range, 1700000000999 ms gives 1700000000.
    if (!(fSeconds > -2147483648.0 && fSeconds < 2147483647.0))
        return fSeconds > 0.0 ? 2147483647 : 0;
    return static_cast<int32_t>(fSeconds);
}

// Multiplies as a double because the milliseconds do not fit 32 bits: 1700000000 becomes
// 1700000000000, which a double holds exactly. The part of a second that ReadTime() dropped does
// not come back.
void SaveTime(CDataSnapshot::CObjectItemHandler& handler, const char* szKey, int32_t nSeconds)
{
    handler.SaveProperty(szKey, static_cast<double>(nSeconds) * 1000.0);
}
} // namespace

CMailData::~CMailData()
{
    if (IsRegistered())
        CGameObjectData::Unregister();
}

bool CMailData::Init(const TInitInfo& info)
{
    // Each exit returns the registration state, so the result does not tell whether the mail
    // fields were filled.
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    const auto* pInfo = dynamic_cast<const TMailDataInitInfo*>(&info);
    // A plain TInitInfo carries no mail values; the fields then keep what they had.
    if (pInfo == nullptr)
        return IsRegistered();
    // The id is copied too, so a caller that wants a new stored mail has to empty it afterwards.
    // The internal mail pointer and the list flag are not taken from the source.
    if (const CMailData* pSource = pInfo->source)
    {
        m_strID = pSource->m_strID;
        m_strUserID = pSource->m_strUserID;
        m_strFrom = pSource->m_strFrom;
        m_strSubject = pSource->m_strSubject;
        m_nDate = pSource->m_nDate;
        m_nValidFrom = pSource->m_nValidFrom;
        m_nValidTo = pSource->m_nValidTo;
        m_nExpireAtCustom = pSource->m_nExpireAtCustom;
        m_strText = pSource->m_strText;
        m_strInternalMailID = pSource->m_strInternalMailID;
        m_Gifts = pSource->m_Gifts;
        m_bRead = pSource->m_bRead;
        m_bDeleted = pSource->m_bDeleted;
        m_bClaimed = pSource->m_bClaimed;
        m_nType = pSource->m_nType;
        m_strFromUserID = pSource->m_strFromUserID;
        m_strFromUserDataID = pSource->m_strFromUserDataID;
        m_bDeliveryPending = pSource->m_bDeliveryPending;
        return IsRegistered();
    }
    m_strUserID = pInfo->userID;
    m_strFromUserID = pInfo->fromUserID;
    m_strFromUserDataID = pInfo->fromUserDataID;
    m_strFrom = pInfo->from;
    m_strSubject = pInfo->subject;
    m_nDate = pInfo->date;
    m_nValidFrom = pInfo->validFrom;
    m_nValidTo = pInfo->validTo;
    m_nExpireAtCustom = pInfo->expireAtCustom;
    m_strText = pInfo->text;
    m_nType = pInfo->type;
    m_bDeliveryPending = pInfo->deliveryPending;
    m_bRead = m_bDeleted = m_bClaimed = false;
    return IsRegistered();
}

// The pointer is not owned. Passing null drops the link but keeps the id of the internal mail.
void CMailData::SetInternalMail(const CMailData* pMail)
{
    m_pInternalMail = pMail;
    if (pMail != nullptr)
        m_strInternalMailID = pMail->m_strID;
}

bool CMailData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (CGameObjectData::LoadFromSnapshot(handler))
        LoadFields(handler);
    return IsRegistered();
}

// A missing key sets its field to the default, so loading into a used record leaves no old value
// in the fields read here.
void CMailData::LoadFields(const CDataSnapshot::CObjectItemHandler& handler)
{
    handler.LoadProperty("user_id", m_strUserID, "");
    handler.LoadProperty("id", m_strID, "");
    handler.LoadProperty("from", m_strFrom, "");
    handler.LoadProperty("fromUserID", m_strFromUserID, "");
    handler.LoadProperty("fromUserDataID", m_strFromUserDataID, "");
    handler.LoadProperty("subject", m_strSubject, "");
    m_nDate = ReadTime(handler, "date");
    m_nValidFrom = ReadTime(handler, "validFrom");
    m_nValidTo = ReadTime(handler, "validTo");
    m_nExpireAtCustom = ReadTime(handler, "expireAtCustom");
    handler.LoadProperty("text", m_strText, "");
    handler.LoadProperty("internalMailId", m_strInternalMailID, "");
    std::string strGifts;
    handler.LoadProperty("gifts", strGifts, "");
    handler.LoadProperty("read", m_bRead, false);
    handler.LoadProperty("deleted", m_bDeleted, false);
    handler.LoadProperty("claimed", m_bClaimed, false);
    handler.LoadProperty("deliveryPending", m_bDeliveryPending, false);
    int nType = 0;
    handler.LoadProperty("type", nType, 0);
    m_nType = nType;
    // Any link of this chain may be null, and the mail then stays without its internal mail while
    // keeping the id. The search sees what the manager holds at this moment, so internal mails
    // have to be loaded before the mails that refer to them.
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    const CMailMgrData* pMailMgr = pMain ? pMain->GetMailMgrData() : nullptr;
    m_pInternalMail =
        pMailMgr && !m_strInternalMailID.empty() ? pMailMgr->FindInternalMail(m_strInternalMailID) : nullptr;
    ReadGifts(strGifts);
    // Comes after the type and the id are known: the type picks the limits and the id goes into
    // the log lines.
    CutTexts();
}

// Reads pairs of key and amount, where a later pair replaces an earlier one of the same key. From
// "5,2,7,0,5,3" the 2 for key 5 is stored first, key 7 is skipped for its amount of 0, and key 5
// ends with 3.
void CMailData::ReadGifts(const std::string& strGifts)
{
    m_Gifts.clear();
    const std::vector<std::string> fields = GameUtils::Split(strGifts, ',');
    if (fields.size() % 2 != 0)
        g_pLogFunc("WARN", "CMailData::LoadFields(): mail %s: gift key %s without an amount skipped", m_strID.c_str(),
                   fields.back().c_str());
    // The test adds to i instead of subtracting from size(), which is unsigned and would wrap on
    // an empty list. It also leaves out a last key that has no amount.
    for (size_t i = 0; i + 1 < fields.size(); i += 2)
    {
        const int nAmount = GameUtils::ToInt(fields[i + 1]);
        if (nAmount <= 0)
        {
            g_pLogFunc("WARN", "CMailData::LoadFields(): mail %s: gift %s of amount %d skipped", m_strID.c_str(),
                       fields[i].c_str(), nAmount);
            // Removes what an earlier pair stored under this key, so the last pair decides here as
            // well: "5,2,5,0" leaves no gift 5.
            m_Gifts.erase(GameUtils::ToInt(fields[i]));
            continue;
        }
        m_Gifts[GameUtils::ToInt(fields[i])] = nAmount;
    }
}

// Player mail has its subject and text limited in bytes, while mail of other types has them
// limited in characters, so the two branches do not compare directly.
void CMailData::CutTexts()
{
    const std::string strWhere = "CMailData::LoadFields(): mail " + m_strID;
    if (m_nType != kPlayerMail)
    {
        // Any client may write a mail of any type to another player: a mail that is no player's keeps longer
        // texts, within what its labels show.
        (void)PlayerTexts::Cut(m_strFrom, kMaxSystemFromChars, strWhere.c_str(), "the sender");
        (void)PlayerTexts::Cut(m_strSubject, kMaxSystemSubjectChars, strWhere.c_str(), "the subject");
        (void)PlayerTexts::Cut(m_strText, kMaxSystemTextChars, strWhere.c_str(), "the text");
        return;
    }
    // The sender is answered by nick: kept whole, and cut where it is shown.
    (void)PlayerTexts::Cut(m_strFrom, PlayerTexts::kMaxKeptNickChars, strWhere.c_str(), "the sender");
    if (GameUtils::CutUtf8(m_strSubject, kMaxSubjectBytes, true))
        g_pLogFunc("WARN", "CMailData::LoadFields(): mail %s: subject cut to %d bytes", m_strID.c_str(),
                   static_cast<int>(kMaxSubjectBytes));
    if (GameUtils::CutUtf8(m_strText, kMaxTextBytes, true))
        g_pLogFunc("WARN", "CMailData::LoadFields(): mail %s: text cut to %d bytes", m_strID.c_str(),
                   static_cast<int>(kMaxTextBytes));
}

std::string CMailData::GetShownFrom() const
{
    return m_nType == kPlayerMail ? PlayerTexts::ShownNick(m_strFrom) : m_strFrom;
}

// Writes the form ReadGifts() reads: a map of 3 to 1 and 8 to 20 becomes "3,1,8,20", and no gifts
// give an empty text.
std::string CMailData::GetGiftsText() const
{
    std::string strText;
    for (const auto& [nKey, nAmount] : m_Gifts)
        strText += (strText.empty() ? "" : ",") + std::to_string(nKey) + "," + std::to_string(nAmount);
    return strText;
}

bool CMailData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("user_id", m_strUserID.c_str());
    // A mail that has not been created on the server has no id yet, and the key is then left out
    // instead of stored empty.
    if (!m_strID.empty())
        handler.SaveProperty("id", m_strID.c_str());
    handler.SaveProperty("from", m_strFrom.c_str());
    handler.SaveProperty("fromUserID", m_strFromUserID.c_str());
    handler.SaveProperty("fromUserDataID", m_strFromUserDataID.c_str());
    handler.SaveProperty("subject", m_strSubject.c_str());
    SaveTime(handler, "date", m_nDate);
    SaveTime(handler, "validFrom", m_nValidFrom);
    SaveTime(handler, "validTo", m_nValidTo);
    // The inbox filter lets a mail through when expireAtCustom is absent or far enough ahead. A
    // stored 0 would be neither and would hide the mail, so no expiry means no key.
    if (m_nExpireAtCustom > 0)
    {
        SaveTime(handler, "expireAt", m_nExpireAtCustom);
        SaveTime(handler, "expireAtCustom", m_nExpireAtCustom);
    }
    handler.SaveProperty("text", m_strText.c_str());
    handler.SaveProperty("gifts", GetGiftsText().c_str());
    handler.SaveProperty("read", m_bRead);
    handler.SaveProperty("deleted", m_bDeleted);
    handler.SaveProperty("claimed", m_bClaimed);
    handler.SaveProperty("deliveryPending", m_bDeliveryPending);
    handler.SaveProperty("type", static_cast<int>(m_nType));
    return true;
}

// The remainder of a day gives the clock: 1700000000 % 86400 is 80000, which is 22 hours and 800
// seconds, so "22:13". Seconds are dropped, not rounded.
std::string CMailData::DateText(int32_t nTime)
{
    if (nTime < 1)
        return {};
    const int32_t nDay = nTime % 86400;
    char szTime[16];
    std::snprintf(szTime, sizeof(szTime), "%02d:%02d", nDay / 3600, nDay % 3600 / 60);
    return GameUtils::FormatDate(nTime) + " - " + szTime;
}
