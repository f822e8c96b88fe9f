/*
 * Builds the live cards and team over the player's record and keeps them in step with it. Init
 * fills the card map and the counters, then connects to the record's signals, whose handlers
 * update the same state. Tick does the timed work: delayed level-up signals, energy, tickets and
 * the purge of modifiers. Changes to the record are asked for through commands. A pack preview
 * outlives its call: it runs from PreOpenCardPack until its command finishes or is dropped, or
 * Release ends the wait.
 */
#include "classes/common/game/CGamePlayer.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdChangePlayerProfile.h"
#include "classes/common/control/commands/GameCmdGenerateTickets.h"
#include "classes/common/control/commands/GameCmdOpenCardPack.h"
#include "classes/common/control/commands/GameCmdPreOpenCardPack.h"
#include "classes/common/control/commands/GameCmdPurgeModifiers.h"
#include "classes/common/control/commands/GameCmdUpdateEnergyLevels.h"
#include "classes/common/control/commands/GameCmdUseAccelerator.h"
#include "classes/common/control/commands/GameCmdUsePack.h"
#include "classes/common/control/commands/GameCmdUsePowerup.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTeam.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr int32_t kPackCategory = CItemDef::kCategoryCardPacks;
constexpr int32_t kSafetyBoxCategory = CItemDef::kCategorySafetyBoxes;
// One of these must be in stock for ChangeTeamName, which passes it to the command as the profile
// item.
constexpr int32_t kRenameItem = 137;
// Seconds of game time between two energy updates of the tick.
constexpr float kEnergyInterval = 60.0f;
constexpr int kPurgeInterval = 60;

CKeloKeyValueStore* Store()
{
    return IContentSettings::Get().GetKeyValueStore();
}

// The leading decimal digits of the text (0 without any), held within the int range.
int32_t LeadingNumber(const std::string& strText)
{
    // The 64-bit sum cannot overflow, as it is cut to INT32_MAX after each digit. "12x" gives 12,
    // and "-5" gives 0 because the sign already ends the scan.
    int64_t nValue = 0;
    for (char c : strText)
    {
        if (c < '0' || c > '9')
            break;
        nValue = std::min<int64_t>(nValue * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(nValue);
}

// Adds the command when its check accepts it; whether it was added.
template <typename T, typename Info> bool AddIfAccepted(const Info& info)
{
    CGameCmdMgr* pMgr = CGameCmdMgr::GetInstance();
    if (pMgr == nullptr || CGameCmdMgr::CanExecute<T>(info) != CGameCommand::kCanExecute)
        return false;
    return pMgr->AddCommand<T>(info) != nullptr;
}

int CountOf(const std::map<int32_t, int>& counts, int32_t nKey)
{
    const auto it = counts.find(nKey);
    return it == counts.end() ? 0 : it->second;
}
} // namespace

CGamePlayer::~CGamePlayer()
{
    CGamePlayer::Release();
}

CGamePlayerData* CGamePlayer::GetPlayerData() const
{
    return dynamic_cast<CGamePlayerData*>(GetData());
}

bool CGamePlayer::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    SetTickEnabled(true);
    // Release leaves the counters and locker maps as they were, so a second Init has to reset them
    // here.
    m_fLastEnergyUpdate = 0.0f;
    m_nPurgeCountdown = kPurgeInterval;
    m_nNewCardCount = 0;
    m_bTeamNameChanged = false;
    m_bLevelUpPending = false;
    m_newLockerItems.clear();
    m_newLockerCategories.clear();
    CGamePlayerData* pRecord = GetPlayerData();
    if (pRecord == nullptr)
        return IsInitialised();
    CreateCards(*pRecord);
    // Packs and safety boxes already in the locker start out as counted: 2 of one pack and 1 of
    // another give their category 3. No signal is fired for this.
    for (int32_t nCategory : {kPackCategory, kSafetyBoxCategory})
        if (const auto* pPacks = pRecord->FindLockerPack(nCategory))
            for (const auto& [nItemID, nAmount] : *pPacks)
                CountLockerItem(nCategory, nItemID, nAmount);
    CreateTeam(pRecord->GetSelectedTeam());
    // Connected once cards, counts and team exist, as the handlers work on them, and before the
    // commands below, so that signals they raise are heard.
    ConnectRecordEvents();
    (void)UpdateEnergyLevels();
    (void)GenerateTickets();
    PurgeModifiers();
    return IsInitialised();
}

void CGamePlayer::CreateCards(const CGamePlayerData& record)
{
    for (const auto& [nDefID, pCardData] : record.GetCards())
    {
        CCard::TInitInfo cardInfo;
        cardInfo.def = pCardData->GetDef();
        cardInfo.data = pCardData;
        m_cards[nDefID] = CCard::Create(cardInfo);
    }
    LoadPendingNewCards();
    for (int32_t nDefID : m_pendingNewCards)
    {
        // A stored ID without a card is not counted, but it stays in the pending set.
        if (CCard* pCard = GetCard(nDefID))
        {
            pCard->SetNew(true);
            ++m_nNewCardCount;
        }
    }
}

void CGamePlayer::ConnectRecordEvents()
{
    CPlayerDataEvents& events = CPlayerDataEvents::Get();
    m_packAddedListener.Connect(events.OnPackAdded, {this, &CGamePlayer::OnLockerItemAdded});
    m_resourceGainedListener.Connect(events.OnResourceGained, {this, &CGamePlayer::OnItemAmountIncreased});
    m_packUsedListener.Connect(events.OnPackUsed, {this, &CGamePlayer::OnLockerItemUsed});
    m_resourceLostListener.Connect(events.OnResourceLost, {this, &CGamePlayer::OnItemAmountDecreased});
    m_cardAddedListener.Connect(events.OnCardAdded, {this, &CGamePlayer::OnCardAdded});
    m_levelUpListener.Connect(events.OnLevelUp, {this, &CGamePlayer::OnRecordLevelUp});
    m_teamSetListener.Connect(events.OnTeamSet, {this, &CGamePlayer::OnSelectedTeamChanged});
}

void CGamePlayer::Release()
{
    if (!IsInitialised())
        return;
    // The listeners go first, so no handler can run on cards or a team already deleted.
    m_packAddedListener.Disconnect();
    m_resourceGainedListener.Disconnect();
    m_packUsedListener.Disconnect();
    m_resourceLostListener.Disconnect();
    m_cardAddedListener.Disconnect();
    m_levelUpListener.Disconnect();
    m_teamSetListener.Disconnect();
    // A screen still waiting for drawn cards stops waiting.
    FailPackPreview();
    // Emptied, not left with null entries that later walks would read.
    for (auto& entry : m_cards)
        delete entry.second;
    m_cards.clear();
    delete m_pTeam;
    m_pTeam = nullptr;
    CGameObject::Release();
}

// Overwrites m_pTeam without deleting it, so the caller must have freed the old team before. A
// null record is passed on as a null definition and null data.
void CGamePlayer::CreateTeam(CTeamData* pRecord)
{
    CTeam::TInitInfo teamInfo;
    teamInfo.def = pRecord ? pRecord->GetDef() : nullptr;
    teamInfo.data = pRecord;
    m_pTeam = CTeam::Create(teamInfo);
}

void CGamePlayer::Tick()
{
    if (m_bLevelUpPending)
    {
        // Lowered before the signal, so a level-up raised by a listener is kept for the next tick.
        // Several level-ups between two ticks give one signal.
        m_bLevelUpPending = false;
        OnLevelUp.Fire(this);
    }
    const CKeloTimeMgr* pTime = IGameServiceLink::Get().GetTimeMgr();
    const float fNow = pTime ? pTime->GetTime() : 0.0f;
    // The gap must exceed 60 seconds: 60.0 waits, 60.5 passes. During a match the old time stays,
    // so the first tick after a long match updates at once.
    if (fNow - m_fLastEnergyUpdate > kEnergyInterval && !CGameWorld::IsMatchRunning())
    {
        (void)UpdateEnergyLevels();
        // Set even when the command was refused, so the next try waits for a full interval.
        m_fLastEnergyUpdate = fNow;
    }
    const CGamePlayerData* pRecord = GetPlayerData();
    if (pRecord != nullptr && pRecord->GetNextTicketTime() == 0)
        (void)GenerateTickets();
    // From 60 the countdown reaches 0 on the 60th tick, which purges and starts over.
    if (--m_nPurgeCountdown <= 0)
    {
        m_nPurgeCountdown = kPurgeInterval;
        PurgeModifiers();
    }
}

CCard* CGamePlayer::GetCard(int32_t nCardDefID) const
{
    const auto it = m_cards.find(nCardDefID);
    return it == m_cards.end() ? nullptr : it->second;
}

int32_t CGamePlayer::GetCardCopyCount(int32_t nCardDefID) const
{
    const CGamePlayerData* pRecord = GetPlayerData();
    const CCardData* pCard = pRecord ? pRecord->FindCard(nCardDefID) : nullptr;
    return pCard ? pCard->GetCopies() : 0;
}

int CGamePlayer::GetPowerupCount(int32_t nItemID) const
{
    return CountOf(m_newPowerups, nItemID);
}

int CGamePlayer::GetTotalLockerItemCount() const
{
    int nTotal = 0;
    // Sums categories, not items, so a category reset by ResetLockerCategoryCount drops out
    // although its items keep their counts.
    for (const auto& entry : m_newLockerCategories)
        nTotal += entry.second;
    return nTotal;
}

int CGamePlayer::GetLockerItemCount(int32_t nItemID) const
{
    return CountOf(m_newLockerItems, nItemID);
}

int CGamePlayer::GetLockerCategoryCount(int32_t nCategory) const
{
    return CountOf(m_newLockerCategories, nCategory);
}

void CGamePlayer::ResetLockerCategoryCount(int32_t nCategory)
{
    int& nCount = m_newLockerCategories[nCategory];
    // Noted before the reset, so listeners hear only of a real change.
    const bool bWasPositive = nCount > 0;
    nCount = 0;
    if (bWasPositive)
        OnChanged.Fire(this);
}

void CGamePlayer::ResetLockerItemCount(int32_t nItemID)
{
    // -1 stands for all items. The category counts stay, and OnChanged fires even if nothing was
    // counted.
    if (nItemID == -1)
    {
        m_newLockerItems.clear();
        OnChanged.Fire(this);
        return;
    }
    int& nCount = m_newLockerItems[nItemID];
    const bool bWasPositive = nCount > 0;
    nCount = 0;
    if (bWasPositive)
        OnChanged.Fire(this);
}

void CGamePlayer::MarkAllCardsSeen()
{
    const bool bHadNew = m_nNewCardCount > 0;
    m_nNewCardCount = 0;
    for (auto& entry : m_cards)
        entry.second->SetNew(false);
    // Clears the stored list as well, or the next Init would mark its cards as new again.
    ClearPendingNewCards();
    if (bHadNew)
        OnChanged.Fire(this);
}

void CGamePlayer::LoadPendingNewCards()
{
    m_pendingNewCards.clear();
    const CKeloKeyValueStore* pStore = Store();
    const std::string strText = pStore ? pStore->GetString(kPendingNewCardsKey, "") : std::string();
    // An empty text has to stop here: the loop below would read it as one number and insert 0.
    if (strText.empty())
        return;
    size_t nStart = 0;
    while (nStart <= strText.size())
    {
        // Cutting at the text's size covers a missing comma. For "12,7" the first round takes 12
        // and moves the start to 3; the second takes 7 and moves it to 5, past the size of 4.
        const size_t nEnd = std::min(strText.find(',', nStart), strText.size());
        m_pendingNewCards.insert(LeadingNumber(strText.substr(nStart, nEnd - nStart)));
        nStart = nEnd + 1;
    }
}

void CGamePlayer::WritePendingNewCards()
{
    CKeloKeyValueStore* pStore = Store();
    if (pStore == nullptr)
        return;
    // With the key removed, LoadPendingNewCards reads back its empty default and finds no cards.
    if (m_pendingNewCards.empty())
    {
        pStore->Remove(kPendingNewCardsKey);
    }
    else
    {
        std::string strText;
        for (int32_t nDefID : m_pendingNewCards)
            strText += (strText.empty() ? "" : ",") + std::to_string(nDefID);
        pStore->SetString(kPendingNewCardsKey, strText);
    }
    if (!pStore->SaveToFile())
        g_pLogFunc("ERROR", "CGamePlayer::WritePendingNewCards(): the store could not be saved");
}

void CGamePlayer::ClearPendingNewCards()
{
    m_pendingNewCards.clear();
    WritePendingNewCards();
}

void CGamePlayer::AddPendingNewCard(int32_t nCardDefID)
{
    m_pendingNewCards.insert(nCardDefID);
    WritePendingNewCards();
}

void CGamePlayer::CountLockerItem(int32_t nCategory, int32_t nItemID, int nAmount)
{
    m_newLockerCategories[nCategory] += nAmount;
    m_newLockerItems[nItemID] += nAmount;
}

void CGamePlayer::UncountLockerItem(int32_t nCategory, int32_t nItemID, int nAmount)
{
    int& nItem = m_newLockerItems[nItemID];
    // No more is taken than the item has left, and a negative amount takes nothing: using 5 with 2
    // counted lowers the item by 2 and the category by at most 2.
    const int nUsed = std::max(0, std::min(nAmount, nItem));
    nItem -= nUsed;
    // The category may have been reset to 0 while the item kept its count: it stops at 0.
    int& nCategoryCount = m_newLockerCategories[nCategory];
    nCategoryCount = std::max(0, nCategoryCount - nUsed);
    OnChanged.Fire(this);
}

void CGamePlayer::OnLockerItemAdded(const CPlayerDataEvents::SPackEvent& event)
{
    if (event.pPack == nullptr)
        return;
    CountLockerItem(event.pPack->GetCategory(), event.pPack->GetID(), event.nCount);
    OnChanged.Fire(this);
}

void CGamePlayer::OnItemAmountIncreased(const CPlayerDataEvents::SResourceEvent& event)
{
    if (event.pItem == nullptr || !event.pItem->CountsInLocker())
        return;
    CountLockerItem(event.pItem->GetCategory(), event.nItemId, event.nAmount);
    OnChanged.Fire(this);
}

void CGamePlayer::OnLockerItemUsed(const CPlayerDataEvents::SPackEvent& event)
{
    if (event.pPack != nullptr)
        UncountLockerItem(event.pPack->GetCategory(), event.pPack->GetID(), event.nCount);
}

void CGamePlayer::OnItemAmountDecreased(const CPlayerDataEvents::SResourceEvent& event)
{
    if (event.pItem != nullptr && event.pItem->CountsInLocker())
        UncountLockerItem(event.pItem->GetCategory(), event.nItemId, event.nAmount);
}

void CGamePlayer::OnCardAdded(CCardData* pCardData)
{
    if (pCardData == nullptr)
        return;
    // A card already held keeps its object and is only flagged again; putting a second one in the
    // map would leak the first.
    if (CCard* pCard = GetCard(pCardData->GetDefID()))
    {
        pCard->SetNew(true);
    }
    else
    {
        CCard::TInitInfo cardInfo;
        cardInfo.def = pCardData->GetDef();
        cardInfo.data = pCardData;
        cardInfo.isNew = true;
        m_cards[pCardData->GetDefID()] = CCard::Create(cardInfo);
    }
    ++m_nNewCardCount;
    OnChanged.Fire(this);
}

void CGamePlayer::OnRecordLevelUp(CGamePlayerData* pPlayer)
{
    (void)pPlayer;
    // Only noted here; OnLevelUp fires from the next Tick, not from within the record's signal.
    m_bLevelUpPending = true;
}

void CGamePlayer::OnSelectedTeamChanged(CTeamData* pTeam)
{
    // Pointers to the old team end here. The signal comes last, when the new team is in place.
    delete m_pTeam;
    m_pTeam = nullptr;
    CreateTeam(pTeam);
    OnTeamChanged.Fire(this);
}

bool CGamePlayer::UpdateEnergyLevels()
{
    return AddIfAccepted<CGameCmdUpdateEnergyLevels>(CGameCmdUpdateEnergyLevels::TInitInfo());
}

bool CGamePlayer::GenerateTickets()
{
    return AddIfAccepted<CGameCmdGenerateTickets>(CGameCommand::TInitInfoBase());
}

bool CGamePlayer::UseAccelerator(int32_t nItemID, int32_t nTaskDataID, bool bUsePremium)
{
    CGameCmdUseAccelerator::TInitInfo info;
    info.itemId = nItemID;
    info.taskDataId = nTaskDataID;
    info.usePremium = bUsePremium;
    return AddIfAccepted<CGameCmdUseAccelerator>(info);
}

bool CGamePlayer::UsePack(int32_t nPackID)
{
    CGameCmdUsePack::TInitInfo info;
    info.packId = nPackID;
    return AddIfAccepted<CGameCmdUsePack>(info);
}

bool CGamePlayer::UsePowerup(int32_t nItemID, bool bUsePremium)
{
    CGameCmdUsePowerup::TInitInfo info;
    info.powerupId = nItemID;
    info.usePremium = bUsePremium;
    return AddIfAccepted<CGameCmdUsePowerup>(info);
}

void CGamePlayer::PurgeModifiers()
{
    if (CGameCmdMgr* pMgr = CGameCmdMgr::GetInstance())
        (void)pMgr->AddCommand<CGameCmdPurgeModifiers>(CGameCmdPurgeModifiers::TInitInfo());
}

CGameCommand::TResult* CGamePlayer::ChangeTeamName(const std::string& strName)
{
    const CGamePlayerData* pRecord = GetPlayerData();
    CGameCmdMgr* pMgr = CGameCmdMgr::GetInstance();
    if (pRecord == nullptr || pMgr == nullptr || pRecord->GetItemCountById(kRenameItem) < 1)
        return nullptr;
    CGameCmdChangePlayerProfile::TInitInfo info;
    // The command takes a whole profile, so it starts from the current one and only the team name
    // differs.
    info.profile = pRecord->GetProfile();
    info.profile.teamName = strName;
    info.profileItemId = kRenameItem;
    info.questValue = 0;
    CGameCommand::TResult* pResult = pMgr->AddCommand<CGameCmdChangePlayerProfile>(info);
    m_bTeamNameChanged = true;
    return pResult;
}

CGamePlayer::TPackPreview* CGamePlayer::PreOpenCardPack(int32_t nPackID)
{
    // One preview object serves all calls. A call while it is pending gets a shared failed result
    // and leaves the running preview alone.
    if (m_packPreview.GetState() == CKeloLatentObject::STATE_PENDING || !m_packPreview.Start())
        return TPackPreview::FailShared(-1);
    CGameCmdPreOpenCardPack::TInitInfo info;
    info.mode = CGameCommand::kModeSaveSoon;
    info.blockInput = false;
    info.packId = nPackID;
    CGameCmdMgr* pMgr = CGameCmdMgr::GetInstance();
    CGameCommand::TResult* pResult = nullptr;
    if (pMgr != nullptr && CGameCmdMgr::CanExecute<CGameCmdPreOpenCardPack>(info) == CGameCommand::kCanExecute)
        pResult = pMgr->AddCommand<CGameCmdPreOpenCardPack>(info);
    // Refused or not added: the started preview must still end, or it would stay pending and block
    // later calls.
    if (pResult == nullptr)
    {
        m_packPreview.Complete(false, {}, -1);
        return &m_packPreview;
    }
    if (pResult->IsReady())
    {
        OnPackPreviewDrawn(pResult);
        return &m_packPreview;
    }
    // From here the preview ends in one of three ways: the command finishes, it is dropped, or
    // Release gives up. The stored pointer lets the last two find the command's result.
    m_pPreviewCommand = pResult;
    m_droppedListener.Connect(CGameCmdMgr::OnCommandDropped, this, &CGamePlayer::OnCommandDropped);
    AddListener(pResult, this, &CGamePlayer::OnPackPreviewDrawn);
    return &m_packPreview;
}

void CGamePlayer::OnPackPreviewDrawn(CKeloLatentResult* pResult)
{
    m_pPreviewCommand = nullptr;
    m_droppedListener.Disconnect();
    if (m_packPreview.GetState() != CKeloLatentObject::STATE_PENDING)
        return;
    // The command's own result lives only as long as the command: the records are copied now.
    const auto* pCommandResult = dynamic_cast<CGameCommand::TResult*>(pResult);
    // Cards are taken only from a finished result of the expected type; anything else, like an
    // empty draw, ends the preview as failed.
    const auto* pDrawn = pCommandResult != nullptr && pResult->GetState() == CKeloLatentObject::STATE_DONE
                             ? dynamic_cast<const CGameCmdPreOpenCardPack::TCmdResult*>(*pCommandResult->GetResult())
                             : nullptr;
    if (pDrawn == nullptr || pDrawn->cards.empty())
    {
        m_packPreview.Complete(false, {}, -1);
        return;
    }
    m_packPreview.Complete(true, pDrawn->cards, 0);
}

void CGamePlayer::OnCommandDropped(CGameCommand* pCommand)
{
    // The signal can come for other commands too, so the result's address tells whether it was the
    // preview's.
    if (pCommand != nullptr && &pCommand->GetLatentResult() == m_pPreviewCommand)
        FailPackPreview();
}

void CGamePlayer::FailPackPreview()
{
    // Unhooked before the preview is completed, so the command cannot report into one that has
    // ended. A stored result must still be alive here. With no preview pending nothing is
    // completed, so Release can call this without a check.
    if (m_pPreviewCommand != nullptr)
        m_pPreviewCommand->RemoveListenersOf(this);
    m_pPreviewCommand = nullptr;
    m_droppedListener.Disconnect();
    if (m_packPreview.GetState() == CKeloLatentObject::STATE_PENDING)
        m_packPreview.Complete(false, {}, -1);
}

CGameCommand::TResult* CGamePlayer::OpenCardPack(int32_t nPackID)
{
    CGameCmdOpenCardPack::TInitInfo info;
    info.mode = CGameCommand::kModeLocal;
    info.blockInput = false;
    info.packId = nPackID;
    CGameCmdMgr* pMgr = CGameCmdMgr::GetInstance();
    CGameCommand::TResult* pResult = nullptr;
    if (pMgr != nullptr && CGameCmdMgr::CanExecute<CGameCmdOpenCardPack>(info) == CGameCommand::kCanExecute)
        pResult = pMgr->AddCommand<CGameCmdOpenCardPack>(info);
    // A refusal gives a shared failed result with -1, where ChangeTeamName gives null. On success
    // the caller holds the command's own result, which lives only as long as the command.
    return pResult != nullptr ? pResult : CGameCommand::TResult::FailShared(-1);
}
