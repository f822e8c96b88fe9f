/*
 * Holds the logged game's player state and changes it: counters, locker, cards, team, market,
 * modifiers, league standing and the stored form. Most gains and costs go through ChangeResource,
 * which clamps the counter, opens packs and fires the player events; the Add methods wrap it and
 * then copy the new value to the shared profile. Rules that depend on time compare stored
 * timestamps with the current time, so time spent away counts at the next call. Balance numbers
 * come from the design definitions, with fallbacks where one is absent. Cards and teams are owned
 * through raw pointers, which ReleaseOwned frees before the record leaves the registry.
 */
#include "classes/common/data/CGamePlayerData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameWorldLink.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CCardPackDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CDailyBonusDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CLevelDef.h"
#include "classes/common/data/CMembersLostDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CPrestigeDef.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/CSafetyBoxDef.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/event/CRankingEntity.h"
#include "classes/common/game/CGameRandomizer.h"
#include "sg2d/platform/SGCommon.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace
{
constexpr int32_t kDay = 86400;
constexpr int32_t kDailyRewardItem = 127;
constexpr int32_t kStartingItem = 137;

using RecordLookup::Content;
using RecordLookup::FindDef;
using RecordLookup::Now;

const CLevelDef* FindLevelDef(int32_t nLevel)
{
    return Content() ? Content()->GetLevelDef(nLevel) : nullptr;
}

CSharedProfileData* SharedProfile()
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    return pMgr ? pMgr->GetSharedProfile() : nullptr;
}

// Callers add in 64 bits before the result is narrowed here, so a sum can't wrap: 2147483000 +
// 1000 gives INT32_MAX, and 5 - 8 gives 0.
int32_t ClampAtZero(int64_t nValue)
{
    return nValue < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(nValue, INT32_MAX));
}

// An array of [key, value] pairs, keys ascending.
void SavePairs(CDataSnapshot::CObjectItemHandler& handler, const char* szKey, const std::map<int32_t, int32_t>& pairs)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(szKey);
    for (const auto& [nKey, nValue] : pairs)
    {
        CDataSnapshot::CArrayItemHandler pair = array.SaveInnerArray();
        pair.SaveElement(static_cast<int>(nKey));
        pair.SaveElement(static_cast<int>(nValue));
    }
}

// Calls the function with each index of the array (none when it is no array).
template <typename Fn> void ForEachIndex(const CDataSnapshot::CArrayItemHandler& array, Fn fn)
{
    for (int i = 0; array.HasJSON() && i < array.Length(); ++i)
        fn(i);
}

// The integers of the array (none when it is no array).
std::vector<int32_t> LoadInts(const CDataSnapshot::CArrayItemHandler& array)
{
    std::vector<int32_t> values;
    ForEachIndex(array,
                 [&](int i)
                 {
                     int nValue = 0;
                     (void)array.LoadElement(i, nValue, 0);
                     values.push_back(nValue);
                 });
    return values;
}

// Loads each element of the array under the key into a new record and hands it to the function.
template <typename Record, typename Fn>
void LoadRecords(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey, Fn take)
{
    const CDataSnapshot::CArrayItemHandler array = handler.LoadInnerArray(szKey);
    ForEachIndex(array,
                 [&](int i)
                 {
                     // The record is handed over whatever its load returned, so the function
                     // passed in has to take ownership of each one, incomplete records included.
                     auto* pRecord = new Record();
                     (void)array.LoadElement(i, *pRecord);
                     take(pRecord);
                 });
}

// Calls the function with the integer elements of every array element of the array under the key.
template <typename Fn>
void ForEachTuple(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey, int nCount, Fn fn)
{
    CDataSnapshot::CArrayItemHandler array = handler.LoadInnerArray(szKey);
    if (!array.HasJSON())
        return;
    for (int i = 0; i < array.Length(); ++i)
    {
        CDataSnapshot::CArrayItemHandler tuple = array.LoadInnerArray(i);
        if (!tuple.HasJSON())
            continue;
        // Room for three values, so nCount must not exceed 3. Elements of the outer array that are
        // no arrays are skipped.
        int values[3] = {0, 0, 0};
        for (int k = 0; k < nCount; ++k)
            (void)tuple.LoadElement(k, values[k], 0);
        fn(values);
    }
}

// Flattens the two map levels into [category, ID, amount] triples: category 4 holding item 10
// twice and item 11 once becomes [4,10,2], [4,11,1]. The load reads them back as tuples of three
// in this order.
void SaveLocker(CDataSnapshot::CObjectItemHandler& handler, const char* szKey, const CGamePlayerData::TLocker& locker)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(szKey);
    for (const auto& [nCategory, entries] : locker)
    {
        for (const auto& [nID, nAmount] : entries)
        {
            CDataSnapshot::CArrayItemHandler triple = array.SaveInnerArray();
            triple.SaveElement(static_cast<int>(nCategory));
            triple.SaveElement(static_cast<int>(nID));
            triple.SaveElement(static_cast<int>(nAmount));
        }
    }
}

// Takes one unit of the entry; false when the map holds none.
bool TakeOne(std::map<int32_t, int32_t>& entries, int32_t nID)
{
    auto it = entries.find(nID);
    if (it == entries.end() || it->second < 1)
        return false;
    // The last unit removes the entry, so the map keeps no entry with an amount of 0 after a take.
    if (it->second >= 2)
        --it->second;
    else
        entries.erase(it);
    return true;
}
} // namespace

CGamePlayerData::CGamePlayerData() = default;

CGamePlayerData::~CGamePlayerData()
{
    // Only this player's own registration is withdrawn; another player registered since then stays
    // in place.
    if (&IPlayerModifiers::Get() == this)
        IPlayerModifiers::Register(nullptr);
    // Has to run here: the base destructor can no longer reach this class's Unregister, and the
    // owned cards and teams would not be freed.
    CGamePlayerData::Unregister();
}

// Prefers the record's own definition and falls back to the content manager's player definition
// when that is absent or of another type. The result can still be null, so the callers bring their
// own defaults, such as 3600 seconds for a ticket.
const CPlayerDef* CGamePlayerData::GetBalanceDef() const
{
    const CPlayerDef* pDef = GetDef<CPlayerDef>();
    if (pDef == nullptr && Content() != nullptr)
        pDef = Content()->GetPlayerDef();
    return pDef;
}

void CGamePlayerData::FireChanged()
{
    CPlayerDataEvents::Get().OnChanged.Fire(this);
}

// Frees the records owned through raw pointers and empties their holders, so that a load in place
// can fill them again. The preview map is walked whole, which includes the cards of confirmed
// packs kept under key -1.
void CGamePlayerData::ReleaseOwned()
{
    delete m_pTeam;
    m_pTeam = nullptr;
    for (auto& [nPack, cards] : m_previewCards)
        for (CCardData* pCard : cards)
            delete pCard;
    m_previewCards.clear();
    for (auto& [nDefID, pCard] : m_cards)
        delete pCard;
    m_cards.clear();
    m_preopenedPacks.clear();
    for (CCardData* pCard : m_marketCards)
        delete pCard;
    m_marketCards.clear();
    delete m_pOfferCard;
    m_pOfferCard = nullptr;
}

// Owned records are deleted before the base class takes this one out of the registry. The base
// load and Init call this too, so it also clears the old cards and team before new ones arrive.
void CGamePlayerData::Unregister()
{
    if (!IsRegistered())
        return;
    ReleaseOwned();
    // A record loaded again in place is the same player: the live objects keep listening to it.
    if (!m_bReloading)
        CPlayerDataEvents::Reset();
    CGameObjectData::Unregister();
}

bool CGamePlayerData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    m_bDailyRewardAvailable = false;
    m_profile = TTeamProfile();
    (void)m_profileMgr.Init(this, {});
    m_profile.teamName.clear();
    m_profile.trophyIds.assign(TTeamProfile::kTrophySlots, -1);
    m_profileMgr.GenerateRandomShield(m_profile.shieldLayers);
    m_profileMgr.GenerateRandomShirt(m_profile.shirt);

    const CPlayerDef* pBalance = GetBalanceDef();
    m_nPremium = pBalance ? static_cast<int32_t>(pBalance->GetInitPremium()) : 0;
    m_nCoins = pBalance ? static_cast<int32_t>(pBalance->GetInitCoins()) : 0;
    m_nMembers = 0;
    m_nTravelPoints = 0;
    m_nTickets = pBalance ? static_cast<int32_t>(pBalance->GetInitTickets()) : 0;
    m_nMaxTickets = m_nTickets;
    m_nFans = 0;
    m_nPrestige = pBalance ? static_cast<int32_t>(pBalance->GetInitPrestige()) : 0;
    m_nLevel = 1;
    m_strLeagueID.clear();
    m_nLeaguePoints = 0;
    m_nLeagueState = 0;
    // A new player starts in the league that the content names for 0 points, or with -1 when there
    // is none.
    const CLeagueDef* pLeague = Content() ? Content()->GetLeagueDefForPoints(0) : nullptr;
    m_nLeagueDefID = pLeague ? pLeague->GetID() : -1;
    const int32_t nNow = Now();
    m_nLeagueAdjust = nNow;
    m_nLeaguePlayed = nNow;
    m_nLastBriefcaseDay = 0;
    // Rounded down to the start of the day: at 869000 seconds this gives 864000. The daily reward
    // is therefore counted from a day boundary, not from the hour the player was created.
    m_nRewardTime = nNow / kDay * kDay;
    // Goes through ChangeResource, so the starting items also count as gained and fire their
    // events.
    ChangeResource(kStartingItem, 3);
    m_strike = CLeagueDef::TStrikeInfo();
    m_strike.Reset();

    CTeamData::TTeamInitInfo teamInfo;
    teamInfo.defID = pBalance ? static_cast<int32_t>(pBalance->GetInitTeamID()) : -1;
    teamInfo.isLocal = true;
    teamInfo.owner = this;
    m_pTeam = CGameObjectData::Create<CTeamData>(teamInfo);
    // The new team starts with the highest-numbered slot of its lineup empty. The check matters
    // because std::prev on an empty map is undefined.
    if (!m_pTeam->GetLineup().empty())
        m_pTeam->ClearLineupSlot(std::prev(m_pTeam->GetLineup().end())->first);
    return IsRegistered();
}

void CGamePlayerData::SetProfile(const TTeamProfile& profile)
{
    m_profile = profile;
    FireChanged();
}

// The team selected in the game world wins when its data ID is registered in the logged-in user's
// universe as a team; otherwise the player's own team is returned, which may be null.
CTeamData* CGamePlayerData::GetSelectedTeam() const
{
    const int32_t nTeamID = IGameWorldLink::Get().GetSelectedTeamDataID();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    if (nTeamID >= 0 && pMgr != nullptr)
        if (CTeamData* pTeam = pMgr->GetObjData<CTeamData>(CGameDataMgr::GetLoggedUserId(), nTeamID))
            return pTeam;
    return m_pTeam;
}

// Takes ownership of the team and deletes the one before it. Passing the current team again is
// allowed: it is not deleted, but the events still fire. Listeners run after the switch, when
// pointers to the old team are already dangling.
void CGamePlayerData::SetTeam(CTeamData* pTeam)
{
    if (pTeam != m_pTeam)
        delete m_pTeam;
    m_pTeam = pTeam;
    CPlayerDataEvents::Get().OnTeamSet.Fire(pTeam);
    FireChanged();
}

void CGamePlayerData::AddTeamCardsXP(int32_t nXP)
{
    if (m_pTeam != nullptr)
        m_pTeam->AddXPToAll(nXP);
}

// ---- Resources and economy ----

void CGamePlayerData::ChangeResource(int32_t nID, int32_t nAmount)
{
    if (nAmount == 0)
        return;
    // May be null for the built-in counters, which work without a definition. Listeners of the
    // gained and lost events then receive a null item and have to go by the ID.
    const CItemDef* pItem = FindDef<CItemDef>(nID);
    switch (nID)
    {
    case kCoins:
        m_nCoins = ClampAtZero(int64_t{m_nCoins} + nAmount);
        IGameMetrics::Get().SetBalance(0, m_nCoins);
        break;
    case kPremium:
        m_nPremium = ClampAtZero(int64_t{m_nPremium} + nAmount);
        // A purchase counter in the statistics waits until the statistics keep one.
        if (nAmount < 0)
            m_nPremiumUsed += -nAmount;
        IGameMetrics::Get().SetBalance(1, m_nPremium);
        break;
    case kTickets:
        m_nTickets = ClampAtZero(int64_t{m_nTickets} + nAmount);
        break;
    case kXP:
        m_nXP = ClampAtZero(int64_t{m_nXP} + nAmount);
        break;
    case kPrestige:
        m_nPrestige = ClampAtZero(int64_t{m_nPrestige} + nAmount);
        break;
    case kTravelPoints:
        m_nTravelPoints = ClampAtZero(int64_t{m_nTravelPoints} + nAmount);
        break;
    case kFans:
        m_nFans = ClampAtZero(int64_t{m_nFans} + nAmount);
        // Members may not outnumber fans, so a drop in fans has to be followed by the cap.
        CapMembers();
        break;
    case kMembers:
        // Growth stops at the number of fans: with 50 fans and 45 members, adding 10 gives 50.
        // Fans therefore have to be added before the members that depend on them.
        m_nMembers = ClampAtZero(std::min<int64_t>(int64_t{m_nMembers} + nAmount, m_nFans));
        break;
    case kLeaguePoints:
        ChangeLeaguePoints(nAmount);
        break;
    default:
        if (pItem == nullptr)
        {
            g_pLogFunc("ERROR", "CGamePlayerData::ChangeResource(): no item %d: nothing changed", nID);
            return;
        }
        if (const auto* pPack = dynamic_cast<const CShopPackDef*>(pItem))
        {
            // The packs enter the locker first because OpenPack ends by taking one out again. Card
            // packs and safety boxes stay there until the player opens them; other packs are
            // opened at once, one by one, and their contents come back through ChangeResource. The
            // return skips the gained event for the pack itself, as OnPackAdded has fired already.
            AddLockerPacks(*pPack, nAmount);
            if (pPack->GetCategory() != CItemDef::kCategoryCardPacks &&
                pPack->GetCategory() != CItemDef::kCategorySafetyBoxes)
                for (int32_t i = 0; i < nAmount; ++i)
                    OpenPack(*pPack);
            return;
        }
        ChangeItem(pItem, nID, nAmount);
        break;
    }
    CPlayerDataEvents& events = CPlayerDataEvents::Get();
    if (nAmount < 0)
    {
        events.OnResourceLost.Fire({pItem, nID, -nAmount});
    }
    else
    {
        events.OnResourceGained.Fire({pItem, nID, nAmount});
        // Counts gains only; spending does not lower it, so it is a running total and not a
        // balance.
        m_accumItems[nID] += nAmount;
    }
    FireChanged();
}

// Needs a non-null item. An amount that falls below 1 removes the entry instead of storing zero or
// a negative count: 2 held and 3 taken leaves no entry.
void CGamePlayerData::ChangeItem(const CItemDef* pItem, int32_t nID, int32_t nAmount)
{
    const int32_t nCategory = pItem->GetCategory();
    if (nCategory >= 4 && nCategory <= 7 && nAmount > 0)
        IGameWorldLink::Get().OnNewItems(*pItem, nAmount);
    std::map<int32_t, int32_t>& items = m_lockerItems[nCategory];
    const int32_t nNew = items[nID] + nAmount;
    if (nNew < 1)
        items.erase(nID);
    else
        items[nID] = nNew;
}

const CLeagueDef* CGamePlayerData::GetLeagueDef() const
{
    return FindDef<CLeagueDef>(m_nLeagueDefID);
}

// A gain looks the league up again from the new points. A loss does so only once the points have
// fallen the relegation margin below the league's own threshold: with a threshold of 1000 and a
// margin of 100, 950 points keep the league and 900 give it up. Small losses thus don't make the
// league flicker at its border.
void CGamePlayerData::ChangeLeaguePoints(int32_t nAmount)
{
    m_nLeaguePoints = ClampAtZero(int64_t{m_nLeaguePoints} + nAmount);
    const CLeagueDef* pLeague = GetLeagueDef();
    const bool bRelegated =
        nAmount < 0 && pLeague && m_nLeaguePoints <= pLeague->GetLeaguePoints() - pLeague->GetRelegationPoints();
    if (nAmount > 0 || bRelegated)
    {
        if (const CLeagueDef* pNew = Content() ? Content()->GetLeagueDefForPoints(m_nLeaguePoints) : nullptr)
            m_nLeagueDefID = pNew->GetID();
    }
    IGameWorldLink::Get().ActivateAvailableQuests();
    IGameWorldLink::Get().UpdateQuests(CQuestDef::kTypeCompetition);
    IGameMetrics::Get().SetBalance(3, m_nLeaguePoints);
}

// Starts the regeneration timer when a payment takes the tickets from full or above to below the
// maximum. With a maximum of 5 and 6 held, paying 1 leaves 5 and starts nothing, while paying 2
// leaves 4 and starts it. Already below the maximum, the difference is negative and the running
// timer is left alone, so further payments don't delay the next ticket.
void CGamePlayerData::AddTickets(int32_t nAmount)
{
    const int32_t nOver = m_nTickets - m_nMaxTickets;
    if (nOver >= 0 && nOver < -nAmount)
    {
        const CPlayerDef* pBalance = GetBalanceDef();
        m_nNextTicketTS = RecordLookup::NowPlus(static_cast<int64_t>(pBalance ? pBalance->GetTicketGenTime() : 3600));
    }
    ChangeResource(kTickets, nAmount);
}

// The shared profile receives the counter after ChangeResource has limited it, not the amount
// asked for.
void CGamePlayerData::AddMembers(int32_t nAmount)
{
    ChangeResource(kMembers, nAmount);
    if (CSharedProfileData* pProfile = SharedProfile())
        pProfile->SetMembers(m_nMembers);
}

// Gains are raised by the player's bonus for property 26, losses are not. Both parts are worked
// out from the plain amount: a gain of 10 with +2 and +50% gives 10 + 2 + 5 = 17, the fraction cut
// off.
void CGamePlayerData::AddPrestige(int32_t nAmount)
{
    if (nAmount > 0)
    {
        const SBonus bonus = GetModifierBonus(26);
        nAmount += bonus.nAbsolute +
                   static_cast<int32_t>(static_cast<float>(nAmount) * static_cast<float>(bonus.nPercent) / 100.0f);
    }
    ChangeResource(kPrestige, nAmount);
    if (CSharedProfileData* pProfile = SharedProfile())
        pProfile->SetPrestige(m_nPrestige);
}

// Keeps the shared profile and the ranking entity, where they exist, at the same points as the
// player. Calling ChangeResource directly with league points would leave both behind.
void CGamePlayerData::AddLeaguePoints(int32_t nAmount)
{
    ChangeResource(kLeaguePoints, nAmount);
    if (CSharedProfileData* pProfile = SharedProfile())
        pProfile->SetLeaguePoints(m_nLeaguePoints);
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    if (CRankingEntity* pEntity = pMgr ? pMgr->GetRankingEntity() : nullptr)
        pEntity->SetLeaguePoints(m_nLeaguePoints);
}

// One call can pass several levels; the loop ends at the first level whose experience isn't
// reached or that has no definition. The shared profile follows each step, but the level-up event
// and the metrics come once, after the loop, with the final level. The previous level is the one
// held before the call, not the final level minus one.
void CGamePlayerData::AddXP(int32_t nAmount)
{
    ChangeResource(kXP, nAmount);
    const int32_t nStart = m_nLevel;
    while (const CLevelDef* pNext = FindLevelDef(m_nLevel + 1))
    {
        if (m_nXP < pNext->GetExp())
            break;
        ++m_nLevel;
        m_nPreviousLevel = nStart;
        if (CSharedProfileData* pProfile = SharedProfile())
            pProfile->SetLevel(m_nLevel);
    }
    if (m_nLevel != nStart)
    {
        CPlayerDataEvents::Get().OnLevelUp.Fire(this);
        IGameWorldLink::Get().ActivateAvailableQuests();
        IGameMetrics::Get().TrackLevelUp(m_nLevel);
        IGameMetrics::Get().SetUserLevel(m_nLevel);
        if (m_nLevel == 5 || m_nLevel == 10 || m_nLevel == 15)
            IGameMetrics::Get().TrackInstallLevel(m_nLevel);
    }
    FireChanged();
}

// Built-in IDs answer from their counters. Other IDs are looked up in the locker under their
// item's category, with the packs consulted when that category has no item map. An unknown item
// counts as 0.
int32_t CGamePlayerData::GetItemCountById(int32_t nID) const
{
    switch (nID)
    {
    case kCoins:
        return m_nCoins;
    case kPremium:
        return m_nPremium;
    case kTickets:
        return m_nTickets;
    case kFans:
        return m_nFans;
    case kMembers:
        return m_nMembers;
    case kXP:
        return m_nXP;
    case kPrestige:
        return m_nPrestige;
    case kTravelPoints:
        return m_nTravelPoints;
    case kLeaguePoints:
        return m_nLeaguePoints;
    case kLevel:
        return m_nLevel;
    default:
        break;
    }
    const CItemDef* pItem = FindDef<CItemDef>(nID);
    if (pItem == nullptr)
        return 0;
    const auto* pEntries = FindLockerItems(pItem->GetCategory());
    if (pEntries == nullptr)
        pEntries = FindLockerPack(pItem->GetCategory());
    if (pEntries == nullptr)
        return 0;
    auto it = pEntries->find(nID);
    return it == pEntries->end() ? 0 : it->second;
}

int32_t CGamePlayerData::GetItemCount(const CItemDef* pItem) const
{
    return pItem ? GetItemCountById(pItem->GetID()) : 0;
}

// Looks at locker items only: counters such as coins and packs held in the pack locker don't
// satisfy it, unlike GetItemCountById.
bool CGamePlayerData::HasLockerItems(int32_t nItemID, int32_t nAmount) const
{
    const CItemDef* pItem = FindDef<CItemDef>(nItemID);
    const auto* pEntries = pItem ? FindLockerItems(pItem->GetCategory()) : nullptr;
    if (pEntries == nullptr)
        return false;
    auto it = pEntries->find(nItemID);
    return it != pEntries->end() && it->second >= nAmount;
}

const std::map<int32_t, int32_t>* CGamePlayerData::FindLockerPack(int32_t nCategory) const
{
    auto it = m_lockerPacks.find(nCategory);
    return it == m_lockerPacks.end() ? nullptr : &it->second;
}

const std::map<int32_t, int32_t>* CGamePlayerData::FindLockerItems(int32_t nCategory) const
{
    auto it = m_lockerItems.find(nCategory);
    return it == m_lockerItems.end() ? nullptr : &it->second;
}

void CGamePlayerData::AddLockerPacks(const CShopPackDef& pack, int32_t nCount)
{
    m_accumPacks[pack.GetID()] += nCount;
    m_lockerPacks[pack.GetCategory()][pack.GetID()] += nCount;
    CPlayerDataEvents::Get().OnPackAdded.Fire({&pack, nCount});
}

// Gives the contents through ChangeResource and then takes the pack out of the locker. A safety
// box yields its fixed items plus random extras; any other pack yields its one object in its
// quantity. Contents that are packs themselves can lead back here through ChangeResource. The two
// optional maps collect what was given, added to what they hold already, so the caller can show
// it.
void CGamePlayerData::OpenPack(const CShopPackDef& pack, std::map<int32_t, int32_t>* pFixed,
                               std::map<int32_t, int32_t>* pExtra)
{
    const auto* pBox =
        pack.GetCategory() == CItemDef::kCategorySafetyBoxes ? dynamic_cast<const CSafetyBoxDef*>(&pack) : nullptr;
    if (pBox != nullptr)
    {
        for (const CSafetyBoxDef::SItemAmount& item : pBox->GetItems())
        {
            ChangeResource(item.nId, item.nAmount);
            if (pFixed != nullptr)
                (*pFixed)[item.nId] += item.nAmount;
        }
        // Works on a copy because each drawn extra is removed from it, so an entry isn't drawn
        // twice. The loop also ends when the list runs out: 3 extras asked of a list of 2 gives 2.
        // Without a randomizer the first remaining entry is taken.
        std::vector<CSafetyBoxDef::SItemAmount> extras = pBox->GetExtraItems();
        CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
        for (int32_t i = 0; i < pBox->GetNExtra() && !extras.empty(); ++i)
        {
            const int nIndex = pRandom ? pRandom->GetRandomInt(0, static_cast<int>(extras.size()) - 1) : 0;
            const CSafetyBoxDef::SItemAmount item = extras[nIndex];
            extras.erase(extras.begin() + nIndex);
            ChangeResource(item.nId, item.nAmount);
            if (pExtra != nullptr)
                (*pExtra)[item.nId] += item.nAmount;
        }
    }
    else
    {
        ChangeResource(pack.GetObjectId(), pack.GetQuantity());
        if (pFixed != nullptr)
            (*pFixed)[pack.GetObjectId()] += pack.GetQuantity();
    }
    UsePack(pack);
}

// Takes one unit from the pack locker and, when there is none, from the item locker, where a pack
// can be held as a plain item.
void CGamePlayerData::UsePack(const CShopPackDef& pack)
{
    if (!TakeOne(m_lockerPacks[pack.GetCategory()], pack.GetID()))
        (void)TakeOne(m_lockerItems[pack.GetCategory()], pack.GetID());
    CPlayerDataEvents::Get().OnPackUsed.Fire({&pack, 1});
}

// Gives the support fee, one daily item and the bonus of the current day in the row. The rewards
// are gathered in a map first, so a bonus that is also coins is added to the fee and arrives as
// one change. League inactivity is settled after the rewards, which means that the fee is worked
// out from the league held before any points are taken for it.
void CGamePlayerData::CollectDailyReward()
{
    m_nRewardTime = Now() / kDay * kDay;
    std::map<int32_t, int32_t> rewards;
    rewards[kCoins] = GetSupportFee();
    rewards[kDailyRewardItem] = 1;
    // A bonus day pays out once. After collecting day 13, a broken row sends the count from 14
    // back to 10 (see DailyRewardCheck); days 10 to 13 then give no bonus, and day 14 is the next
    // that does.
    if (m_nLastDayRewardGiven < m_nConsecutiveDays)
    {
        const CDailyBonusDef* pBonus = Content() ? Content()->GetDailyBonusDef(m_nConsecutiveDays) : nullptr;
        if (pBonus != nullptr && pBonus->GetGift() != -1)
            rewards[pBonus->GetGift()] += pBonus->GetAmount();
    }
    m_nLastDayRewardGiven = std::max(m_nLastDayRewardGiven, m_nConsecutiveDays);
    ++m_nConsecutiveDays;
    for (const auto& [nID, nAmount] : rewards)
        ChangeResource(nID, nAmount);
    ProcessLeagueInactivity();
    m_bDailyRewardAvailable = false;
}

// Compares whole day numbers, so a new day begins at the day boundary and not 24 hours after the
// last briefcase.
bool CGamePlayerData::IsNewBriefcaseDay() const
{
    return m_nLastBriefcaseDay < Now() / kDay;
}

// The maximum only grows; a value not above the current one changes nothing. Tickets are filled up
// to the new maximum but not cut: going from 5 to 7 turns 3 held into 7 and leaves 9 as 9.
void CGamePlayerData::RaiseMaxTickets(int32_t nMax)
{
    if (nMax <= m_nMaxTickets)
        return;
    m_nMaxTickets = nMax;
    m_nTickets = std::max(m_nTickets, nMax);
    const CPlayerDef* pBalance = GetBalanceDef();
    m_nNextTicketTS = RecordLookup::NowPlus(static_cast<int64_t>(pBalance ? pBalance->GetTicketGenTime() : 3600));
}

// Seconds until the next ticket: -1 when the player is full and none is coming, 0 when one is due
// but RegenerateTickets hasn't run yet.
int32_t CGamePlayerData::GetNextTicketTime() const
{
    if (m_nTickets >= m_nMaxTickets)
        return -1;
    return std::max(m_nNextTicketTS - Now(), 0);
}

// Hands out one ticket for each period that has passed, also over a long absence. The due time
// moves on by whole periods from its old value, not from the current time, so a started period
// isn't lost: due at 1000 with 3600 per ticket, a call at 8500 gives tickets for 1000, 4600 and
// 8200 and sets 11800. The loop stops at the maximum, so extra waiting time isn't saved up.
void CGamePlayerData::RegenerateTickets()
{
    const CPlayerDef* pBalance = GetBalanceDef();
    const int32_t nGenTime = static_cast<int32_t>(pBalance ? pBalance->GetTicketGenTime() : 3600);
    while (m_nTickets < m_nMaxTickets && m_nNextTicketTS <= Now())
    {
        AddTickets(1);
        m_nNextTicketTS += nGenTime;
    }
}

// The share of the way from the current level's experience to the next one's: with 100 and 300 as
// the limits, 150 XP gives 0.25. At the last defined level the bar is full.
float CGamePlayerData::GetLevelProgress() const
{
    const CLevelDef* pNext = FindLevelDef(m_nLevel + 1);
    if (pNext == nullptr)
        return 1.0f;
    const CLevelDef* pCurrent = FindLevelDef(m_nLevel);
    const int32_t nBase = pCurrent ? pCurrent->GetExp() : 0;
    return static_cast<float>(m_nXP - nBase) / static_cast<float>(pNext->GetExp() - nBase);
}

int CGamePlayerData::GetLevelBand() const
{
    return CPlayerDef::GetLevelBand(m_nLevel);
}

namespace
{
// 1 + 0.05 for every two wins in a row, at most 1.25.
float StreakFactor(int32_t nWon)
{
    return std::min(1.0f + 0.05f * std::floor(static_cast<float>(nWon) * 0.5f), 1.25f);
}
} // namespace

float CGamePlayerData::GetWinStreakFactor() const
{
    return StreakFactor(m_nMatchesWon);
}

// The factor as it would be after a match, without changing the count. Outcomes 0 and 1 break the
// row and give 1.0, outcome 2 counts one more win, any other keeps the row: after 3 wins, outcome
// 2 gives 4 wins and a factor of 1.10.
float CGamePlayerData::GetWinStreakFactorAfter(int32_t nOutcome) const
{
    if (nOutcome == 0 || nOutcome == 1)
        return StreakFactor(0);
    return StreakFactor(nOutcome == 2 ? m_nMatchesWon + 1 : m_nMatchesWon);
}

// Members times the fee rate, multiplied by 1 to 5 for championship types 0 to 4; without a league
// or with another type the multiplier is 1. Type 2 with 200 members and a rate of 0.5 gives 3 *
// 200 * 0.5 = 300. Without a balance definition the fee is 0.
int32_t CGamePlayerData::GetSupportFee() const
{
    const CLeagueDef* pLeague = GetLeagueDef();
    const int nKind = pLeague ? pLeague->GetChampionshipType() : -1;
    const int nFactor = nKind >= 0 && nKind <= 4 ? nKind + 1 : 1;
    const CPlayerDef* pBalance = GetBalanceDef();
    const float fRate = pBalance ? pBalance->GetSupportFeeRate() : 0.0f;
    return static_cast<int32_t>(static_cast<float>(nFactor * m_nMembers) * fRate);
}

// Applies league points for days without a league match, beginning with the 15th day after the
// last one. It does nothing until more than a day has passed since the last settlement, so it can
// be called often.
void CGamePlayerData::ProcessLeagueInactivity()
{
    const int32_t nNow = Now();
    if (nNow <= m_nLeagueAdjust + kDay)
        return;
    const int32_t nPlayedDay = m_nLeaguePlayed / kDay;
    const int32_t nAdjustDay = m_nLeagueAdjust / kDay;
    const int32_t nGap = nNow / kDay - nPlayedDay;
    if (nGap >= 15)
    {
        // Counts days since the last match and starts after the last day already settled, so no
        // day is charged twice. Last played and settled on day 100, a call on day 116 handles k =
        // 15 and 16; on day 118 it starts at 117 - that is, k = 17 - and ends with 18. Days that
        // are multiples of 7 add the last place's reward points as well.
        for (int32_t k = std::max(nAdjustDay - nPlayedDay, 14) + 1; k <= nGap; ++k)
        {
            // Read again on each turn because AddLeaguePoints can move the player to another
            // league, whose points then apply to the next day.
            const CLeagueDef* pLeague = GetLeagueDef();
            if (pLeague == nullptr)
                break;
            AddLeaguePoints(2 * pLeague->GetLosePoints());
            if (k % 7 == 0)
                AddLeaguePoints(pLeague->GetRewardPoints(pLeague->GetNumPlayers() - 1));
        }
    }
    // Written even when no day was charged. Stored as a day start, so the next settlement is due
    // after the following day boundary.
    m_nLeagueAdjust = nNow / kDay * kDay;
}

// Takes the total of the current league, not an increase, and adds only the difference to the
// statistics: going from 3 to 5 adds 2. A value of 0 starts a new count and leaves the statistics
// and the quests alone.
void CGamePlayerData::SetLeagueGoals(int32_t nGoals)
{
    if (nGoals != 0)
    {
        m_stats.lGoals += nGoals - m_nCurrentLeagueGoals;
        IGameWorldLink::Get().UpdateQuests(CQuestDef::kTypeMatch);
    }
    m_nCurrentLeagueGoals = nGoals;
}

// Takes an increase, unlike SetLeagueGoals, and raises the statistics and the current count
// together so that a later SetLeagueGoals still finds the right difference.
void CGamePlayerData::AddLeagueGoals(int32_t nGoals)
{
    if (nGoals == 0)
        return;
    m_stats.lGoals += nGoals;
    m_nCurrentLeagueGoals += nGoals;
    IGameWorldLink::Get().UpdateQuests(CQuestDef::kTypeMatch);
}

namespace
{
const CMembersLostDef* MembersLostOf(const CLeagueDef* pLeague)
{
    return pLeague && Content() ? Content()->GetMembersLostDef(pLeague->GetLeagueType()) : nullptr;
}
} // namespace

// Turns a result into a change of the anger meter. A negative value raises anger and a positive
// one lowers it, as a share of the prestige entry's maximum. With a maximum of 100 and a meter
// size of 1000, -50 gives 0.5 * 0.3 * 1000 = 150; -200 is held at 300, the limit of 30% of the
// meter per call. Lowering has no such limit. Without a table, a prestige entry or a maximum other
// than 0 the change is 0.
int32_t CGamePlayerData::GetAngerChange(int32_t nValue, int32_t nQuality) const
{
    const CMembersLostDef* pTable = MembersLostOf(GetLeagueDef());
    const CPrestigeDef* pPrestige =
        Content() && !Content()->GetPrestigeDefs().empty() ? Content()->GetPrestigeDef(nQuality) : nullptr;
    if (pTable == nullptr || pPrestige == nullptr || pPrestige->GetMax() == 0)
        return 0;
    const float fX = -static_cast<float>(nValue) / static_cast<float>(pPrestige->GetMax());
    const float fFactor = fX <= 1.0f ? 0.3f * fX : 0.3f;
    return static_cast<int32_t>(fFactor * static_cast<float>(pTable->GetSize()));
}

// Foretells the loss without changing anything. Members leave only when anger rises and the meter
// would be full. The percentage is the current step plus the table's step, held at the table's
// maximum, and the result is rounded up: 10% of 101 members is 11.
int32_t CGamePlayerData::GetMembersLostFor(int32_t nValue, int32_t nQuality) const
{
    const CMembersLostDef* pTable = MembersLostOf(GetLeagueDef());
    const int32_t nChange = GetAngerChange(nValue, nQuality);
    if (pTable == nullptr || nChange <= 0 || m_nMembersAnger + nChange < pTable->GetSize())
        return 0;
    // 64 bits wide so that the product with the member count can't overflow.
    const int64_t nPercent = std::min(pTable->GetMax(), m_nStepAnger + pTable->GetStep());
    return static_cast<int32_t>(std::ceil(static_cast<double>(nPercent * m_nMembers) / 100.0));
}

// Applies a result to the meter. Take size 100, step 5 and maximum 20, with anger 90, step anger 5
// and 200 members. A rise of 30 fills the meter: 10% or 20 members leave, anger stays at 100 and
// step anger becomes 10. The next rise of 30 costs 15% of 180, which is 27. A fall in anger puts
// the step back to the table's base, so the growing losses start over.
void CGamePlayerData::UpdateMembersAnger(int32_t nValue, int32_t nQuality)
{
    const CMembersLostDef* pTable = MembersLostOf(GetLeagueDef());
    if (pTable == nullptr)
        return;
    const int32_t nChange = GetAngerChange(nValue, nQuality);
    // Worked out before the meter and the step change, since it reads both; computed later, it
    // would count the rise twice.
    const int32_t nLost = GetMembersLostFor(nValue, nQuality);
    if (nLost > 0)
        AddMembers(-nLost);
    if (nChange < 0)
    {
        m_nMembersAnger = std::max(m_nMembersAnger + nChange, 0);
        m_nStepAnger = pTable->GetBase();
        return;
    }
    m_nMembersAnger += nChange;
    if (m_nMembersAnger >= pTable->GetSize())
    {
        m_nMembersAnger = pTable->GetSize();
        m_nStepAnger = std::min(pTable->GetMax(), m_nStepAnger + pTable->GetStep());
    }
}

// Splits the meter into quarters, each limit belonging to the level above: with a size of 100, 24
// is level 0, 25 is 1, 50 is 2 and 75 or more is 3.
int CGamePlayerData::GetAngerLevel(int32_t nValue) const
{
    const float fSize = static_cast<float>(GetAngerMax());
    const float fValue = static_cast<float>(nValue);
    if (fValue < 0.25f * fSize)
        return 0;
    if (fValue < 0.5f * fSize)
        return 1;
    if (fValue < 0.75f * fSize)
        return 2;
    return 3;
}

int32_t CGamePlayerData::GetAngerMax() const
{
    const CMembersLostDef* pTable = MembersLostOf(GetLeagueDef());
    return pTable ? pTable->GetSize() : 0;
}

// ---- Cards, market and modifiers ----

CCardData* CGamePlayerData::FindCard(int32_t nCardDefID) const
{
    auto it = m_cards.find(nCardDefID);
    return it == m_cards.end() ? nullptr : it->second;
}

// There is one record per card definition, and a repeated card raises its copies. The returned
// card belongs to the player and must not be deleted by the caller.
CCardData* CGamePlayerData::AddCard(int32_t nCardDefID, bool bNerf)
{
    CCardData* pCard = FindCard(nCardDefID);
    if (pCard == nullptr)
    {
        pCard = new CCardData();
        (void)pCard->Init(CCardData::TCDInitInfo(nCardDefID, false, bNerf));
        // Entered before the prize check and the event, so both already find the new card in the
        // collection.
        m_cards[nCardDefID] = pCard;
        m_profileMgr.CheckAlbumPrizes();
        CPlayerDataEvents::Get().OnCardAdded.Fire(pCard);
        return pCard;
    }
    pCard->SetCopies(pCard->GetCopies() + 1);
    // A further copy lifts each skill at least to the definition's base value and lowers none:
    // skills 3, 7, 5 with base values 5, 5, 5 become 5, 7, 5. The maximum skills stay as they are.
    CCardData::TSkills skills = pCard->GetSkills();
    if (const CCardDef* pDef = pCard->GetCardDef())
    {
        const int32_t base[3] = {pDef->GetSkill1(), pDef->GetSkill2(), pDef->GetSkill3()};
        for (int i = 0; i < CCardData::kSkillCount; ++i)
            skills[i] = std::max(skills[i], base[i]);
    }
    pCard->SetSkills(pCard->GetMaxSkills(), skills);
    CPlayerDataEvents::Get().OnCardAdded.Fire(pCard);
    return pCard;
}

// Takes ownership of the record. It either becomes the player's card or, when that card is held
// already, is merged into it, each skill taking the higher value, and deleted. Callers must not
// use the pointer afterwards and should look the card up with FindCard.
void CGamePlayerData::AddCardRecord(CCardData* pRecord)
{
    if (pRecord == nullptr)
        return;
    CCardData* pCard = FindCard(pRecord->GetDefID());
    if (pCard == nullptr)
    {
        m_cards[pRecord->GetDefID()] = pRecord;
        m_profileMgr.CheckAlbumPrizes();
        CPlayerDataEvents::Get().OnCardAdded.Fire(pRecord);
        return;
    }
    pCard->SetCopies(pCard->GetCopies() + 1);
    CCardData::TSkills skills = pCard->GetSkills();
    for (int i = 0; i < CCardData::kSkillCount; ++i)
        skills[i] = std::max(skills[i], pRecord->GetSkills()[i]);
    pCard->SetSkills(pCard->GetMaxSkills(), skills);
    CPlayerDataEvents::Get().OnCardAdded.Fire(pCard);
    delete pRecord;
}

// Pays the price of the card's category for each copy sold: 3 copies at 50 give 150 coins. The
// record itself stays in the collection. The number of copies isn't checked here, so the caller
// must not ask for more than the player has.
void CGamePlayerData::SellCards(int32_t nCardDefID, int32_t nCount)
{
    CCardData* pCard = FindCard(nCardDefID);
    if (pCard == nullptr)
        return;
    pCard->SetCopies(pCard->GetCopies() - nCount);
    const CCardDef* pDef = pCard->GetCardDef();
    const CPlayerDef* pBalance = GetBalanceDef();
    const int32_t nPrice = pDef && pBalance ? pBalance->GetCardPrice(pDef->GetCategory()) : 0;
    ChangeResource(kCoins, nCount * nPrice);
}

// Shows the cards of an unopened pack. The drawn definition IDs are kept per pack ID and stored
// with the game, so looking again, or after a restart, shows the same cards instead of a new draw.
// The preview records are transient and aren't in the player's collection. The caller receives
// pointers to them but doesn't own them.
void CGamePlayerData::PreviewPack(const CShopPackDef& pack, std::vector<CCardData*>& out)
{
    const CCardPackDef* pCardPack = FindDef<CCardPackDef>(pack.GetObjectId());
    if (pCardPack == nullptr)
        return;
    auto preopened = m_preopenedPacks.find(pack.GetID());
    if (preopened == m_preopenedPacks.end())
    {
        preopened = m_preopenedPacks.emplace(pack.GetID(), std::vector<int32_t>()).first;
        pCardPack->GenerateCards(preopened->second);
    }
    // Looked up apart from the draw: after a load the stored IDs exist but their preview records
    // have to be made again.
    auto preview = m_previewCards.find(pack.GetID());
    if (preview == m_previewCards.end())
    {
        preview = m_previewCards.emplace(pack.GetID(), std::vector<CCardData*>()).first;
        for (int32_t nCardDefID : preopened->second)
        {
            auto* pCard = new CCardData();
            (void)pCard->Init(CCardData::TCDInitInfo(nCardDefID, true, false));
            preview->second.push_back(pCard);
        }
    }
    out = preview->second;
}

// Turns a preview into owned cards and uses up the pack. AddCard creates or raises the player's
// own records from the definition IDs; the preview records are not reused for that.
void CGamePlayerData::ConfirmPreviewPack(const CShopPackDef& pack)
{
    auto preview = m_previewCards.find(pack.GetID());
    if (preview != m_previewCards.end())
    {
        const std::vector<CCardData*> cards = std::move(preview->second);
        m_previewCards.erase(preview);
        // The shown records move to the list under -1 instead of being deleted, so pointers given
        // out by PreviewPack stay valid until ReleaseOwned.
        std::vector<CCardData*>& opened = m_previewCards[-1];
        for (CCardData* pCard : cards)
        {
            (void)AddCard(pCard->GetDefID(), false);
            opened.push_back(pCard);
        }
    }
    UsePack(pack);
    m_previewCards.erase(pack.GetID());
    // Without the stored draw, the next pack with this ID generates new cards.
    m_preopenedPacks.erase(pack.GetID());
}

// Takes ownership of the new cards. Records that appear in both the old and the new list survive,
// so the caller may pass a changed copy of the current list; old records left out of it are
// deleted.
void CGamePlayerData::SetMarketCards(const std::vector<CCardData*>& cards, CCardData* pOfferCard)
{
    for (CCardData* pCard : m_marketCards)
        if (std::find(cards.begin(), cards.end(), pCard) == cards.end())
            delete pCard;
    m_marketCards = cards;
    if (pOfferCard != m_pOfferCard)
        delete m_pOfferCard;
    m_pOfferCard = pOfferCard;
}

// Deletes the market and offer cards except the kept one, which leaves the market too: from here
// on the caller owns it. Passing null deletes them all.
void CGamePlayerData::ClearMarketCards(const CCardData* pKept)
{
    for (CCardData* pCard : m_marketCards)
        if (pCard != pKept)
            delete pCard;
    m_marketCards.clear();
    if (m_pOfferCard != pKept)
        delete m_pOfferCard;
    m_pOfferCard = nullptr;
    CPlayerDataEvents::Get().OnMarketCleared.Fire(nullptr);
}

// Gives up ownership without deleting, for a card that moves elsewhere; the caller is responsible
// for it from then on.
void CGamePlayerData::DetachMarketCard(const CCardData* pCard)
{
    std::erase(m_marketCards, pCard);
    if (m_pOfferCard == pCard)
        m_pOfferCard = nullptr;
}

// Energy per second. The definition gives the rate per hour, and the percent bonus of property 25
// is added: 10 per hour with +50% is 15 per hour, or about 0.0042 per second. The absolute part of
// that bonus isn't used.
float CGamePlayerData::GetEnergyRecoveryRate() const
{
    const CPlayerDef* pBalance = GetBalanceDef();
    const float fPerSecond = (pBalance ? pBalance->GetBaseRecoveryRate() : 0.0f) / 3600.0f;
    return fPerSecond + fPerSecond * static_cast<float>(GetModifierBonus(25).nPercent) / 100.0f;
}

// Adds the energy for the time since the last call. With no earlier time stored, the first call
// only sets the starting point; otherwise the gain would cover the seconds since the epoch.
// Injured cards are passed over, and since the time moves on for the whole collection, they don't
// catch up later.
void CGamePlayerData::RecoverEnergy()
{
    const int32_t nNow = Now();
    if (m_nLastEnergyTS > 0)
    {
        const float fGain = GetEnergyRecoveryRate() * static_cast<float>(nNow - m_nLastEnergyTS);
        for (auto& [nDefID, pCard] : m_cards)
            if (!pCard->IsInjured())
                pCard->AddEnergy(fGain);
    }
    m_nLastEnergyTS = nNow;
}

void CGamePlayerData::ActivatePowerup(const CPowerupDef& powerup)
{
    const CModifierDef* pModifier = powerup.GetModifierDef();
    if (pModifier == nullptr)
    {
        g_pLogFunc("ERROR", "CGamePlayerData::ActivatePowerup(): power-up %d names no modifier", powerup.GetID());
        return;
    }
    // The entry is passed on for its modifier; the tasks get this power-up's own duration, which
    // need not be the duration the entry has after being extended.
    const SModifierEntry& entry = SModifierEntry::Extend(m_activeModifiers, pModifier, Now(), powerup.GetDuration());
    ApplyModifierToTasks(entry, powerup.GetDuration());
}

// Chooses the tasks whose times the modifier changes. Property 23 passes -1 in place of a task
// type; otherwise the ambit selects one type, and ambits outside 3 to 6 affect no task.
void CGamePlayerData::ApplyModifierToTasks(const SModifierEntry& entry, int32_t nDuration)
{
    int nTaskType = -1;
    if (entry.pModifier->GetProp() != 23)
    {
        switch (entry.pModifier->GetAmbit())
        {
        case 3:
            nTaskType = CTaskDef::kConstruction;
            break;
        case 4:
            nTaskType = CTaskDef::kResearch;
            break;
        case 5:
            nTaskType = CTaskDef::kCardTraining;
            break;
        case 6:
            nTaskType = CTaskDef::kPlayerSearch;
            break;
        default:
            return;
        }
    }
    IGameWorldLink::Get().ApplyTimeModifier(nTaskType, *entry.pModifier, Now(), nDuration);
}

// Adds up the running modifiers of a property and the permanent improvements, keeping absolute and
// percent apart for the caller to apply. Active entries of 10% and 15% with a permanent 5% give
// 30%: percentages are added, not multiplied. Entries that have run out are skipped even before
// PurgeExpiredModifiers removes them.
CGamePlayerData::SBonus CGamePlayerData::GetModifierBonus(int32_t nProp) const
{
    SBonus bonus;
    const int32_t nNow = Now();
    for (const SModifierEntry& entry : m_activeModifiers)
    {
        if (entry.pModifier == nullptr || entry.pModifier->GetProp() != nProp || !entry.IsActive(nNow))
            continue;
        if (entry.pModifier->GetType() == 1)
            bonus.nPercent += entry.pModifier->GetVal();
        else
            bonus.nAbsolute += entry.pModifier->GetVal();
    }
    const SBonus improvement = GetImprovement(nProp);
    bonus.nAbsolute += improvement.nAbsolute;
    bonus.nPercent += improvement.nPercent;
    return bonus;
}

// Also clears the selected team's list, which can belong to another team than m_pTeam.
void CGamePlayerData::PurgeExpiredModifiers()
{
    SModifierEntry::PurgeExpired(m_activeModifiers, Now());
    if (CTeamData* pTeam = GetSelectedTeam())
        pTeam->PurgeExpiredModifiers();
}

const SModifierEntry* CGamePlayerData::FindModifierEntry(const CModifierDef* pModifier) const
{
    return SModifierEntry::FindLast(m_activeModifiers, pModifier);
}

const SModifierEntry* CGamePlayerData::GetActiveModifierByAmbit(int32_t nAmbit) const
{
    return SModifierEntry::FindActive(m_activeModifiers, Now(), &CModifierDef::GetAmbit, nAmbit);
}

const SModifierEntry* CGamePlayerData::GetActiveModifierByProp(int32_t nProp) const
{
    return SModifierEntry::FindActive(m_activeModifiers, Now(), &CModifierDef::GetProp, nProp);
}

namespace
{
bool ToActiveModifier(const SModifierEntry* pEntry, IPlayerModifiers::SActiveModifier& out)
{
    if (pEntry == nullptr)
        return false;
    out = {pEntry->pModifier, pEntry->nStart, pEntry->nDuration};
    return true;
}
} // namespace

bool CGamePlayerData::FindActiveModifierOfAmbit(int nAmbit, SActiveModifier& out)
{
    return ToActiveModifier(GetActiveModifierByAmbit(nAmbit), out);
}

bool CGamePlayerData::FindActiveGlobalTimeModifier(SActiveModifier& out)
{
    return ToActiveModifier(GetActiveGlobalTimeModifier(), out);
}

void CGamePlayerData::GetPermanentModifier(int nKey, int32_t& nAmount, int32_t& nPercent)
{
    const SBonus improvement = GetImprovement(nKey);
    nAmount = improvement.nAbsolute;
    nPercent = improvement.nPercent;
}

CGamePlayerData::SBonus CGamePlayerData::GetImprovement(int32_t nProp) const
{
    auto it = m_improvements.find(nProp);
    return it == m_improvements.end() ? SBonus() : it->second;
}

// Improvements have no end time: they pile up per property, are stored with the player and reach
// the game through GetModifierBonus and GetPermanentModifier.
void CGamePlayerData::AddImprovement(const CModifierDef& modifier)
{
    SBonus& improvement = m_improvements[modifier.GetProp()];
    if (modifier.GetType() == 0)
        improvement.nAbsolute += modifier.GetVal();
    else
        improvement.nPercent += modifier.GetVal();
}

// ---- Stored form ----

bool CGamePlayerData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // Left out when 0, which is also what the load assumes for an absent key.
    if (m_nEventModifier != 0)
        handler.SaveProperty("evtmod", static_cast<int>(m_nEventModifier));
    CDataSnapshot::CObjectItemHandler profile = handler.SaveInnerObject("profile");
    m_profile.Save(profile);
    (void)handler.SaveInnerObject("strike", m_strike.Save());
    CDataSnapshot::CObjectItemHandler stats = handler.SaveInnerObject("stats");
    m_stats.Save(stats);
    // The keys are the stored format, odd spellings such as "lastEnertyTS" included.
    // LoadFromSnapshot reads the same strings, so a key changed here or there makes existing games
    // read its default.
    const std::pair<const char*, int32_t> values[] = {
        {"premium", m_nPremium},
        {"premiumUsed", m_nPremiumUsed},
        {"coins", m_nCoins},
        {"tickets", m_nTickets},
        {"maxTickets", m_nMaxTickets},
        {"prestige", m_nPrestige},
        {"members", m_nMembers},
        {"travelPoints", m_nTravelPoints},
        {"fans", m_nFans},
        {"matchesWon", m_nMatchesWon},
        {"membersAnger", m_nMembersAnger},
        {"stepAnger", m_nStepAnger},
        {"level", m_nLevel},
        {"XP", m_nXP},
        {"lastEnertyTS", m_nLastEnergyTS},
        {"nextTicketTS", m_nNextTicketTS},
        {"leagueDefID", m_nLeagueDefID},
    };
    for (const auto& [szKey, nValue] : values)
        handler.SaveProperty(szKey, static_cast<int>(nValue));
    handler.SaveProperty("leagueID", m_strLeagueID.c_str());
    const std::pair<const char*, int32_t> leagueValues[] = {
        {"leagueState", m_nLeagueState},         {"leaguePoints", m_nLeaguePoints},
        {"nextLeagueDay", m_nNextLeagueDay},     {"leaguePlayed", m_nLeaguePlayed},
        {"leagueAdjust", m_nLeagueAdjust},       {"currentLeagueGoals", m_nCurrentLeagueGoals},
        {"lastBDBDay", m_nLastBriefcaseDay},     {"rewardTs", m_nRewardTime},
        {"consecutiveDays", m_nConsecutiveDays}, {"lastDayRewardGiven", m_nLastDayRewardGiven},
    };
    for (const auto& [szKey, nValue] : leagueValues)
        handler.SaveProperty(szKey, static_cast<int>(nValue));
    SaveCollections(handler);
    return true;
}

void CGamePlayerData::SaveCollections(CDataSnapshot::CObjectItemHandler& handler) const
{
    CDataSnapshot::CArrayItemHandler cards = handler.SaveInnerArray("cards");
    for (const auto& [nDefID, pCard] : m_cards)
        cards.SaveElement(*pCard);
    CDataSnapshot::CArrayItemHandler teams = handler.SaveInnerArray("teams");
    if (m_pTeam != nullptr)
    {
        teams.SaveElement(*m_pTeam);
        handler.SaveProperty("selTeamID", static_cast<int>(m_pTeam->GetDataID()));
    }
    SaveLocker(handler, "lockerPacks", m_lockerPacks);
    SaveLocker(handler, "lockerItems", m_lockerItems);
    SavePairs(handler, "accumItems", m_accumItems);
    SavePairs(handler, "accumPacks", m_accumPacks);
    // Written only when there are cards; an absent array loads as an empty market.
    if (!m_marketCards.empty())
    {
        CDataSnapshot::CArrayItemHandler market = handler.SaveInnerArray("marketCards");
        for (const CCardData* pCard : m_marketCards)
            market.SaveElement(*pCard);
    }
    if (!m_preopenedPacks.empty())
    {
        // Each entry is [pack ID, [card definition IDs]], so the draw of a previewed pack outlives
        // a restart. The preview records themselves aren't stored.
        CDataSnapshot::CArrayItemHandler preopened = handler.SaveInnerArray("preopenCards");
        for (const auto& [nPackID, cardIDs] : m_preopenedPacks)
        {
            CDataSnapshot::CArrayItemHandler entry = preopened.SaveInnerArray();
            entry.SaveElement(static_cast<int>(nPackID));
            CDataSnapshot::CArrayItemHandler ids = entry.SaveInnerArray();
            for (int32_t nCardDefID : cardIDs)
                ids.SaveElement(static_cast<int>(nCardDefID));
        }
    }
    SModifierEntry::SaveList(handler, "activeModifiers", m_activeModifiers);
    CDataSnapshot::CArrayItemHandler improvements = handler.SaveInnerArray("improvements");
    for (const auto& [nProp, bonus] : m_improvements)
    {
        CDataSnapshot::CObjectItemHandler object = improvements.SaveInnerObject();
        object.SaveProperty("propId", static_cast<int>(nProp));
        object.SaveProperty("absolute", static_cast<int>(bonus.nAbsolute));
        object.SaveProperty("percent", static_cast<int>(bonus.nPercent));
    }
    CDataSnapshot::CArrayItemHandler prizes = handler.SaveInnerArray("albumpzIds");
    for (int32_t nPrize : m_profileMgr.GetWonPrizes())
        prizes.SaveElement(static_cast<int>(nPrize));
}

bool CGamePlayerData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    // The base load calls this class's Unregister, which would otherwise reset the player events
    // and cut off the live listeners. The flag covers only that call, so a later real Unregister
    // resets them.
    m_bReloading = true;
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    m_bReloading = false;
    // On failure the remaining fields aren't read, although the old cards and team have already
    // been released if the record was registered.
    if (!bResult)
        return bResult;
    int nValue = 0;
    handler.LoadProperty("evtmod", nValue, 0);
    m_nEventModifier = nValue;
    m_profile = TTeamProfile();
    CDataSnapshot::CObjectItemHandler profile = handler.LoadInnerObject("profile");
    if (profile.HasJSON())
        m_profile.Load(profile);
    m_strike = CLeagueDef::TStrikeInfo();
    (void)m_strike.Load(handler.LoadInnerObject("strike").GetJSON());
    m_stats.Load(handler.LoadInnerObject("stats"));

    const CPlayerDef* pBalance = GetBalanceDef();
    const int nInitTickets = pBalance ? static_cast<int32_t>(pBalance->GetInitTickets()) : 0;
    // The resources and counts play never takes below zero (ChangeResource keeps them there) are read so too.
    struct SValue
    {
        const char* szKey;
        int32_t* pField;
        bool bCount;
    };
    const SValue values[] = {
        {"premium", &m_nPremium, true},
        {"premiumUsed", &m_nPremiumUsed, true},
        {"coins", &m_nCoins, true},
        {"tickets", &m_nTickets, true},
        {"prestige", &m_nPrestige, true},
        {"members", &m_nMembers, true},
        {"travelPoints", &m_nTravelPoints, true},
        {"fans", &m_nFans, true},
        {"matchesWon", &m_nMatchesWon, true},
        {"membersAnger", &m_nMembersAnger, false},
        {"stepAnger", &m_nStepAnger, false},
        {"level", &m_nLevel, false},
        {"XP", &m_nXP, true},
        {"lastEnertyTS", &m_nLastEnergyTS, false},
        {"nextTicketTS", &m_nNextTicketTS, false},
        {"nextLeagueDay", &m_nNextLeagueDay, false},
        {"leaguePoints", &m_nLeaguePoints, true},
        {"leaguePlayed", &m_nLeaguePlayed, false},
        {"leagueAdjust", &m_nLeagueAdjust, false},
        {"currentLeagueGoals", &m_nCurrentLeagueGoals, false},
        {"leagueState", &m_nLeagueState, false},
        {"lastBDBDay", &m_nLastBriefcaseDay, false},
        {"rewardTs", &m_nRewardTime, false},
        {"consecutiveDays", &m_nConsecutiveDays, false},
        {"lastDayRewardGiven", &m_nLastDayRewardGiven, false},
    };
    for (const auto& [szKey, pField, bCount] : values)
    {
        handler.LoadProperty(szKey, nValue, 0);
        if (bCount && nValue < 0)
        {
            g_pLogFunc("ERROR", "CGamePlayerData::LoadFromSnapshot(): \"%s\" %d below 0: read as 0", szKey, nValue);
            nValue = 0;
        }
        *pField = nValue;
    }
    // Read apart from the table because its default isn't 0: a game stored without the key gets
    // the definition's initial tickets as its maximum.
    handler.LoadProperty("maxTickets", nValue, nInitTickets);
    m_nMaxTickets = nValue;
    handler.LoadProperty("leagueDefID", nValue, -1);
    m_nLeagueDefID = nValue;
    handler.LoadProperty("leagueID", m_strLeagueID, "");
    // These need the values read above: the clamp uses level and XP, the daily check uses the
    // reward time and the days in a row.
    ClampXPToLevel();
    DailyRewardCheck();
    LoadCollections(handler);
    return bResult;
}

// Brings stored experience back into the range of the stored level; the level is trusted over the
// XP. With limits of 100 and 300, 50 becomes 101 and 400 becomes 299. At the last defined level
// there is no upper limit, and without a definition for the level nothing changes.
void CGamePlayerData::ClampXPToLevel()
{
    const CLevelDef* pCurrent = FindLevelDef(m_nLevel);
    if (pCurrent == nullptr)
        return;
    const CLevelDef* pNext = FindLevelDef(m_nLevel + 1);
    if (m_nXP < pCurrent->GetExp())
        m_nXP = pCurrent->GetExp() + 1;
    else if (pNext != nullptr && m_nXP > pNext->GetExp())
        m_nXP = pNext->GetExp() - 1;
}

// The reward is available once more than a day has passed since the start of the day it was last
// collected. After more than two days the row is broken and falls back to the last multiple of 5,
// not to the beginning: 13 becomes 10, and 4 becomes 0. The sums are made in 64 bits because the
// stored time can be any value.
void CGamePlayerData::DailyRewardCheck()
{
    const int32_t nNow = Now();
    m_bDailyRewardAvailable = int64_t{m_nRewardTime} + kDay < nNow;
    if (int64_t{m_nRewardTime} + 2 * kDay < nNow)
        m_nConsecutiveDays = m_nConsecutiveDays / 5 * 5;
}

void CGamePlayerData::LoadCollections(const CDataSnapshot::CObjectItemHandler& handler)
{
    LoadRecords<CCardData>(handler, "cards",
                           [this](CCardData* pCard)
                           {
                               // A definition stored twice keeps the later record and frees the
                               // earlier one, so the collection holds one record per definition.
                               CCardData*& pEntry = m_cards[pCard->GetDefID()];
                               delete pEntry;
                               pEntry = pCard;
                           });
    LoadRecords<CTeamData>(handler, "teams",
                           [this](CTeamData* pTeam)
                           {
                               // Only one team is held: if the array has several, each replaces
                               // the one before and the last remains.
                               delete m_pTeam;
                               m_pTeam = pTeam;
                           });
    ForEachTuple(handler, "lockerPacks", 3, [this](const int* v) { m_lockerPacks[v[0]][v[1]] = v[2]; });
    LoadLockerItems(handler);
    ForEachTuple(handler, "accumItems", 2, [this](const int* v) { m_accumItems[v[0]] = v[1]; });
    ForEachTuple(handler, "accumPacks", 2, [this](const int* v) { m_accumPacks[v[0]] = v[1]; });
    LoadRecords<CCardData>(handler, "marketCards", [this](CCardData* pCard) { m_marketCards.push_back(pCard); });
    // Emptied first because LoadList receives the list to fill, which may still hold entries when
    // the record is loaded again in place.
    m_activeModifiers.clear();
    SModifierEntry::LoadList(handler, "activeModifiers", m_activeModifiers);
    const CDataSnapshot::CArrayItemHandler improvements = handler.LoadInnerArray("improvements");
    ForEachIndex(improvements,
                 [&](int i)
                 {
                     const CDataSnapshot::CObjectItemHandler object = improvements.LoadInnerObject(i);
                     if (!object.HasJSON())
                         return;
                     int nProp = 0;
                     SBonus bonus;
                     object.LoadProperty("propId", nProp, 0);
                     object.LoadProperty("absolute", bonus.nAbsolute, 0);
                     object.LoadProperty("percent", bonus.nPercent, 0);
                     m_improvements[nProp] = bonus;
                 });
    const CDataSnapshot::CArrayItemHandler preopened = handler.LoadInnerArray("preopenCards");
    ForEachIndex(preopened,
                 [&](int i)
                 {
                     const CDataSnapshot::CArrayItemHandler entry = preopened.LoadInnerArray(i);
                     if (!entry.HasJSON())
                         return;
                     int nPackID = 0;
                     (void)entry.LoadElement(0, nPackID, 0);
                     const std::vector<int32_t> ids = LoadInts(entry.LoadInnerArray(1));
                     // The IDs are appended in stored order, so a pack listed twice ends up with
                     // the cards of both entries.
                     std::vector<int32_t>& list = m_preopenedPacks[nPackID];
                     list.insert(list.end(), ids.begin(), ids.end());
                 });
    const std::vector<int32_t> prizes = LoadInts(handler.LoadInnerArray("albumpzIds"));
    // A record stored without prizes still gets the initial catalogue and palette.
    (void)m_profileMgr.Init(this, std::set<int32_t>(prizes.begin(), prizes.end()));
}

void CGamePlayerData::LoadLockerItems(const CDataSnapshot::CObjectItemHandler& handler)
{
    ForEachTuple(
        handler, "lockerItems", 3,
        [this](const int* v)
        {
            const CItemDef* pItem = FindDef<CItemDef>(v[1]);
            // A card pack stored as a plain item is moved to the pack locker under the ID of the
            // shop pack that sells it, with its category and amount unchanged, so it can be opened
            // as a pack. When no shop pack sells it, it stays among the items and isn't lost. The
            // change reaches the stored game with the next save.
            if (pItem != nullptr && pItem->GetCategory() == CItemDef::kCategoryCardPacks && !pItem->IsShopPack())
            {
                sg2d::SGLog("-------------- FIX Items player ------------------");
                if (const CShopPackDef* pPack = Content()->FindShopPackForItem(pItem))
                {
                    m_lockerPacks[v[0]][pPack->GetID()] = v[2];
                    return;
                }
                g_pLogFunc("WARN", "CGamePlayerData::LoadFromSnapshot(): no shop pack sells item %d: kept as an item",
                           v[1]);
            }
            m_lockerItems[v[0]][v[1]] = v[2];
        });
}

// Tells whether a task level can be started. The level counts from 0 and must be below the task's
// level count. An override replaces the costs only; the required player level, buildings, items
// and techs still come from the task definition.
bool CGamePlayerData::CanPayTaskCosts(const CTaskDef* pTask, int32_t nLevel, bool bPremiumOnly,
                                      const CTaskDef::SCosts* pOverride) const
{
    if (pTask == nullptr || nLevel < 0 || nLevel >= pTask->GetLevelCount())
        return false;
    const CTaskDef::SCosts& costs = pOverride ? *pOverride : pTask->GetCosts(nLevel);
    // Paying with premium skips the other costs and the requisites: only the premium balance
    // counts.
    if (bPremiumOnly)
        return m_nPremium >= costs.nPremium;
    const CTaskDef::SRequisites& requisites = pTask->GetRequisites(nLevel);
    if (m_nCoins < costs.nCoins || m_nFans < costs.nFans || m_nPrestige < costs.nPrestige ||
        m_nLevel < requisites.nPlayerLevelReq)
        return false;
    const CCityData* pCity = CityLookup::City();
    if (requisites.nBuildingLevel > 0)
    {
        // One building of the required kind at the level is enough. Without a city the requirement
        // can't be met.
        std::set<CBuildingData*> buildings;
        if (pCity == nullptr || !pCity->GetBuildingsByDefId(pTask->GetBuildingID(), &buildings) ||
            std::none_of(buildings.begin(), buildings.end(),
                         [&](const CBuildingData* pBuilding)
                         { return pBuilding->GetLevel() >= requisites.nBuildingLevel; }))
            return false;
    }
    for (const auto& [nItem, nAmount] : requisites.itemsReqs)
        if (!HasLockerItems(nItem, nAmount))
            return false;
    for (const auto& [nTech, nTechLevel] : requisites.techReqs)
        if (pCity == nullptr || !pCity->HasTechLevel(nTech, nTechLevel))
            return false;
    return true;
}

bool CGamePlayerData::CanPayTaskCostsIfAny(const CTaskDef* pTask, int32_t nLevel, bool bPremiumOnly,
                                           const CTaskDef::SCosts* pOverride) const
{
    return pTask != nullptr && CanPayTaskCosts(pTask, nLevel, bPremiumOnly, pOverride);
}

// Adds a check to CanPayTaskCosts: the building that this task belongs to must have the required
// level itself, where the general check accepts any building of that kind. Premium skips this as
// well.
bool CGamePlayerData::CanPayTaskRecordCosts(const CTaskData* pTask, bool bPremiumOnly,
                                            const CTaskDef::SCosts* pOverride) const
{
    if (pTask == nullptr || !CanPayTaskCosts(pTask->GetTaskDef(), pTask->GetLevel(), bPremiumOnly, pOverride))
        return false;
    if (bPremiumOnly)
        return true;
    const CBuildingData* pBuilding = pTask->GetBuildingData();
    return pBuilding != nullptr &&
           pBuilding->GetLevel() >= pTask->GetTaskDef()->GetRequisites(pTask->GetLevel()).nBuildingLevel;
}

// Checks the player's level alone, not costs or buildings. Without a building the task's first
// level counts; with one, the level its own record of the task has reached. A finished task passes
// at any player level, and a building without a record of the task fails.
bool CGamePlayerData::MeetsTaskLevelRequirement(const CTaskDef* pTask, const CBuildingData* pBuilding) const
{
    if (pTask == nullptr || pTask->GetLevelCount() == 0)
        return false;
    if (pBuilding == nullptr)
        return m_nLevel >= pTask->GetRequisites(0).nPlayerLevelReq;
    const CTaskData* pRecord = pBuilding->GetTaskForDef(pTask->GetID());
    if (pRecord == nullptr)
        return false;
    return pRecord->IsMaxLevel() || m_nLevel >= pTask->GetRequisites(pRecord->GetLevelIndex()).nPlayerLevelReq;
}

// Takes the costs and reports the task to the metrics. Nothing is checked here, and ChangeResource
// stops at 0 instead of failing, so callers have to make sure with CanPayTaskRecordCosts that the
// player can pay. With premium, only premium is taken and the other costs are waived.
void CGamePlayerData::PayTaskCosts(const CTaskData& task, bool bPremium)
{
    const CTaskDef::SCosts costs = task.GetCosts();
    const CTaskDef* pDef = task.GetTaskDef();
    // A task without a definition is still paid and reported, with an empty name and, for a normal
    // payment, the ID -1.
    const std::string strName = pDef ? GetMetricText(pDef->GetTitle()) : std::string();
    if (bPremium)
    {
        ChangeResource(kPremium, -costs.nPremium);
        SGameMetricEvent event(GameMetricNames::kPremiumDoTask);
        event.SetPriceRankParam(4, costs.nPremium, strName);
        event.Send();
        return;
    }
    ChangeResource(kCoins, -costs.nCoins);
    // Goes through AddPrestige so that the shared profile follows; the prestige bonus doesn't
    // touch negative amounts, so the full cost is taken.
    AddPrestige(-costs.nPrestige);
    for (const auto& [nItem, nAmount] : costs.items)
        ChangeResource(nItem, -nAmount);
    SGameMetricEvent(GameMetricNames::kDoTask, strName, std::to_string(pDef ? pDef->GetID() : -1)).Send();
}
