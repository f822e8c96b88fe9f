#pragma once

#include "classes/common/data/CChampionshipData.h"
#include "classes/common/data/CDuelDef.h"

#include <map>
#include <string>
#include <vector>

class CDuelMgrData;

// One duel against one rival's published team: the rival, the prestige at stake, the prizes a win may bring and,
// once played, the score it was settled with and the rewards to collect.
class CDuelData : public CChampionshipData
{
public:
    using TPrize = CDuelDef::SDuelPrize;

    static constexpr int kTypeList = 0;
    static constexpr int kTypeDirect = 1;
    static constexpr int kTypeRevenge = 2;
    static constexpr int kStateSetUp = 0;
    static constexpr int kStateStarted = 1;
    static constexpr int kStateFinished = 2;

    struct TDDInitInfo : public CGameObjectData::TInitInfo
    {
        int type = -1;
        std::string rivalUserID;
        std::string rivalUserDataID;
        int rivalQuality = 0;
        int jackpot = 0;
        int revengeReportID = -1;
    };

    CDuelData();
    ~CDuelData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    bool Init(const TInitInfo& info) override;
    void Unregister() override;
    float GetAttendanceFactor() const override { return 0.8f; }

    // Works out the prestige at stake against the rival and, for a rival of the list, the candidate prizes.
    void Setup(int nType, int nRivalQuality, int nJackpot);
    // Fills the four candidates of the configuration once; an existing entry is kept.
    void PrepareCandidatePrizes(int nConfigIndex, int nOwnQuality);
    // Draws the prize of a won duel among the candidates there are; none leaves the prize unset.
    void SelectPrize();
    void SetReward(int nItem, int nAmount) { m_rewards[nItem] = nAmount; }
    void SetSelectedPrize(const TPrize& prize) { m_selectedPrize = prize; }
    // The player's prestige and part of the members' worth cover the prestige a loss would cost.
    bool CanAffordLoss() const;
    // Notes the score the duel was settled with.
    void SetScore(int nLocal, int nVisitor);

    // The duel book whose reports a revenge reads; set by the book that holds the duel.
    void SetOwner(const CDuelMgrData* pOwner) { m_pOwner = pOwner; }

    int GetType() const { return m_nType; }
    int GetState() const { return m_nState; }
    void SetState(int nState) { m_nState = nState; }
    const std::string& GetRivalUserID() const { return m_strRivalUserID; }
    const std::string& GetRivalUserDataID() const { return m_strRivalUserDataID; }
    int GetRivalQuality() const { return m_nRivalQuality; }
    int GetRivalJackpot() const { return m_nRivalJackpot; }
    int GetPrestigeBetWin() const { return m_nPrestigeBetWin; }
    int GetPrestigeBetDraw() const { return m_nPrestigeBetDraw; }
    int GetPrestigeBetLose() const { return m_nPrestigeBetLose; }
    int GetPrestigeBetRev() const { return m_nPrestigeBetRev; }
    int GetRevengeReportID() const { return m_nRevengeReportID; }
    bool IsStrategySeen() const { return m_bStrategySeen; }
    void SetStrategySeen(bool bSeen) { m_bStrategySeen = bSeen; }
    int GetLocalResult() const { return m_nLocalResult; }
    int GetVisitorResult() const { return m_nVisitorResult; }
    int GetConfigIndex() const { return m_nConfigIndex; }
    const std::map<int, int>& GetRewards() const { return m_rewards; }
    const std::map<int, std::vector<TPrize>>& GetCandidatePrizes() const { return m_candidatePrizes; }
    const TPrize& GetSelectedPrize() const { return m_selectedPrize; }

    // Sum of the three line values of the player's selected team (bench included); 0 without a team.
    static int OwnQuality();

private:
    static TPrize NoPrize();
    const CDuelDef::SDuelConfig* Config() const;
    int RevengeBonus(const CDuelDef::SDuelConfig& config) const;

    int m_nType = -1;
    std::string m_strRivalUserID;
    std::string m_strRivalUserDataID;
    int m_nRivalQuality = 0;
    int m_nRivalJackpot = 0;
    std::map<int, std::vector<TPrize>> m_candidatePrizes;
    int m_nPrestigeBetWin = 0;
    int m_nPrestigeBetDraw = 0;
    int m_nPrestigeBetLose = 0;
    int m_nPrestigeBetRev = 0;
    int m_nRevengeReportID = -1;
    bool m_bStrategySeen = false;
    int m_nState = -1;
    int m_nLocalResult = -1;
    int m_nVisitorResult = -1;
    std::map<int, int> m_rewards;
    TPrize m_selectedPrize;
    int m_nConfigIndex = 0;
    const CDuelMgrData* m_pOwner = nullptr;
};
