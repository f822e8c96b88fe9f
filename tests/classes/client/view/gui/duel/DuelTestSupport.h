/*
 * Gives the duel tests ways to put duels, reports and rivals in place and to read back what the
 * screens show. The makers write into the duel book of the current CGameWorld, so a game world
 * must be up before they are called. Records stay in that book, while a championship belongs to
 * the SPlayedDuel handed to the caller. The scene readers work on the current city scene and
 * answer false or null when there is none.
 */
#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace duel_test
{
inline std::string Localize(const char* szKey)
{
    return IGameLocalization::Get().Localize(szKey);
}

inline std::string LabelText(CShadowLabel* pLabel)
{
    return pLabel != nullptr ? pLabel->GetMainLabel()->getString() : "<none>";
}

// Completes the command's result failed as soon as it is added, as a save or a query the back end refused.
template <class TCommand> class TCommandRefused
{
public:
    // Listening starts with construction, so the object must be made before the action whose
    // command it should fail; commands added earlier are not touched.
    TCommandRefused() { m_listener.Connect(CGameCmdMgr::OnCommandAdded, this, &TCommandRefused::OnAdded); }
    int GetRefused() const { return m_nRefused; }

private:
    void OnAdded(CGameCommand* pCommand)
    {
        // Commands of other types go on undisturbed.
        if (dynamic_cast<TCommand*>(pCommand) == nullptr)
            return;
        ++m_nRefused;
        // Completed inside the added event itself, so the failure does not depend on an answer
        // from any back end.
        pCommand->GetLatentResult().Complete(false, 1);
    }
    int m_nRefused = 0;
    TEventListener<CGameCommand*> m_listener;
};

// Walks the whole layer stack from the top down, so a wait popup covered by another layer is found
// too.
inline bool WaitPopupShown()
{
    CCityScene* pCity = CCityScene::GetCurrent();
    for (CSceneLayer* pLayer = pCity != nullptr ? pCity->GetTopLayer() : nullptr; pLayer != nullptr;
         pLayer = pCity->GetLayerBelow(pLayer))
        if (dynamic_cast<CWaitPopup*>(pLayer) != nullptr)
            return true;
    return false;
}

// Looks among the direct children of the scene's overlay node, not in the layer stack that
// WaitPopupShown walks, and answers the first one found.
inline CErrorPopup* ErrorPopup()
{
    CCityScene* pCity = CCityScene::GetCurrent();
    sg2d::SGNode* pOverlay = pCity != nullptr ? pCity->GetOverlayNode() : nullptr;
    for (unsigned i = 0; pOverlay != nullptr && i < pOverlay->getChildrenCount(); ++i)
        if (auto* pPopup = dynamic_cast<CErrorPopup*>(pOverlay->getChildren()->objectAtIndex(i)))
            return pPopup;
    return nullptr;
}

// Reads slots from index 0 up to the first index without one. A null list gives no rows, so a size
// check fails cleanly.
inline std::vector<CBaseSGBSlot*> Rows(CGenericScrollList* pList)
{
    std::vector<CBaseSGBSlot*> rows;
    for (int i = 0; pList != nullptr && pList->GetSlot(i) != nullptr; ++i)
        rows.push_back(pList->GetSlot(i));
    return rows;
}

// A played duel in the player's duel book, and its championship (owned here, not by the duel manager).
struct SPlayedDuel
{
    // Points into the duel book; null when the book did not take the duel.
    CDuelData* record = nullptr;
    // Built around the record above; stays null when setting the duel up failed, so check it
    // before use.
    std::unique_ptr<CDuel> duel;
};

// Takes a duel through the book's own steps, pending and then started, writes the outcome into the
// record and builds the championship from it.
inline SPlayedDuel MakePlayedDuel(const std::map<int, int>& rewards, CDuelData::TPrize prize,
                                  int nState = CDuelData::kStateFinished)
{
    SPlayedDuel played;
    CDuelMgrData* pBook = CGameWorld::GetDuelMgr()->GetDuelMgrData();
    CDuelData::TDDInitInfo info;
    info.type = 0;
    info.rivalUserID = "rival-1";
    info.rivalUserDataID = "rival-1-main";
    info.rivalQuality = 30;
    played.record = pBook->AddPendingDuel(info);
    // The null test comes first, so StartDuel is never asked about a missing record. When only the
    // start fails, the caller gets a record without a championship.
    if (played.record == nullptr || !pBook->StartDuel(played.record->GetDataID()))
        return played;
    for (const auto& [nItem, nAmount] : rewards)
        played.record->SetReward(nItem, nAmount);
    played.record->SetSelectedPrize(prize);
    // The score is fixed at 2 to 1, whatever rewards, prize or state are passed.
    played.record->SetScore(2, 1);
    played.record->SetState(nState);
    CDuel::TInitInfo duel;
    // Definition and data must come from the same record, which is fully filled in by now.
    duel.def = played.record->GetDef();
    duel.data = played.record;
    duel.rivalNick = "Rival Nick";
    duel.rivalProfile.teamName = "Rival FC";
    played.duel.reset(CDuel::Create(duel));
    return played;
}

// A report of a duel the attacker played against the player ten minutes ago, added to the duel book (which owns
// it); the attacker's club is "Club of " and the nick.
inline CDuelReportData* AddReport(const std::string& strID, const std::string& strNick, int nAttackerGoals,
                                  int nOwnGoals, const std::map<int, int>& rewards)
{
    CDuelReportData::TDRDInitInfo info;
    info.transient = true;
    // The logged-in player is the visitor, so localResult holds the attacker's goals and
    // visitorResult the player's own.
    info.visitorID = IGameServerInfo::Get().GetLoggedUserId();
    info.localResult = nAttackerGoals;
    info.visitorResult = nOwnGoals;
    info.duelTS = IGameServerInfo::Get().GetServerTime() - 600;
    auto* pReport = CGameObjectData::Create<CDuelReportData>(info);
    pReport->id = strID;
    // Both ids derive from the report's id: "report-1" gives "attacker-report-1" and
    // "attacker-main-report-1". Distinct report ids therefore mean distinct attackers.
    pReport->localID = "attacker-" + strID;
    pReport->localDataID = "attacker-main-" + strID;
    pReport->localNick = strNick;
    pReport->localProfile.teamName = "Club of " + strNick;
    for (const auto& [nItem, nAmount] : rewards)
        pReport->SetReward(nItem, nAmount);
    // Handed over once filled in; the returned pointer stays owned by the book.
    CGameWorld::GetDuelMgr()->GetDuelMgrData()->AddReport(pReport);
    return pReport;
}

// A duel set up against the user, not yet started, and its championship (owned here, not by the duel manager).
inline SPlayedDuel MakeSetUpDuel(int nType, int nRivalQuality, const std::string& strUser)
{
    SPlayedDuel duel;
    CDuelData::TDDInitInfo info;
    info.type = nType;
    info.rivalUserID = strUser;
    info.rivalUserDataID = strUser + "-main";
    info.rivalQuality = nRivalQuality;
    // The duel stays pending: unlike MakePlayedDuel, nothing here starts it or sets a score,
    // reward or state.
    duel.record = CGameWorld::GetDuelMgr()->GetDuelMgrData()->AddPendingDuel(info);
    if (duel.record == nullptr)
        return duel;
    CDuel::TInitInfo championship;
    championship.def = duel.record->GetDef();
    championship.data = duel.record;
    championship.rivalNick = "Rival Nick";
    duel.duel.reset(CDuel::Create(championship));
    return duel;
}

inline CDuelData::TPrize Prize(int nItem, int nAmount, int nRareness)
{
    CDuelData::TPrize prize;
    prize.nItemID = nItem;
    prize.nQuantity = nAmount;
    prize.nRareness = nRareness;
    return prize;
}

// Puts the strongest card of each kind on the team's bench (from index 0), one by one, until the bench lifts the
// team past the duel's boost limit; the cards go to the vector, which must outlive the bench. Answers how many
// bench places were filled, or -1 when even the strongest bench does not lift it.
inline int BenchUntilBoosted(CTeamData* pTeam, std::vector<std::unique_ptr<CCardData>>& cards,
                             const std::function<void(bool)>& onEachCard = nullptr)
{
    // The baseline is measured before any card is placed; each later measurement counts the bench
    // and is compared with it.
    const int nWithout = CDuel::Quality(pTeam, false);
    int nIndex = 0;
    for (const auto& [nType, defs] : CGameContentMgr::GetInstance()->GetCardDefsByType())
    {
        const CCardDef* pBest = nullptr;
        // The strict comparison keeps the first of several equally strong cards.
        for (const CCardDef* pCardDef : defs)
            if (pBest == nullptr || pCardDef->GetTotalSkill() > pBest->GetTotalSkill())
                pBest = pCardDef;
        // Only types 0 to 3 are used, so at most four cards reach the bench; a type without cards
        // leaves no gap in the bench indices.
        if (pBest == nullptr || nType < 0 || nType > 3)
            continue;
        // Each card has its own heap allocation, so the pointers given to the bench stay valid
        // when the vector grows.
        cards.push_back(std::make_unique<CCardData>());
        // A card that cannot be initialised also ends in -1; it stays in the vector but never
        // reaches the bench.
        if (!cards.back()->Init(CCardData::TCDInitInfo(pBest->GetID(), false, false)))
            return -1;
        // After the increment nIndex equals the number of filled places: if the second card brings
        // the boost, places 0 and 1 are filled and the answer is 2.
        pTeam->SetBenchCard(cards.back().get(), nIndex++);
        const bool bBoosted = CDuel::IsBoost(CDuel::Quality(pTeam, true), nWithout);
        // Called for the deciding card too, before the function returns, so the last call of a
        // successful run passes true.
        if (onEachCard)
            onEachCard(bBoosted);
        if (bBoosted)
            return nIndex;
    }
    // The cards placed so far remain on the bench; ClearBench takes them off.
    return -1;
}

// Empties the team's bench.
inline void ClearBench(CTeamData* pTeam)
{
    // The indices are copied first, so that no slot is cleared while the bench is being iterated.
    std::vector<int> benched;
    for (const auto& [nIndex, pCard] : pTeam->GetBench())
        benched.push_back(nIndex);
    for (int nIndex : benched)
        pTeam->ClearBenchSlot(nIndex);
}
// Another player's public profile and blackboard as the back end hands them over.
inline CDuelMgr::TDuelOpponent Rival(const std::string& strUser, const std::string& strNick, int nQuality, int nShield,
                                     int nDayReports, int nType = 0)
{
    CDuelMgr::TDuelOpponent rival;
    rival.type = nType;
    rival.profile = std::make_shared<CSharedProfileData>();
    // The user id is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
    // The nick goes through a setter below and may hold any characters.
    CJson::Ptr profile = CJson::Parse("{\"id\":\"main-" + strUser + "\",\"userID\":\"" + strUser + "\"}");
    // The handler is given a plain pointer, so the parsed JSON is kept in a local until loading is
    // done.
    CDataSnapshot::CObjectItemHandler profileHandler(profile.get());
    (void)rival.profile->LoadFromSnapshot(profileHandler);
    rival.profile->SetNick(strNick);
    TTeamProfile team;
    team.teamName = "Club of " + strNick;
    rival.profile->SetTeamProfile(team);
    rival.blackboard = std::make_shared<CMPBlackBoardData>();
    CJson::Ptr board = CJson::Parse("{\"userId\":\"" + strUser + "\",\"quality\":" + std::to_string(nQuality) +
                                    ",\"activeShield\":" + std::to_string(nShield) +
                                    ",\"dayReports\":" + std::to_string(nDayReports) + "}");
    CDataSnapshot::CObjectItemHandler boardHandler(board.get());
    (void)rival.blackboard->LoadFromSnapshot(boardHandler);
    return rival;
}
// The box a node's own content covers in the world.
inline sg2d::SGRect WorldBox(sg2d::SGNode* pNode)
{
    // Converts two opposite corners and sorts them, so a mirrored node still gets a positive size:
    // corners at x 50 and 10 give a box starting at 10 with width 40.
    const sg2d::SGSize& size = pNode->getContentSize();
    const sg2d::SGPoint a = pNode->convertToWorldSpace(sg2d::SGPoint(0, 0));
    const sg2d::SGPoint b = pNode->convertToWorldSpace(sg2d::SGPoint(size.width, size.height));
    return sg2d::SGRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Strict comparisons mean that boxes which merely touch do not overlap: 0 to 10 and 10 to 20 are
// apart.
inline bool Overlap(const sg2d::SGRect& a, const sg2d::SGRect& b)
{
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// The texts of the shown labels under the node whose boxes leave the box, with where they stand.
inline std::vector<std::string> LabelsOutside(sg2d::SGNode* pNode, const sg2d::SGRect& box)
{
    std::vector<std::string> outside;
    // An invisible node ends the walk here, so labels below it are skipped even if they are marked
    // visible themselves.
    if (pNode == nullptr || !pNode->isVisible())
        return outside;
    if (auto* pLabel = dynamic_cast<CShadowLabel*>(pNode))
    {
        const sg2d::SGRect own = WorldBox(pLabel);
        // A label whose edge lies exactly on the box's edge still counts as inside.
        if (own.getMinX() < box.getMinX() || own.getMaxX() > box.getMaxX() || own.getMinY() < box.getMinY() ||
            own.getMaxY() > box.getMaxY())
            outside.push_back(LabelText(pLabel) + " at " + std::to_string(own.getMinX()) + "," +
                              std::to_string(own.getMinY()) + " to " + std::to_string(own.getMaxX()) + "," +
                              std::to_string(own.getMaxY()));
    }
    // The walk goes on below a label as well, so labels nested in other labels are checked against
    // the same box.
    sg2d::SGArray* pChildren = pNode->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        for (std::string& text : LabelsOutside(static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i)), box))
            outside.push_back(std::move(text));
    return outside;
}
} // namespace duel_test
