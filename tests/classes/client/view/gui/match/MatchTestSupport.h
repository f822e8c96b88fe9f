#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "classes/client/system/Ads.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CChampionshipData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"

namespace match_test
{
// The event of the definition under the key, running from a minute ago for an hour, read into the city's event
// records as the events query brings it; null when it could not be made.
inline CEventData* AddRunningEvent(int32_t nDefID, const std::string& strKey)
{
    CEventData::TEDInitInfo info;
    info.defID = nDefID;
    info.key = strKey;
    info.start = static_cast<int32_t>(RecordLookup::Now()) - 60;
    info.end = static_cast<int32_t>(RecordLookup::Now()) + 3600;
    std::unique_ptr<CEventData> pEvent(CGameObjectData::Create<CEventData>(info));
    CEventMgrData* pEvents = CityLookup::City() != nullptr ? CityLookup::City()->GetEventMgrData() : nullptr;
    if (pEvent == nullptr || pEvents == nullptr)
        return nullptr;
    std::string strEvent;
    CDataSnapshot::CObjectItemHandler(*pEvent).ToString(strEvent, false);
    CJson::Ptr json = CJson::Parse(R"({"dataID":)" + std::to_string(pEvents->GetDataID()) +
                                   R"(,"eventDatas":[{"eventID":")" + strKey + R"(","eventData":)" + strEvent + "}]}");
    if (json == nullptr)
        return nullptr;
    CDataSnapshot::CObjectItemHandler handler(json.get());
    if (!pEvents->LoadFromSnapshot(handler))
        return nullptr;
    return pEvents->GetEventData(strKey);
}

// Fills the empty places of the player's line-up with cards not in it.
inline void FillLineup()
{
    CTeamData* pTeam = CGameWorld::GetPlayer()->GetTeam()->GetTeamData();
    std::set<CCardData*> used;
    for (const auto& [nSlot, pCard] : pTeam->GetLineup())
        used.insert(pCard);
    for (const auto& [nIndex, pCard] : pTeam->GetBench())
        used.insert(pCard);
    int nSlot = 0;
    for (const auto& [nId, pCard] : CGameWorld::GetPlayer()->GetCards())
    {
        while (nSlot < 11 && pTeam->GetLineup().count(nSlot) != 0)
            ++nSlot;
        if (nSlot >= 11)
            break;
        if (used.count(pCard->GetCardData()) == 0)
            pTeam->SetCardAtSlot(pCard->GetCardData(), nSlot);
    }
}

// The sprites under the node that draw a frame of some size: a crest whose layers name no known item, or a
// frame missing from its sheet, draws none.
inline int DrawnSprites(sg2d::SGNode* pNode)
{
    if (pNode == nullptr)
        return 0;
    auto* pSprite = dynamic_cast<sg2d::SGSprite*>(pNode);
    int nCount = pSprite != nullptr && pSprite->getContentSize().width > 0.0f ? 1 : 0;
    for (unsigned i = 0; i < pNode->getChildrenCount(); ++i)
        nCount += DrawnSprites(static_cast<sg2d::SGNode*>(pNode->getChildren()->objectAtIndex(i)));
    return nCount;
}

// An ad service that shows nothing, has a rewarded video ready when told so and notes each zone it was asked to
// show.
class CRecordingAds : public Ads
{
public:
    bool IsThereAvailableAd() override { return bAvailable; }
    void ShowAd(const std::string& strZoneId) override { shown.push_back(strZoneId); }
    bool bAvailable = true;
    std::vector<std::string> shown;
};

// A randomizer state whose next draw of 0 to 100 lies within the chance (at most nPercent) or above it.
inline uint32_t StateDrawing(bool bWithin, int nPercent)
{
    for (uint32_t uState = 1;; ++uState)
    {
        CGameRandomizer probe;
        probe.SetState(uState);
        if ((probe.GetRandomInt(0, 100) <= nPercent) == bWithin)
            return uState;
    }
}

// The metric events sent, by name.
class CMetricsLog : public IGameMetrics
{
public:
    struct SEvent
    {
        std::string strName;
        std::string strParamName;
        std::string strParamValue;
        std::map<std::string, int> variables;
    };

    CMetricsLog() { Register(this); }
    ~CMetricsLog() override { Register(nullptr); }
    void SetBalance(int, int) override {}
    void TrackLevelUp(int) override {}
    void SetUserLevel(int) override {}
    void TrackInstallLevel(int) override {}
    void SendEvent(const std::string& strName, const std::string& strParamName, const std::string& strParamValue,
                   const std::map<std::string, int>* pVariables) override
    {
        events.push_back(
            {strName, strParamName, strParamValue, pVariables ? *pVariables : std::map<std::string, int>()});
    }
    const SEvent* Find(const std::string& strName) const
    {
        for (const SEvent& event : events)
            if (event.strName == strName)
                return &event;
        return nullptr;
    }

    std::vector<SEvent> events;
};

// A city on fresh data with the first challenge's match prepared (not played): the tests write its score,
// incidents, ratings and experience themselves.
class CMatchGLTest : public city_test::CCityGLTest
{
protected:
    void SetUp() override
    {
        city_test::CCityGLTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_record.Init(CGameObjectData::TInitInfo(kChallenge, false)));
        m_pChallenge = CGameWorld::GetChallengeMgr()->GetChallenge(&m_record);
        ASSERT_NE(m_pChallenge, nullptr);
        if (!PreparesMatch())
            return;
        TKeloLatentResult<CMatch*>* pPrepare = CGameWorld::GetMatchMgr()->PrepareMatch(m_pChallenge);
        ASSERT_NE(pPrepare, nullptr);
        ASSERT_TRUE(RunUntil([pPrepare] { return pPrepare->IsReady(); }));
        m_pMatch = CGameWorld::GetMatchMgr()->GetMatch();
        ASSERT_NE(m_pMatch, nullptr);
        for (const CMatchTeam* pSide : {&m_pMatch->GetHome(), &m_pMatch->GetAway()})
            ASSERT_FALSE(pSide->GetLineup().empty());
    }

    virtual bool PreparesMatch() const { return true; }
    // The side's line-up players by ascending card ID.
    std::vector<CTeamPlayer*> Players(bool bHome) const
    {
        std::map<int, CTeamPlayer*> players;
        for (const auto& [nSlot, pPlayer] : (bHome ? m_pMatch->GetHome() : m_pMatch->GetAway()).GetLineup())
            players[pPlayer->GetCardData()->GetDefID()] = pPlayer;
        std::vector<CTeamPlayer*> list;
        for (const auto& [nId, pPlayer] : players)
            list.push_back(pPlayer);
        return list;
    }
    void AddIncident(int nKind, bool bHome, CTeamPlayer* pPlayer, int nHalf, int nMinute)
    {
        CMatch::TIncident incident;
        incident.kind = nKind;
        incident.team = bHome ? &m_pMatch->GetHome() : &m_pMatch->GetAway();
        incident.player = pPlayer;
        incident.half = nHalf;
        incident.minute = nMinute;
        m_pMatch->GetStats().incidents.push_back(incident);
        if (nKind == 0)
            ++(bHome ? m_pMatch->GetStats().homeGoals : m_pMatch->GetStats().awayGoals);
    }

    // The slots of a list, top down (the list keeps its last row first).
    static std::vector<CBaseSGBSlot*> Rows(CGenericScrollList* pList)
    {
        std::vector<CBaseSGBSlot*> rows;
        for (int i = 0; pList != nullptr && pList->GetSlot(i) != nullptr; ++i)
            rows.insert(rows.begin(), pList->GetSlot(i));
        return rows;
    }
    static std::string Text(CShadowLabel* pLabel) { return pLabel ? pLabel->GetMainLabel()->getString() : "<none>"; }

    // One finger on the GL view, in design points from the bottom left: 0 down, 1 moved, 2 lifted.
    void Touch(int nPhase, const sg2d::SGPoint& point)
    {
        int nId = 1;
        float fx = point.x, fy = 480.0f - point.y;
        if (nPhase == 0)
            framework_test::FrameworkGLTest::m_view.handleTouchesBegin(1, &nId, &fx, &fy);
        else if (nPhase == 1)
            framework_test::FrameworkGLTest::m_view.handleTouchesMove(1, &nId, &fx, &fy);
        else
            framework_test::FrameworkGLTest::m_view.handleTouchesEnd(1, &nId, &fx, &fy);
    }
    static sg2d::SGPoint CentreOf(sg2d::SGNode* pNode)
    {
        const sg2d::SGSize size = pNode->getContentSize();
        return pNode->convertToWorldSpace(sg2d::SGPoint(size.width / 2, size.height / 2));
    }
    // A finger dragged by (dx, dy) in steps, a frame after each.
    void Drag(const sg2d::SGPoint& from, float dx, float dy, int nSteps)
    {
        Touch(0, from);
        Frames(1);
        for (int i = 1; i <= nSteps; ++i)
        {
            Touch(1, sg2d::SGPoint(from.x + dx * static_cast<float>(i) / static_cast<float>(nSteps),
                                   from.y + dy * static_cast<float>(i) / static_cast<float>(nSteps)));
            Frames(1);
        }
        Touch(2, sg2d::SGPoint(from.x + dx, from.y + dy));
    }
    static std::string L(const char* szKey) { return IGameLocalization::Get().Localize(szKey); }

    template <class T, class TInfo> T* MakeSlot(const char* szName, const TInfo& info)
    {
        T* pSlot = GetOrCreateLayer<T>(m_pDirector, szName, nullptr);
        EXPECT_NE(pSlot, nullptr);
        if (pSlot == nullptr)
            return nullptr;
        // Held by the test until its end, whether or not the pool takes it back; initialised before it enters the
        // scene, as a list does with its rows.
        pSlot->retain();
        m_taken.push_back(pSlot);
        EXPECT_TRUE(pSlot->Init(info));
        City()->GetOverlayNode()->addChild(pSlot);
        return pSlot;
    }
    void TearDown() override
    {
        for (CBaseSGBLayer* pLayer : m_taken)
        {
            pLayer->Release();
            pLayer->removeFromParentAndCleanup(true);
            pLayer->release();
        }
        m_taken.clear();
        city_test::CCityGLTest::TearDown();
    }

    static constexpr int32_t kChallenge = 700;
    CChallengeData m_record;
    CChallenge* m_pChallenge = nullptr;
    CMatch* m_pMatch = nullptr;
    std::vector<CBaseSGBLayer*> m_taken;
};
} // namespace match_test
