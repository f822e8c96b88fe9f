#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/game/CGameObject.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CCard;
class CCardData;
class CGamePlayerData;
class CTeam;
class CTeamData;

// The live object of the local player over its record: a card object per owned card, the team object of the
// selected team, the badge counters of new cards and unseen packs and safety boxes, and the periodic commands
// of the player (energy). It follows the record's events and re-announces changes through its own.
class CGamePlayer : public CGameObject
{
public:
    using TPackPreview = TKeloLatentResult<std::vector<CCardData*>>;

    // The key-value store key of the cards still marked new.
    static constexpr const char* kPendingNewCardsKey = "pendingNewCards";

    ~CGamePlayer() override;

    bool Init(const TInitInfoBase& info) override;
    void Release() override;
    void Tick() override;

    CGamePlayerData* GetPlayerData() const;
    CCard* GetCard(int32_t nCardDefID) const;
    int32_t GetCardCopyCount(int32_t nCardDefID) const;
    const std::map<int32_t, CCard*>& GetCards() const { return m_cards; }
    // The override team while an event team is played, else the selected team.
    CTeam* GetActiveTeam() const { return m_pOverrideTeam ? m_pOverrideTeam : m_pTeam; }
    CTeam* GetTeam() const { return m_pTeam; }
    // Not owned; null to end it.
    void SetOverrideTeam(CTeam* pTeam) { m_pOverrideTeam = pTeam; }

    int GetPowerupCount(int32_t nItemID) const;
    void AddPowerupCount(int32_t nItemID, int n) { m_newPowerups[nItemID] += n; }
    // The power-up has been seen: no new ones of it are counted.
    void ResetPowerupCount(int32_t nItemID) { m_newPowerups.erase(nItemID); }
    int GetTotalLockerItemCount() const;
    int GetLockerItemCount(int32_t nItemID) const;
    int GetLockerCategoryCount(int32_t nCategory) const;
    int GetNewCardCount() const { return m_nNewCardCount; }

    void ResetLockerCategoryCount(int32_t nCategory);
    // -1 empties every item's count.
    void ResetLockerItemCount(int32_t nItemID);
    void MarkAllCardsSeen();
    void ClearPendingNewCards();
    void AddPendingNewCard(int32_t nCardDefID);
    const std::set<int32_t>& GetPendingNewCards() const { return m_pendingNewCards; }

    // Issues the energy update when the command manager accepts it; returns whether it did.
    bool UpdateEnergyLevels();
    // Issues the free ticket regeneration when the command manager accepts it; returns whether it did.
    bool GenerateTickets();
    // Takes an accelerator item's seconds (item -1: the whole time left, for premium) off the task; whether the
    // command was accepted.
    bool UseAccelerator(int32_t nItemID, int32_t nTaskDataID, bool bUsePremium);
    // Opens a pack or safety box of the locker (not a card pack) and grants what it holds; whether the command was
    // accepted.
    bool UsePack(int32_t nPackID);
    // Starts or extends a power-up's modifier; whether the command was accepted.
    bool UsePowerup(int32_t nItemID, bool bUsePremium);
    // Drops the expired modifiers (issued at Init and every 60 ticks).
    void PurgeModifiers();
    // Issues the profile change with the new club name when a rename item is held; the command's result or null.
    CGameCommand::TResult* ChangeTeamName(const std::string& strName);
    bool IsTeamNameChanged() const { return m_bTeamNameChanged; }
    // Draws the cards of a card pack of the locker without opening it (the same pack draws the same cards until it
    // is opened): done with the drawn records, failed (-1) when the pack cannot be drawn or draws nothing. While an
    // earlier drawing is pending the shared failed result comes back at once.
    TPackPreview* PreOpenCardPack(int32_t nPackID);
    // Opens the card pack and puts its drawn cards into the collection; the shared failed result when refused.
    CGameCommand::TResult* OpenCardPack(int32_t nPackID);

    TEvent<CGamePlayer*> OnChanged;
    TEvent<CGamePlayer*> OnLevelUp;
    TEvent<CGamePlayer*> OnTeamChanged;

private:
    // A card object per card of the record, the pending new ones marked.
    void CreateCards(const CGamePlayerData& record);
    void ConnectRecordEvents();
    void CreateTeam(CTeamData* pRecord);
    void LoadPendingNewCards();
    void WritePendingNewCards();
    void CountLockerItem(int32_t nCategory, int32_t nItemID, int nAmount);
    void UncountLockerItem(int32_t nCategory, int32_t nItemID, int nAmount);
    void OnLockerItemAdded(const CPlayerDataEvents::SPackEvent& event);
    void OnItemAmountIncreased(const CPlayerDataEvents::SResourceEvent& event);
    void OnLockerItemUsed(const CPlayerDataEvents::SPackEvent& event);
    void OnItemAmountDecreased(const CPlayerDataEvents::SResourceEvent& event);
    void OnCardAdded(CCardData* pCard);
    void OnRecordLevelUp(CGamePlayerData* pPlayer);
    void OnSelectedTeamChanged(CTeamData* pTeam);
    void OnPackPreviewDrawn(CKeloLatentResult* pResult);
    void OnCommandDropped(CGameCommand* pCommand);
    void FailPackPreview();

    std::map<int32_t, CCard*> m_cards;
    std::map<int32_t, int> m_newPowerups;
    CTeam* m_pTeam = nullptr;
    CTeam* m_pOverrideTeam = nullptr;
    bool m_bTeamNameChanged = false;
    std::map<int32_t, int> m_newLockerItems;
    std::map<int32_t, int> m_newLockerCategories;
    int m_nNewCardCount = 0;
    bool m_bLevelUpPending = false;
    float m_fLastEnergyUpdate = 0.0f;
    int m_nPurgeCountdown = 60;
    std::set<int32_t> m_pendingNewCards;
    TEventListener<const CPlayerDataEvents::SPackEvent&> m_packAddedListener;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_resourceGainedListener;
    TEventListener<const CPlayerDataEvents::SPackEvent&> m_packUsedListener;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_resourceLostListener;
    TEventListener<CCardData*> m_cardAddedListener;
    TEventListener<CGamePlayerData*> m_levelUpListener;
    TEventListener<CTeamData*> m_teamSetListener;
    TPackPreview m_packPreview;
    // The drawing command's result while the preview waits for it.
    CGameCommand::TResult* m_pPreviewCommand = nullptr;
    TEventListener<CGameCommand*> m_droppedListener;
};
