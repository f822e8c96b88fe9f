#pragma once

#include "classes/common/data/CChatLineList.h"
#include "classes/common/data/CGameObjectData.h"

#include <string>

class CSharedProfileData;

// A private chat of two players of a game world, the "privateChat" entity both rewrite. The two players'
// main-data ids are kept greater first, so both compute the same lookup.
class CPrivateChatData : public CGameObjectData
{
public:
    struct TPrivateChatDataInitInfo : public CGameObjectData::TInitInfo
    {
        std::string universe;
        // The two players' main-data ids, in any order.
        std::string userA;
        std::string userB;
    };

    CPrivateChatData() = default;
    ~CPrivateChatData() override;

    const char* GetStorageKey() const override { return "PRIVATE_CHAT_DATA"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    void SetVersion(int nVersion) override { m_nVersion = nVersion; }
    // Expects a TPrivateChatDataInitInfo.
    bool Init(const TInitInfo& info) override;
    // Also clears both users and deletes the lines and the other player's profile.
    void Unregister() override;

    // Appends a line of the logged-in player's with the server time.
    void AddMessage(const std::string& strText);

    // The filter of the private chat of the two players (in any order) in the universe.
    static std::string MakeFindFilter(const std::string& strUniverse, const std::string& strUserA,
                                      const std::string& strUserB);

    const std::string& GetUniverse() const { return m_strUniverse; }
    const std::string& GetFirstUser() const { return m_strUser1; }
    const std::string& GetSecondUser() const { return m_strUser2; }
    const std::string& GetID() const { return m_strID; }
    int32_t GetVersion() const { return m_nVersion; }
    const CChatLineList& GetMessages() const { return m_messages; }
    CSharedProfileData* GetOtherProfile() const { return m_pOtherProfile; }
    // The record takes ownership of the profile, deleting the one it held.
    void SetOtherProfile(CSharedProfileData* pProfile);

private:
    std::string m_strUniverse;
    std::string m_strUser1;
    std::string m_strUser2;
    std::string m_strID;
    int32_t m_nVersion = -1;
    CSharedProfileData* m_pOtherProfile = nullptr;
    CChatLineList m_messages;
};
