#pragma once

#include "classes/common/data/CChatLineList.h"
#include "classes/common/data/CGameObjectData.h"

#include <string>

// A public chat room of a game world, the "chat" entity that every member reads and rewrites: an estimate of
// its users, whether it takes newcomers, and its recent lines.
class CChatData : public CGameObjectData
{
public:
    struct TChatDataInitInfo : public CGameObjectData::TInitInfo
    {
        std::string universe;
    };

    CChatData() = default;
    ~CChatData() override;

    const char* GetStorageKey() const override { return "CHAT_DATA"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    void SetVersion(int nVersion) override { m_nVersion = nVersion; }
    // Expects a TChatDataInitInfo: an open, empty room of the universe.
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    // Counts the player in when the room is open; returns whether it was.
    bool Join();
    // Halves the user count once per "chat_ticksToRefresh" seconds (rounding up) and reopens a room below
    // "chat_maxUsers".
    void UpdateUserCount();
    // Appends a line of the logged-in player's with the server time.
    void AddMessage(const std::string& strText);

    // The filter of the open rooms of the universe.
    static std::string MakeFindFilter(const std::string& strUniverse);

    const std::string& GetUniverse() const { return m_strUniverse; }
    int32_t GetUserCount() const { return m_nUserCount; }
    const std::string& GetID() const { return m_strID; }
    void SetID(const std::string& strID) { m_strID = strID; }
    bool IsOpen() const { return m_bOpen; }
    int32_t GetVersion() const { return m_nVersion; }
    int32_t GetLastRefresh() const { return m_nLastRefresh; }
    const CChatLineList& GetMessages() const { return m_messages; }

private:
    static int32_t MaxUsers();

    std::string m_strUniverse;
    int32_t m_nUserCount = 0;
    std::string m_strID;
    bool m_bOpen = true;
    int32_t m_nVersion = -1;
    int32_t m_nLastRefresh = 0;
    CChatLineList m_messages;
};
