/*
 * Finds a text by its id for display, bracketing an unknown id.
 */
#include "classes/client/system/CKeloLocalization.h"

#include <cstring>

void CKeloLocalization::Localize(std::string& strOut, const char* szId, const TextTable& table)
{
    strOut.clear();
    if (szId == nullptr)
        return;
    const auto it = table.find(szId);
    if (it != table.end())
        strOut = it->second;
    else
    {
        strOut = std::string("(") + szId + ")";
        // A missing "##A%s1##" becomes "(##As1##)", so arguments find no placeholder.
        std::erase(strOut, '%');
    }
    strOut.resize(std::strlen(strOut.c_str()));
}
