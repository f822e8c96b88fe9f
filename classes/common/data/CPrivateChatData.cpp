/*
 * Holds one private chat: its universe, the two user ids, the lines and an owned profile of the
 * other player. Init() and MakeFindFilter() put the ids through the same ordering, so the filter
 * matches the stored fields whichever player asks. Replacing the profile, unregistering and
 * destruction all release the old one, after telling the storage manager to forget it where there
 * is one.
 */
#include "classes/common/data/CPrivateChatData.h"

#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CSharedProfileData.h"

#include <utility>

namespace
{
// The greater id first, compared byte by byte.
std::pair<std::string, std::string> OrderUsers(const std::string& strA, const std::string& strB)
{
    // ("a", "b") and ("b", "a") both give ("b", "a"). Changing this order would stop filters from
    // matching chats already saved.
    return strA.compare(strB) > 0 ? std::make_pair(strA, strB) : std::make_pair(strB, strA);
}
} // namespace

CPrivateChatData::~CPrivateChatData()
{
    // Named with its class because virtual dispatch in a destructor no longer reaches derived
    // overrides.
    CPrivateChatData::Unregister();
    // Unregister() returns early for an unregistered object, which may still own a profile. After
    // a full run the pointer is null and this does nothing.
    delete m_pOtherProfile;
}

bool CPrivateChatData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    // Any other info type gives null here, which leads to the default universe and two empty ids.
    const auto* pInfo = dynamic_cast<const TPrivateChatDataInitInfo*>(&info);
    m_nVersion = -1;
    m_strUniverse = pInfo ? pInfo->universe : CGameDataMgr::kDefaultGameWorld;
    std::tie(m_strUser1, m_strUser2) =
        pInfo ? OrderUsers(pInfo->userA, pInfo->userB) : std::pair<std::string, std::string>();
    SetOtherProfile(nullptr);
    return IsRegistered();
}

void CPrivateChatData::Unregister()
{
    if (!IsRegistered())
        return;
    m_strUser1.clear();
    m_strUser2.clear();
    m_messages.Clear();
    SetOtherProfile(nullptr);
    CGameObjectData::Unregister();
}

void CPrivateChatData::SetOtherProfile(CSharedProfileData* pProfile)
{
    // Setting the profile already held must stop here, or it would be deleted and then kept as a
    // dangling pointer.
    if (pProfile == m_pOtherProfile)
        return;
    // Its load may still be on its way.
    if (const CGameDataMgr* pMgr = CGameDataMgr::GetInstance(); pMgr && pMgr->GetStorageMgr() && m_pOtherProfile)
        pMgr->GetStorageMgr()->ForgetObject(m_pOtherProfile);
    delete m_pOtherProfile;
    m_pOtherProfile = pProfile;
}

void CPrivateChatData::AddMessage(const std::string& strText)
{
    m_messages.Append(CChatMsgData::MakeOwnLine(strText));
}

std::string CPrivateChatData::MakeFindFilter(const std::string& strUniverse, const std::string& strUserA,
                                             const std::string& strUserB)
{
    const auto [strFirst, strSecond] = OrderUsers(strUserA, strUserB);
    std::string strFilter = "{ \"universe\":";
    CJsonPrinter::AppendString(strFilter, strUniverse);
    strFilter += ",\"user1MaindataID\" : ";
    CJsonPrinter::AppendString(strFilter, strFirst);
    strFilter += ",\"user2MaindataID\" : ";
    CJsonPrinter::AppendString(strFilter, strSecond);
    return strFilter + "}";
}

bool CPrivateChatData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("universe", m_strUniverse.c_str());
    // -1 stands for no version, as set by Init(), and is left out of the snapshot. Loading a
    // snapshot without the key restores -1.
    if (m_nVersion != -1)
        handler.SaveProperty("version", static_cast<int>(m_nVersion));
    handler.SaveProperty("user1MaindataID", m_strUser1.c_str());
    handler.SaveProperty("user2MaindataID", m_strUser2.c_str());
    m_messages.Save(handler, "messages");
    return true;
}

bool CPrivateChatData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    int nValue = 0;
    handler.LoadProperty("universe", m_strUniverse, CGameDataMgr::kDefaultGameWorld);
    handler.LoadProperty("version", nValue, -1);
    m_nVersion = nValue;
    handler.LoadProperty("id", m_strID, "");
    // The ids are taken as stored and not ordered again, so the snapshot must already hold the
    // greater one first.
    handler.LoadProperty("user1MaindataID", m_strUser1, "");
    handler.LoadProperty("user2MaindataID", m_strUser2, "");
    m_messages.Load(handler, "messages", "CPrivateChatData::LoadFromSnapshot()");
    return IsRegistered();
}
