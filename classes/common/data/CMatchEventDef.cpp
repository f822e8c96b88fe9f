/*
 * Converts match event definitions between JSON and their in-memory form. Lists, zone values, zone
 * flags and clash rules are packed into short strings, and the helpers here come largely in pairs,
 * one parsing such a string and one writing it. Load reads the event's own fields, then its texts,
 * then its results, each of which has texts of its own read by the same helper. Save mirrors this
 * and leaves out many values that equal the default used on loading. Each loaded text also gets a
 * number from a process-wide registry, which is not saved.
 */
#include "classes/common/data/CMatchEventDef.h"

#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CDefRandom.h"
#include "classes/common/data/GameUtils.h"

#include <mutex>
#include <unordered_map>

namespace
{
using TCodeLetter = std::pair<const char*, int32_t>;
// One table serves ParseRule and FormatRule, so a letter added here is both read and written.
const TCodeLetter kCodeLetters[] = {{"D", 0}, {"J", 1}, {"A", 2}, {"?", -1}};

// "1,3" gives {1, 3}; order and repeats are kept, and a repeat makes that position likelier in
// PickRandomCard.
std::vector<int32_t> ParseIntList(const std::string& strText)
{
    std::vector<int32_t> values;
    for (const std::string& strPiece : GameUtils::Split(strText, ','))
        values.push_back(GameUtils::ToInt(strPiece));
    return values;
}

// Takes a pointer and a count so that it serves both the vectors of positions and the fixed arrays
// of zone values.
std::string JoinInts(const int32_t* pValues, size_t nCount, char cSeparator)
{
    std::vector<std::string> pieces;
    for (size_t i = 0; i < nCount; ++i)
        pieces.push_back(std::to_string(pValues[i]));
    return GameUtils::Join(pieces, cSeparator);
}

// The first seven ":"-separated numbers; zones the text does not reach get 0.
CMatchEventDef::TZoneValues ParseZoneValues(const std::string& strText)
{
    // The braces zero the array, which is where the 0 of unreached zones comes from: "3:5" gives
    // {3, 5, 0, 0, 0, 0, 0}.
    CMatchEventDef::TZoneValues values{};
    const std::vector<std::string> pieces = GameUtils::Split(strText, ':');
    for (size_t i = 0; i < pieces.size() && i < values.size(); ++i)
        values[i] = GameUtils::ToInt(pieces[i]);
    return values;
}

// An empty text is every zone; otherwise the first seven fields, "1" or "true" for true, missing ones false.
CMatchEventDef::TZoneFlags ParseZoneFlags(const std::string& strText)
{
    CMatchEventDef::TZoneFlags flags{};
    if (strText.empty())
    {
        // No text means no restriction, whereas a short text restricts: "1:0:true" allows zones 0
        // and 2 and shuts the other five.
        flags.fill(true);
        return flags;
    }
    const std::vector<std::string> pieces = GameUtils::Split(strText, ':');
    for (size_t i = 0; i < pieces.size() && i < flags.size(); ++i)
        flags[i] = pieces[i] == "1" || pieces[i] == "true";
    return flags;
}

// Writes all seven fields, so flags that are all false become "0:0:0:0:0:0:0" and not an empty
// text, which would read back as every zone.
std::string FormatZoneFlags(const CMatchEventDef::TZoneFlags& flags)
{
    std::vector<std::string> pieces;
    for (bool bFlag : flags)
        pieces.push_back(bFlag ? "1" : "0");
    return GameUtils::Join(pieces, ':');
}

CMatchEventDef::SClashRule ParseRule(const std::string& strText)
{
    // A rule starts with target 0 and no codes, and that is what an early return hands back when
    // there is nothing to read.
    CMatchEventDef::SClashRule rule;
    const std::vector<std::string> pieces = GameUtils::Split(strText, ':');
    if (pieces.empty())
        return rule;
    // Any word other than these two gives target 0.
    rule.nTarget = pieces[0] == "carta" ? 1 : (pieces[0] == "equipo" ? 2 : 0);
    if (pieces.size() < 2)
        return rule;
    // Codes keep the order of their letters, and a letter not in the table is dropped:
    // "carta:D-X-A" gives target 1 with codes {0, 2}. "carta" alone gives target 1 with no codes.
    for (const std::string& strLetter : GameUtils::Split(pieces[1], '-'))
        for (const TCodeLetter& letter : kCodeLetters)
            if (strLetter == letter.first)
                rule.codes.push_back(letter.second);
    return rule;
}

std::string FormatRule(const CMatchEventDef::SClashRule& rule)
{
    // Without a target the rule has no stored word, and ParseRule reads the empty text back as
    // target 0.
    if (rule.nTarget == 0)
        return "";
    std::vector<std::string> letters;
    for (int32_t nCode : rule.codes)
        for (const TCodeLetter& letter : kCodeLetters)
            if (nCode == letter.second)
                letters.push_back(letter.first);
    // Target 2 with codes {2, -1} is written as "equipo:A-?".
    return std::string(rule.nTarget == 1 ? "carta" : "equipo") + ":" + GameUtils::Join(letters, '-');
}

void LoadTexts(const CDefJson::CObject& reader, std::vector<CMatchEventDef::STextEntry>& texts)
{
    // The list is rebuilt from nothing, so loading a definition again does not add its texts
    // twice.
    texts.clear();
    const CDefJson::CArray array = CDefJson::RequireArray(reader, "texts");
    const int nLength = array.Length();
    for (int i = 0; i < nLength; ++i)
    {
        const CDefJson::CObject textReader = CDefJson::ObjectAt(array, i);
        if (!textReader.HasJSON())
            continue;
        CMatchEventDef::STextEntry text;
        textReader.LoadProperty("id", text.strId, "");
        // Needs the id read just above. The number depends on the order in which ids are first met
        // in this process, which is why SaveTexts leaves it out.
        text.nUseSlot = CMatchEventDef::UseSlotOf(text.strId);
        textReader.LoadProperty("rareza", text.nRareza, 1);
        textReader.LoadProperty("momento", text.nMomento, 1);
        textReader.LoadProperty("situacion", text.nSituacion, 1);
        std::string strZones;
        textReader.LoadProperty("posicion", strZones, "");
        text.zones = ParseZoneFlags(strZones);
        textReader.LoadProperty("cartaA", text.nCartaA, -1);
        textReader.LoadProperty("cartaB", text.nCartaB, -1);
        texts.push_back(text);
    }
}

void SaveTexts(CDefJson::CObject& writer, const std::vector<CMatchEventDef::STextEntry>& texts)
{
    CDefJson::CArray array = writer.SaveInnerArray("texts");
    for (const CMatchEventDef::STextEntry& text : texts)
    {
        CDefJson::CObject textWriter = array.SaveInnerObject();
        CDefJson::SaveText(textWriter, "id", text.strId);
        textWriter.SaveProperty("rareza", text.nRareza);
        // This and the conditions below skip values equal to the defaults in LoadTexts; a default
        // changed there has to change here too, or omitted values would come back different.
        if (text.nMomento != 1)
            textWriter.SaveProperty("momento", text.nMomento);
        if (text.nSituacion != 1)
            textWriter.SaveProperty("situacion", text.nSituacion);
        // One shut zone is enough to require the whole flag text, so it is written at the first
        // one found and the loop ends. With all zones open nothing is written, which loads as
        // every zone.
        for (bool bZone : text.zones)
        {
            if (!bZone)
            {
                CDefJson::SaveText(textWriter, "posicion", FormatZoneFlags(text.zones));
                break;
            }
        }
        if (text.nCartaA != -1)
            textWriter.SaveProperty("cartaA", text.nCartaA);
        if (text.nCartaB != -1)
            textWriter.SaveProperty("cartaB", text.nCartaB);
    }
}

CMatchEventDef::SResultEntry LoadResult(const CDefJson::CObject& reader)
{
    // A result has no fallback to ones for its weights, unlike the rareness in Load: zones the
    // text does not reach weigh 0.
    CMatchEventDef::SResultEntry result;
    reader.LoadProperty("type", result.nType, 0);
    reader.LoadProperty("quality", result.nQuality, 1);
    reader.LoadProperty("sanction", result.nSanction, 0);
    reader.LoadProperty("progressMin", result.nProgressMin, 0);
    reader.LoadProperty("progressMax", result.nProgressMax, 0);
    reader.LoadProperty("powermoveA", result.nPowermoveA, 0);
    reader.LoadProperty("powermoveB", result.nPowermoveB, 0);
    reader.LoadProperty("cardA", result.nCardA, -1);
    reader.LoadProperty("cardB", result.nCardB, -1);
    std::string strWeights;
    reader.LoadProperty("weights", strWeights, "");
    result.weights = ParseZoneValues(strWeights);
    reader.LoadProperty("icon", result.strIcon, "");
    LoadTexts(reader, result.texts);
    return result;
}

void SaveResult(CDefJson::CObject& writer, const CMatchEventDef::SResultEntry& result)
{
    writer.SaveProperty("type", result.nType);
    writer.SaveProperty("quality", result.nQuality);
    writer.SaveProperty("sanction", result.nSanction);
    // These four load as 0 when absent, so zeros are left out; type, quality and sanction are
    // written whatever their value.
    const std::pair<const char*, int32_t> optional[] = {{"progressMin", result.nProgressMin},
                                                        {"progressMax", result.nProgressMax},
                                                        {"powermoveA", result.nPowermoveA},
                                                        {"powermoveB", result.nPowermoveB}};
    for (const auto& [szName, nValue] : optional)
        if (nValue != 0)
            writer.SaveProperty(szName, nValue);
    // For the two cards the absent value is -1, so 0 is a real value and must be written.
    if (result.nCardA != -1)
        writer.SaveProperty("cardA", result.nCardA);
    if (result.nCardB != -1)
        writer.SaveProperty("cardB", result.nCardB);
    CDefJson::SaveText(writer, "weights", JoinInts(result.weights.data(), result.weights.size(), ':'));
    CDefJson::SaveText(writer, "icon", result.strIcon);
    SaveTexts(writer, result.texts);
}
} // namespace

bool CMatchEventDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("type", m_nType, -1);
    reader.LoadProperty("cat", m_nCat, -1);
    reader.LoadProperty("kind", m_nKind, 0);
    // One buffer serves all the packed fields; the empty default passed each time keeps a missing
    // key from reusing the previous field's text.
    std::string strText;
    reader.LoadProperty("cardA", strText, "");
    m_cardA = ParseIntList(strText);
    reader.LoadProperty("cardB", strText, "");
    m_cardB = ParseIntList(strText);
    reader.LoadProperty("rulesA", strText, "");
    m_rulesA = ParseRule(strText);
    reader.LoadProperty("rulesB", strText, "");
    m_rulesB = ParseRule(strText);
    reader.LoadProperty("cardClash", m_bCardClash, false);
    reader.LoadProperty("rareness", strText, "");
    // A missing rareness means 1 in every zone. A text that is present but short goes through
    // ParseZoneValues, so "2:4" gives 2 and 4 for the first two zones and 0 for the rest.
    if (strText.empty())
        m_rareness.fill(1);
    else
        m_rareness = ParseZoneValues(strText);
    reader.LoadProperty("icon", m_strIcon, "");
    LoadTexts(reader, m_texts);
    m_results.clear();
    const CDefJson::CArray results = CDefJson::RequireArray(reader, "results");
    const int nLength = results.Length();
    // Entries that are not usable objects are skipped, so positions in m_results can differ from
    // those in the JSON array.
    for (int i = 0; i < nLength; ++i)
        if (const CDefJson::CObject resultReader = CDefJson::ObjectAt(results, i); resultReader.HasJSON())
            m_results.push_back(LoadResult(resultReader));
    return true;
}

cJSON* CMatchEventDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    writer.SaveProperty("type", m_nType);
    writer.SaveProperty("cat", m_nCat);
    writer.SaveProperty("kind", m_nKind);
    // An empty list is left out, since Load turns a missing key into an empty text before parsing
    // it.
    if (!m_cardA.empty())
        CDefJson::SaveText(writer, "cardA", JoinInts(m_cardA.data(), m_cardA.size(), ','));
    if (!m_cardB.empty())
        CDefJson::SaveText(writer, "cardB", JoinInts(m_cardB.data(), m_cardB.size(), ','));
    CDefJson::SaveText(writer, "rulesA", FormatRule(m_rulesA));
    CDefJson::SaveText(writer, "rulesB", FormatRule(m_rulesB));
    // Written just when true because Load takes false for a missing key.
    if (m_bCardClash)
        writer.SaveProperty("cardClash", true);
    CDefJson::SaveText(writer, "rareness", JoinInts(m_rareness.data(), m_rareness.size(), ':'));
    if (!m_strIcon.empty())
        CDefJson::SaveText(writer, "icon", m_strIcon);
    SaveTexts(writer, m_texts);
    CDefJson::CArray results = writer.SaveInnerArray("results");
    for (const SResultEntry& result : m_results)
    {
        CDefJson::CObject resultWriter = results.SaveInnerObject();
        SaveResult(resultWriter, result);
    }
    return pJson;
}

int32_t CMatchEventDef::PickRandomCard(const std::vector<int32_t>& cards)
{
    // Returns before the draw, as an empty list has no index to pick.
    if (cards.empty())
        return -1;
    return cards[CDefRandom::PickIndex(cards.size())];
}

int32_t CMatchEventDef::UseSlotOf(const std::string& strTextId)
{
    // Content may load on another thread than the match's.
    static std::mutex s_mutex;
    static std::unordered_map<std::string, int32_t> s_slots;
    // Held over both the lookup and the insertion, so two threads meeting a new id at once cannot
    // give it two numbers or give two ids the same one.
    const std::lock_guard<std::mutex> lock(s_mutex);
    // The size is taken before the insertion, and try_emplace leaves a known id untouched: the
    // first id gets 0, the second 1, and the first asked again still gets 0. Nothing is erased
    // from the map, so numbers stay unique and without gaps.
    return s_slots.try_emplace(strTextId, static_cast<int32_t>(s_slots.size())).first->second;
}
