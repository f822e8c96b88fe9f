/*
 * Loads a predefined team into the player's club and writes the club, as it stands later, back
 * into that definition and its JSON file. Init gathers the definitions by ID and has to run first;
 * LoadTeam makes one of them current, and SaveTeam refuses to work until it has. The map holds raw
 * pointers that nothing here deletes.
 */
#include "classes/common/game/CDebugTeamEditorMgr.h"

#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "classes/common/IGameMessageBox.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/control/commands/GameCmdDebugChangeTeam.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTeam.h"

#include <cjson/cJSON.h>

#include <fstream>

void CDebugTeamEditorMgr::Init()
{
    m_bTeamLoaded = false;
    m_pCurrentTeam = nullptr;
    m_teams.clear();
    m_nNextTeamID = 0;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr)
        return;
    for (const auto& [nCategory, teams] : pContent->GetTeamDefLists())
        for (CTeamDef* pTeam : teams)
            m_teams[pTeam->GetID()] = pTeam;
    // The map is sorted by ID, so its last entry is the highest: 3, 7 and 12 give 13. Without
    // teams the next ID stays 0.
    if (!m_teams.empty())
        m_nNextTeamID = m_teams.rbegin()->first + 1;
}

CGameCommand::TResult* CDebugTeamEditorMgr::LoadTeam(int32_t nTeamID)
{
    if (CGameContentMgr* pContent = CGameContentMgr::GetInstance())
        pContent->ReplaceTeamDefs(m_teams);
    const auto it = m_teams.find(nTeamID);
    // An unknown ID leaves the earlier current team in place, and SaveTeam goes on working with
    // that one.
    if (it == m_teams.end())
    {
        IGameMessageBox::Get().Show("La id introducida es invalida", "Error");
        return nullptr;
    }
    m_bTeamLoaded = true;
    m_pCurrentTeam = it->second;
    CGameCmdMgr* pMgr = CGameCmdMgr::GetInstance();
    if (pMgr == nullptr)
        return nullptr;
    CGameCmdDebugChangeTeam::SGCCTInitInfo info;
    info.teamDef = m_pCurrentTeam;
    return pMgr->AddCommand<CGameCmdDebugChangeTeam>(info);
}

void CDebugTeamEditorMgr::SaveTeam()
{
    if (m_pCurrentTeam == nullptr || !m_bTeamLoaded)
    {
        IGameMessageBox::Get().Show("No hay equipo cargado, carga o crea uno", "Error");
        return;
    }
    // The file is written from the definitions themselves, so the club must be copied in first.
    CopyClubIntoCurrentTeam();
    WriteFile();
    if (m_pCurrentTeam->GetID() == m_nNextTeamID)
        ++m_nNextTeamID;
}

void CDebugTeamEditorMgr::CopyClubIntoCurrentTeam()
{
    if (const CGamePlayerData* pRecord = CommandRecords::Player())
    {
        const TTeamProfile& profile = pRecord->GetProfile();
        m_pCurrentTeam->SetClub(profile.teamName, CProfileMgr::BuildProfileString(profile.shieldLayers),
                                CProfileMgr::BuildLayerString(profile.shirt));
    }
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    const CTeam* pTeam = pPlayer ? pPlayer->GetActiveTeam() : nullptr;
    const CTeamData* pTeamData = pTeam ? pTeam->GetTeamData() : nullptr;
    // Without a live team the definition keeps its old lineup, though its club may just have been
    // replaced from the player's record.
    if (pTeamData == nullptr)
        return;
    std::map<int, int32_t> players;
    // Empty slots are left out. The lineup keeps its slot numbers, while the bench below is packed
    // into a plain list.
    for (const auto& [nSlot, pCard] : pTeamData->GetLineup())
        if (pCard != nullptr)
            players[nSlot] = pCard->GetDefID();
    std::vector<int32_t> bench;
    for (const auto& entry : pTeamData->GetBench())
        if (entry.second != nullptr)
            bench.push_back(entry.second->GetDefID());
    m_pCurrentTeam->SetLineup(pTeamData->GetFormation() ? pTeamData->GetFormation()->GetID() : -1,
                              pTeamData->GetStrategy() ? pTeamData->GetStrategy()->GetID() : -1, players, bench);
}

void CDebugTeamEditorMgr::WriteFile() const
{
    cJSON* pArray = cJSON_CreateArray();
    // The array takes ownership of the items added, so the single cJSON_Delete below frees the
    // whole tree.
    for (const auto& entry : m_teams)
        if (cJSON* pTeam = entry.second ? entry.second->Save() : nullptr)
            cJSON_AddItemToArray(pArray, pTeam);
    const std::string strText = CJsonPrinter::Print(pArray, true);
    cJSON_Delete(pArray);
    std::ofstream file(kTeamsFile, std::ios::binary | std::ios::trunc);
    if (file)
        file << strText;
    if (!file)
        IGameMessageBox::Get().Show("Haz el lock del fichero equipos.json", "Error");
}
