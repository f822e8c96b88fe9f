#pragma once

#include "classes/common/control/commands/GameCmdSharedSave.h"

#include <string>

class CDuelData;
class CMPBlackBoardData;

// Right before a duel match: shields the player's own blackboard, shields the rival's and counts the duel on it,
// starts the duel and, for a revenge, marks the revenged report.
class CGameCmdStartDuelMatch : public CGameCmdSharedSave
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t duelDataID = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without the pending duel record or without the player's own blackboard.
    int CanExecute() override;
    void Execute() override;

private:
    void ShieldRival();
    void OnRivalBlackBoard(CKeloLatentResult* pResult);
    void Start();
    void OnReportSaved(CKeloLatentResult* pResult);

    int32_t m_nDuelDataID = -1;
    int32_t m_nShieldTime = 0;
    bool m_bRivalChanged = false;
    CMPBlackBoardData* m_pBlackBoard = nullptr;
};
