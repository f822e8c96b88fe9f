/*
 * Runs the training of one skill of one card as a timed task. The start info names the card, the
 * skill and the increase; the card's training points for that skill select the ladder step, and
 * the card's category selects the price within it. CanStart tests a request without changing the
 * task, Start fixes costs and duration and begins the run, OnStart ties the card to the task, and
 * OnFinish raises the skill and releases the card. Loading a running task works out costs and
 * duration again from the card.
 */
#include "classes/common/data/CTrainingTaskData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CTrainingStepDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"

#include <algorithm>

namespace
{
// Indexed by skill number, as are the text tables further down: 0 is defence, 1 midfield and 2
// attack. All of them must keep this order.
const char* const kSkillMetricNames[CCardData::kSkillCount] = {"Defense", "Midfield", "Attack"};

// Skill numbers come from a start request or a snapshot, so they are tested here before they index
// an array.
bool IsSkill(int nSkill)
{
    return nSkill >= 0 && nSkill < CCardData::kSkillCount;
}
} // namespace

bool CTrainingTaskData::TTTDStartInfo::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!TStartInfo::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("cId", static_cast<int>(cId));
    // Zero values are left out, and loading restores them through its default of 0. A missing
    // skillID therefore means skill 0, defence, not that no skill was chosen.
    if (skillID != 0)
        handler.SaveProperty("skillID", static_cast<int>(skillID));
    if (inc != 0)
        handler.SaveProperty("inc", static_cast<int>(inc));
    return true;
}

bool CTrainingTaskData::TTTDStartInfo::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!TStartInfo::LoadFromSnapshot(handler))
        return false;
    int nValue = 0;
    handler.LoadProperty("cId", nValue, 0);
    cId = nValue;
    handler.LoadProperty("skillID", nValue, 0);
    skillID = nValue;
    handler.LoadProperty("inc", nValue, 0);
    inc = nValue;
    return true;
}

bool CTrainingTaskData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CTaskData::SaveToSnapshot(handler))
        return false;
    CDataSnapshot::CObjectItemHandler info = handler.SaveInnerObject("startInfo", nullptr, m_startInfo.GetObjType());
    return m_startInfo.SaveToSnapshot(info);
}

// Both exits answer whether the task is registered; an unreadable start info does not change the
// result.
bool CTrainingTaskData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CTaskData::LoadFromSnapshot(handler))
        return IsRegistered();
    CDataSnapshot::CObjectItemHandler info = handler.LoadInnerObject("startInfo");
    if (info.HasJSON())
        (void)m_startInfo.LoadFromSnapshot(info);
    // The card has to be in the registry by now, or the costs cannot be found and the duration
    // becomes 0. Within this class training points rise only in OnFinish, so an unfinished run
    // still leads to the step it was started with.
    if (IsRunning())
    {
        const CCardData* pCard = GetCardData();
        if (!GetTrainingCosts(pCard, m_startInfo.skillID, m_costs))
            g_pLogFunc("ERROR", "CTrainingTaskData::LoadFromSnapshot(): the trained card is gone: %d",
                       static_cast<int>(m_startInfo.cId));
        const CTrainingStepDef* pStep = FindStep(pCard, m_startInfo.skillID);
        m_nStepDuration = pStep ? pStep->GetTime() : 0;
    }
    return IsRegistered();
}

CCardData* CTrainingTaskData::GetCardData() const
{
    return FindCardData(m_startInfo.cId);
}

// Searches the task's own registry universe, so a task finds the cards that belong to the same set
// of data. Returns null when there is no data manager.
CCardData* CTrainingTaskData::FindCardData(int32_t nCardID) const
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    return pMgr ? pMgr->GetObjData<CCardData>(GetRegistryUniverse(), nCardID) : nullptr;
}

// Training points already earned in the skill are the position of the next step: 0 points give the
// first step, 3 points the fourth. A null result means there is no step to train, and callers must
// test for it. A non-null result also guarantees that the card has a definition, which
// GetTrainingCosts relies on.
const CTrainingStepDef* CTrainingTaskData::FindStep(const CCardData* pCard, int nSkill)
{
    const CGameContentMgr* pContent = RecordLookup::Content();
    if (pCard == nullptr || pContent == nullptr || !IsSkill(nSkill) || pCard->GetCardDef() == nullptr)
        return nullptr;
    const int32_t nPoints = pCard->GetTrainingPoints(nSkill);
    return nPoints < 0 ? nullptr : pContent->GetTrainingStepDef(static_cast<size_t>(nPoints));
}

// Writes costs only on success; on failure the caller's value stays as it was. The category picks
// the entry, so a card of category 2 pays the third coin and premium price of its step.
bool CTrainingTaskData::GetTrainingCosts(const CCardData* pCard, int nSkill, CTaskDef::SCosts& costs) const
{
    const CTrainingStepDef* pStep = FindStep(pCard, nSkill);
    if (pStep == nullptr)
        return false;
    const int nCategory = pCard->GetCardDef()->GetCategory();
    if (nCategory < 0 || nCategory >= static_cast<int>(pStep->GetCoins().size()))
        return false;
    // Starts from the task's general costs so that fields other than coins and premium are kept.
    costs = CTaskData::GetCosts();
    costs.nCoins = pStep->GetCoins()[static_cast<size_t>(nCategory)];
    costs.nPremium = pStep->GetPremium()[static_cast<size_t>(nCategory)];
    return true;
}

int32_t CTrainingTaskData::GetDurationForCard(const CCardData* pCard, int nSkill) const
{
    const CTrainingStepDef* pStep = FindStep(pCard, nSkill);
    return pStep ? CTaskDef::GetDurationForType(pStep->GetTime(), 8) : 0;
}

// Refuses a start info of another type, a task already running, a card or skill without a step,
// and a missing player. The costs stay in a local, so asking leaves m_costs untouched.
bool CTrainingTaskData::CanStart(const TStartInfo& info) const
{
    const auto* pInfo = dynamic_cast<const TTTDStartInfo*>(&info);
    if (pInfo == nullptr || IsRunning())
        return false;
    CTaskDef::SCosts costs;
    if (!GetTrainingCosts(FindCardData(pInfo->cId), pInfo->skillID, costs))
        return false;
    const CGamePlayerData* pPlayer = CityLookup::Player();
    return pPlayer != nullptr && pPlayer->CanPayTaskRecordCosts(this, info.premium, &costs);
}

// Does not repeat the tests of CanStart, so callers should ask that first; only the type of the
// start info is checked here.
void CTrainingTaskData::Start(const TStartInfo& info)
{
    const auto* pInfo = dynamic_cast<const TTTDStartInfo*>(&info);
    if (pInfo == nullptr)
    {
        g_pLogFunc("ERROR", "CTrainingTaskData::Start(): not a training start");
        return;
    }
    // Must come first, because GetCardData looks up the card through the stored start info.
    m_startInfo = *pInfo;
    const CCardData* pCard = GetCardData();
    // Reset first, since a failed lookup leaves its argument alone and the costs of an earlier run
    // would otherwise remain.
    m_costs = CTaskDef::SCosts();
    (void)GetTrainingCosts(pCard, m_startInfo.skillID, m_costs);
    const CTrainingStepDef* pStep = FindStep(pCard, m_startInfo.skillID);
    m_nStepDuration = pStep ? pStep->GetTime() : 0;
    // Comes last, so the start info, costs and duration are all in place when the run begins.
    StartRun(info, m_nStepDuration);
}

void CTrainingTaskData::OnStart(const TStartInfo& /*info*/)
{
    if (CCardData* pCard = GetCardData())
        pCard->SetTrainTask(GetDataID());
}

// Applies the result to the card. Without the card there is nothing to raise or release, so the
// finish is only logged.
void CTrainingTaskData::OnFinish()
{
    CCardData* pCard = GetCardData();
    if (pCard == nullptr)
    {
        g_pLogFunc("ERROR", "CTrainingTaskData::OnFinish(): the trained card is gone: %d",
                   static_cast<int>(m_startInfo.cId));
        return;
    }
    const int nSkill = m_startInfo.skillID;
    // A copy, so the card's skills change only when SetSkills is called below.
    CCardData::TSkills skills = pCard->GetSkills();
    const CCardData::TSkills& maxSkills = pCard->GetMaxSkills();
    if (IsSkill(nSkill))
    {
        const size_t i = static_cast<size_t>(nSkill);
        // The gain is capped at the card's maximum: 60 plus an increase of 5 with a maximum of 63
        // gives 63. The training point is counted even when the cap cuts the gain, so the next
        // training of this skill uses the following step.
        skills[i] = std::min(skills[i] + m_startInfo.inc, maxSkills[i]);
        pCard->SetTrainingPoints(nSkill, pCard->GetTrainingPoints(nSkill) + 1);
        if (m_startInfo.premium)
            SendPremiumMetric();
    }
    pCard->SetSkills(maxSkills, skills);
    // Undoes the mark set in OnStart. It also runs for an invalid skill number, otherwise the card
    // would stay tied to a finished task.
    pCard->SetTrainTask(-1);
}

// Call only with a valid skill number, because the name table is indexed without a test. The price
// comes from m_costs, fixed at the start or on loading; looking it up now would give the next
// step, as the training point has already been added.
void CTrainingTaskData::SendPremiumMetric() const
{
    SGameMetricEvent event(GameMetricNames::kPremiumUpgradePlayer);
    event.SetPriceRankParam(3, m_costs.nPremium, kSkillMetricNames[m_startInfo.skillID]);
    event.Send();
}

// A missing card leaves the name empty, and an invalid skill number drops the part in brackets.
std::string CTrainingTaskData::GetProgressText() const
{
    static const char* const kSkillTexts[CCardData::kSkillCount] = {"##IDS_SKILL_DEF##", "##IDS_SKILL_CONTROL##",
                                                                    "##IDS_SKILL_ATK##"};
    const CCardData* pCard = GetCardData();
    IGameLocalization& localization = IGameLocalization::Get();
    std::string strText =
        localization.LocalizeParam("##IDS_PROCANDNOT_TEXT_TRAINING##", pCard ? pCard->GetShortName() : std::string());
    if (IsSkill(m_startInfo.skillID))
        strText += " (" + localization.Localize(kSkillTexts[m_startInfo.skillID]) + ")";
    return strText;
}

// Returns an empty text for an invalid skill number; bEnglish asks for the English text instead of
// the current language.
std::string CTrainingTaskData::BarText(bool bEnglish) const
{
    static const char* const kBarTexts[CCardData::kSkillCount] = {
        "##IDS_REQ_BAR_TRAIN_DEF##", "##IDS_REQ_BAR_TRAIN_CONTROL##", "##IDS_REQ_BAR_TRAIN_ATK##"};
    if (!IsSkill(m_startInfo.skillID))
        return std::string();
    IGameLocalization& localization = IGameLocalization::Get();
    const char* szId = kBarTexts[m_startInfo.skillID];
    return bEnglish ? localization.LocalizeEnglish(szId) : localization.Localize(szId);
}

std::string CTrainingTaskData::GetCompletionText() const
{
    const CCardData* pCard = GetCardData();
    return IGameLocalization::Get().LocalizeParam("##IDS_PROCANDNOT_TEXT_TRAINING_COMPLETE##",
                                                  pCard ? pCard->GetShortName() : std::string());
}
