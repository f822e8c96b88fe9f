/*
 * Hands the caller's own string to the word filter, which edits it in place.
 */
#include "classes/common/IGameLocalization.h"

#include "classes/common/game/CWordFilter.h"

bool IGameLocalization::ReplaceForbiddenWords(std::string& strText)
{
    return CWordFilter::FilterWithContent(strText);
}
