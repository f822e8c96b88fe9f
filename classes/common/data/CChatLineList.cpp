/*
 * Holds chat lines in order of arrival and limits them when they are saved or loaded. Append
 * itself does not trim, so the list in memory can outgrow the limit until the next Load.
 */
#include "classes/common/data/CChatLineList.h"

#include "classes/common/IGameSettings.h"

int CChatLineList::MaxLines()
{
    return static_cast<int>(IGameSettings::Get().GetNumber("chat_maxChatLines", 200));
}

void CChatLineList::Save(CDataSnapshot::CObjectItemHandler& handler, const char* szKey) const
{
    // Opened before the limit is tested, so the key exists with an empty array even when the limit
    // is 0 or less.
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(szKey);
    const int nMax = MaxLines();
    if (nMax <= 0)
        return;
    // With 205 lines and a limit of 200 writing starts at index 5, which skips the five oldest.
    const size_t nFirst = m_lines.size() > static_cast<size_t>(nMax) ? m_lines.size() - nMax : 0;
    for (size_t i = nFirst; i < m_lines.size(); ++i)
        m_lines[i]->WriteLine(array);
}

void CChatLineList::Load(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey, const char* szWhere,
                         int32_t nTimeLimit)
{
    m_lines.clear();
    const CDataSnapshot::CArrayItemHandler array = handler.LoadInnerArray(szKey);
    const cJSON* pArray = array.GetJSON();
    if (!cJSON_IsArray(pArray))
        return;
    // A malformed line is skipped alone and the rest still load. Following the links avoids
    // searching the list from its start for each index.
    for (const cJSON* pElement = pArray->child; pElement != nullptr; pElement = pElement->next)
    {
        std::optional<CChatMsgData::TChatMsgDataInitInfo> line = CChatMsgData::ReadLine(pElement, szWhere);
        if (line && line->time > nTimeLimit)
            Append(*line);
    }
    const int nMax = MaxLines();
    const size_t nKeep = nMax > 0 ? static_cast<size_t>(nMax) : 0;
    // Trimmed after the time filter, so expired lines use up none of the limit; the erased front
    // holds the oldest.
    if (m_lines.size() > nKeep)
        m_lines.erase(m_lines.begin(), m_lines.end() - nKeep);
}

void CChatLineList::Append(const CChatMsgData::TChatMsgDataInitInfo& info)
{
    auto pLine = std::make_unique<CChatMsgData>();
    (void)pLine->Init(info);
    m_lines.push_back(std::move(pLine));
}
