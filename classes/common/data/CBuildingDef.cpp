/*
 * Reads, writes and checks the definition of a building kind and answers lookups on it. Load turns
 * the JSON level objects into parallel lists that share the level as index, and the flat card
 * array into a map of maps; Save does the reverse and omits some values that Load would restore by
 * default. Check reports problems as text, while its result comes from IsValid alone. GetColor
 * reads the task definitions through the content manager, so its answer depends on what is loaded
 * there.
 */
#include "classes/common/data/CBuildingDef.h"

#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CTaskDef.h"

namespace
{
const char* const kKind = "Edificio ";

// A flat list of pairs [key, value, key, value, ...]; an odd last element is ignored.
template <typename Fn> void ForEachFlatPair(const CDefJson::CArray& array, Fn onPair)
{
    const int nPairs = array.Length() / 2;
    for (int nPair = 0; nPair < nPairs; ++nPair)
        onPair(2 * nPair, 2 * nPair + 1);
}
} // namespace

bool CBuildingDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("type", m_nType, -1);
    reader.LoadProperty("unique", m_bUnique, false);
    reader.LoadProperty("destructible", m_bDestructible, false);
    reader.LoadProperty("enabled", m_bEnabled, true);
    reader.LoadProperty("menuVisualID", m_strMenuVisualID, "");
    reader.LoadProperty("info", m_strInfo, "");
    reader.LoadProperty("tutoId", m_nTutoId, 0);
    // Load appends to these lists, so a second Load on the same object would otherwise pile new
    // levels on the old ones.
    m_levelVisualIDs.clear();
    m_levelNames.clear();
    m_levelDescs.clear();
    m_levelMoneyMultipliers.clear();
    m_levelCapacities.clear();
    m_levelMoneyPerMinute.clear();
    const CDefJson::CArray levels = CDefJson::FindArray(reader, "levels");
    // Each pass appends one entry to all six lists, with a default where a property is absent.
    // That keeps them equally long, so one index means the same level in each.
    for (int i = 0; i < CDefJson::LengthOf(levels); ++i)
    {
        CJson::Ptr empty;
        const CDefJson::CObject level = CDefJson::ObjectOrEmpty(CDefJson::ObjectAt(levels, i).GetJSON(), empty);
        std::string strText;
        level.LoadProperty("visualID", strText, "");
        AddLevelVisualID(strText.c_str());
        level.LoadProperty("name", strText, "");
        AddLevelName(strText.c_str());
        level.LoadProperty("desc", strText, "");
        AddLevelDesc(strText.c_str());
        // emplace_back returns a reference to the new element, which LoadProperty fills in place.
        level.LoadProperty("moneyMultiplier", m_levelMoneyMultipliers.emplace_back(), 0.0f);
        level.LoadProperty("capacity", m_levelCapacities.emplace_back(), 0);
        level.LoadProperty("moneyPerMinute", m_levelMoneyPerMinute.emplace_back(), 0);
    }
    m_availableCards.clear();
    const CDefJson::CArray cards = CDefJson::FindArray(reader, "availableCards");
    // Levels alternate with inner arrays of category and count. [3, [1, 20, 2, 5]] means that
    // level 3 offers 20 cards of category 1 and 5 of category 2.
    if (cards.HasJSON())
        ForEachFlatPair(cards,
                        [this, &cards](int nKey, int nValue)
                        {
                            std::map<int32_t, int32_t> counts;
                            const CDefJson::CArray inner = CDefJson::ArrayAt(cards, nValue);
                            if (inner.HasJSON())
                                ForEachFlatPair(
                                    inner, [&counts, &inner](int nCategory, int nCount)
                                    { counts[CDefJson::IntAt(inner, nCategory)] = CDefJson::IntAt(inner, nCount); });
                            // A level whose value is no array still gets an entry, with no counts.
                            // If a level appears twice, the later pair replaces the earlier.
                            m_availableCards[CDefJson::IntAt(cards, nKey)] = counts;
                        });
    return true;
}

cJSON* CBuildingDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    (void)writer.SaveProperty("type", m_nType);
    (void)writer.SaveProperty("unique", m_bUnique);
    // Destructible, enabled and tutoId are written only when they differ from what Load assumes,
    // so these conditions must change together with the defaults there.
    if (m_bDestructible)
        (void)writer.SaveProperty("destructible", true);
    if (!m_bEnabled)
        (void)writer.SaveProperty("enabled", false);
    CDefJson::SaveText(writer, "menuVisualID", m_strMenuVisualID);
    CDefJson::SaveText(writer, "info", m_strInfo);
    if (m_nTutoId > 0)
        (void)writer.SaveProperty("tutoId", m_nTutoId);
    CDefJson::CArray levels = writer.SaveInnerArray("levels");
    // The graphics list sets the number of levels written; a shorter list is filled up with empty
    // text or zero instead of being read past its end.
    for (size_t i = 0; i < m_levelVisualIDs.size(); ++i)
    {
        CDefJson::CObject level = levels.SaveInnerObject();
        (void)level.SaveProperty("level", static_cast<int>(i));
        CDefJson::SaveText(level, "visualID", m_levelVisualIDs[i]);
        CDefJson::SaveText(level, "name", i < m_levelNames.size() ? m_levelNames[i] : "");
        CDefJson::SaveText(level, "desc", i < m_levelDescs.size() ? m_levelDescs[i] : "");
        // The economic values are written for stadiums (0) and shops (6) only; for other kinds
        // Load gives them zeros. Stadiums then add their capacity and shops their money per
        // minute.
        if (m_nType != 0 && m_nType != 6)
            continue;
        (void)level.SaveProperty("moneyMultiplier",
                                 i < m_levelMoneyMultipliers.size() ? m_levelMoneyMultipliers[i] : 0.0f);
        if (m_nType == 0)
            (void)level.SaveProperty("capacity", i < m_levelCapacities.size() ? m_levelCapacities[i] : 0);
        else
            (void)level.SaveProperty("moneyPerMinute", i < m_levelMoneyPerMinute.size() ? m_levelMoneyPerMinute[i] : 0);
    }
    CDefJson::CArray cards = writer.SaveInnerArray("availableCards");
    for (const auto& [nLevel, counts] : m_availableCards)
    {
        (void)cards.SaveElement(nLevel);
        // The inner array has to follow its level directly, since Load pairs elements by position.
        CDefJson::CArray inner = cards.SaveInnerArray();
        for (const auto& [nCategory, nCount] : counts)
        {
            (void)inner.SaveElement(nCategory);
            (void)inner.SaveElement(nCount);
        }
    }
    return pJson;
}

bool CBuildingDef::IsValid() const
{
    const size_t nLevels = m_levelVisualIDs.size();
    // Compares lengths with each other, not with a fixed number, so a definition without levels
    // passes. Code that looks up a level has to check GetLevelCount() first.
    return m_levelNames.size() == nLevels && m_levelDescs.size() == nLevels &&
           m_levelMoneyMultipliers.size() == nLevels && m_levelCapacities.size() == nLevels;
}

bool CBuildingDef::Check(std::string& strErrors) const
{
    // The result is fixed before the messages are added. A definition with a wrong type or with 9
    // levels in every list gets its lines in strErrors and still returns true.
    const bool bValid = IsValid();
    if (m_nTutoId > 0 && CGameContentMgr::FindDef<CQuestTutorialActionDef>(m_nTutoId) == nullptr)
        AppendCheckLine(strErrors, kKind, ": La id de tutorial " + std::to_string(m_nTutoId) + " es incorrecta\n");
    if (m_nType == -1)
        AppendCheckLine(strErrors, kKind, ": el tipo es incorrecto\n");
    // Unlike IsValid, this and the next two checks demand exactly kLevelCount entries.
    if (m_levelVisualIDs.size() != kLevelCount)
        AppendCheckLine(strErrors, kKind, ": Faltan graficos de upgrade\n");
    if (m_levelNames.size() != kLevelCount)
        AppendCheckLine(strErrors, kKind, ": Faltan nombres de upgrade\n");
    if (m_levelDescs.size() != kLevelCount)
        AppendCheckLine(strErrors, kKind, ": Faltan descripciones de upgrade\n");
    return bValid;
}

int32_t CBuildingDef::GetAvailableCards(int nLevel, int nCardCategory) const
{
    // Looks up with find, as operator[] would add an entry and can't be used in a const method. A
    // stored 0 remains distinct from the -1 for no entry.
    const auto level = m_availableCards.find(nLevel);
    if (level == m_availableCards.end())
        return -1;
    const auto count = level->second.find(nCardCategory);
    return count != level->second.end() ? count->second : -1;
}

SColorRGB CBuildingDef::GetColor() const
{
    if (const CGameContentMgr* pContent = CGameContentMgr::GetInstance())
        for (const CTaskDef* pTask : pContent->GetTaskDefsByBuilding(GetID()))
        {
            const int32_t nType = pTask->GetType();
            // The first match in the content manager's order decides, even if later tasks have
            // another colour.
            if (nType == 4 || nType == 5 || nType == 9 || nType == 10)
                return pTask->GetIconColor();
        }
    return {233, 63, 50};
}
