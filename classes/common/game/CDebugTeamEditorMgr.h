#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <cstdint>
#include <map>

class CTeamDef;

// Developer builds only: loads a predefined team into the player's club for editing with the ordinary team
// screens, and writes every predefined team back to the design file of teams.
class CDebugTeamEditorMgr
{
public:
    // Relative to the working directory.
    static constexpr const char* kTeamsFile = "../Design/src/definitions/equipos.json";

    CDebugTeamEditorMgr() = default;
    virtual ~CDebugTeamEditorMgr() = default;
    CDebugTeamEditorMgr(const CDebugTeamEditorMgr&) = delete;
    CDebugTeamEditorMgr& operator=(const CDebugTeamEditorMgr&) = delete;

    // Takes the content's team definitions; the next free ID is one past the highest.
    void Init();
    // The team change command's result; null for an ID that names no team.
    CGameCommand::TResult* LoadTeam(int32_t nTeamID);
    void SaveTeam();

    bool IsTeamLoaded() const { return m_bTeamLoaded; }
    int32_t GetNextTeamID() const { return m_nNextTeamID; }
    const CTeamDef* GetCurrentTeam() const { return m_pCurrentTeam; }
    const std::map<int32_t, CTeamDef*>& GetTeams() const { return m_teams; }

private:
    void CopyClubIntoCurrentTeam();
    void WriteFile() const;

    bool m_bTeamLoaded = false;
    int32_t m_nNextTeamID = 0;
    CTeamDef* m_pCurrentTeam = nullptr;
    std::map<int32_t, CTeamDef*> m_teams;
};
