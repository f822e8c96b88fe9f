#include "classes/client/view/gui/city/CCityFooterSlot.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/city/CBulletinPopup.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/kit/CCounterNotifierOffers.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"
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

class CBuildingLayer;
class CPremiumBoxLayer;
class CQuestEventTab;
class CSettingsPopup;
class CShopLockerLayer;

using namespace sg2d;

namespace
{
constexpr int kNormalBriefcaseKey = 127;
constexpr int kPremiumBriefcaseKey = 128;
// From this level the quest button opens on the events when no quest waits.
constexpr int kEventsTabLevel = 21;

struct SButton
{
    const char* szName;
    extension::SEL_SGControlHandler handler;
};

const SButton kFirstPage[] = {
    {"shop_btn", sgcontrol_selector(CCityFooterSlot::OnShopPressed)},
    {"bonus_btn", sgcontrol_selector(CCityFooterSlot::OnBonusPressed)},
    {"mission_btn", sgcontrol_selector(CCityFooterSlot::OnQuestsPressed)},
    {"ligue_btn", sgcontrol_selector(CCityFooterSlot::OnPlayPressed)},
    {"album_btn", sgcontrol_selector(CCityFooterSlot::OnAlbumPressed)},
};
const SButton kSecondPage[] = {
    {"message_btn", sgcontrol_selector(CCityFooterSlot::OnMailPressed)},
    {"logros_btn", sgcontrol_selector(CCityFooterSlot::OnAchievementsPressed)},
    {"asociacion_btn", sgcontrol_selector(CCityFooterSlot::OnRankingPressed)},
    {"config_btn", sgcontrol_selector(CCityFooterSlot::OnSettingsPressed)},
    {"share_btn", sgcontrol_selector(CCityFooterSlot::OnBulletinPressed)},
};

bool TutorialRunning()
{
    const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    return pTutorial != nullptr && pTutorial->IsSequenceRunning();
}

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

int PlayerLevel()
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    const CGamePlayerData* pData = pPlayer ? pPlayer->GetPlayerData() : nullptr;
    return pData ? pData->GetLevel() : 0;
}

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

int BulletinNotes()
{
    const CBulletinMgr* pBulletin = CGameWorld::GetBulletinMgr();
    return pBulletin ? static_cast<int>(pBulletin->GetNotes().size()) : 0;
}

template <class T> void Push()
{
    (void)CityScreens::Open<T>(CBaseSGBLayer::TSGBInitInfo());
}
} // namespace

CCityFooterSlot::~CCityFooterSlot()
{
    CCityFooterSlot::Release();
    m_socialListener.Disconnect();
    m_mailReadListener.Disconnect();
    m_mailNotifyListener.Disconnect();
}

bool CCityFooterSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    m_bFirstPage = slotInfo.isFirstPage;
    if (m_bFirstPage)
        FillFirstPage();
    else
        FillSecondPage();
    if (CGamePlayer* pPlayer = CGameWorld::GetPlayer())
        m_playerListener.Connect(pPlayer->OnChanged, this, &CCityFooterSlot::RefreshPlayerCounters);
    m_questCompletedListener.Connect(CQuestMgrData::ms_questCompleted, this, &CCityFooterSlot::RefreshQuestCounter);
    m_questCollectedListener.Connect(CQuestMgrData::ms_questCollected, this, &CCityFooterSlot::RefreshQuestCounter);
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CMainData* pMain = pData ? pData->GetMainData() : nullptr;
    if (CMailMgrData* pMail = pMain ? pMain->GetMailMgrData() : nullptr)
    {
        m_mailReadListener.Connect(pMail->m_OnMailRead, this, &CCityFooterSlot::OnMailRead);
        m_mailNotifyListener.Connect(pMail->m_OnMailNotify, this, &CCityFooterSlot::OnMailNotify);
    }
    RefreshPlayerCounters();
    return IsInitialised();
}

void CCityFooterSlot::FillFirstPage()
{
    if (SGNode* pSet = GetMember("set1"))
        pSet->setVisible(true);
    Caption("shopLbl_v2", "##IDS_GEN_SHOP##");
    Caption("bonusLbl_v2", "##IDS_GEN_BONUS##");
    Caption("misionLbl_v2", "##IDS_GEN_QUEST##");
    Caption("ligueLbl_v2", "##IDS_GEN_PLAY##");
    Caption("albumLabel_v2", "##IDS_GEN_ALBUM##");
    if (SGNode* pSet = GetMember("set2"))
        pSet->setVisible(false);
    for (const char* szBadge : {"lockerNotifier", "albumNotifier", "maletinesNotifier", "questNotifier"})
        InitBadge(szBadge);
    RefreshQuestCounter();
    for (const char* szGlow : {"shop_brillo", "maletines_brillo", "album_brillo"})
        SetGlow(szGlow, false);
    // The running offers, counted once.
    CCounterNotifierOffers::ShowCount(dynamic_cast<CCounterNotifierOffers*>(GetMember("shopNotifierOfertas")),
                                      ActiveOffers());
    HideChildren("set2");
}

void CCityFooterSlot::FillSecondPage()
{
    if (SGNode* pSet = GetMember("set2"))
        pSet->setVisible(true);
    Caption("mesagesLbl_v2", "##IDS_GEN_MAIL##");
    Caption("logrosLabel_v2", "##IDS_GEN_ACHV##");
    Caption("asociacionLbl_v2", "##IDS_GEN_RANK##");
    Caption("settingsLbl_v2", "##IDS_GEN_CONFIG##");
    Caption("shareLbl_v2", "##IDS_GEN_BOLETIN##");
    InitBadge("bulletinNotif");
    InitBadge("messageNotifier");
    OnBulletinChanged(nullptr);
    RefreshMailCounter();
    SetGlow("message_brillo", UnreadMail() > 0);
    if (SGNode* pSet = GetMember("set1"))
        pSet->setVisible(false);
    HideChildren("set1");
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
    if (IsInitialised())
        for (auto& [strName, pNode] : m_members)
            if (auto* pBadge = dynamic_cast<CCounterNotifier*>(pNode))
                pBadge->Release();
    CBaseSGBSlot::Release();
}

bool CCityFooterSlot::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    m_members[pName->getCString()] = pNode;
    return CBaseSGBSlot::onAssignSGBMemberVariable(pTarget, pName, pNode);
}

SGNode* CCityFooterSlot::GetMember(const char* szName) const
{
    auto it = m_members.find(szName);
    return it != m_members.end() ? it->second : nullptr;
}

CCounterNotifier* CCityFooterSlot::GetBadge(const char* szName) const
{
    return dynamic_cast<CCounterNotifier*>(GetMember(szName));
}

void CCityFooterSlot::Caption(const char* szLabel, const char* szText)
{
    WidgetBinding::SetText(dynamic_cast<CShadowLabel*>(GetMember(szLabel)), IGameLocalization::Get().Localize(szText));
}

void CCityFooterSlot::InitBadge(const char* szName)
{
    CCounterNotifier* pBadge = GetBadge(szName);
    if (pBadge == nullptr)
        return;
    CCounterNotifier::SCNInitInfo info;
    info.look = CCounterNotifier::kLookColoured;
    (void)pBadge->Init(info);
}

void CCityFooterSlot::SetBadge(const char* szName, int nCount)
{
    CCounterNotifier* pBadge = GetBadge(szName);
    if (pBadge != nullptr && pBadge->IsInitialised())
        pBadge->SetCount(nCount);
}

void CCityFooterSlot::SetGlow(const char* szName, bool bVisible)
{
    if (SGNode* pGlow = GetMember(szName))
        pGlow->setVisible(bVisible);
}

void CCityFooterSlot::HideChildren(const char* szSet)
{
    SGNode* pSet = GetMember(szSet);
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

void CCityFooterSlot::RefreshPlayerCounters(CGamePlayer*)
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    const CGamePlayerData* pData = CityLookup::Player();
    const int nLocker = pPlayer ? pPlayer->GetTotalLockerItemCount() : 0;
    const int nNewCards = pPlayer ? pPlayer->GetNewCardCount() : 0;
    const int nKeys =
        pData ? pData->GetItemCountById(kNormalBriefcaseKey) + pData->GetItemCountById(kPremiumBriefcaseKey) : 0;
    SetBadge("lockerNotifier", nLocker);
    SetGlow("shop_brillo", nLocker > 0);
    SetBadge("albumNotifier", nNewCards);
    SetGlow("album_brillo", nNewCards > 0);
    SetBadge("maletinesNotifier", nKeys);
    SetGlow("maletines_brillo", nKeys > 0);
}

void CCityFooterSlot::RefreshQuestCounter(CQuestData*)
{
    const int nPending = PendingQuests();
    SetBadge("questNotifier", nPending);
    SetGlow("mission_brillo", nPending > 0);
}

void CCityFooterSlot::RefreshMailCounter()
{
    SetBadge("messageNotifier", UnreadMail() + m_nSocialCount);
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
    SetBadge("bulletinNotif", nNotes);
    SetGlow("share_brillo", nNotes > 0);
}

void CCityFooterSlot::OnBulletinCleared(CBulletinMgr*)
{
    SetBadge("bulletinNotif", 0);
    SetGlow("share_brillo", false);
}

void CCityFooterSlot::OnSocialNotification(const CSocialNotificationMgr::SNotification&)
{
    ++m_nSocialCount;
    if (CCounterNotifier* pBadge = GetBadge("messageNotifier"))
        pBadge->SetCount(UnreadMail() + m_nSocialCount);
}

void CCityFooterSlot::onEnter()
{
    CBaseSGBSlot::onEnter();
    const bool bEvent = HasActiveEvent() && !TutorialRunning();
    if (SGNode* pIcon = GetMember("nodeIconEventos"))
        pIcon->setVisible(bEvent && m_bFirstPage);
    if (SGNode* pBadge = GetMember("questNotifier"))
        pBadge->setVisible(!bEvent && m_bFirstPage);
}

void CCityFooterSlot::OnAddedToList()
{
    auto wire = [this](const char* szName, extension::SEL_SGControlHandler handler)
    {
        auto* pButton = dynamic_cast<CCustomButton*>(GetMember(szName));
        if (pButton != nullptr)
            (void)pButton->Init(CCustomButton::TCustomButtonInitInfo("", false, handler, this, GetList()));
    };
    wire("draggerBar", sgcontrol_selector(CCityFooterSlot::OnDraggerPressed));
    SGNode* pFirstSet = GetMember("set1");
    const bool bFirst = pFirstSet != nullptr && pFirstSet->isVisible();
    for (const SButton& button : bFirst ? std::vector<SButton>(std::begin(kFirstPage), std::end(kFirstPage))
                                        : std::vector<SButton>(std::begin(kSecondPage), std::end(kSecondPage)))
        wire(button.szName, button.handler);
}

void CCityFooterSlot::OnDraggerPressed(SGObject*, unsigned int)
{
    CScrollList* pList = GetList();
    if (pList == nullptr)
        return;
    if (pList->getContainer()->getPosition().equals(SGPointZero))
        pList->OnNextPressed();
    else
        pList->OnPrevPressed();
}

void CCityFooterSlot::OnShopPressed(SGObject*, unsigned int)
{
    (void)ScreenOpeners::Open<CShopLockerLayer, TShopLockerArgs>({});
}

void CCityFooterSlot::OnBonusPressed(SGObject*, unsigned int)
{
    (void)ScreenOpeners::Open<CPremiumBoxLayer>();
}

void CCityFooterSlot::OnQuestsPressed(SGObject*, unsigned int)
{
    // Read before the events page marks every event seen.
    const bool bNewEvent = HasActiveEvent();
    const int nTab = QuestScreenTab(bNewEvent, PendingQuests(), HasEvents(), PlayerLevel(), TutorialRunning());
    if (!ScreenOpeners::Open<CQuestEventTab, int>(nTab) || nTab == 0)
        return;
    // A new event is being looked at: the footer goes back to its quest badge.
    if (bNewEvent)
    {
        if (SGNode* pIcon = GetMember("nodeIconEventos"))
            pIcon->setVisible(false);
        if (SGNode* pBadge = GetMember("questNotifier"))
            pBadge->setVisible(true);
    }
}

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
    if (pCity == nullptr || !pCity->GetBuildingsOfType(CBuildingDef::kStadium, &stadiums) || stadiums.empty())
    {
        CBasicPopup::TBPInitInfo popup;
        popup.text = IGameLocalization::Get().Localize("##IDS_TUTO_ERROR##");
        (void)CBasicPopup::Show(popup);
        return;
    }
    // The stadium's screen on its page, the matches.
    (void)ScreenOpeners::Open<CBuildingLayer, TBuildingArgs>({stadiums.front(), -1, 1});
}

void CCityFooterSlot::OnAlbumPressed(SGObject*, unsigned int)
{
    CBaseSGBLayer::TSGBInitInfo info;
    info.touchEnabled = true;
    (void)CityScreens::Open<CCardAlbum>(info);
}

void CCityFooterSlot::OnMailPressed(SGObject*, unsigned int)
{
    Push<CMailMainLayer>();
    m_nSocialCount = 0;
    SetBadge("messageNotifier", UnreadMail());
    SetGlow("message_brillo", false);
}

void CCityFooterSlot::OnAchievementsPressed(SGObject*, unsigned int)
{
    Push<CAchievementLayer>();
}

void CCityFooterSlot::OnRankingPressed(SGObject*, unsigned int)
{
    Push<CRankingMainLayer>();
}

void CCityFooterSlot::OnSettingsPressed(SGObject*, unsigned int)
{
    (void)ScreenOpeners::Open<CSettingsPopup>();
}

void CCityFooterSlot::OnBulletinPressed(SGObject*, unsigned int)
{
    (void)CBulletinPopup::Show();
}
