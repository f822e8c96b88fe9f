/*
 * Loads and saves the card level table and finds entries in it by level, by experience or by
 * position. The lookups return pointers into m_levels, and CCardData keeps one, so entries must be
 * looked up again after a Load.
 */
#include "classes/common/data/CCardLevelsDef.h"

#include "classes/common/data/CDefJson.h"

bool CCardLevelsDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    // Cleared so that a second Load replaces the table instead of appending to it.
    m_levels.clear();
    const CDefJson::CArray levels = CDefJson::RequireArray(CDefJson::Object(pJson), "levels");
    const int nLength = levels.Length();
    for (int i = 0; i < nLength; ++i)
    {
        CJson::Ptr empty;
        const CDefJson::CObject reader = CDefJson::ObjectOrEmpty(CDefJson::ObjectAt(levels, i).GetJSON(), empty);
        SCardLevel level;
        reader.LoadProperty("level", level.nLevel, 0);
        reader.LoadProperty("XP", level.nXP, 0);
        reader.LoadProperty("visual", level.nVisual, 0);
        reader.LoadProperty("maxInc", level.nMaxInc, 0);
        reader.LoadProperty("trainInc", level.nTrainInc, 0);
        m_levels.push_back(level);
    }
    return true;
}

cJSON* CCardLevelsDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CArray levels = CDefJson::CObject(pJson).SaveInnerArray("levels");
    for (const SCardLevel& level : m_levels)
    {
        CDefJson::CObject writer = levels.SaveInnerObject();
        writer.SaveProperty("level", level.nLevel);
        writer.SaveProperty("XP", level.nXP);
        writer.SaveProperty("visual", level.nVisual);
        writer.SaveProperty("maxInc", level.nMaxInc);
        writer.SaveProperty("trainInc", level.nTrainInc);
    }
    return pJson;
}

const CCardLevelsDef::SCardLevel* CCardLevelsDef::GetNext(const SCardLevel* pEntry) const
{
    // The entry is recognized by its address, so a copy of an entry, even an equal one, gives
    // null.
    if (pEntry < m_levels.data() || pEntry >= m_levels.data() + m_levels.size())
        return nullptr;
    const SCardLevel* pNext = pEntry + 1;
    return pNext < m_levels.data() + m_levels.size() ? pNext : nullptr;
}

const CCardLevelsDef::SCardLevel* CCardLevelsDef::GetLevel(int nLevel) const
{
    for (const SCardLevel& level : m_levels)
        if (level.nLevel == nLevel)
            return &level;
    return nullptr;
}

const CCardLevelsDef::SCardLevel* CCardLevelsDef::GetLevelForXP(int nXP) const
{
    // Relies on ascending XP. With entries at 0, 100 and 250, an XP of 99 gives the first, 100 the
    // second and 300 the last. An XP below the first entry's still gives the first.
    for (size_t i = 0; i < m_levels.size(); ++i)
        if (i + 1 == m_levels.size() || m_levels[i + 1].nXP > nXP)
            return &m_levels[i];
    return nullptr;
}
