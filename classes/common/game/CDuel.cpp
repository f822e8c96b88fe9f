/*
 * Sets up the championship of one duel and reports changes of the player's team to the duel's
 * record. Init seats the player's selected team at home and the rival's away, then listens to the
 * home team; a change queues an update command built from the record. The quality functions are
 * static, and the duel manager uses them too.
 */
#include "classes/common/game/CDuel.h"

#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdUpdateDuel.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelDef.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CityLookup.h"

// The caller owns the duel, and gets it even when Init failed, since that result is dropped.
CDuel* CDuel::Create(const TInitInfo& info)
{
    auto* pDuel = new CDuel();
    (void)pDuel->Init(info);
    return pDuel;
}

CDuel::~CDuel()
{
    // Done here as well because Release returns early for a duel that was not initialised.
    m_teamListener.Disconnect();
    CDuel::Release();
}

int CDuel::Quality(const CTeamData* pTeam, bool bIncludeBench)
{
    if (pTeam == nullptr)
        return 0;
    const CTeamData::TLines lines = pTeam->ComputeStrength(true, bIncludeBench);
    return lines[0] + lines[1] + lines[2];
}

bool CDuel::Init(const TInitInfoBase& info)
{
    if (!CChampionship::Init(info))
        return false;
    const auto* pInfo = dynamic_cast<const TInitInfo*>(&info);
    CGamePlayerData* pPlayer = CityLookup::Player();
    // The base is initialised by now, so a wrong kind of info or a missing player leaves a duel
    // without teams.
    if (pInfo == nullptr || pPlayer == nullptr)
        return IsInitialised();
    m_strRivalNick = pInfo->rivalNick;
    CTeamData* pHome = pPlayer->GetSelectedTeam();
    SetTeams(pHome, pPlayer->GetProfile(), pInfo->rivalTeam ? pInfo->rivalTeam->GetTeam() : nullptr,
             pInfo->rivalProfile);
    if (pHome != nullptr)
        m_teamListener.Connect(pHome->OnChanged, this, &CDuel::OnTeamChanged);
    return IsInitialised();
}

void CDuel::Release()
{
    if (!IsInitialised())
        return;
    m_teamListener.Disconnect();
    CGameObject::Release();
}

CDuelData* CDuel::GetDuelData() const
{
    return dynamic_cast<CDuelData*>(GetData());
}

const CDuelDef* CDuel::GetDuelDef() const
{
    return dynamic_cast<const CDuelDef*>(GetDef());
}

int CDuel::GetTicketCost() const
{
    const CDuelDef* pDef = GetDuelDef();
    const CDuelData* pRecord = GetDuelData();
    const int nIndex = pRecord ? pRecord->GetConfigIndex() : 0;
    // A missing definition or an index outside the table costs 0; a missing record counts as
    // configuration 0.
    if (pDef == nullptr || nIndex < 0 || static_cast<size_t>(nIndex) >= CDuelDef::kConfigCount)
        return 0;
    return pDef->GetConfigs()[static_cast<size_t>(nIndex)].nTicketCost;
}

bool CDuel::IsTeamBoosted() const
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const CTeamData* pTeam = pPlayer ? pPlayer->GetSelectedTeam() : nullptr;
    // Without a team both qualities are 0, and 0 is not above 0, so there is no boost.
    return IsBoost(Quality(pTeam, true), Quality(pTeam, false));
}

// For 200 without the bench the limit is 210: 210 with it is no boost, 211 is one.
bool CDuel::IsBoost(int nWithBench, int nWithoutBench)
{
    // In double, so that exactly 5 percent more is not a boost.
    const auto fWith = static_cast<float>(nWithBench);
    const auto fWithout = static_cast<float>(nWithoutBench);
    return static_cast<double>(fWith) > static_cast<double>(fWithout) * 1.05;
}

void CDuel::OnTeamChanged(CTeamData* /*pTeam*/)
{
    const CDuelData* pRecord = GetDuelData();
    CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance();
    if (pRecord == nullptr || pCommands == nullptr)
        return;
    // Type and jackpot are repeated from the record, so a team change alters neither; the rival's
    // quality is computed afresh.
    CGameCmdUpdateDuel::TInitInfo info;
    info.type = pRecord->GetType();
    info.duelDataID = pRecord->GetDataID();
    info.rivalQuality = Quality(GetAwayTeam(), false);
    info.jackpot = pRecord->GetRivalJackpot();
    (void)pCommands->AddCommand<CGameCmdUpdateDuel>(info);
}
