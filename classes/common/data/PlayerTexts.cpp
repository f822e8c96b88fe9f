/*
 * Both functions shorten a text through GameUtils::CutUtf8; Cut changes the caller's string and
 * logs it, ShownNick works on its own copy in silence.
 */
#include "classes/common/data/PlayerTexts.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/GameUtils.h"

bool PlayerTexts::Cut(std::string& strText, size_t nMaxChars, const char* szWhere, const char* szWhat)
{
    // Taken before the cut, because CutUtf8 shortens strText itself.
    const size_t nBytes = strText.size();
    if (!GameUtils::CutUtf8(strText, nMaxChars, false))
        return false;
    g_pLogFunc("WARN", "%s: %s of %zu bytes cut to %zu characters", szWhere, szWhat, nBytes, nMaxChars);
    return true;
}

std::string PlayerTexts::ShownNick(std::string strNick)
{
    (void)GameUtils::CutUtf8(strNick, kMaxNickChars, false);
    return strNick;
}
