/*
 * Reduces the game held by a data manager to comparable text lines, and supplies a hash and the
 * device's stored text for the same purpose. GetLines walks from world to player to team, and any
 * of these may be absent: without a player it stops after three lines, without a team it still
 * writes them all. Digest and ReadStoredText share no state with it.
 */
#include "classes/common/data/CGameSummary.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CSHA256.h"
#include "KeloFramework/classes/core/Encrypt.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CTeamData.h"

std::vector<std::string> CGameSummary::GetLines(const CGameDataMgr& data)
{
    std::vector<std::string> lines = {"user: " + CGameDataMgr::GetLoggedUserId(),
                                      "mainDataID: " + data.GetMainDataEntityID(), "world: " + data.GetGameWorld()};
    const CGameWorldData* pWorld = data.GetWorldData();
    const CGamePlayerData* pPlayer = pWorld ? pWorld->GetPlayerData() : nullptr;
    if (pPlayer == nullptr)
        return lines;
    lines.push_back("level: " + std::to_string(pPlayer->GetLevel()));
    lines.push_back("coins: " + std::to_string(pPlayer->GetCoins()));
    // This is the record's own team; GetSelectedTeam would prefer the live player's selection over
    // the data passed in.
    const CTeamData* pTeam = pPlayer->GetTeam();
    const CFormationDef* pFormation = pTeam ? pTeam->GetFormation() : nullptr;
    lines.push_back("formation: " + (pFormation ? IGameLocalization::Get().Localize(pFormation->GetName()) : "-"));
    std::string strLineup = "lineup:";
    // An empty slot is still listed: slot 1 holding definition 205, then an empty slot 2, gives
    // "lineup: 1=205 2=-".
    if (pTeam != nullptr)
        for (const auto& [nSlot, pCard] : pTeam->GetLineup())
            strLineup += " " + std::to_string(nSlot) + "=" + (pCard ? std::to_string(pCard->GetDefID()) : "-");
    lines.push_back(strLineup);
    return lines;
}

std::string CGameSummary::Digest(const std::string& strText)
{
    return CSHA256::ToHex(CSHA256::Hash(strText));
}

std::string CGameSummary::ReadStoredText()
{
    CKeloKeyValueStore* pStore = IContentSettings::Get().GetKeyValueStore();
    const std::string strStored = pStore ? pStore->GetString(CGameDataMgr::kLocalKey, "") : std::string();
    std::string strText;
    // A missing store and a missing key both arrive here as an empty string, so decryption is
    // skipped.
    if (!strStored.empty())
        DecryptString(strStored, strText);
    return strText;
}
