/*
 * Runs one screen in three modes: the episode list, the challenges of one episode, or the stages
 * of an event. Init picks the mode from its info, and the matching Show method switches the widget
 * groups and fills the shared list. Change listeners then keep the counter current, while heavier
 * work is noted in flags: a list rebuild waits for update, and an episode prize waits until the
 * screen is pushed or uncovered. GivePrize issues the prize command and OnPrizeGiven opens the
 * popup for its card. Release stops the listeners, the update and the command before it lets go of
 * the widgets and data they use.
 */
#include "classes/client/view/gui/challenge/CMainChallenge.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/challenge/CChallengeEpSlot.h"
#include "classes/client/view/gui/challenge/CChallengeSlot.h"
#include "classes/client/view/gui/challenge/CChallengeSlotTitle.h"
#include "classes/client/view/gui/challenge/CEpisodeCompletedPopup.h"
#include "classes/client/view/gui/challenge/ChallengeScreens.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/control/commands/GameCmdGiveEpisodePrize.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChallengeEpisodeDef.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

using namespace sg2d;
using ChallengeScreens::Localize;
using WidgetBinding::Slot;

CMainChallenge* CMainChallenge::Show(const TMCInitInfo& info)
{
    return CityScreens::Push<CMainChallenge>(info);
}

CMainChallenge::~CMainChallenge()
{
    CMainChallenge::Release();
    // Release skips its own cleanup when the layer is not initialised, so the listeners and the
    // command are dropped here in any case. Their callbacks point at this object.
    m_episodeChanged.Disconnect();
    m_eventChanged.Disconnect();
    m_prize.Cancel();
}

bool CMainChallenge::Init(const TMCInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    // Clears what an earlier Init may have left: pending flags, the shown data and connections to
    // it. The Show methods below set again what their mode needs.
    m_bListRefreshPending = false;
    m_bPrizePending = false;
    m_pEvent = nullptr;
    m_pEpisode = nullptr;
    m_episodeChanged.Disconnect();
    m_eventChanged.Disconnect();
    if (m_pHeader != nullptr)
    {
        CHeaderCompBack::THCBInitInfo header;
        header.popOnBack = true;
        (void)m_pHeader->Init(header);
    }
    // Stars are the default look. ShowEvent swaps these two groups, so the defaults have to be set
    // before it runs.
    if (m_pStarGroup != nullptr)
        m_pStarGroup->setVisible(true);
    if (m_pEventGroup != nullptr)
        m_pEventGroup->setVisible(false);
    if (info.episode != nullptr)
        ShowEpisode(info.episode);
    else if (info.event != nullptr)
        ShowEvent(info.event);
    else
        ShowEpisodeList();
    // Has to follow the Show call, since the counter reads the mode and the episode or event
    // stored there.
    RefreshStarCounter();
    if (CChallengeMgrData* pChallenges = CityLookup::Challenges())
        m_episodeChanged.Connect(pChallenges->EpisodeChanged, this, &CMainChallenge::OnEpisodeChanged);
    return IsInitialised();
}

void CMainChallenge::ShowEpisodeList()
{
    m_nMode = kEpisodeList;
    m_bPrizePending = false;
    // Frame updates are requested in this mode alone, because the list rebuild that update
    // performs applies to no other.
    scheduleUpdate();
    if (m_pListGroup != nullptr)
        m_pListGroup->setVisible(true);
    if (m_pEpisodeGroup != nullptr)
        m_pEpisodeGroup->setVisible(false);
    if (m_pListText != nullptr)
        m_pListText->setString(Localize("##IDS_CHALL_DESC##").c_str());
    InitList(kEpisodeListTag);
    FillEpisodeList();
}

// Rebuilds the rows from scratch, so it can be called again after any change. The locked row goes
// in first, then the player's episodes from the last entry to the first: entries A, B, C with a
// next episode D give D (locked), C, B, A.
void CMainChallenge::FillEpisodeList()
{
    if (m_pList == nullptr)
        return;
    m_pList->RemoveAllSlots();
    const CChallengeMgrData* pChallenges = CityLookup::Challenges();
    if (pChallenges == nullptr)
    {
        g_pLogFunc("WARN", "CMainChallenge::FillEpisodeList(): the player has no challenge progress");
        return;
    }
    const CChallengeEpData* pCurrent = pChallenges->GetCurrentEpisode();
    const CChallengeEpisodeDef* pCurrentDef = pCurrent != nullptr ? pCurrent->GetEpisodeDef() : nullptr;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // The next episode is found by order number: with the current one at 4, number 5 is looked up.
    // With no current episode, or no definition at that number, the list simply has no locked row.
    CChallengeEpisodeDef* pNext = pCurrentDef != nullptr && pContent != nullptr
                                      ? pContent->GetChallengeEpisodeByOrder(pCurrentDef->GetOrd() + 1)
                                      : nullptr;
    if (pNext != nullptr)
    {
        CChallengeEpSlot::SCESInitInfo locked;
        // A locked row carries a definition alone, as the player has no progress record for it;
        // the started rows below carry the record instead.
        locked.definition = pNext;
        (void)m_pList->AddSlot(locked, false);
    }
    const CChallengeMgrData::TEpisodes& episodes = pChallenges->GetEpisodes();
    for (auto it = episodes.rbegin(); it != episodes.rend(); ++it)
    {
        if (it->second == nullptr)
            continue;
        CChallengeEpSlot::SCESInitInfo row;
        row.episode = it->second;
        (void)m_pList->AddSlot(row, false);
    }
}

// Needs a non-null episode, which Init has checked. A missing definition is tolerated: the texts
// and picture come out empty and no rows are added.
void CMainChallenge::ShowEpisode(CChallengeEpData* pEpisode)
{
    m_nMode = kEpisode;
    if (m_pEpisodeGroup != nullptr)
        m_pEpisodeGroup->setVisible(true);
    if (m_pListGroup != nullptr)
        m_pListGroup->setVisible(false);
    m_pEpisode = pEpisode;
    const CChallengeEpisodeDef* pDef = pEpisode->GetEpisodeDef();
    WidgetBinding::SetText(m_pTitle, pDef != nullptr ? Localize(pDef->GetName().c_str()) : std::string());
    if (m_pDescription != nullptr)
        m_pDescription->setString(pDef != nullptr ? Localize(pDef->GetDesc().c_str()).c_str() : "");
    SetPicture(pDef != nullptr ? pDef->GetGraphic() : std::string());
    InitList(kChallengeListTag);
    // Serves as the second number in the titles of extra challenges too. If the eighth challenge
    // is the last one, the ninth title gets "9/8" and the extra mark.
    const int nLast = pEpisode->GetLastChallengeIndex();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const std::string strOwnTeam = ChallengeScreens::OwnTeamName();
    bool bAfterLast = false;
    int n = 0;
    // The conditional yields a list by value, and the loop keeps that temporary alive until it
    // ends. Without content or a definition it is an empty list.
    for (CChallengeDef* pChallenge : pContent != nullptr && pDef != nullptr
                                         ? pContent->GetChallengesOfEpisode(pDef->GetID())
                                         : CGameContentMgr::TDefList<CChallengeDef>())
    {
        ++n;
        // A rival that is not found leaves the right team name blank; the row is still added.
        const CTeamDef* pRival = CGameContentMgr::FindDef<CTeamDef>(pChallenge->GetRivId());
        CChallengeSlotTitle::SCSTInitInfo title;
        title.number = std::to_string(n) + "/" + std::to_string(nLast);
        title.leftTeam = strOwnTeam;
        title.rightTeam = pRival != nullptr ? Localize(pRival->GetName().c_str()) : std::string();
        title.extra = bAfterLast;
        CChallengeSlot::SCSInitInfo row;
        row.challengeID = pChallenge->GetID();
        row.episode = pEpisode;
        row.challenge = pEpisode->GetChallengeData(pChallenge->GetID());
        row.rival = pRival;
        if (m_pList != nullptr)
        {
            (void)m_pList->AddSlot(title, false);
            (void)m_pList->AddSlot(row, false);
        }
        // Updated after the title is built, so the last challenge itself is not marked extra. With
        // the last one third of five, the flags run false, false, false, true, true.
        bAfterLast = bAfterLast || pChallenge->IsLast();
    }
    // Covers an episode that was already complete when opened. The prize is just noted here;
    // OnPushEnd or OnUncoverBegin acts on it.
    m_bPrizePending = IsPrizeDue(pEpisode);
}

// Like ShowEpisode it needs a non-null argument. Rows come from the event's rival teams, one stage
// per team, and a missing definition gives no stages.
void CMainChallenge::ShowEvent(CEventData* pEvent)
{
    m_nMode = kEvent;
    if (m_pEpisodeGroup != nullptr)
        m_pEpisodeGroup->setVisible(true);
    if (m_pListGroup != nullptr)
        m_pListGroup->setVisible(false);
    m_pEvent = pEvent;
    const CEventDef* pDef = pEvent->GetEventDef();
    WidgetBinding::SetText(m_pTitle, pDef != nullptr ? Localize(pDef->GetTitle().c_str()) : std::string());
    if (m_pDescription != nullptr)
        m_pDescription->setString(pDef != nullptr ? Localize(pDef->GetDesc().c_str()).c_str() : "");
    SetPicture(pDef != nullptr ? pDef->GetFlagIcon() : std::string());
    InitList(kChallengeListTag);
    const std::string strOwnTeam = ChallengeScreens::OwnTeamName();
    const int nStages = pDef != nullptr ? static_cast<int>(pDef->GetRivalTeams().size()) : 0;
    for (int i = 0; i < nStages; ++i)
    {
        const CTeamDef* pRival =
            CGameContentMgr::FindDef<CTeamDef>(pDef->GetRivalTeams()[static_cast<size_t>(i)].nTeam);
        CChallengeSlotTitle::SCSTInitInfo title;
        // Titles count from one while row.stage stays zero-based: the first of five stages reads
        // "1/5" and has stage 0.
        title.number = std::to_string(i + 1) + "/" + std::to_string(nStages);
        title.leftTeam = strOwnTeam;
        title.rightTeam = pRival != nullptr ? Localize(pRival->GetName().c_str()) : std::string();
        CChallengeSlot::SCSInitInfo row;
        row.rival = pRival;
        row.event = pEvent;
        row.stage = i;
        if (m_pList != nullptr)
        {
            (void)m_pList->AddSlot(title, false);
            (void)m_pList->AddSlot(row, false);
        }
    }
    m_bPrizePending = false;
    if (m_pTimer != nullptr)
    {
        CTimerComponent::STCInitInfo timer;
        // An event that is not running, or whose time left is negative, starts the timer at 0.
        timer.nSeconds = pEvent->IsRunning() ? std::max(0, static_cast<int>(pEvent->GetTimeLeft())) : 0;
        timer.bRun = true;
        timer.nMode = 1;
        (void)m_pTimer->Init(timer);
    }
    if (m_pStarGroup != nullptr)
        m_pStarGroup->setVisible(false);
    if (m_pEventGroup != nullptr)
        m_pEventGroup->setVisible(true);
    // Connected in this mode only, and cut again by the next Init, by Release or by the
    // destructor.
    m_eventChanged.Connect(pEvent->OnChanged, this, &CMainChallenge::OnEventChanged);
}

// Prepares the one list widget for either kind of content. The tag records which kind it holds and
// also selects the touch mode; rows of an earlier use are removed before the caller adds new ones.
void CMainChallenge::InitList(int nTag)
{
    if (m_pList == nullptr)
        return;
    CGenericScrollList::TGLInitInfo list;
    list.touchMode = nTag == kEpisodeListTag ? 3 : 1;
    (void)m_pList->Init(list);
    m_pList->RemoveAllSlots();
    m_pList->setTag(nTag);
}

void CMainChallenge::SetPicture(const std::string& strFrame)
{
    if (m_pFlag == nullptr)
        return;
    // The old picture goes first so that two never overlap. When no sprite can be made for the
    // frame, the holder stays empty.
    m_pFlag->removeAllChildrenWithCleanup(true);
    if (SGSprite* pPicture = ChallengeScreens::MakeSprite(strFrame))
        m_pFlag->addChild(pPicture);
}

// Builds "reached/maximum" from a source that depends on the mode: the player's totals, the shown
// episode, or the event's amount against its top reward step.
void CMainChallenge::RefreshStarCounter()
{
    int nStars = 0;
    int nMax = 0;
    switch (m_nMode)
    {
    case kEpisodeList:
        if (const CChallengeMgrData* pChallenges = CityLookup::Challenges())
        {
            nStars = pChallenges->GetTotalStars();
            nMax = pChallenges->GetMaxStars();
        }
        break;
    case kEpisode:
        nStars = m_pEpisode != nullptr ? m_pEpisode->GetStars() : 0;
        // Three stars count per challenge: an episode of 8 challenges with 10 stars won reads
        // "10/24".
        nMax = m_pEpisode != nullptr ? 3 * m_pEpisode->GetChallengeCount() : 0;
        break;
    default:
        nStars = m_pEvent != nullptr ? m_pEvent->GetAmount() : 0;
        nMax = ChallengeScreens::TopRewardStep(m_pEvent);
        break;
    }
    const std::string strText = std::to_string(nStars) + "/" + std::to_string(nMax);
    if (m_pStarCounter != nullptr)
        m_pStarCounter->setString(strText.c_str());
    // Events have a label of their own for the same text, because ShowEvent hides the star group.
    if (m_nMode == kEvent)
        WidgetBinding::SetText(m_pEventProgress, strText);
}

// Updates the counter at once but defers the rest. The list is just flagged, so several changes
// before the next update cost one rebuild and no rows are removed during the notification. In
// episode mode a prize is noted when the changed episode is the one on screen, and is given when
// the screen is next uncovered.
void CMainChallenge::OnEpisodeChanged(CChallengeEpData* pEpisode)
{
    RefreshStarCounter();
    if (m_nMode == kEpisodeList)
        m_bListRefreshPending = true;
    else if (m_nMode == kEpisode && pEpisode != nullptr && pEpisode == m_pEpisode && IsPrizeDue(pEpisode))
        m_bPrizePending = true;
}

void CMainChallenge::OnEventChanged(CEventData*)
{
    RefreshStarCounter();
}

void CMainChallenge::update(float fDt)
{
    CBaseSGBLayer::update(fDt);
    if (m_nMode != kEpisodeList || !m_bListRefreshPending)
        return;
    // Cleared before the refill, so a change reported while rows are being built asks for another
    // pass instead of being lost.
    m_bListRefreshPending = false;
    FillEpisodeList();
}

// Due when enough challenges are completed and no prize card is recorded, which the ID -1 stands
// for. With a last index of 8, 8 completed and -1 give true; 7 completed, or a recorded card, give
// false.
bool CMainChallenge::IsPrizeDue(const CChallengeEpData* pEpisode)
{
    return pEpisode != nullptr && pEpisode->GetCompletedCount() >= pEpisode->GetLastChallengeIndex() &&
           pEpisode->GetPrizeCardID() == -1;
}

// First chance to give the prize: the screen has finished arriving, so a popup can go on top of
// it.
void CMainChallenge::OnPushEnd()
{
    CBaseSGBLayer::OnPushEnd();
    GivePrize();
}

// Second chance, for an episode completed while another layer covered this screen.
void CMainChallenge::OnUncoverBegin()
{
    CBaseSGBLayer::OnUncoverBegin();
    GivePrize();
}

// Issues the prize command when a prize is noted, an episode is shown and no earlier command is
// still running. Being called on each push or uncover is therefore harmless.
void CMainChallenge::GivePrize()
{
    if (!m_bPrizePending || m_pEpisode == nullptr || m_prize.IsRunning())
        return;
    CGameCmdGiveEpisodePrize::TCmdInitInfo prize;
    prize.mode = CGameCommand::kModeLocal;
    prize.blockInput = false;
    prize.episodeDataID = m_pEpisode->GetDataID();
    // Refused (the prize given already): the flag stays, a later uncover asks again.
    if (!ScreenCommands::CanIssue<CGameCmdGiveEpisodePrize>(prize))
        return;
    // The ID is kept and the flag cleared before the command is issued, so both are right even if
    // the answer arrives inside Follow.
    m_nPrizeEpisodeID = prize.episodeDataID;
    m_bPrizePending = false;
    // The callback captures this, which is why Release and the destructor cancel m_prize.
    if (!m_prize.Follow(
            ScreenCommands::Issue<CGameCmdGiveEpisodePrize>(prize),
            [this](bool bDone, CKeloLatentResult* pResult) { OnPrizeGiven(bDone, pResult); }, CScreenCommand::Quiet()))
        g_pLogFunc("WARN", "CMainChallenge::GivePrize(): the prize command was not taken");
}

void CMainChallenge::OnPrizeGiven(bool bDone, CKeloLatentResult* pResult)
{
    if (!bDone || pResult == nullptr)
    {
        g_pLogFunc("WARN", "CMainChallenge::OnPrizeGiven(): the episode prize was not given");
        return;
    }
    const auto* pGiven = ScreenCommands::ResultOf<CGameCmdGiveEpisodePrize::TCmdResult>(pResult);
    CCardData* pCard = pGiven != nullptr ? pGiven->prizeCard : nullptr;
    // The screen may show another episode, or none, by the time the answer comes. Comparing data
    // IDs makes sure the popup names the episode the prize was asked for.
    CChallengeEpData* pEpisode =
        m_pEpisode != nullptr && m_pEpisode->GetDataID() == m_nPrizeEpisodeID ? m_pEpisode : nullptr;
    if (pCard == nullptr || pEpisode == nullptr)
    {
        g_pLogFunc("WARN", "CMainChallenge::OnPrizeGiven(): the episode prize holds no card: nothing to show");
        return;
    }
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    // The popup's Init refuses a card the player does not hold; testing it here first lets the log
    // give the card's ID.
    if (pPlayer == nullptr || pPlayer->GetCard(pCard->GetDefID()) == nullptr)
    {
        g_pLogFunc("WARN", "CMainChallenge::OnPrizeGiven(): the player has no card %d: nothing to show",
                   static_cast<int>(pCard->GetDefID()));
        return;
    }
    CEpisodeCompletedPopup::TPopupInitInfo popup;
    popup.episode = pEpisode;
    popup.prizeCard = pCard;
    // The new-card mark and the metric follow only a popup that was really shown. Accept on that
    // popup clears the mark, so without the popup the mark would have nothing here to remove it.
    if (CEpisodeCompletedPopup::Show(popup) == nullptr)
        return;
    pPlayer->AddPendingNewCard(pCard->GetDefID());
    const CChallengeEpisodeDef* pDef = pEpisode->GetEpisodeDef();
    SGameMetricEvent("SP Challenge Episode Completed", "Order", pDef != nullptr ? pDef->GetOrderId() : "").Send();
}

// The result depends on m_nMode, so it is right only after Init has chosen the mode. Events use
// the title layout with a badge; the other two modes share the reduced one.
THeaderConfig CMainChallenge::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    if (m_nMode == kEvent)
    {
        config.mode = THeaderConfig::kModeTitle;
        config.cityName = Localize("##IDS_EV_LIMITED_EVENT##");
        config.title = Localize("##IDS_EV_TAB##");
        config.eventBadgeVisible = true;
    }
    else
    {
        config.mode = THeaderConfig::kModeReduced;
        config.cityName = Localize("##IDS_GEN_LAB_CHALLENGES##");
    }
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    return config;
}

void CMainChallenge::onEnter()
{
    CBaseSGBLayer::onEnter();
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->PlayMusic("MUS_001", true, false);
}

CSceneLayer::TLayerInfo CMainChallenge::GetLayerInfo()
{
    TLayerInfo info;
    info.hidesPrevious = true;
    info.kind = kKindScreen;
    info.transition = 1;
    info.slideBoth = true;
    info.snapshotBelow = false;
    return info;
}

// Stops everything that could call back into the screen (updates, listeners, the prize command)
// before the widgets are released. The flag's children are removed by hand because SetPicture
// added them at run time. The episode and event are not owned, so their pointers are just cleared.
void CMainChallenge::Release()
{
    if (IsInitialised())
    {
        unscheduleUpdate();
        m_episodeChanged.Disconnect();
        m_eventChanged.Disconnect();
        m_prize.Cancel();
        if (m_pHeader != nullptr)
            m_pHeader->Release();
        if (m_pList != nullptr)
            m_pList->Release();
        if (m_pFlag != nullptr)
            m_pFlag->removeAllChildrenWithCleanup(true);
        m_pEpisode = nullptr;
        m_pEvent = nullptr;
    }
    CBaseSGBLayer::Release();
}

// Maps the layout's node names to members. A node the layout lacks leaves its member null, which
// is why the code above tests widgets before use.
bool CMainChallenge::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"headerBack", Slot(m_pHeader)},
                                {"containerList", Slot(m_pList)},
                                {"SGNodeDesafios", Slot(m_pListGroup)},
                                {"SGLabelDefinicionDesafios", Slot(m_pListText)},
                                {"SGNodeDesafiosOficiales", Slot(m_pEpisodeGroup)},
                                {"SGLabelBMFontPais", Slot(m_pTitle)},
                                {"SGLabelDefinicionDesafioOficial", Slot(m_pDescription)},
                                {"SGNodeBandera", Slot(m_pFlag)},
                                {"NodeEstrellas", Slot(m_pStarGroup)},
                                {"SGLabelNumeroEstrellas", Slot(m_pStarCounter)},
                                {"eventoCompeticionNode", Slot(m_pEventGroup)},
                                {"estrellasNumLbl", Slot(m_pEventProgress)},
                                {"timerSGB", Slot(m_pTimer)}});
}
