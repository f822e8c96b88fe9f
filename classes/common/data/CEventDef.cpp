/*
 * Reads an event definition from JSON, writes it back and reports faulty values. Load takes the
 * plain properties itself and leaves the two nested lists to LoadRewardSteps and LoadRivalTeams,
 * which each search the same JSON object again. Save mirrors those shapes, so a change to the
 * layout of a nested array has to be made on both sides. Check works on the loaded fields and
 * looks up the reward items in the game content.
 */
#include "classes/common/data/CEventDef.h"

#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"

#include <algorithm>
#include <utility>

namespace
{
using TTexts = std::pair<const char*, std::string CEventDef::*>;
}

bool CEventDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("title", m_strTitle, "");
    reader.LoadProperty("desc", m_strDesc, "");
    reader.LoadProperty("descSlot", m_strDescSlot, "");
    reader.LoadProperty("reqText", m_strReqText, "");
    reader.LoadProperty("reqTooltip", m_strReqTooltip, "");
    reader.LoadProperty("icon", m_strIcon, "");
    reader.LoadProperty("reqIcon", m_strReqIcon, "");
    reader.LoadProperty("duration", m_nDuration, 0);
    reader.LoadProperty("reqTooltipValue", m_strReqTooltipValue, "");
    reader.LoadProperty("flagIcon", m_strFlagIcon, "");
    reader.LoadProperty("itemDef", m_nItemDef, 0);
    reader.LoadProperty("ranked", m_bRanked, false);
    reader.LoadProperty("rankingMaxEntities", m_nRankingMaxEntities, 0);
    // The fallbacks here repeat the initial values in the class, so a missing key gives the same
    // value as a freshly built object.
    reader.LoadProperty("rankingUpdateTime", m_nRankingUpdateTime, 1200);
    reader.LoadProperty("rankingUpdatePositionTime", m_nRankingUpdatePositionTime, 1200);
    reader.LoadProperty("type", m_nType, -1);
    reader.LoadProperty("limit", m_nLimit, -1);
    reader.LoadProperty("bonus", m_nBonus, -1);
    LoadRewardSteps(pJson);
    m_limitValues.clear();
    const CDefJson::CArray limits = CDefJson::FindArray(reader, "limitValues");
    // The set sorts and drops repeats: [7, 3, 7] becomes 3, 7, and Save writes that form.
    for (int i = 0; i < CDefJson::LengthOf(limits); ++i)
        m_limitValues.insert(CDefJson::IntAt(limits, i));
    LoadRivalTeams(pJson);
    return true;
}

void CEventDef::LoadRewardSteps(const cJSON* pJson)
{
    m_rewardSteps.clear();
    // Reset together with the list, or a second Load with lower steps would keep the old maximum.
    m_nHighestStep = 0;
    const CDefJson::CArray steps = CDefJson::FindArray(CDefJson::Object(pJson), "rewardsStep");
    for (int i = 0; i < CDefJson::LengthOf(steps); ++i)
    {
        // A step is stored as [step, item pairs]; without the pairs it is kept with no items.
        const CDefJson::CArray step = CDefJson::ArrayAt(steps, i);
        TRewardStep& rewardStep = m_rewardSteps.emplace_back();
        rewardStep.nStep = CDefJson::IntAt(step, 0);
        // Steps needn't be in order: 10, 50, 30 gives 50. Starting from 0, the result is 0 for an
        // event without steps.
        m_nHighestStep = std::max(m_nHighestStep, rewardStep.nStep);
        const CDefJson::CArray pairs = CDefJson::ArrayAt(step, 1);
        if (pairs.HasJSON())
            CDefJson::LoadIntPairs(pairs, rewardStep.items);
    }
}

void CEventDef::LoadRivalTeams(const cJSON* pJson)
{
    m_rivalTeams.clear();
    const CDefJson::CArray teams = CDefJson::FindArray(CDefJson::Object(pJson), "rivalTeams");
    for (int i = 0; i < CDefJson::LengthOf(teams); ++i)
    {
        // Declared before team and so destroyed after it, which keeps whatever ObjectOrEmpty
        // places here alive while team is read.
        CJson::Ptr empty;
        const CDefJson::CObject team = CDefJson::ObjectOrEmpty(CDefJson::ObjectAt(teams, i).GetJSON(), empty);
        TRivalTeam& rival = m_rivalTeams.emplace_back();
        // The fallbacks match the initial values in TRivalTeam.
        team.LoadProperty("idTeam", rival.nTeam, -1);
        team.LoadProperty("winCondition", rival.nWinCondition, -1);
        team.LoadProperty("trainingFactor", rival.nTrainingFactor, 0);
        team.LoadProperty("winValue", rival.nWinValue, -1);
        const CDefJson::CArray stars = CDefJson::FindArray(team, "stars");
        for (int nRow = 0; nRow < CDefJson::LengthOf(stars); ++nRow)
        {
            const CDefJson::CArray row = CDefJson::ArrayAt(stars, nRow);
            TStarsRow values{};
            // Element 0 of a row is its key, so the values start at element 1: [3, 10, 20, 30, 40,
            // 50] stores 10 to 50 under key 3.
            for (size_t j = 0; j < values.size(); ++j)
                values[j] = CDefJson::IntAt(row, static_cast<int>(j) + 1);
            // A later row with the same key replaces the earlier one.
            rival.stars[CDefJson::IntAt(row, 0)] = values;
        }
    }
}

cJSON* CEventDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    // Pairs each JSON key with a pointer to its member, so one loop can write them. Another text
    // of this group needs a line here and one in Load.
    const TTexts texts[] = {{"title", &CEventDef::m_strTitle},           {"desc", &CEventDef::m_strDesc},
                            {"descSlot", &CEventDef::m_strDescSlot},     {"reqText", &CEventDef::m_strReqText},
                            {"reqTooltip", &CEventDef::m_strReqTooltip}, {"icon", &CEventDef::m_strIcon},
                            {"reqIcon", &CEventDef::m_strReqIcon}};
    for (const auto& [szName, pText] : texts)
        CDefJson::SaveText(writer, szName, this->*pText);
    (void)writer.SaveProperty("duration", m_nDuration);
    (void)writer.SaveProperty("type", m_nType);
    (void)writer.SaveProperty("limit", m_nLimit);
    (void)writer.SaveProperty("bonus", m_nBonus);
    // These two texts are written apart from the table above, which is therefore not the full list
    // of texts.
    CDefJson::SaveText(writer, "reqTooltipValue", m_strReqTooltipValue);
    CDefJson::SaveText(writer, "flagIcon", m_strFlagIcon);
    (void)writer.SaveProperty("itemDef", m_nItemDef);
    (void)writer.SaveProperty("ranked", m_bRanked);
    (void)writer.SaveProperty("rankingMaxEntities", m_nRankingMaxEntities);
    (void)writer.SaveProperty("rankingUpdateTime", m_nRankingUpdateTime);
    (void)writer.SaveProperty("rankingUpdatePositionTime", m_nRankingUpdatePositionTime);
    // The nested arrays are written even when empty. The highest step isn't saved, because Load
    // works it out from the steps.
    CDefJson::CArray steps = writer.SaveInnerArray("rewardsStep");
    for (const TRewardStep& step : m_rewardSteps)
    {
        CDefJson::CArray entry = steps.SaveInnerArray();
        (void)entry.SaveElement(step.nStep);
        CDefJson::CArray pairs = entry.SaveInnerArray();
        CDefJson::SaveIntPairs(pairs, step.items);
    }
    CDefJson::SaveIntList(writer, "limitValues", std::vector<int32_t>(m_limitValues.begin(), m_limitValues.end()));
    CDefJson::CArray teams = writer.SaveInnerArray("rivalTeams");
    for (const TRivalTeam& rival : m_rivalTeams)
    {
        CDefJson::CObject team = teams.SaveInnerObject();
        (void)team.SaveProperty("idTeam", rival.nTeam);
        (void)team.SaveProperty("winCondition", rival.nWinCondition);
        (void)team.SaveProperty("winValue", rival.nWinValue);
        (void)team.SaveProperty("trainingFactor", rival.nTrainingFactor);
        CDefJson::CArray stars = team.SaveInnerArray("stars");
        // Puts the key back in front of its five values, the flat row of six that LoadRivalTeams
        // reads.
        for (const auto& [nKey, row] : rival.stars)
            CDefJson::AppendInts(stars, {nKey, row[0], row[1], row[2], row[3], row[4]});
    }
    return pJson;
}

bool CEventDef::Check(std::string& strErrors) const
{
    // The return value comes from IsValid alone; the findings below only add text.
    const bool bValid = IsValid();
    const char* const szKind = "Evento ";
    // This is also the value Load stores when "type" is missing.
    if (m_nType == kTypeInvalid)
        AppendCheckLine(strErrors, szKind, ": Error en tipo de evento\n");
    if (m_nDuration <= 0)
        AppendCheckLine(strErrors, szKind, ": La duracion del evento tiene que ser mayor que 0\n");
    // Looks up each item of each step, so an unknown item used in two steps is reported twice.
    for (const TRewardStep& step : m_rewardSteps)
        for (const auto& [nItem, nQuantity] : step.items)
            if (CGameContentMgr::FindDef<CItemDef>(nItem) == nullptr)
                AppendCheckLine(strErrors, szKind,
                                ": La id " + std::to_string(nItem) + " del item de recompensa a todos no es valida\n");
    return bValid;
}
