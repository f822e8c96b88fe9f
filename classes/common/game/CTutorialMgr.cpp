/*
 * Runs scripted tutorials as sequences keyed by the id of their first step. StartAction files a
 * sequence and RunStep moves it on: a step with a definition becomes current and RunAction passes
 * it to the presenter, while any other id ends the sequence, records it by command and fires
 * OnSequenceFinished. ForgetSequence and ForgetAll drop sequences with neither record nor event.
 * The sequence map, the current sequence and the save flag are shared by these paths and have to
 * change together.
 */
#include "classes/common/game/CTutorialMgr.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdGiveTutoItems.h"
#include "classes/common/control/commands/GameCmdSetTutoDone.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/ITutorialPresenter.h"

#include <cjson/cJSON.h>

#include <string>

namespace
{
// Step types as the definitions number them; RunAction checks these two for missing tags.
constexpr int kTooltip = 1;
constexpr int kConditional = 5;

// The conditions a conditional step meets through an event raised elsewhere (a card picked, a screen closed...).
bool WaitsOnEvent(int nCond)
{
    return (nCond >= 1 && nCond <= 7) || nCond == 11;
}

template <typename T> void AddCommand(const typename T::TInitInfo& info)
{
    // Without a command manager the command is dropped and the caller is not told.
    if (CGameCmdMgr* pCmdMgr = IGameServiceLink::Get().GetCmdMgr())
        (void)pCmdMgr->AddCommand<T>(info);
}
} // namespace

bool CTutorialMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    m_mapSequences.clear();
    m_iCurrentSequence = -1;
    m_bSaveGame = true;
    return IsInitialised();
}

CTutorialMgrData* CTutorialMgr::GetTutorialMgrData() const
{
    return dynamic_cast<CTutorialMgrData*>(GetData());
}

int CTutorialMgr::StartAction(int nFirstAction, bool bSaveMode)
{
    const CTutorialMgrData* pRecord = GetTutorialMgrData();
    if (pRecord == nullptr || pRecord->IsActionDone(nFirstAction) || m_mapSequences.count(nFirstAction) != 0)
        return -1;
    // The entry must exist before RunStep, which ignores a sequence it does not find in the map.
    m_mapSequences[nFirstAction] = {nFirstAction, nFirstAction};
    // One save mode serves all running sequences: the latest start decides how their later
    // commands are saved.
    m_bSaveMode = bSaveMode;
    RunStep(nFirstAction, nFirstAction);
    // The id comes back even if the sequence has already ended inside RunStep, for instance
    // because its first step has no definition.
    return nFirstAction;
}

bool CTutorialMgr::StartFirstTutorial()
{
    // Any running sequence blocks the first tutorial, whereas StartAction alone would start it
    // beside the others.
    if (IsSequenceRunning())
        return false;
    return StartAction(kFirstTutorial, true) != -1;
}

void CTutorialMgr::RunStep(int nSequence, int nNext)
{
    const auto it = m_mapSequences.find(nSequence);
    if (it == m_mapSequences.end())
    {
        // A step of a sequence already ended or forgotten: reporting or recording it would count a tutorial the
        // player never finished.
        g_pLogFunc("WARN", "CTutorialMgr::RunStep(): sequence %d is not running, step %d ignored", nSequence, nNext);
        return;
    }
    SSequence& sequence = it->second;
    const auto* pNext = nNext != -1 ? RecordLookup::FindDef<CQuestTutorialActionDef>(nNext) : nullptr;
    // The label's first character is sent apart from the rest: "a12" goes out as "a" and "12".
    if (pNext != nullptr && !pNext->GetLabel().empty())
        SGameMetricEvent(GameMetricNames::kTutorialStep, pNext->GetLabel().substr(0, 1), pNext->GetLabel().substr(1))
            .Send();
    // A positive id without a definition is a content error and is logged; 0 and -1 end the
    // sequence without a message.
    if (nNext > 0 && pNext == nullptr)
        g_pLogFunc("ERROR", "CTutorialMgr::RunStep(): sequence %d names step %d without a definition, ended", nSequence,
                   nNext);
    if (nNext > 0 && pNext != nullptr)
    {
        // RunAction takes no arguments and finds its step through these two fields, so both are
        // set before the call.
        sequence.nCurrent = nNext;
        m_iCurrentSequence = nSequence;
        RunAction();
        return;
    }
    CGameCmdSetTutoDone::TInitInfo done;
    done.mode = m_bSaveMode ? CGameCommand::kModeSaveSoon : CGameCommand::kModeLocal;
    done.actionId = nSequence;
    AddCommand<CGameCmdSetTutoDone>(done);
    // The reference taken above dangles from here on, so the lines below use only the id.
    m_mapSequences.erase(nSequence);
    if (m_iCurrentSequence == nSequence)
        m_iCurrentSequence = -1;
    // Another sequence may still hold saving off, so it comes back only with the last one gone.
    if (m_mapSequences.empty())
        m_bSaveGame = true;
    // Fired last, when the map and the flags are settled, so a listener can start another sequence
    // from here.
    OnSequenceFinished.Fire(nSequence);
}

void CTutorialMgr::RunAction()
{
    const auto it = m_mapSequences.find(m_iCurrentSequence);
    if (it == m_mapSequences.end() || it->second.nCurrent == -1)
        return;
    const int nSequence = m_iCurrentSequence;
    const int nAction = it->second.nCurrent;
    const auto* pDef = RecordLookup::FindDef<CQuestTutorialActionDef>(nAction);
    if (pDef == nullptr)
        return;
    // The flag follows the step being run: one that turns saving off keeps it off until a later
    // step turns it on or the last sequence ends.
    m_bSaveGame = pDef->GetSGame();
    // Such a step records the sequence as done before it is shown, even if more steps follow. Once
    // the record holds that, StartAction refuses the sequence. The end of the sequence sends the
    // same command again.
    if (pDef->GetSGame())
    {
        CGameCmdSetTutoDone::TInitInfo done;
        done.mode = m_bSaveMode ? CGameCommand::kModeSaveSoon : CGameCommand::kModeLocal;
        done.actionId = nSequence;
        AddCommand<CGameCmdSetTutoDone>(done);
    }
    // A step that points at nothing could never end: its sequence ends now. A conditional step waiting on an event
    // needs no target: its layer waits off the scene.
    if ((pDef->GetType() == kTooltip || (pDef->GetType() == kConditional && !WaitsOnEvent(pDef->GetCond()))) &&
        pDef->GetTags().empty())
    {
        g_pLogFunc("ERROR", "CTutorialMgr::RunAction(): step %d has no tags, sequence %d ended", nAction, nSequence);
        // Ending the sequence gives no items, so the step's own are handed out first.
        GiveItems(*pDef, nAction);
        AbortSequence(nSequence);
        return;
    }
    // Every type goes to the screens: one they cannot play ends the tutorial as a design error there.
    ITutorialPresenter::Get().ShowStep(*pDef, nSequence);
    GiveItems(*pDef, nAction);
}

void CTutorialMgr::GiveItems(const CQuestTutorialActionDef& def, int nAction)
{
    if (def.GetItems().empty())
        return;
    CGameCmdGiveTutoItems::TInitInfo items;
    items.actionId = nAction;
    AddCommand<CGameCmdGiveTutoItems>(items);
}

void CTutorialMgr::ForgetSequence(int nSequence)
{
    if (m_mapSequences.erase(nSequence) == 0)
        return;
    g_pLogFunc("WARN", "CTutorialMgr::ForgetSequence(): sequence %d dropped unrecorded", nSequence);
    if (m_iCurrentSequence == nSequence)
        m_iCurrentSequence = -1;
    if (m_mapSequences.empty())
        m_bSaveGame = true;
}

void CTutorialMgr::ForgetAll()
{
    // The first key is read anew in each round, because ForgetSequence erases that entry and an
    // iterator kept across the call would be invalid.
    while (!m_mapSequences.empty())
        ForgetSequence(m_mapSequences.begin()->first);
}

const CQuestTutorialActionDef* CTutorialMgr::GetCurrentActionDef() const
{
    const auto it = m_mapSequences.find(m_iCurrentSequence);
    return it == m_mapSequences.end() ? nullptr : RecordLookup::FindDef<CQuestTutorialActionDef>(it->second.nCurrent);
}

// Points at the first city building of the given definition with a step made up on the spot
// instead of one taken from the content.
void CTutorialMgr::ShowBuilding(int nBuildingDefId)
{
    const CCity* pCity = CGameWorld::GetCity();
    std::vector<CBuilding*> buildings;
    if (pCity == nullptr || !pCity->GetBuildingsByDefId(nBuildingDefId, &buildings))
        return;
    const auto* pBuildingDef = RecordLookup::FindDef<CBuildingDef>(nBuildingDefId);
    const auto* pRecord = dynamic_cast<const CBuildingData*>(buildings.front()->GetData());
    if (pBuildingDef == nullptr || pRecord == nullptr)
        return;
    const int nTutorial = pBuildingDef->GetTutoId();
    // Filed so that RunStep will accept the sequence later. The current step stays -1 because the
    // made-up step has no definition to look up; an entry already under this id is overwritten.
    m_mapSequences[nTutorial] = {nTutorial, -1};
    // For tutorial 57 and a building in slot 4 the step has ID 57, tags [4] and nextId 57. When
    // the next id is handed to RunStep, it looks up the content's own definition under 57 and goes
    // on from there.
    const std::string strStep = "{\"ID\":" + std::to_string(nTutorial) +
                                ",\"label\":\"building\",\"type\":3,\"tags\":[" + std::to_string(pRecord->GetSlot()) +
                                "],\"nextId\":" + std::to_string(nTutorial) + "}";
    const CJson::Ptr json = CJson::Parse(strStep);
    (void)m_customStep.Load(json.get());
    // The step is a member, so the reference stays valid after this method returns; the next
    // ShowBuilding overwrites its content.
    ITutorialPresenter::Get().ShowBuildingStep(m_customStep, nTutorial);
}
