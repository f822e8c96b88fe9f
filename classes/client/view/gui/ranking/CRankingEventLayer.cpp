/*
 * Shows the ranking of one event, found by its entity id, and keeps it fresh. Init fills the
 * captions and puts placeholders where data is still to come; onEnter then starts a query, and its
 * answer fills the rows and turns the tick on. From there Tick redraws the countdown and starts
 * the next query once it runs out. m_bLoading keeps queries from overlapping, while m_nUpdateAsked
 * and m_nQuietUntil keep an answer that brought nothing new from causing a query on every tick.
 */
#include "classes/client/view/gui/ranking/CRankingEventLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/ranking/CRankingSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/data/event/CRankingEventData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CRankingMgr.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Seconds between two refreshes when the event or its definition cannot be found; 1200 is 20
// minutes.
constexpr int32_t kDefaultUpdateTime = 1200;

int64_t Now()
{
    return IGameServerInfo::Get().GetServerTime64();
}
} // namespace

const CMemberTable<CRankingEventLayer>& CRankingEventLayer::Members()
{
    // The names must match those in the layout. The table is built once and holds member pointers
    // rather than widgets, so it serves every instance, both for binding and for the lookup in
    // GetLabel.
    static const CMemberTable<CRankingEventLayer> table{
        {"descripcionRanking", &CRankingEventLayer::m_pDescription},
        {"playerposition", &CRankingEventLayer::m_pOwnPosition},
        {"playername", &CRankingEventLayer::m_pOwnName},
        {"playerclub", &CRankingEventLayer::m_pOwnClub},
        {"playerContadorLbl", &CRankingEventLayer::m_pOwnScore},
        {"ranking", &CRankingEventLayer::m_pRankCaption},
        {"usuarioclub", &CRankingEventLayer::m_pUserCaption},
        {"contadorLbl", &CRankingEventLayer::m_pScoreCaption},
        {"actualizacionLbl", &CRankingEventLayer::m_pRefresh},
        {"vlist", &CRankingEventLayer::m_pList},
        {"nodeescudoplayer", &CRankingEventLayer::m_pOwnCrest},
    };
    return table;
}

CRankingEventLayer::~CRankingEventLayer()
{
    // The qualified call names this class's own version, as virtual dispatch in a destructor goes
    // no further down. After an earlier Release it returns at once.
    CRankingEventLayer::Release();
}

bool CRankingEventLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const TRELInitInfo& screen = WidgetBinding::InfoAs<TRELInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_strEntityId = screen.entityId;
    // Reset so that a layer initialised again, perhaps for another event, does not inherit the
    // quiet time of the last one.
    m_nUpdateAsked = -1;
    m_nQuietUntil = 0;
    WidgetBinding::SetText(m_pDescription, GameUtils::Localize("##IDS_EVENT_RANKING_EXPL##"));
    WidgetBinding::SetText(m_pRankCaption, GameUtils::Localize("##IDS_RANK_TABLE_RANK##"));
    WidgetBinding::SetText(m_pUserCaption, GameUtils::Localize("##IDS_EVENT_RANKING_USER_POINTS##"));
    WidgetBinding::SetText(m_pScoreCaption, GameUtils::Localize("##IDS_EVENT_RANKING_USER##"));
    const CMainData* pMain = ScreenKit::MainData();
    WidgetBinding::SetText(m_pOwnName, pMain != nullptr ? pMain->GetNick() : std::string());
    IGameServerInfo& server = IGameServerInfo::Get();
    if (m_pOwnName != nullptr)
        m_pOwnName->SetProfileKeys(server.GetLoggedUserId(), server.GetLoggedUserProperty("mainDataID"));
    WidgetBinding::SetText(m_pOwnClub, ScreenKit::OwnTeamName());
    // Dashes stand in for place and score until the first successful answer replaces them.
    WidgetBinding::SetText(m_pOwnPosition, "-");
    WidgetBinding::SetText(m_pOwnScore, "-");
    WidgetBinding::SetText(m_pRefresh, std::string());
    m_bLoading = false;
    return true;
}

void CRankingEventLayer::Release()
{
    // Makes a second call harmless, which the destructor relies on.
    if (!IsInitialised())
        return;
    m_tick.Set(false);
    // The query's callback captures this, so it is cancelled before the list is emptied and the
    // base class lets go.
    m_query.Cancel();
    m_bLoading = false;
    if (m_pList != nullptr)
        m_pList->RemoveAllSlots();
    CBaseSGBLayer::Release();
}

void CRankingEventLayer::onEnter()
{
    CBaseSGBLayer::onEnter();
    // Entering again asks again, unless a query is still under way.
    if (IsInitialised() && !m_bLoading)
        Query();
}

THeaderConfig CRankingEventLayer::GetHeaderConfig()
{
    THeaderConfig config = ScreenKit::CityHeaderConfig(GameUtils::Localize("##IDS_EVENT_RANKING_TITLE##"));
    config.mode = THeaderConfig::kModeTitle;
    config.title = GameUtils::Localize("##IDS_EV_TAB##");
    return config;
}

bool CRankingEventLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return Members().Bind(*this, pName, pNode);
}

CShadowLabel* CRankingEventLayer::GetLabel(const char* szName) const
{
    // A name bound to a widget that is not a label, such as "vlist", gives null through the cast.
    return dynamic_cast<CShadowLabel*>(Members().Find(*this, szName));
}

CEventData* CRankingEventLayer::Event() const
{
    // Looked up by id on each call instead of being kept, since an event refresh can free the
    // record.
    const CEventMgrData* pEvents = ScreenKit::Events();
    return pEvents != nullptr ? pEvents->GetEventData(m_strEntityId) : nullptr;
}

int32_t CRankingEventLayer::UpdateTime() const
{
    const CEventData* pEvent = Event();
    const CEventDef* pDef = pEvent != nullptr ? pEvent->GetEventDef() : nullptr;
    return pDef != nullptr ? pDef->GetRankingUpdateTime() : kDefaultUpdateTime;
}

void CRankingEventLayer::Query()
{
    CRankingMgr* pRankings = CGameWorld::GetRankingMgr();
    if (pRankings == nullptr)
    {
        g_pLogFunc("WARN", "CRankingEventLayer::Query(): no ranking manager");
        return;
    }
    g_pLogFunc("INFO", "CRankingEventLayer::Query(): asking for the ranking of %s", m_strEntityId.c_str());
    // Set before the request is followed, so that an answer arriving while Follow still runs is
    // able to clear it.
    m_bLoading = true;
    const CRankingEventData* pRanking = pRankings->GetEventRanking(m_strEntityId);
    // Remembered before the refresh so that OnRankingLoaded can tell whether the answer brought a
    // newer ranking.
    m_nUpdateAsked = pRanking != nullptr ? pRanking->GetUpdateTime() : -1;
    // The wait popup with its own text; a ranking not had is logged and asked again later, without the error popup.
    CScreenCommand::TOptions options;
    options.waitText = GameUtils::Localize("##IDS_EVENT_RANKING_UPDATING##");
    options.showError = false;
    // If the request cannot be followed, no callback will come, so the failure is handled here;
    // otherwise m_bLoading would stay set and block the countdown and later queries.
    if (!m_query.Follow(
            pRankings->RefreshEventRanking(m_strEntityId),
            [this](bool bDone, CKeloLatentResult*) { OnRankingLoaded(bDone); }, options))
        OnRankingLoaded(false);
}

void CRankingEventLayer::OnRankingLoaded(bool bDone)
{
    m_bLoading = false;
    const CRankingMgr* pRankings = CGameWorld::GetRankingMgr();
    const CRankingEventData* pRanking = pRankings != nullptr ? pRankings->GetEventRanking(m_strEntityId) : nullptr;
    // An answer that left a due ranking where it was (a failure, the back end's stale copy, or the cached copy the
    // manager gives back at once when its time is just up) is asked again only after the event's own interval;
    // otherwise the countdown would ask again at once, and again.
    const int64_t nNow = Now();
    // With a refresh time of 1000 and an interval of 1200, an unchanged answer at 2200 is due
    // again at once (2200 <= 2200), so the screen stays quiet until 3400. An answer with the time
    // 2190 is next due at 3390 and needs no quiet time. The sum is made in 64 bits so that it
    // cannot overflow.
    if (pRanking == nullptr ||
        (pRanking->GetUpdateTime() == m_nUpdateAsked && int64_t{pRanking->GetUpdateTime()} + UpdateTime() <= nNow))
        m_nQuietUntil = nNow + UpdateTime();
    // A failure leaves the rows, place and score on the screen as they were.
    if (!bDone)
    {
        g_pLogFunc("WARN", "CRankingEventLayer::OnRankingLoaded(): the ranking of %s could not be had",
                   m_strEntityId.c_str());
        return;
    }
    const CEventData* pEvent = Event();
    m_tick.Set(true);
    // Shows the countdown now instead of at the next tick; false keeps an answer from starting
    // another query from inside its own handling.
    if (pEvent != nullptr && !pEvent->IsOver())
        UpdateNextRefresh(false);
    FillList();
    const int32_t nPosition = pEvent != nullptr ? pEvent->GetPosition() : 0;
    // Places count from 1, so 0 or less means that the player has none yet.
    WidgetBinding::SetText(m_pOwnPosition, nPosition >= 1 ? std::to_string(nPosition) : "-");
    WidgetBinding::SetText(m_pOwnScore, pEvent != nullptr ? std::to_string(pEvent->GetAmount()) : "-");
}

void CRankingEventLayer::FillList()
{
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchSlotsAndScroll;
        (void)m_pList->Init(list);
    }
    // Done before the test for the list, so the crest appears in a layout without one too.
    ScreenKit::ShowOwnCrest(m_pOwnCrest);
    if (m_pList == nullptr)
        return;
    // Emptied before the ranking is looked up, so a ranking that is gone leaves an empty list and
    // not the old rows.
    m_pList->RemoveAllSlots();
    const CRankingMgr* pRankings = CGameWorld::GetRankingMgr();
    const CRankingEventData* pRanking = pRankings != nullptr ? pRankings->GetEventRanking(m_strEntityId) : nullptr;
    if (pRanking == nullptr)
        return;
    int nPlace = 0;
    for (const CRankingEventData::TRankingRow& entry : pRanking->GetRows())
    {
        // Other players' names go to the labels as plain text.
        CRankingSlot::TRSInfo row;
        // The place comes from the order of the rows, counted from 1; players with equal scores
        // still get consecutive places.
        row.position = std::to_string(++nPlace);
        row.nick = entry.nick;
        row.club = entry.teamName;
        row.points = GameUtils::FormatNumber(entry.amount, 0);
        row.userId = entry.userID;
        row.mainDataId = entry.userDataID;
        row.crest = CProfileMgr::CreateProfileNode(entry.shield);
        (void)m_pList->AddSlot(row, false);
    }
}

void CRankingEventLayer::UpdateNextRefresh(bool bMayQuery)
{
    // While a query runs the label keeps its last text, and no second query can start.
    if (m_bLoading)
        return;
    const CRankingMgr* pRankings = CGameWorld::GetRankingMgr();
    const CRankingEventData* pRanking = pRankings != nullptr ? pRankings->GetEventRanking(m_strEntityId) : nullptr;
    const int64_t nNow = Now();
    // Without a ranking the refresh counts as due now, and only the quiet time can put it off. For
    // example, a ranking of 4000 with an interval of 1200 is next due at 5200; at 5000 that leaves
    // 200 seconds, or 600 if the quiet time lasts until 5600.
    int64_t nNext = pRanking != nullptr ? int64_t{pRanking->GetUpdateTime()} + UpdateTime() : nNow;
    if (nNext < m_nQuietUntil)
        nNext = m_nQuietUntil;
    const int64_t nRemaining = nNext - nNow;
    if (nRemaining < 1)
    {
        if (bMayQuery)
            Query();
        return;
    }
    // The formatter takes an int, so the 64-bit remainder is capped before the cast.
    WidgetBinding::SetText(
        m_pRefresh,
        ScreenKit::LocalizeParam("##IDS_RANK_EVENT_NEXT_UPDATE##",
                                 FormatSecondsDHMS(static_cast<int>(std::min<int64_t>(nRemaining, INT32_MAX)))));
}

void CRankingEventLayer::Tick()
{
    // An event that is over or no longer held is not asked for again; its last rows stay on the
    // screen.
    const CEventData* pEvent = Event();
    if (pEvent != nullptr && !pEvent->IsOver())
    {
        UpdateNextRefresh(true);
        return;
    }
    if (m_pRefresh != nullptr)
        m_pRefresh->setVisible(true);
}
