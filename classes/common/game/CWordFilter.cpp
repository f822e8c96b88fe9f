/*
 * Replaces forbidden words in a text with a dash. Tokenize cuts the text into words and separators
 * without losing a byte, so Filter can check the tokens one by one and join them again.
 * FilterWithContent does this with the content's word table, or with an empty one when there is no
 * content manager.
 */
#include "classes/common/game/CWordFilter.h"

#include "classes/common/data/CGameContentMgr.h"

#include <algorithm>
#include <string>

namespace
{
// The inverted marks are whole UTF-8 characters: their second bytes also end letters such as "\xC3\xA1".
const char* const kSeparators[] = {" ", "!", "\xC2\xA1", "?", "\xC2\xBF", "*", ".", ","};

// The length of the separator that begins at the position, or 0.
size_t SeparatorAt(const std::string& strText, size_t nPos)
{
    for (const char* szSeparator : kSeparators)
        if (strText.compare(nPos, std::char_traits<char>::length(szSeparator), szSeparator) == 0)
            return std::char_traits<char>::length(szSeparator);
    return 0;
}
// Counted in bytes: shorter tokens, including every separator, pass unchecked.
const size_t kShortestChecked = 3;

bool IsForbidden(const std::string& strToken, const CWordFilter::WordTable& words)
{
    if (strToken.size() < kShortestChecked)
        return false;
    std::string strLower = strToken;
    std::transform(strLower.begin(), strLower.end(), strLower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    // The first two bytes choose the list, then the whole token must match: with "bad" listed
    // under "ba", "BAD" is caught and "badly" is not.
    const auto it = words.find(strLower.substr(0, 2));
    return it != words.end() && std::find(it->second.begin(), it->second.end(), strLower) != it->second.end();
}
} // namespace

std::vector<std::string> CWordFilter::Tokenize(const std::string& strText)
{
    std::vector<std::string> tokens;
    size_t nStart = 0;
    for (size_t nPos = 0; nPos < strText.size();)
    {
        const size_t nLength = SeparatorAt(strText, nPos);
        if (nLength == 0)
        {
            ++nPos;
            continue;
        }
        if (nPos > nStart)
            tokens.push_back(strText.substr(nStart, nPos - nStart));
        tokens.push_back(strText.substr(nPos, nLength));
        nPos += nLength;
        nStart = nPos;
    }
    // "Hi, you" gives "Hi", ",", " " and "you". A closing separator adds nothing after it, while
    // an empty text gives one empty token.
    if (nStart < strText.size() || tokens.empty())
        tokens.push_back(strText.substr(nStart));
    return tokens;
}

bool CWordFilter::Filter(std::string& strText, const WordTable& words)
{
    bool bFound = false;
    std::string strRebuilt;
    for (const std::string& strToken : Tokenize(strText))
    {
        const bool bForbidden = IsForbidden(strToken, words);
        bFound = bFound || bForbidden;
        strRebuilt += bForbidden ? std::string("-") : strToken;
    }
    strText = strRebuilt;
    return bFound;
}

bool CWordFilter::FilterWithContent(std::string& strText)
{
    static const WordTable s_none;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return Filter(strText, pContent ? pContent->GetForbiddenWords() : s_none);
}
