#pragma once

#include "classes/common/data/CGameObjectData.h"

#include <string>

class CChatMsgData;

// The write-only log entry ("chatLog") of a line sent to a room; it lives only for its creation request and
// takes no registry entry.
class CChatLogData : public CGameObjectData
{
public:
    struct TChatLogDataInitInfo : public CGameObjectData::TInitInfo
    {
        const CChatMsgData* message = nullptr;
        std::string universe;
    };

    const char* GetStorageKey() const override { return "CHATLOG_DATA"; }
    // The base keys, "time" and "senderUserId" at the moment of saving, "message" and "universe".
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // The log is never read back.
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Expects a TChatLogDataInitInfo; takes the text of its line.
    bool Init(const TInitInfo& info) override;

    const std::string& GetMessage() const { return m_strMessage; }
    const std::string& GetUniverse() const { return m_strUniverse; }

private:
    std::string m_strMessage;
    std::string m_strUniverse;
};
