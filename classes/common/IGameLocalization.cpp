#include "classes/common/IGameLocalization.h"

#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/game/CWordFilter.h"

bool IGameLocalization::ReplaceForbiddenWords(std::string& strText)
{
    static const CWordFilter::WordTable s_none;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return CWordFilter::Filter(strText, pContent ? pContent->GetForbiddenWords() : s_none);
}
