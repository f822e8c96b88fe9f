#include "classes/client/view/gui/building/CBuildingGeneral.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/rewards/COpportunityPopup.h"

#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"

namespace
{
constexpr int32_t kResearchPlot = 7012;
constexpr int32_t kResearchBuilding = 402;
// Half an hour of research for 2,000 coins.
constexpr int32_t kResearchTask = 4026;
// An hour's accelerator for 5 gems.
constexpr int32_t kHourPack = 1031;
constexpr int32_t kHourAccelerator = 301;

// A fresh offline game in its city with a research building built, and its panel for a research task.
class CBuildingGeneralGLTest : public city_test::CCityGLTest
{
protected:
    void SetUp() override
    {
        CCityGLTest::SetUp();
        if (HasFatalFailure())
            return;
        CBuildingData* pRecord = CityData()->AddBuilding(kResearchPlot, kResearchBuilding, false);
        ASSERT_NE(nullptr, pRecord);
        pRecord->SetState(1);
        pRecord->LevelUp();
        m_pBuilding = CGameWorld::GetCity()->GetBuildingByDataId(pRecord->GetDataID());
        ASSERT_NE(nullptr, m_pBuilding);
        m_pTask = pRecord->GetTaskForDef(kResearchTask);
        ASSERT_NE(nullptr, m_pTask);
    }
    CBuildingGeneral* OpenTaskPanel()
    {
        CBuildingGeneral::TBGInitInifo panel;
        panel.building = m_pBuilding;
        panel.task = m_pTask;
        panel.plotId = kResearchPlot;
        panel.buildingDefId = kResearchBuilding;
        auto* pPanel = dynamic_cast<CBuildingGeneral*>(CityScreens::Push(CBuildingGeneral::kName, "CBuildingGeneral", panel));
        Frames(30);
        return pPanel;
    }
    // The hour's accelerator may be offered for a video, and the next draw offers it.
    static void OfferAccelerators()
    {
        auto* pPack = CGameContentMgr::GetInstance()->GetDef<CShopPackDef>(kHourPack);
        ASSERT_NE(nullptr, pPack);
        cJSON* pJson = pPack->Save();
        cJSON_AddBoolToObject(pJson, "adAllowed", true);
        ASSERT_TRUE(pPack->Load(pJson));
        cJSON_Delete(pJson);
        for (uint32_t uSeed = 1;; ++uSeed)
        {
            CGameRandomizer probe;
            probe.SetState(uSeed);
            if (probe.GetRandomInt(0, 100) <= 0)
                return CGameRandomizer::GetInstance()->SetState(uSeed);
        }
    }
    static COpportunityPopup* Offer() { return dynamic_cast<COpportunityPopup*>(City()->GetTopLayer()); }

    CBuilding* m_pBuilding = nullptr;
    CTaskData* m_pTask = nullptr;
};

struct SOfferCase
{
    const char* name;
    // How the offer ends: paid with gems, closed, or removed unanswered.
    enum EAnswer
    {
        kPaid,
        kClosed,
        kRemoved
    } answer;
    // The coins are taken away while the offer is open, so the start fails.
    bool bStartFails;
    bool bRuns;
    int nTimeLeft;
    int nAcceleratorsHeld;
};

const SOfferCase kOfferCases[] = {
    {"PaidAcceleratesTheStartedTask", SOfferCase::kPaid, false, false, 0, 0},
    {"ClosedStartsWithoutAccelerator", SOfferCase::kClosed, false, true, 1800, 0},
    {"UnansweredStartsNothing", SOfferCase::kRemoved, false, false, 0, 0},
    {"AFailedStartKeepsTheAccelerator", SOfferCase::kPaid, true, false, 0, 1},
};

class CBuildingOfferGLTest : public CBuildingGeneralGLTest, public testing::WithParamInterface<SOfferCase>
{
};

// A plain start first offers an accelerator; the task starts once the offer is answered, and the accelerator goes
// to it only when the start is done.
TEST_P(CBuildingOfferGLTest, TheVideoOfferComesBeforeThePlainStart)
{
    const SOfferCase& c = GetParam();
    CBuildingGeneral* pPanel = OpenTaskPanel();
    ASSERT_NE(nullptr, pPanel);
    ASSERT_EQ(CBuildingGeneral::kTask, pPanel->GetMode());
    OfferAccelerators();
    const int32_t nCoins = Player()->GetCoins();
    pPanel->Act(false);
    Frames(30);
    COpportunityPopup* pOffer = Offer();
    ASSERT_NE(nullptr, pOffer);
    EXPECT_EQ(kHourPack, pOffer->GetPack()->GetID());
    EXPECT_FALSE(m_pTask->IsRunning());
    EXPECT_EQ(nCoins, Player()->GetCoins());
    if (c.bStartFails)
        Player()->AddCoins(-Player()->GetCoins());
    if (c.answer == SOfferCase::kPaid)
        pOffer->OnPay();
    else if (c.answer == SOfferCase::kClosed)
        pOffer->OnClose();
    else
        (void)City()->RemoveLayer(pOffer);
    Frames(60);
    EXPECT_EQ(c.bRuns, m_pTask->IsRunning());
    if (c.bRuns)
    {
        EXPECT_EQ(c.nTimeLeft, m_pTask->GetTimeLeft());
    }
    EXPECT_EQ(c.nAcceleratorsHeld, Player()->GetItemCountById(kHourAccelerator));
    // Paid or closed, a done start charges its coins; an unanswered offer charges nothing.
    const bool bCharged = c.answer != SOfferCase::kRemoved && !c.bStartFails;
    if (!c.bStartFails)
    {
        EXPECT_EQ(bCharged ? nCoins - 2000 : nCoins, Player()->GetCoins());
    }
    EXPECT_EQ(pPanel, City()->GetTopLayer());
}

INSTANTIATE_TEST_SUITE_P(Offers, CBuildingOfferGLTest, testing::ValuesIn(kOfferCases),
                         [](const testing::TestParamInfo<SOfferCase>& info) { return std::string(info.param.name); });
} // namespace
