#pragma once

#include "classes/common/data/CGameObjectData.h"

#include <cjson/cJSON.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// One chat line of a room or a private chat. It takes no registry entry: lines live only inside their chat.
// On the wire a line is the array [time, nick, text, user id, main-data id].
class CChatMsgData : public CGameObjectData
{
public:
    // The longest line a player can type, in characters; longer lines read from others are cut.
    static constexpr size_t kMaxTextChars = 140;

    struct TChatMsgDataInitInfo : public CGameObjectData::TInitInfo
    {
        TChatMsgDataInitInfo() = default;
        TChatMsgDataInitInfo(int32_t nTime, std::string strNick, std::string strText, std::string strUserID,
                             std::string strMainDataID)
            : time(nTime), nick(std::move(strNick)), text(std::move(strText)), userID(std::move(strUserID)),
              mainDataID(std::move(strMainDataID))
        {
        }

        bool operator==(const TChatMsgDataInitInfo& other) const
        {
            return time == other.time && nick == other.nick && text == other.text && userID == other.userID &&
                   mainDataID == other.mainDataID;
        }

        int32_t time = 0;
        std::string nick;
        std::string text;
        std::string userID;
        std::string mainDataID;
    };

    CChatMsgData() = default;
    explicit CChatMsgData(const TChatMsgDataInitInfo& info) { m_info = info; }

    const char* GetStorageKey() const override { return "CHAT_MSG"; }
    // The base keys and "chatLine" with the line's array.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Reads the item as the line's array itself.
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Copies the five values of a TChatMsgDataInitInfo; no registry entry is taken.
    bool Init(const TInitInfo& info) override;

    // The values of a line read from the wire: missing values read 0 or ""; null (with a log line) when the
    // element is no array or a value has the wrong type. The text is cut to kMaxTextChars and the nick to what a
    // player can choose.
    static std::optional<TChatMsgDataInitInfo> ReadLine(const cJSON* pElement, const char* szWhere);
    // A line of the logged-in player's at the server time: the main record's nick, the user's id and
    // "mainDataID".
    static TChatMsgDataInitInfo MakeOwnLine(const std::string& strText);
    // Appends the line's array to the array.
    void WriteLine(CDataSnapshot::CArrayItemHandler& array) const;

    const TChatMsgDataInitInfo& GetInfo() const { return m_info; }
    int32_t GetTime() const { return m_info.time; }
    const std::string& GetNick() const { return m_info.nick; }
    const std::string& GetText() const { return m_info.text; }
    const std::string& GetUserID() const { return m_info.userID; }
    const std::string& GetMainDataID() const { return m_info.mainDataID; }
    bool IsSameLine(const CChatMsgData& other) const { return m_info == other.m_info; }

private:
    void FillLine(CDataSnapshot::CArrayItemHandler& line) const;

    TChatMsgDataInitInfo m_info;
};
