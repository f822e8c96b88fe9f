/*
 * Builds one page of the footer's buttons and keeps its badges and glows in step with the game.
 * Layout nodes are bound by name through one shared table; Init then fills one of two button sets,
 * hides the other and connects the listeners. Their callbacks mostly ignore what the event carries
 * and count again from the game data, so a badge does not depend on having heard earlier events;
 * the social count is the exception and is added up here. The buttons get their handlers later, in
 * OnAddedToList, and most presses simply open a screen.
 */
#include "classes/client/view/gui/city/CCityFooterSlot.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/city/CBulletinPopup.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CCounterNotifierOffers.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/COffersMgr.h"
#include "classes/common/game/CQuestMgr.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGString.h"

#include <vector>

// These types are only named as template arguments of Screens::Open here, so a declaration is
// enough.
class CBuildingLayer;
class CPremiumBoxLayer;
class CQuestEventTab;
class CSettingsPopup;
class CShopLockerLayer;

using namespace sg2d;

namespace
{
// RefreshPlayerCounters adds the counts of both items into one badge: 2 of the first and 3 of the
// second show 5.
constexpr int kNormalBriefcaseKey = 127;
constexpr int kPremiumBriefcaseKey = 128;
// From this level the quest button opens on the events when no quest waits.
constexpr int kEventsTabLevel = 21;

// No tutorial manager counts as no tutorial, so the footer then behaves normally.
bool TutorialRunning()
{
    const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    return pTutorial != nullptr && pTutorial->IsSequenceRunning();
}

// OnQuestsPressed and onEnter take this as "there is a new event"; HasEvents below looks at the
// lists instead and also counts completed events. A missing city or event record gives false.
bool HasActiveEvent()
{
    const CCityData* pCity = CityLookup::City();
    const CEventMgrData* pEvents = pCity ? pCity->GetEventMgrData() : nullptr;
    return pEvents != nullptr && pEvents->HasActiveEvent();
}

// Whether the event record holds an event running or waiting to be collected.
bool HasEvents()
{
    const CCityData* pCity = CityLookup::City();
    const CEventMgrData* pEvents = pCity ? pCity->GetEventMgrData() : nullptr;
    return pEvents != nullptr && (!pEvents->GetActiveEvents().empty() || !pEvents->GetCompletedEvents().empty());
}

// Without player data the level is 0, which is below kEventsTabLevel, so level alone never opens
// the events tab.
int PlayerLevel()
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    const CGamePlayerData* pData = pPlayer ? pPlayer->GetPlayerData() : nullptr;
    return pData ? pData->GetLevel() : 0;
}

// Falls back to 0 when the quest manager or its data is missing, which clears the badge and puts
// out the glow.
int PendingQuests()
{
    const CQuestMgr* pQuests = CGameWorld::GetQuestMgr();
    const CQuestMgrData* pData = pQuests ? pQuests->GetQuestMgrData() : nullptr;
    return pData ? pData->GetPendingQuestCount() : 0;
}

int ActiveOffers()
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const COffersMgr* pOffers = pData ? pData->GetOffersMgr() : nullptr;
    return pOffers ? pOffers->CountActiveOffers() : 0;
}

// The list size is cast because badges take an int; no manager reads as no notes.
int BulletinNotes()
{
    const CBulletinMgr* pBulletin = CGameWorld::GetBulletinMgr();
    return pBulletin ? static_cast<int>(pBulletin->GetNotes().size()) : 0;
}
} // namespace

const CMemberTable<CCityFooterSlot>& CCityFooterSlot::Members()
{
    // Built on the first call and shared by all slots. The strings must match the node names in
    // the layout letter for letter, odd spellings included, because both binding and GetMember
    // look nodes up by them. A name the layout lacks leaves its member null, which is why the
    // helpers below test for null.
    static const CMemberTable<CCityFooterSlot> table{
        {"set1", &CCityFooterSlot::m_pFirstSet},
        {"set2", &CCityFooterSlot::m_pSecondSet},
        {"nodeIconEventos", &CCityFooterSlot::m_pEventIcon},
        {"draggerBar", &CCityFooterSlot::m_pDragger},
        {"shopNotifierOfertas", &CCityFooterSlot::m_pOffersBadge},
        {"shopLbl_v2", &CCityFooterSlot::m_pShopLabel},
        {"bonusLbl_v2", &CCityFooterSlot::m_pBonusLabel},
        {"misionLbl_v2", &CCityFooterSlot::m_pQuestLabel},
        {"ligueLbl_v2", &CCityFooterSlot::m_pPlayLabel},
        {"albumLabel_v2", &CCityFooterSlot::m_pAlbumLabel},
        {"mesagesLbl_v2", &CCityFooterSlot::m_pMailLabel},
        {"logrosLabel_v2", &CCityFooterSlot::m_pAchievementsLabel},
        {"asociacionLbl_v2", &CCityFooterSlot::m_pRankingLabel},
        {"settingsLbl_v2", &CCityFooterSlot::m_pSettingsLabel},
        {"shareLbl_v2", &CCityFooterSlot::m_pBulletinLabel},
        {"shop_btn", &CCityFooterSlot::m_pShopButton},
        {"bonus_btn", &CCityFooterSlot::m_pBonusButton},
        {"mission_btn", &CCityFooterSlot::m_pQuestButton},
        {"ligue_btn", &CCityFooterSlot::m_pPlayButton},
        {"album_btn", &CCityFooterSlot::m_pAlbumButton},
        {"message_btn", &CCityFooterSlot::m_pMailButton},
        {"logros_btn", &CCityFooterSlot::m_pAchievementsButton},
        {"asociacion_btn", &CCityFooterSlot::m_pRankingButton},
        {"config_btn", &CCityFooterSlot::m_pSettingsButton},
        {"share_btn", &CCityFooterSlot::m_pBulletinButton},
        {"lockerNotifier", &CCityFooterSlot::m_pLockerBadge},
        {"albumNotifier", &CCityFooterSlot::m_pAlbumBadge},
        {"questNotifier", &CCityFooterSlot::m_pQuestBadge},
        {"maletinesNotifier", &CCityFooterSlot::m_pKeysBadge},
        {"bulletinNotif", &CCityFooterSlot::m_pBulletinBadge},
        {"messageNotifier", &CCityFooterSlot::m_pMailBadge},
        {"shop_brillo", &CCityFooterSlot::m_pShopGlow},
        {"album_brillo", &CCityFooterSlot::m_pAlbumGlow},
        {"mission_brillo", &CCityFooterSlot::m_pQuestGlow},
        {"maletines_brillo", &CCityFooterSlot::m_pKeysGlow},
        {"share_brillo", &CCityFooterSlot::m_pBulletinGlow},
        {"message_brillo", &CCityFooterSlot::m_pMailGlow},
    };
    return table;
}

CCityFooterSlot::~CCityFooterSlot()
{
    // Named with its class because a virtual call from a destructor cannot reach a derived
    // override anyway; this spells out which Release runs.
    CCityFooterSlot::Release();
    m_socialListener.Disconnect();
    m_mailReadListener.Disconnect();
    m_mailNotifyListener.Disconnect();
}

bool CCityFooterSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    // If the base declines but the slot is already initialised, the answer is true and nothing is
    // filled or connected again.
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    m_bFirstPage = slotInfo.isFirstPage;
    if (m_bFirstPage)
        FillFirstPage();
    else
        FillSecondPage();
    // The connection is skipped when there is no player; the counters then keep the zeros that the
    // refresh at the end of Init writes.
    if (CGamePlayer* pPlayer = CGameWorld::GetPlayer())
        m_playerListener.Connect(pPlayer->OnChanged, this, &CCityFooterSlot::RefreshPlayerCounters);
    // These two events are static, so they can be connected even while no quest manager exists.
    // Both pages listen, but on the second page the quest badge was not initialised and SetBadge
    // passes over it.
    m_questCompletedListener.Connect(CQuestMgrData::ms_questCompleted, this, &CCityFooterSlot::RefreshQuestCounter);
    m_questCollectedListener.Connect(CQuestMgrData::ms_questCollected, this, &CCityFooterSlot::RefreshQuestCounter);
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CMainData* pMain = pData ? pData->GetMainData() : nullptr;
    if (CMailMgrData* pMail = pMain ? pMain->GetMailMgrData() : nullptr)
    {
        m_mailReadListener.Connect(pMail->m_OnMailRead, this, &CCityFooterSlot::OnMailRead);
        m_mailNotifyListener.Connect(pMail->m_OnMailNotify, this, &CCityFooterSlot::OnMailNotify);
    }
    // Gives the badges and glows their first values at once instead of waiting for the player's
    // next change.
    RefreshPlayerCounters();
    return IsInitialised();
}

void CCityFooterSlot::FillFirstPage()
{
    SetVisible(m_pFirstSet, true);
    Caption(m_pShopLabel, "##IDS_GEN_SHOP##");
    Caption(m_pBonusLabel, "##IDS_GEN_BONUS##");
    Caption(m_pQuestLabel, "##IDS_GEN_QUEST##");
    Caption(m_pPlayLabel, "##IDS_GEN_PLAY##");
    Caption(m_pAlbumLabel, "##IDS_GEN_ALBUM##");
    SetVisible(m_pSecondSet, false);
    // Has to come before any count is written, since SetBadge ignores a badge that is not
    // initialised. The offers badge is not in this list because it is filled through its own
    // ShowCount below.
    for (SGNode* pBadge : {m_pLockerBadge, m_pAlbumBadge, m_pKeysBadge, m_pQuestBadge})
        InitBadge(pBadge);
    RefreshQuestCounter();
    // Hidden only for the moment: RefreshPlayerCounters, at the end of Init, lights those whose
    // count is above zero. The quest glow is left out because RefreshQuestCounter has just set it.
    for (SGNode* pGlow : {m_pShopGlow, m_pKeysGlow, m_pAlbumGlow})
        SetVisible(pGlow, false);
    // The running offers, counted once.
    CCounterNotifierOffers::ShowCount(dynamic_cast<CCounterNotifierOffers*>(m_pOffersBadge), ActiveOffers());
    // Hides the children one by one as well as the set itself, so showing the set again would not
    // be enough to bring its buttons back.
    HideChildren(m_pSecondSet);
}

// Mirrors FillFirstPage for the other set, and also connects the bulletin and social events, which
// only this page shows.
void CCityFooterSlot::FillSecondPage()
{
    SetVisible(m_pSecondSet, true);
    Caption(m_pMailLabel, "##IDS_GEN_MAIL##");
    Caption(m_pAchievementsLabel, "##IDS_GEN_ACHV##");
    Caption(m_pRankingLabel, "##IDS_GEN_RANK##");
    Caption(m_pSettingsLabel, "##IDS_GEN_CONFIG##");
    Caption(m_pBulletinLabel, "##IDS_GEN_BOLETIN##");
    InitBadge(m_pBulletinBadge);
    InitBadge(m_pMailBadge);
    // Null is fine here: the handler ignores the note and reads the count from the manager. The
    // badge must already be initialised, so this follows InitBadge.
    OnBulletinChanged(nullptr);
    RefreshMailCounter();
    // RefreshMailCounter writes the badge only, so the glow is set separately, from unread mail
    // without the social count. OnMailPressed puts it out.
    SetVisible(m_pMailGlow, UnreadMail() > 0);
    SetVisible(m_pFirstSet, false);
    HideChildren(m_pFirstSet);
    if (CBulletinMgr* pBulletin = CGameWorld::GetBulletinMgr())
    {
        m_noteListener.Connect(pBulletin->NoteAdded, this, &CCityFooterSlot::OnBulletinChanged);
        m_clearedListener.Connect(pBulletin->NotesCleared, this, &CCityFooterSlot::OnBulletinCleared);
    }
    if (CSocialNotificationMgr* pSocial = CSocialNotificationMgr::GetInstance())
        m_socialListener.Connect(pSocial->m_OnMailNotification, this, &CCityFooterSlot::OnSocialNotification);
}

void CCityFooterSlot::Release()
{
    m_playerListener.Disconnect();
    m_questCompletedListener.Disconnect();
    m_questCollectedListener.Disconnect();
    m_noteListener.Disconnect();
    m_clearedListener.Disconnect();
    // A slot that is not initialised leaves its badges alone, so a second Release, such as the one
    // from the destructor, does not touch them again. The cast passes over null members and nodes
    // of another type.
    if (IsInitialised())
        for (SGNode* pNode : {m_pOffersBadge, m_pLockerBadge, m_pAlbumBadge, m_pQuestBadge, m_pKeysBadge,
                              m_pBulletinBadge, m_pMailBadge})
            if (auto* pBadge = dynamic_cast<CCounterNotifier*>(pNode))
                pBadge->Release();
    CBaseSGBSlot::Release();
}

bool CCityFooterSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return Members().Bind(*this, pName, pNode);
}

SGNode* CCityFooterSlot::GetMember(const char* szName) const
{
    return Members().Find(*this, szName);
}

// Null means either that the name is unknown or unbound, or that the node found is not a counter
// badge.
CCounterNotifier* CCityFooterSlot::GetBadge(const char* szName) const
{
    return dynamic_cast<CCounterNotifier*>(GetMember(szName));
}

// The text is a localisation key in the ##...## form, not the words to display.
void CCityFooterSlot::Caption(CShadowLabel* pLabel, const char* szText)
{
    WidgetBinding::SetText(pLabel, IGameLocalization::Get().Localize(szText));
}

void CCityFooterSlot::InitBadge(SGNode* pNode)
{
    auto* pBadge = dynamic_cast<CCounterNotifier*>(pNode);
    if (pBadge == nullptr)
        return;
    CCounterNotifier::SCNInitInfo info;
    // The result of Init is dropped on purpose: SetBadge asks the badge itself whether it is
    // initialised before writing to it.
    info.look = CCounterNotifier::kLookColoured;
    (void)pBadge->Init(info);
}

void CCityFooterSlot::SetBadge(SGNode* pNode, int nCount)
{
    auto* pBadge = dynamic_cast<CCounterNotifier*>(pNode);
    if (pBadge != nullptr && pBadge->IsInitialised())
        pBadge->SetCount(nCount);
}

void CCityFooterSlot::SetVisible(SGNode* pNode, bool bVisible)
{
    if (pNode != nullptr)
        pNode->setVisible(bVisible);
}

void CCityFooterSlot::HideChildren(SGNode* pSet)
{
    // A null set and a set without a child array both end in a loop that does not run. The cast
    // relies on a node's children being nodes themselves.
    SGArray* pChildren = pSet ? pSet->getChildren() : nullptr;
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        static_cast<SGNode*>(pChildren->objectAtIndex(i))->setVisible(false);
}

int CCityFooterSlot::UnreadMail() const
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CMainData* pMain = pData ? pData->GetMainData() : nullptr;
    const CMailMgrData* pMail = pMain ? pMain->GetMailMgrData() : nullptr;
    return pMail ? pMail->GetUnreadMailCount() : 0;
}

// Ignores its argument and reads the current player again, so Init can call it with none. Each
// count drives a badge and a glow: with 0 locker items, 2 new cards and 1 + 3 briefcase keys, the
// badges get 0, 2 and 4, the shop glow goes out and the other two light up.
void CCityFooterSlot::RefreshPlayerCounters(CGamePlayer*)
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    const CGamePlayerData* pData = CityLookup::Player();
    const int nLocker = pPlayer ? pPlayer->GetTotalLockerItemCount() : 0;
    const int nNewCards = pPlayer ? pPlayer->GetNewCardCount() : 0;
    const int nKeys =
        pData ? pData->GetItemCountById(kNormalBriefcaseKey) + pData->GetItemCountById(kPremiumBriefcaseKey) : 0;
    SetBadge(m_pLockerBadge, nLocker);
    SetVisible(m_pShopGlow, nLocker > 0);
    SetBadge(m_pAlbumBadge, nNewCards);
    SetVisible(m_pAlbumGlow, nNewCards > 0);
    SetBadge(m_pKeysBadge, nKeys);
    SetVisible(m_pKeysGlow, nKeys > 0);
}

// Serves both the completed and the collected event. It counts again instead of adding or
// subtracting one, so a repeated event cannot make the badge drift.
void CCityFooterSlot::RefreshQuestCounter(CQuestData*)
{
    const int nPending = PendingQuests();
    SetBadge(m_pQuestBadge, nPending);
    SetVisible(m_pQuestGlow, nPending > 0);
}

// The badge joins two sources: 3 unread mails and 2 social notifications show 5.
void CCityFooterSlot::RefreshMailCounter()
{
    SetBadge(m_pMailBadge, UnreadMail() + m_nSocialCount);
}

void CCityFooterSlot::OnMailRead(CMailData*)
{
    RefreshMailCounter();
}

void CCityFooterSlot::OnMailNotify(int)
{
    RefreshMailCounter();
}

void CCityFooterSlot::OnBulletinChanged(CBulletinMgr::TNoteInfo*)
{
    const int nNotes = BulletinNotes();
    SetBadge(m_pBulletinBadge, nNotes);
    SetVisible(m_pBulletinGlow, nNotes > 0);
}

// Writes 0 without asking the manager, so it does not matter whether the event comes before or
// after the list is emptied.
void CCityFooterSlot::OnBulletinCleared(CBulletinMgr*)
{
    SetBadge(m_pBulletinBadge, 0);
    SetVisible(m_pBulletinGlow, false);
}

void CCityFooterSlot::OnSocialNotification(const CSocialNotificationMgr::SNotification&)
{
    // This count is held only in the slot; it grows by one with each notification until
    // OnMailPressed sets it back to 0.
    ++m_nSocialCount;
    if (auto* pBadge = dynamic_cast<CCounterNotifier*>(m_pMailBadge))
        pBadge->SetCount(UnreadMail() + m_nSocialCount);
}

void CCityFooterSlot::onEnter()
{
    CBaseSGBSlot::onEnter();
    // On the first page the event icon and the quest badge exclude each other: the icon shows for
    // an active event outside a tutorial, the badge in every other case. On the second page both
    // stay hidden. This is worked out again on each entry, so the swap made by OnQuestsPressed
    // lasts until then at most.
    const bool bEvent = HasActiveEvent() && !TutorialRunning();
    SetVisible(m_pEventIcon, bEvent && m_bFirstPage);
    SetVisible(m_pQuestBadge, !bEvent && m_bFirstPage);
}

// Wiring waits for this call because Wire hands the owning list to each button, so the slot must
// be in its list first.
void CCityFooterSlot::OnAddedToList()
{
    Wire(m_pDragger, sgcontrol_selector(CCityFooterSlot::OnDraggerPressed));
    // The visible set decides which buttons are wired, so Init must have filled a page before. The
    // handle above is wired on both pages.
    if (m_pFirstSet != nullptr && m_pFirstSet->isVisible())
    {
        Wire(m_pShopButton, sgcontrol_selector(CCityFooterSlot::OnShopPressed));
        Wire(m_pBonusButton, sgcontrol_selector(CCityFooterSlot::OnBonusPressed));
        Wire(m_pQuestButton, sgcontrol_selector(CCityFooterSlot::OnQuestsPressed));
        Wire(m_pPlayButton, sgcontrol_selector(CCityFooterSlot::OnPlayPressed));
        Wire(m_pAlbumButton, sgcontrol_selector(CCityFooterSlot::OnAlbumPressed));
        return;
    }
    Wire(m_pMailButton, sgcontrol_selector(CCityFooterSlot::OnMailPressed));
    Wire(m_pAchievementsButton, sgcontrol_selector(CCityFooterSlot::OnAchievementsPressed));
    Wire(m_pRankingButton, sgcontrol_selector(CCityFooterSlot::OnRankingPressed));
    Wire(m_pSettingsButton, sgcontrol_selector(CCityFooterSlot::OnSettingsPressed));
    Wire(m_pBulletinButton, sgcontrol_selector(CCityFooterSlot::OnBulletinPressed));
}

void CCityFooterSlot::Wire(CCustomButton* pButton, extension::SEL_SGControlHandler handler)
{
    if (pButton != nullptr)
        (void)pButton->Init(CCustomButton::TCustomButtonInitInfo("", false, handler, this, GetList()));
}

void CCityFooterSlot::OnDraggerPressed(SGObject*, unsigned int)
{
    CScrollList* pList = GetList();
    if (pList == nullptr)
        return;
    // A container at exactly zero means that the list stands on its first page, so the handle goes
    // forward; from any other position, mid-scroll included, it goes back.
    if (pList->getContainer()->getPosition().equals(SGPointZero))
        pList->OnNextPressed();
    else
        pList->OnPrevPressed();
}

void CCityFooterSlot::OnShopPressed(SGObject*, unsigned int)
{
    (void)Screens::Open<CShopLockerLayer>({});
}

void CCityFooterSlot::OnBonusPressed(SGObject*, unsigned int)
{
    (void)Screens::Open<CPremiumBoxLayer>({});
}

void CCityFooterSlot::OnQuestsPressed(SGObject*, unsigned int)
{
    // Read before the events page marks every event seen.
    const bool bNewEvent = HasActiveEvent();
    const int nTab = QuestScreenTab(bNewEvent, PendingQuests(), HasEvents(), PlayerLevel(), TutorialRunning());
    // The footer changes only when the screen really opened, and on the events tab; after the
    // missions tab or a failed opening the event icon stays.
    if (!Screens::Open<CQuestEventTab>(nTab) || nTab == 0)
        return;
    // A new event is being looked at: the footer goes back to its quest badge.
    if (bNewEvent)
    {
        SetVisible(m_pEventIcon, false);
        // The badge needs no new count: RefreshQuestCounter keeps writing to it while it is
        // hidden.
        SetVisible(m_pQuestBadge, true);
    }
}

// The order of the tests matters. A tutorial gives 0 whatever else holds; then a new event gives 1
// even at level 5 with 3 quests waiting. Otherwise all three conditions must hold: no quest
// waiting, events held and level 21 give 1, while level 20 or a single waiting quest gives 0.
int CCityFooterSlot::QuestScreenTab(bool bNewEvent, int nPendingQuests, bool bEvents, int nLevel, bool bTutorial)
{
    if (bTutorial)
        return 0;
    if (bNewEvent)
        return 1;
    return nPendingQuests == 0 && bEvents && nLevel >= kEventsTabLevel ? 1 : 0;
}

void CCityFooterSlot::OnPlayPressed(SGObject*, unsigned int)
{
    const CCity* pCity = CGameWorld::GetCity();
    std::vector<CBuilding*> stadiums;
    // A missing city, a failed lookup and an empty list all end in the popup, so front() below
    // always has an element. With several stadiums, the first one is opened.
    if (pCity == nullptr || !pCity->GetBuildingsOfType(CBuildingDef::kStadium, &stadiums) || stadiums.empty())
    {
        CBasicPopup::TBPInitInfo popup;
        popup.text = IGameLocalization::Get().Localize("##IDS_TUTO_ERROR##");
        (void)CBasicPopup::Show(popup);
        return;
    }
    // The stadium's screen on its page, the matches.
    (void)Screens::Open<CBuildingLayer>({stadiums.front(), -1, 1});
}

void CCityFooterSlot::OnAlbumPressed(SGObject*, unsigned int)
{
    (void)Screens::Open<CCardAlbum>({});
}

void CCityFooterSlot::OnMailPressed(SGObject*, unsigned int)
{
    (void)Screens::Open<CMailMainLayer>({});
    // Reset whether or not the screen opened, since its result is dropped. With 3 unread mails and
    // 2 social notifications the badge falls from 5 to 3, or lower if opening the screen has
    // already changed the unread count.
    m_nSocialCount = 0;
    SetBadge(m_pMailBadge, UnreadMail());
    SetVisible(m_pMailGlow, false);
}

void CCityFooterSlot::OnAchievementsPressed(SGObject*, unsigned int)
{
    (void)Screens::Open<CAchievementLayer>({});
}

void CCityFooterSlot::OnRankingPressed(SGObject*, unsigned int)
{
    (void)Screens::Open<CRankingMainLayer>({});
}

void CCityFooterSlot::OnSettingsPressed(SGObject*, unsigned int)
{
    (void)Screens::Open<CSettingsPopup>({});
}

// Leaves the badge as it is: the count follows the manager's events, not the press.
void CCityFooterSlot::OnBulletinPressed(SGObject*, unsigned int)
{
    (void)Screens::Open<CBulletinPopup>({});
}
