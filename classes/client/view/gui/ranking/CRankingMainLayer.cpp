/*
 * Shows the general ranking page by page, with the player's own place, name, club and points
 * beside it. Init prepares the list and hands the manager's ranking to ShowRanking, which starts
 * at page 1 and fills both the rows and the texts. The paging buttons change m_nPage and call
 * FillPage, which rebuilds the rows from the same ranking and brings the page numbers back into
 * range. The ranking is not fetched from here, and m_pRanking is a borrowed pointer that has to
 * stay valid until Release or the next ShowRanking.
 */
#include "classes/client/view/gui/ranking/CRankingMainLayer.h"

#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MailScreens.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/ranking/CRankingSlot.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/event/CRankingData.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CQuestMgr.h"
#include "classes/common/game/CRankingMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cmath>
#include <cstring>

using namespace sg2d;
using sg2d::extension::SGControlButton;
using WidgetBinding::Slot;

namespace
{
constexpr int64_t kDay = 86400;

std::string TwoDigits(int64_t nValue)
{
    // Pads by one zero, so 7 becomes "07" and 12 stays "12"; meant for values of 0 or more, as a
    // negative one would read "0-5".
    return (nValue < 10 ? "0" : "") + std::to_string(nValue);
}
} // namespace

CRankingMainLayer::~CRankingMainLayer()
{
    // Names this class's own version, since a destructor does not dispatch to a derived one; it
    // does nothing if the layer was already released.
    CRankingMainLayer::Release();
}

bool CRankingMainLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    // The list has to be initialised before ShowRanking below adds slots to it.
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchSlotsAndScroll;
        (void)m_pList->Init(list);
    }
    ScreenKit::ShowOwnCrest(m_pOwnCrest);
    const CRankingMgr* pManager = CGameWorld::GetRankingMgr();
    // Without a manager the screen still opens, with one empty page and a dash for the player's
    // place.
    ShowRanking(pManager != nullptr ? pManager->GetRanking() : nullptr,
                pManager != nullptr ? pManager->GetPlayerPosition() : 0);
    // Reached only when the base initialisation succeeded, so a screen that failed to open does
    // not count as visited.
    CQuestMgr::OnScreenVisited(CQuestMgr::kScreenRanking);
    return true;
}

void CRankingMainLayer::Release()
{
    if (!IsInitialised())
        return;
    if (m_pList != nullptr)
    {
        m_pList->RemoveAllSlots();
        m_pList->Release();
    }
    // Only the borrowed pointer is dropped; the ranking itself is not deleted here.
    m_pRanking = nullptr;
    CBaseSGBLayer::Release();
}

bool CRankingMainLayer::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    // The paging widgets get the first try at a name; the table is consulted only when they do not
    // take it.
    return m_pages.Bind(pName, pNode) || WidgetBinding::Bind(pName, pNode,
                                                             {{"descripcionRanking", Slot(m_pDescription)},
                                                              {"ranking", Slot(m_pRankCaption)},
                                                              {"usuarioclub", Slot(m_pUserCaption)},
                                                              {"ptsliga", Slot(m_pPointsCaption)},
                                                              {"playerposition", Slot(m_pOwnPosition)},
                                                              {"playername", Slot(m_pOwnName)},
                                                              {"playerclub", Slot(m_pOwnClub)},
                                                              {"playerptsliga", Slot(m_pOwnPoints)},
                                                              {"nodeescudoplayer", Slot(m_pOwnCrest)},
                                                              {"actualizacionLbl", Slot(m_pRefresh)},
                                                              {"vlist", Slot(m_pList)}});
}

extension::SEL_SGControlHandler CRankingMainLayer::onResolveSGBSGControlSelector(SGObject*, SGString* pName)
{
    struct SHandler
    {
        const char* szName;
        extension::SEL_SGControlHandler handler;
    };
    // The names must match the layout's control callbacks; for any other name the null below says
    // that this class has no handler.
    static const SHandler kHandlers[] = {{"onFirst", sgcontrol_selector(CRankingMainLayer::OnFirst)},
                                         {"onPrevious", sgcontrol_selector(CRankingMainLayer::OnPrevious)},
                                         {"onNext", sgcontrol_selector(CRankingMainLayer::OnNext)},
                                         {"onLast", sgcontrol_selector(CRankingMainLayer::OnLast)}};
    for (const SHandler& entry : kHandlers)
        if (WidgetBinding::Is(pName, entry.szName))
            return entry.handler;
    return nullptr;
}

THeaderConfig CRankingMainLayer::GetHeaderConfig()
{
    return ScreenKit::CityHeaderConfig(MailScreens::Localize("##IDS_RANKING_TOP_200##"));
}

CShadowLabel* CRankingMainLayer::GetLabel(const char* szName) const
{
    // Built anew on each call because it copies the label pointers, which are set only as the
    // layout binds them. szName must not be null, as strcmp reads it.
    const std::pair<const char*, CShadowLabel*> labels[] = {{"descripcionRanking", m_pDescription},
                                                            {"ranking", m_pRankCaption},
                                                            {"usuarioclub", m_pUserCaption},
                                                            {"ptsliga", m_pPointsCaption},
                                                            {"playerposition", m_pOwnPosition},
                                                            {"playername", m_pOwnName},
                                                            {"playerclub", m_pOwnClub},
                                                            {"playerptsliga", m_pOwnPoints},
                                                            {"SGLabelPagina", m_pages.GetLabel()},
                                                            {"actualizacionLbl", m_pRefresh}};
    for (const auto& [szLabel, pLabel] : labels)
        if (std::strcmp(szLabel, szName) == 0)
            return pLabel;
    return nullptr;
}

void CRankingMainLayer::ShowRanking(const CRankingData* pRanking, int nPlayerPosition)
{
    // Stored before the fills below, since both read the ranking and the page from the members and
    // not from parameters. A null ranking is allowed.
    m_pRanking = pRanking;
    m_nPlayerPosition = nPlayerPosition;
    m_nPages = 1;
    m_nPage = 1;
    FillPage();
    FillTexts();
}

// Rebuilds the list for m_nPage. If the page size were 20, 45 rows would give ceil(2.25) = 3
// pages, and page 3 would hold the indexes 40 to 44, cut short by the row count.
void CRankingMainLayer::FillPage()
{
    if (m_pList != nullptr)
        m_pList->RemoveAllSlots();
    const int nRows = m_pRanking != nullptr ? static_cast<int>(m_pRanking->GetRows().size()) : 0;
    // Divided as double so that a part-filled last page is rounded up and not lost.
    m_nPages = static_cast<int>(std::ceil(static_cast<double>(nRows) / kPageSize));
    // An empty ranking still has one page, which keeps m_nPage at 1 or more and the first index
    // below from going negative.
    if (m_nPages == 0)
        m_nPages = 1;
    if (m_nPage > m_nPages)
        m_nPage = m_nPages;
    // Without a ranking nRows is 0, so the body, which reads m_pRanking unchecked, does not run.
    for (int i = (m_nPage - 1) * kPageSize; i < m_nPage * kPageSize && i < nRows && m_pList != nullptr; ++i)
    {
        // i counts through the whole ranking and not within the page, so the rows of later pages
        // carry on from the earlier ones.
        const CSharedProfileData* pProfile = m_pRanking->GetRows()[static_cast<size_t>(i)].first;
        (void)m_pList->AddSlot(CRankingSlot::MakeInfo(i, pProfile), false);
    }
    UpdatePaging();
}

void CRankingMainLayer::UpdatePaging()
{
    m_pages.Show(m_nPage, m_nPages);
}

// Builds the text from two times in seconds. With an update at 1000000 and a clock of 1090000,
// 90000 seconds have passed, which is one whole day: "yesterday". The update's second of the day
// is 49600, giving "13:46". From 1172800 on, two days have passed and the text gives the number of
// days without a clock time.
std::string CRankingMainLayer::RefreshText(int32_t nUpdate, int64_t nNow)
{
    // A time of 0 stands for no refresh yet and shows nothing.
    if (nUpdate == 0)
        return std::string();
    // Whole days since the refresh, whatever the device's time zone; a refresh ahead of the clock is today's.
    const int64_t nDays = nNow > nUpdate ? (nNow - nUpdate) / kDay : 0;
    if (nDays > 1)
        return MailScreens::LocalizeArgs("##IDS_SERVER_LAST_REFRESH_2##", {std::to_string(nDays)});
    // Only 0 or 1 can arrive here. They count spans of 24 hours and not calendar days, so a
    // refresh late last evening still reads as today's in the morning.
    const std::string strDay = MailScreens::Localize(nDays == 0 ? "##IDS_SERVER_LAST_REFRESH_TODAY##"
                                                                : "##IDS_SERVER_LAST_REFRESH_YESTERDAY##");
    int64_t nSecondOfDay = int64_t{nUpdate} % kDay;
    // The remainder of a negative number is negative in C++; -1 becomes 86399, which reads
    // "23:59".
    if (nSecondOfDay < 0)
        nSecondOfDay += kDay;
    const std::string strClock = TwoDigits(nSecondOfDay / 3600) + ":" + TwoDigits(nSecondOfDay % 3600 / 60);
    return MailScreens::LocalizeArgs("##IDS_SERVER_LAST_REFRESH##", {strDay, strClock});
}

void CRankingMainLayer::FillTexts()
{
    WidgetBinding::SetText(m_pDescription, MailScreens::Localize("##IDS_RANK_TIP##"));
    WidgetBinding::SetText(m_pRankCaption, MailScreens::Localize("##IDS_RANK_TABLE_RANK##"));
    WidgetBinding::SetText(m_pUserCaption, MailScreens::Localize("##IDS_RANK_USER##"));
    WidgetBinding::SetText(m_pPointsCaption, MailScreens::Localize("##IDS_RANK_PTS##"));
    IGameServerInfo& server = IGameServerInfo::Get();
    WidgetBinding::SetText(m_pRefresh, m_pRanking != nullptr
                                           ? RefreshText(m_pRanking->GetUpdateTime(), server.GetServerTime64())
                                           : std::string());
    const CGamePlayer* pGamePlayer = ScreenKit::Player();
    const CGamePlayerData* pPlayer = pGamePlayer != nullptr ? pGamePlayer->GetPlayerData() : nullptr;
    // Without player data the points count as 0, which also turns the place below into a dash.
    const int32_t nPoints = pPlayer != nullptr ? pPlayer->GetLeaguePoints() : 0;
    // A place is shown only to a player who has league points and a known position; either one
    // below 1 gives the dash.
    WidgetBinding::SetText(m_pOwnPosition,
                           nPoints < 1 || m_nPlayerPosition < 1 ? "-" : std::to_string(m_nPlayerPosition));
    const CMainData* pMain = ScreenKit::MainData();
    WidgetBinding::SetText(m_pOwnName, pMain != nullptr ? pMain->GetNick() : std::string());
    if (m_pOwnName != nullptr)
        m_pOwnName->SetProfileKeys(server.GetLoggedUserId(), server.GetLoggedUserProperty("mainDataID"));
    WidgetBinding::SetText(m_pOwnClub, ScreenKit::OwnTeamName());
    WidgetBinding::SetText(m_pOwnPoints, GameUtils::FormatNumber(nPoints, 0));
}

void CRankingMainLayer::OnFirst(SGObject*, unsigned int)
{
    m_nPage = 1;
    FillPage();
}

void CRankingMainLayer::OnPrevious(SGObject*, unsigned int)
{
    // On the first page the number stays, and the same page is simply filled again.
    if (m_nPage >= 2)
        --m_nPage;
    FillPage();
}

void CRankingMainLayer::OnNext(SGObject*, unsigned int)
{
    // FillPage keeps m_nPages up to date, so this stops at the last page of the ranking now shown.
    if (m_nPage < m_nPages)
        ++m_nPage;
    FillPage();
}

void CRankingMainLayer::OnLast(SGObject*, unsigned int)
{
    // m_nPages is at least 1 after any fill, so this is a valid page even for an empty ranking.
    m_nPage = m_nPages;
    FillPage();
}
