#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/game/CGameObject.h"

#include <map>

class CTutorialMgrData;

// Runs the scripted tutorial sequences: each step is shown by the screens and hands back the next step's id;
// a step may switch saving off until the sequence ends. Finished sequences are recorded in the tutorial record.
class CTutorialMgr : public CGameObject
{
public:
    static constexpr int kFirstTutorial = 56000;

    struct SSequence
    {
        int nFirst = -1;
        int nCurrent = -1;
    };

    bool Init(const TInitInfoBase& info) override;

    CTutorialMgrData* GetTutorialMgrData() const;
    // The sequence id, or -1 when it is finished, unknown or already running.
    int StartAction(int nFirstAction, bool bSaveMode);
    bool StartFirstTutorial();
    void RunStep(int nSequence, int nNext);
    void AbortSequence(int nSequence) { RunStep(nSequence, -1); }
    // Drops a running sequence without recording it, as a restart would (saving back on when none is left):
    // for a step that could not be shown at all.
    void ForgetSequence(int nSequence);
    // Drops every running sequence unrecorded (the screens that showed them went away).
    void ForgetAll();
    bool IsSequenceRunning(int nSequence) const { return m_mapSequences.count(nSequence) != 0; }
    const CQuestTutorialActionDef* GetCurrentActionDef() const;
    void ShowBuilding(int nBuildingDefId);

    bool IsSaveGame() const { return m_bSaveGame; }
    bool IsSequenceRunning() const { return !m_mapSequences.empty(); }
    const std::map<int, SSequence>& GetSequences() const { return m_mapSequences; }

    TEvent<int> OnSequenceFinished;

private:
    void RunAction();
    // The step's items, given once its layer is shown.
    static void GiveItems(const CQuestTutorialActionDef& def, int nAction);
    void AddDoneCommand(int nSequence);

    std::map<int, SSequence> m_mapSequences;
    int m_iCurrentSequence = -1;
    bool m_bSaveGame = true;
    bool m_bSaveMode = false;
    CQuestTutorialActionDef m_customStep;
};
