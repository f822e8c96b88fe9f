#pragma once

#include "classes/common/IPlayerModifiers.h"
#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/SModifierEntry.h"
#include "classes/common/data/SPlayerStats.h"
#include "classes/common/data/TTeamProfile.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class CCardData;
class CItemDef;
class CModifierDef;
class CPlayerDef;
class CPowerupDef;
class CShopPackDef;
class CBuildingData;
class CTaskData;
class CTeamData;

// The player's own persistent state: currencies and other resources, experience and level, league standing,
// the daily reward streak, the card collection, the team, the locker of items and packs, modifiers and
// improvements, the club's appearance and the play statistics. Saved as "playerData" inside the world record.
// The player of the game's own world answers the task definitions' questions about its modifiers.
class CGamePlayerData : public CGameObjectData, public IPlayerModifiers
{
public:
    // Resource IDs, which are item IDs.
    enum EResource : int32_t
    {
        kCoins = 100,
        kPremium = 101,
        kTickets = 102,
        kFans = 103,
        kMembers = 104,
        kXP = 105,
        kPrestige = 106,
        kTravelPoints = 129,
        kLeaguePoints = 131,
        kLevel = 135,
        kMatchTimeTokens = 136,
    };

    struct SBonus
    {
        int32_t nAbsolute = 0;
        int32_t nPercent = 0;

        bool operator==(const SBonus&) const = default;
    };

    // Category -> (ID -> amount).
    using TLocker = std::map<int32_t, std::map<int32_t, int32_t>>;

    CGamePlayerData();
    ~CGamePlayerData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Makes a new player: starting resources, crest and kit, league and team.
    bool Init(const TInitInfo& info) override;
    // Releases the owned cards, team, previews and market cards and every listener of the player's events; a load
    // over a registered record keeps the listeners.
    void Unregister() override;

    const CPlayerDef* GetBalanceDef() const;

    // Profile.
    const TTeamProfile& GetProfile() const { return m_profile; }
    void SetProfile(const TTeamProfile& profile);
    CProfileMgr& GetProfileMgr() { return m_profileMgr; }
    const CProfileMgr& GetProfileMgr() const { return m_profileMgr; }

    // Team.
    CTeamData* GetTeam() const { return m_pTeam; }
    // The live player's selected team when there is one, else the record's own team.
    CTeamData* GetSelectedTeam() const;
    const CTeamData* GetSelectedTeamConst() const { return GetSelectedTeam(); }
    // Takes ownership of the team, deleting the previous one.
    void SetTeam(CTeamData* pTeam);
    void AddTeamCardsXP(int32_t nXP);

    // Resources and economy.
    void ChangeResource(int32_t nID, int32_t nAmount);
    void AddCoins(int32_t nAmount) { ChangeResource(kCoins, nAmount); }
    void AddPremium(int32_t nAmount) { ChangeResource(kPremium, nAmount); }
    void AddFans(int32_t nAmount) { ChangeResource(kFans, nAmount); }
    void SpendResource(int32_t nID, int32_t nAmount) { ChangeResource(nID, -nAmount); }
    void AddTickets(int32_t nAmount);
    void AddMembers(int32_t nAmount);
    void AddPrestige(int32_t nAmount);
    void AddLeaguePoints(int32_t nAmount);
    void AddXP(int32_t nAmount);
    int32_t GetItemCount(const CItemDef* pItem) const;
    int32_t GetItemCountById(int32_t nID) const;
    bool HasLockerItems(int32_t nItemID, int32_t nAmount) const;
    // Whether the player can start level nLevel of the task (premium only: the premium price alone counts);
    // false at or beyond the task's last level. The override replaces the level's costs.
    bool CanPayTaskCosts(const CTaskDef* pTask, int32_t nLevel, bool bPremiumOnly,
                         const CTaskDef::SCosts* pOverride) const;
    bool CanPayTaskCostsIfAny(const CTaskDef* pTask, int32_t nLevel, bool bPremiumOnly,
                              const CTaskDef::SCosts* pOverride) const;
    // The record's level, and for a non-premium start the level its building needs.
    bool CanPayTaskRecordCosts(const CTaskData* pTask, bool bPremiumOnly, const CTaskDef::SCosts* pOverride) const;
    // False for a building without a task of that definition.
    bool MeetsTaskLevelRequirement(const CTaskDef* pTask, const CBuildingData* pBuilding) const;
    void PayTaskCosts(const CTaskData& task, bool bPremium);
    const std::map<int32_t, int32_t>* FindLockerPack(int32_t nCategory) const;
    const std::map<int32_t, int32_t>* FindLockerItems(int32_t nCategory) const;
    void AddLockerPacks(const CShopPackDef& pack, int32_t nCount);
    // Optional result maps receive what the pack gave (item ID -> amount).
    void OpenPack(const CShopPackDef& pack, std::map<int32_t, int32_t>* pFixed = nullptr,
                  std::map<int32_t, int32_t>* pExtra = nullptr);
    void UsePack(const CShopPackDef& pack);
    void CollectDailyReward();
    bool IsNewBriefcaseDay() const;
    void RaiseMaxTickets(int32_t nMax);
    int32_t GetNextTicketTime() const;
    void RegenerateTickets();
    float GetLevelProgress() const;
    int GetLevelBand() const;
    float GetWinStreakFactor() const;
    // The factor once a match of the outcome (2 won, 1 draw, 0 lost) is counted: a win adds one to the streak,
    // a draw or a loss ends it (1). Any other outcome leaves the streak as it is.
    float GetWinStreakFactorAfter(int32_t nOutcome) const;
    int32_t GetSupportFee() const;
    void SetLeagueGoals(int32_t nGoals);
    // Whether the daily reward is due now; a break of two days cuts the run of days back to its last whole five.
    void DailyRewardCheck();
    void AddLeagueGoals(int32_t nGoals);
    // The anger change of a match that moved the prestige value, for a team of the quality.
    int32_t GetAngerChange(int32_t nValue, int32_t nQuality) const;
    int32_t GetMembersLostFor(int32_t nValue, int32_t nQuality) const;
    void UpdateMembersAnger(int32_t nValue, int32_t nQuality);
    int GetAngerLevel(int32_t nValue) const;
    int32_t GetAngerMax() const;
    void ProcessLeagueInactivity();
    const CLeagueDef* GetLeagueDef() const;

    // Cards, market and modifiers.
    CCardData* AddCard(int32_t nCardDefID, bool bNerf);
    // Takes ownership of the record; a record of a definition already held is merged and deleted.
    void AddCardRecord(CCardData* pCard);
    void SellCards(int32_t nCardDefID, int32_t nCount);
    CCardData* FindCard(int32_t nCardDefID) const;
    const std::map<int32_t, CCardData*>& GetCards() const { return m_cards; }
    void PreviewPack(const CShopPackDef& pack, std::vector<CCardData*>& out);
    void ConfirmPreviewPack(const CShopPackDef& pack);
    // Takes ownership of the cards and the offer card.
    void SetMarketCards(const std::vector<CCardData*>& cards, CCardData* pOfferCard);
    // The kept card leaves the list without being deleted; the caller owns it.
    void ClearMarketCards(const CCardData* pKept);
    // The card leaves the list quietly, not deleted: the caller owns it (a hiring takes its card so).
    void DetachMarketCard(const CCardData* pCard);
    const std::vector<CCardData*>& GetMarketCards() const { return m_marketCards; }
    CCardData* GetOfferCard() const { return m_pOfferCard; }
    // A search's bonus offer card not yet shown to the player; like the card itself, it is not saved.
    bool IsOfferPending() const { return m_bOfferPending; }
    void SetOfferPending(bool bPending) { m_bOfferPending = bPending; }
    const std::map<int32_t, std::vector<CCardData*>>& GetPreviewCards() const { return m_previewCards; }
    const std::map<int32_t, std::vector<int32_t>>& GetPreopenedPacks() const { return m_preopenedPacks; }
    float GetEnergyRecoveryRate() const;
    void RecoverEnergy();
    void ActivatePowerup(const CPowerupDef& powerup);
    SBonus GetModifierBonus(int32_t nProp) const;
    void PurgeExpiredModifiers();
    const SModifierEntry* FindModifierEntry(const CModifierDef* pModifier) const;
    const SModifierEntry* GetActiveModifierByAmbit(int32_t nAmbit) const;
    const SModifierEntry* GetActiveModifierByProp(int32_t nProp) const;
    const SModifierEntry* GetActiveIncomeModifier() const { return GetActiveModifierByAmbit(8); }
    const SModifierEntry* GetActiveConstructionModifier() const { return GetActiveModifierByAmbit(3); }
    const SModifierEntry* GetActiveResearchModifier() const { return GetActiveModifierByAmbit(4); }
    const SModifierEntry* GetActiveTrainingTimeModifier() const { return GetActiveModifierByAmbit(5); }
    const SModifierEntry* GetActiveSearchModifier() const { return GetActiveModifierByAmbit(6); }
    const SModifierEntry* GetActiveGlobalTimeModifier() const { return GetActiveModifierByProp(23); }
    const SModifierEntry* GetNoModifier() const { return nullptr; }
    const SModifierEntry* GetNoModifier2() const { return nullptr; }
    SBonus GetBonus24() const { return GetModifierBonus(24); }
    // Properties 27 to 32: the improvement alone.
    SBonus GetImprovement(int32_t nProp) const;
    bool FindActiveModifierOfAmbit(int nAmbit, SActiveModifier& out) override;
    bool FindActiveGlobalTimeModifier(SActiveModifier& out) override;
    // The improvement of the property.
    void GetPermanentModifier(int nKey, int32_t& nAmount, int32_t& nPercent) override;
    void AddImprovement(const CModifierDef& modifier);
    const std::vector<SModifierEntry>& GetActiveModifiers() const { return m_activeModifiers; }
    const std::map<int32_t, SBonus>& GetImprovements() const { return m_improvements; }

    // Plain fields.
    int32_t GetPremium() const { return m_nPremium; }
    int32_t GetPremiumUsed() const { return m_nPremiumUsed; }
    int32_t GetCoins() const { return m_nCoins; }
    int32_t GetTickets() const { return m_nTickets; }
    int32_t GetMaxTickets() const { return m_nMaxTickets; }
    int32_t GetPrestige() const { return m_nPrestige; }
    int32_t GetMembers() const { return m_nMembers; }
    int32_t GetXP() const { return m_nXP; }
    int32_t GetTravelPoints() const { return m_nTravelPoints; }
    int32_t GetFans() const { return m_nFans; }
    int32_t GetLevel() const { return m_nLevel; }
    int32_t GetPreviousLevel() const { return m_nPreviousLevel; }
    int32_t GetMatchesWon() const { return m_nMatchesWon; }
    void SetMatchesWon(int32_t nWon) { m_nMatchesWon = nWon; }
    int32_t GetMembersAnger() const { return m_nMembersAnger; }
    int32_t GetStepAnger() const { return m_nStepAnger; }
    int32_t GetNextTicketTS() const { return m_nNextTicketTS; }
    int32_t GetLastEnergyTS() const { return m_nLastEnergyTS; }
    int32_t GetEventModifier() const { return m_nEventModifier; }
    void SetEventModifier(int32_t nModifier) { m_nEventModifier = nModifier; }
    const TLocker& GetLockerPacks() const { return m_lockerPacks; }
    const TLocker& GetLockerItems() const { return m_lockerItems; }
    const std::map<int32_t, int32_t>& GetAccumulatedItems() const { return m_accumItems; }
    const std::map<int32_t, int32_t>& GetAccumulatedPacks() const { return m_accumPacks; }
    int32_t GetLastBriefcaseDay() const { return m_nLastBriefcaseDay; }
    void SetLastBriefcaseDay(int32_t nDay) { m_nLastBriefcaseDay = nDay; }
    int32_t GetRewardTime() const { return m_nRewardTime; }
    void SetRewardTime(int32_t nTime) { m_nRewardTime = nTime; }
    int32_t GetConsecutiveDays() const { return m_nConsecutiveDays; }
    void SetConsecutiveDays(int32_t nDays) { m_nConsecutiveDays = nDays; }
    bool IsDailyRewardAvailable() const { return m_bDailyRewardAvailable; }
    int32_t GetLastDayRewardGiven() const { return m_nLastDayRewardGiven; }
    void SetLastDayRewardGiven(int32_t nDay) { m_nLastDayRewardGiven = nDay; }
    int32_t GetLeagueState() const { return m_nLeagueState; }
    void SetLeagueState(int32_t nState) { m_nLeagueState = nState; }
    CLeagueDef::TStrikeInfo& GetStrike() { return m_strike; }
    int32_t GetLeagueDefID() const { return m_nLeagueDefID; }
    const std::string& GetLeagueID() const { return m_strLeagueID; }
    void SetLeagueID(const std::string& strLeagueID) { m_strLeagueID = strLeagueID; }
    int32_t GetLeaguePoints() const { return m_nLeaguePoints; }
    int32_t GetNextLeagueDay() const { return m_nNextLeagueDay; }
    void SetNextLeagueDay(int32_t nDay) { m_nNextLeagueDay = nDay; }
    int32_t GetLeagueAdjustTime() const { return m_nLeagueAdjust; }
    void SetLeagueAdjustTime(int32_t nTime) { m_nLeagueAdjust = nTime; }
    int32_t GetLeaguePlayedTime() const { return m_nLeaguePlayed; }
    void SetLeaguePlayedTime(int32_t nTime) { m_nLeaguePlayed = nTime; }
    int32_t GetCurrentLeagueGoals() const { return m_nCurrentLeagueGoals; }
    SPlayerStats& GetStats() { return m_stats; }
    const SPlayerStats& GetStats() const { return m_stats; }
    // Kept for the game logic; not stored.
    std::array<float, 3> m_factors{1.0f, 1.0f, 1.0f};
    std::array<int32_t, 3> m_counters{};

private:
    void FireChanged();
    void ReleaseOwned();
    void ChangeItem(const CItemDef* pItem, int32_t nID, int32_t nAmount);
    void ChangeLeaguePoints(int32_t nAmount);
    void ApplyModifierToTasks(const SModifierEntry& entry, int32_t nDuration);
    void SaveCollections(CDataSnapshot::CObjectItemHandler& handler) const;
    void LoadCollections(const CDataSnapshot::CObjectItemHandler& handler);
    void LoadLockerItems(const CDataSnapshot::CObjectItemHandler& handler);
    void ClampXPToLevel();
    // Cuts members down to fans.
    void CapMembers() { m_nMembers = m_nMembers < m_nFans ? m_nMembers : m_nFans; }

    TTeamProfile m_profile;
    CProfileMgr m_profileMgr;
    int32_t m_nEventModifier = 0;
    int32_t m_nPremium = 0;
    int32_t m_nPremiumUsed = 0;
    int32_t m_nCoins = 0;
    int32_t m_nTickets = 0;
    int32_t m_nPrestige = 0;
    int32_t m_nMembers = 0;
    int32_t m_nXP = 0;
    int32_t m_nTravelPoints = 0;
    int32_t m_nFans = 0;
    int32_t m_nLevel = 0;
    int32_t m_nPreviousLevel = 0;
    int32_t m_nMatchesWon = 0;
    int32_t m_nMembersAnger = 0;
    int32_t m_nStepAnger = 0;
    std::map<int32_t, CCardData*> m_cards;
    int32_t m_nMaxTickets = 0;
    int32_t m_nNextTicketTS = 0;
    int32_t m_nLastEnergyTS = 0;
    CTeamData* m_pTeam = nullptr;
    TLocker m_lockerPacks;
    TLocker m_lockerItems;
    std::map<int32_t, int32_t> m_accumItems;
    std::map<int32_t, int32_t> m_accumPacks;
    int32_t m_nLastBriefcaseDay = 0;
    int32_t m_nRewardTime = 0;
    int32_t m_nConsecutiveDays = 0;
    bool m_bDailyRewardAvailable = false;
    int32_t m_nLastDayRewardGiven = 0;
    int32_t m_nLeagueState = 0;
    CLeagueDef::TStrikeInfo m_strike;
    int32_t m_nLeagueDefID = -1;
    std::string m_strLeagueID;
    int32_t m_nLeaguePoints = 0;
    int32_t m_nNextLeagueDay = 0;
    int32_t m_nLeagueAdjust = 0;
    int32_t m_nLeaguePlayed = 0;
    int32_t m_nCurrentLeagueGoals = 0;
    std::vector<CCardData*> m_marketCards;
    CCardData* m_pOfferCard = nullptr;
    bool m_bOfferPending = false;
    std::map<int32_t, std::vector<CCardData*>> m_previewCards;
    std::map<int32_t, std::vector<int32_t>> m_preopenedPacks;
    std::vector<SModifierEntry> m_activeModifiers;
    std::map<int32_t, SBonus> m_improvements;
    SPlayerStats m_stats;
    // Set while a load replaces the record's contents in place.
    bool m_bReloading = false;
};
