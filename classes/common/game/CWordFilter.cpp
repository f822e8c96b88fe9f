#include "classes/common/game/CWordFilter.h"

#include <algorithm>

namespace
{
// Matched as single bytes, so the two high bytes also match inside longer UTF-8 sequences.
const char kSeparators[] = {' ', '!', '\xA1', '?', '\xBF', '*', '.', ','};
const size_t kShortestChecked = 3;

bool IsForbidden(const std::string& strToken, const CWordFilter::WordTable& words)
{
    if (strToken.size() < kShortestChecked)
        return false;
    std::string strLower = strToken;
    std::transform(strLower.begin(), strLower.end(), strLower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    const auto it = words.find(strLower.substr(0, 2));
    return it != words.end() && std::find(it->second.begin(), it->second.end(), strLower) != it->second.end();
}
} // namespace

std::vector<std::string> CWordFilter::Tokenize(const std::string& strText)
{
    std::vector<std::string> tokens;
    const std::string strSeparators(kSeparators, sizeof(kSeparators));
    size_t nStart = 0;
    for (size_t nFound = strText.find_first_of(strSeparators); nFound != std::string::npos;
         nFound = strText.find_first_of(strSeparators, nStart))
    {
        if (nFound > nStart)
            tokens.push_back(strText.substr(nStart, nFound - nStart));
        tokens.push_back(strText.substr(nFound, 1));
        nStart = nFound + 1;
    }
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
