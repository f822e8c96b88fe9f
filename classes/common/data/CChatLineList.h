#pragma once

#include "classes/common/data/CChatMsgData.h"

#include <climits>
#include <memory>
#include <vector>

// The recent lines of a room or a private chat, oldest first, as both save and load them: at most the game
// setting "chat_maxChatLines" (200) newest lines are written and kept.
class CChatLineList
{
public:
    static int MaxLines();

    // Writes the newest lines under the key, oldest of them first.
    void Save(CDataSnapshot::CObjectItemHandler& handler, const char* szKey) const;
    // Replaces the lines by those of the key; lines of nTimeLimit or earlier are dropped.
    void Load(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey, const char* szWhere,
              int32_t nTimeLimit = INT32_MIN);

    void Append(const CChatMsgData::TChatMsgDataInitInfo& info);
    void Clear() { m_lines.clear(); }
    size_t Size() const { return m_lines.size(); }
    bool Empty() const { return m_lines.empty(); }
    const CChatMsgData& At(size_t i) const { return *m_lines[i]; }
    const CChatMsgData* Last() const { return m_lines.empty() ? nullptr : m_lines.back().get(); }

private:
    std::vector<std::unique_ptr<CChatMsgData>> m_lines;
};
