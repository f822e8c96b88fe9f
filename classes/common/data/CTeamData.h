#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/SModifierEntry.h"
#include "classes/common/data/SSkillBonuses.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class CCardData;
class CFormationDef;
class CGamePlayerData;
class CModifierDef;
class CPowerupDef;
class CStrategyDef;

// One team: a name, a formation, a strategy, a line-up of card records by slot, a bench by index and the team's
// timed modifiers. The player's team, league bots, published and rival teams are all such records. It computes
// the three line strengths (defence, midfield, attack) and the quality by which teams are compared.
class CTeamData : public CGameObjectData
{
public:
    using TLines = std::array<int, 3>;

    struct TTeamInitInfo : public CGameObjectData::TInitInfo
    {
        int skillPercent = 0;
        int userID = 0;
        bool isLocal = false;
        bool isEvent = false;
        // The player record whose cards the team uses; may be null.
        CGamePlayerData* owner = nullptr;
    };

    CTeamData() = default;
    ~CTeamData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Expects a TTeamInitInfo; builds the line-up and bench of its team definition when it has one.
    bool Init(const TInitInfo& info) override;

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& strName) { m_strName = strName; }
    int GetUserID() const { return m_nUserID; }
    bool IsLocal() const { return m_bIsLocal; }
    bool IsEvent() const { return m_bIsEvent; }
    const std::map<int, CCardData*>& GetLineup() const { return m_lineup; }
    const std::map<int, CCardData*>& GetBench() const { return m_bench; }
    const CFormationDef* GetFormation() const { return m_pFormation; }
    const CStrategyDef* GetStrategy() const { return m_pStrategy; }

    // A card taken from the bench swaps with the card of the slot.
    void SetCardAtSlot(CCardData* pCard, int nSlot);
    void SetBenchCard(CCardData* pCard, int nIndex);
    // Keeps the entry without a card; fires nothing.
    void ClearBenchSlot(int nIndex);
    // Erases the line-up entry of the slot; fires nothing.
    void ClearLineupSlot(int nSlot);
    // A new formation drops the line-up cards that do not fit their slots.
    void SetFormation(const CFormationDef* pFormation, const CStrategyDef* pStrategy);
    bool ContainsCard(const CCardData* pCard, bool bIncludeBench) const;
    bool IsCardInRightPosition(const CCardData* pCard) const;
    bool HasFullLineup() const { return m_lineup.size() == 11; }
    // The owner's card of the definition (added when missing, or one copy more when owned).
    CCardData* GetOrCreateCard(int32_t nCardDefID, CGamePlayerData* pOwner);

    void SpendEnergies(const std::map<int32_t, float>& spent);
    void SetEnergies(const std::map<int32_t, float>& energies);
    void GetEnergies(std::map<int32_t, float>& energies) const;
    void AddXPByCardDef(const std::map<int32_t, int32_t>& xp);
    void AddXPToAll(int32_t nXP);
    void ScaleCardSkills(int nPercent);

    void AddModifier(const CPowerupDef& powerup);
    void PurgeExpiredModifiers();
    bool HasModifier(int32_t nModifierID) const;
    const SModifierEntry* FindModifier(const CModifierDef* pModifier) const;
    void AddModifiers(const std::vector<SModifierEntry>& entries);
    void SetModifiers(const std::vector<SModifierEntry>& entries) { m_activeModifiers = entries; }
    const std::vector<SModifierEntry>& GetModifiers() const { return m_activeModifiers; }

    TLines ComputeStrength(bool bIgnoreTeamModifiers, bool bIncludeBench) const;
    int GetTeamQuality() const;
    SSkillBonuses GetCardModifierBonuses() const;
    SSkillBonuses GetTeamModifierBonuses() const;
    static void ApplySkillBonuses(const SSkillBonuses& cardBonuses, const SSkillBonuses& teamBonuses, TLines& lines);

    // Fired when line-up, bench, formation, strategy or modifiers change.
    TEvent<CTeamData*> OnChanged;
    // Fired by a team whose modifiers changed; every other team connected takes its list.
    static TEvent<CTeamData*> ms_OnModifiersChanged;

private:
    void SyncModifiers(CTeamData* pSource);
    void ConnectModifiers();
    // Calls the function for every card of the line-up, then of the bench.
    template <typename Fn> void ForEachCard(Fn fn) const;
    static void SaveCards(CDataSnapshot::CObjectItemHandler& handler, const char* szKey,
                          const std::map<int, CCardData*>& cards);
    static void LoadCards(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey,
                          std::map<int, CCardData*>& cards);

    std::string m_strName;
    int m_nUserID = 0;
    bool m_bIsLocal = false;
    bool m_bIsEvent = false;
    std::map<int, CCardData*> m_lineup;
    std::map<int, CCardData*> m_bench;
    const CFormationDef* m_pFormation = nullptr;
    const CStrategyDef* m_pStrategy = nullptr;
    std::vector<SModifierEntry> m_activeModifiers;
    TEventListener<CTeamData*> m_modifiersListener;
};
