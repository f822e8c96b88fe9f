/*
 * Converts a chat line between its record and a JSON array of five values: time, nick, text, user
 * id and main data id. FillLine writes that order and ReadLine expects it, so the two have to
 * change together. ReadLine reports unusable input by an empty optional, which lets a list skip
 * one line and go on. MakeOwnLine builds the init info for a line of the logged-in player.
 */
#include "classes/common/data/CChatMsgData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/PlayerTexts.h"

bool CChatMsgData::Init(const TInitInfo& info)
{
    // The base Init is not called; the line only takes over the values, and a different info type
    // is refused.
    const auto* pInfo = dynamic_cast<const TChatMsgDataInitInfo*>(&info);
    if (pInfo == nullptr)
        return false;
    m_info = *pInfo;
    return true;
}

bool CChatMsgData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    CDataSnapshot::CArrayItemHandler line = handler.SaveInnerArray("chatLine");
    FillLine(line);
    return true;
}

bool CChatMsgData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const std::optional<TChatMsgDataInitInfo> line = ReadLine(handler.GetJSON(), "CChatMsgData::LoadFromSnapshot()");
    if (!line)
        return false;
    m_info = *line;
    return true;
}

void CChatMsgData::WriteLine(CDataSnapshot::CArrayItemHandler& array) const
{
    CDataSnapshot::CArrayItemHandler line = array.SaveInnerArray();
    FillLine(line);
}

void CChatMsgData::FillLine(CDataSnapshot::CArrayItemHandler& line) const
{
    line.SaveElement(static_cast<int>(m_info.time));
    line.SaveElement(m_info.nick.c_str());
    line.SaveElement(m_info.text.c_str());
    line.SaveElement(m_info.userID.c_str());
    line.SaveElement(m_info.mainDataID.c_str());
}

std::optional<CChatMsgData::TChatMsgDataInitInfo> CChatMsgData::ReadLine(const cJSON* pElement, const char* szWhere)
{
    if (!cJSON_IsArray(pElement))
    {
        g_pLogFunc("WARN", "%s: chat line skipped: not an array", szWhere);
        return std::nullopt;
    }
    TChatMsgDataInitInfo info;
    // In the order of the array after the time, so value i belongs to texts[i - 1]: value 2 is the
    // text.
    std::string* texts[] = {&info.nick, &info.text, &info.userID, &info.mainDataID};
    const cJSON* pValue = pElement->child;
    // A shorter array is accepted and leaves the remaining fields at their defaults; values after
    // the fifth are ignored.
    for (int i = 0; i < 5 && pValue != nullptr; ++i, pValue = pValue->next)
    {
        const bool bNumber = i == 0;
        // One value of the wrong type, null included, discards the whole line.
        if (bNumber ? !cJSON_IsNumber(pValue) : !cJSON_IsString(pValue))
        {
            g_pLogFunc("WARN", "%s: chat line skipped: value %d is not a %s", szWhere, i,
                       bNumber ? "number" : "string");
            return std::nullopt;
        }
        if (bNumber)
            info.time = pValue->valuedouble >= 2147483647.0 ? 2147483647
                        : pValue->valuedouble <= 0.0        ? 0
                                                            : static_cast<int32_t>(pValue->valuedouble);
        else
            *texts[i - 1] = pValue->valuestring;
    }
    (void)PlayerTexts::Cut(info.nick, PlayerTexts::kMaxNickChars, szWhere, "the nick of a chat line");
    // The nick has been through its own cut by now, so the warning prints the shortened one.
    if (GameUtils::CutUtf8(info.text, kMaxTextChars, false))
        g_pLogFunc("WARN", "%s: chat line of %s cut to %d characters", szWhere, info.nick.c_str(),
                   static_cast<int>(kMaxTextChars));
    return info;
}

CChatMsgData::TChatMsgDataInitInfo CChatMsgData::MakeOwnLine(const std::string& strText)
{
    IGameServerInfo& server = IGameServerInfo::Get();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    // Without a main record the nick stays empty and the line is still made.
    return TChatMsgDataInitInfo(server.GetServerTime(), pMain ? pMain->GetNick() : std::string(), strText,
                                server.GetLoggedUserId(), server.GetLoggedUserProperty("mainDataID"));
}
