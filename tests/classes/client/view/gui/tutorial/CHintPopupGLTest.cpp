#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/city/CBulletinPopup.h"
#include "classes/client/view/gui/components/CCheckBox.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/tutorial/CHintPopup.h"
#include "classes/client/view/gui/tutorial/CTutorialPresenter.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdModifyHint.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/quest/CHintsMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "classes/common/game/ITutorialPresenter.h"
#include "sg2d/platform/SGCommon.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Shown;

namespace
{
// The hint answers the popup recorded: hint id and state.
struct SAnswers
{
    void On(CGameCommand* pCommand)
    {
        if (const auto* pModify = dynamic_cast<const CGameCmdModifyHint*>(pCommand))
            list.emplace_back(pModify->GetHintId(), pModify->GetOperation());
    }
    std::vector<std::pair<int, int>> list;
};

std::vector<std::pair<std::string, std::string>>& MessageBoxes()
{
    static std::vector<std::pair<std::string, std::string>> s_boxes;
    return s_boxes;
}

void RecordMessageBox(const char* szMessage, const char* szTitle)
{
    MessageBoxes().emplace_back(szMessage ? szMessage : "", szTitle ? szTitle : "");
}

// A hint as the design file would hold it.
struct SHint
{
    int hType;
    int type;
    int tId;
    int tutoId;
};

class CHintPopupGLTest : public shop_test::ShopGLTest
{
protected:
    void SetUp() override
    {
        ShopGLTest::SetUp();
        MessageBoxes().clear();
        m_pPreviousBox = sg2d::SGSetMessageBoxPresenter(&RecordMessageBox);
        ITutorialPresenter::Register(&m_presenter);
        m_listener.Connect(CGameCmdMgr::OnCommandAdded, {&m_answers, &SAnswers::On});
    }
    void TearDown() override
    {
        m_listener.Disconnect();
        ITutorialPresenter::Register(nullptr);
        (void)sg2d::SGSetMessageBoxPresenter(m_pPreviousBox);
        ShopGLTest::TearDown();
    }

    // Defined in the test's own object, with the shipped first hint's texts.
    const CHintDef& MakeHint(const SHint& hint)
    {
        const std::string strJson = "{\"ID\":1700,\"label\":\"test\",\"type\":" + std::to_string(hint.type) +
                                    ",\"tId\":" + std::to_string(hint.tId) +
                                    ",\"time\":60,\"hType\":" + std::to_string(hint.hType) +
                                    ",\"tit\":\"##IDS_HINT_0##\",\"text\":" + "\"##IDS_HINT_0_TEXT##\",\"tutoId\":" +
                                    std::to_string(hint.tutoId) + "}";
        cJSON* pJson = cJSON_Parse(strJson.c_str());
        EXPECT_TRUE(m_def.Load(pJson));
        cJSON_Delete(pJson);
        // Its record, as the hints manager has one for every hint it shows.
        CHintsMgrData* pHints = CGameWorld::GetCity()->GetCityData()->GetHintsMgrData();
        if (pHints->GetHintData(m_def.GetID()) == nullptr)
            pHints->CreateHint(m_def);
        return m_def;
    }
    CHintPopup* Open(const SHint& hint)
    {
        CHintPopup* pPopup = Screens::Open<CHintPopup>(CHintPopup::InfoFor(MakeHint(hint)));
        Settle();
        EXPECT_EQ(Top(), pPopup);
        return pPopup;
    }
    // A tap on the popup away from its button and box.
    void TapPanel() { TapAt(160.0f, 300.0f); }

    ITutorialPresenter m_presenter;
    SAnswers m_answers;
    TEventListener<CGameCommand*> m_listener;
    CHintDef m_def;
    sg2d::SGMessageBoxPresenter m_pPreviousBox = nullptr;
};

struct SAnswerCase
{
    const char* name;
    int hType;
    bool tickBox;
    bool closeButton;
    int state;
};

const SAnswerCase kAnswerCases[] = {
    {"CheckHintTappedUnticked", 1, false, false, CGameCmdModifyHint::kStartTimer},
    {"CheckHintTickedThenTapped", 1, true, false, CGameCmdModifyHint::kDismiss},
    {"CheckHintTickedThenClosed", 1, true, true, CGameCmdModifyHint::kDismiss},
    {"PlainHintTapped", 0, false, false, CGameCmdModifyHint::kStartTimer},
    {"OtherKindClosed", 3, false, true, CGameCmdModifyHint::kStartTimer},
    {"TutorialHintClosedByItsButton", 2, false, true, CGameCmdModifyHint::kStartTimer},
};

class CHintPopupAnswerGLTest : public CHintPopupGLTest, public ::testing::WithParamInterface<SAnswerCase>
{
};

// The lines the kind of hint shows, and the one answer a tap or the close button records; the popup leaves the
// city and no tutorial starts.
TEST_P(CHintPopupAnswerGLTest, RecordsOneAnswerAndCloses)
{
    const SAnswerCase& c = GetParam();
    CHintPopup* pPopup = Open({c.hType, 2, 0, 0});
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetTitle()->GetText(), L("##IDS_HINT_0##"));
    EXPECT_EQ(Text(pPopup->GetText()), L("##IDS_HINT_0_TEXT##"));
    EXPECT_EQ(Shown(pPopup->GetCheckNode()), c.hType == 1);
    EXPECT_EQ(Shown(pPopup->GetTutorialNode()), c.hType == 2);
    if (c.hType == 1)
    {
        EXPECT_EQ(Text(pPopup->GetCheckLabel()), L("##IDS_HINT_CHECK##"));
        EXPECT_FALSE(pPopup->GetCheckBox()->m_bChecked);
    }
    if (c.hType == 2)
    {
        EXPECT_EQ(Text(pPopup->GetTutorialText()), L("##IDS_BT_TUTO##"));
        EXPECT_EQ(pPopup->GetTutorialText()->numberOfRunningActions(), 1u);
    }
    if (c.tickBox)
    {
        Tap(pPopup->GetCheckBox());
        ASSERT_TRUE(pPopup->GetCheckBox()->m_bChecked);
        ASSERT_TRUE(m_answers.list.empty());
    }
    if (c.closeButton)
        Tap(pPopup->GetCloseButton());
    else
        TapPanel();
    // A second tap before the pop records nothing more.
    TapPanel();
    Settle();
    EXPECT_EQ(m_answers.list, (std::vector<std::pair<int, int>>{{1700, c.state}}));
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_TRUE(m_presenter.steps.empty());
    EXPECT_TRUE(m_presenter.buildingSteps.empty());
    EXPECT_TRUE(MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Hints, CHintPopupAnswerGLTest, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A pooled popup opened again starts unticked and shows the lines of its new hint only.
TEST_F(CHintPopupGLTest, ReopenedPopupForgetsTheLastHint)
{
    CHintPopup* pPopup = Open({1, 2, 0, 0});
    ASSERT_NE(pPopup, nullptr);
    Tap(pPopup->GetCheckBox());
    Tap(pPopup->GetCloseButton());
    Settle();
    pPopup = Open({1, 2, 0, 0});
    ASSERT_NE(pPopup, nullptr);
    EXPECT_FALSE(pPopup->GetCheckBox()->m_bChecked);
    EXPECT_FALSE(pPopup->GetCheckBox()->GetCheckMark()->isVisible());
    TapPanel();
    Settle();
    pPopup = Open({0, 2, 0, 0});
    ASSERT_NE(pPopup, nullptr);
    EXPECT_FALSE(Shown(pPopup->GetCheckNode()));
    EXPECT_FALSE(Shown(pPopup->GetTutorialNode()));
    TapPanel();
    Settle();
    EXPECT_EQ(m_answers.list, (std::vector<std::pair<int, int>>{{1700, 2}, {1700, 1}, {1700, 1}}));
}

struct STutorialCase
{
    const char* name;
    int type;
    bool withTutorial;
    // What follows: 0 the tutorial's first step, 1 the building's city input, 2 the design error.
    int outcome;
};

const STutorialCase kTutorialCases[] = {
    {"ItsOwnTutorial", 2, true, 0},
    {"BuildingHintWithoutTutorial", 1, false, 1},
    {"OtherHintWithoutTutorial", 2, false, 2},
};

class CHintPopupTutorialGLTest : public CHintPopupGLTest, public ::testing::WithParamInterface<STutorialCase>
{
};

// A tap on a go-to-tutorial hint marks it done, takes every screen off the city and starts what teaches it: its
// tutorial, the city input on the building it names, or the design error for a hint with neither.
TEST_P(CHintPopupTutorialGLTest, TapStartsWhatTeachesTheHint)
{
    const STutorialCase& c = GetParam();
    // A player who has not been through the first tutorial.
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    ASSERT_NE(pTutorial, nullptr);
    const_cast<std::set<int>&>(pTutorial->GetTutorialMgrData()->GetDone()).erase(CTutorialMgr::kFirstTutorial);
    ASSERT_NE(CBulletinPopup::Show(), nullptr);
    Settle();
    CHintPopup* pPopup = Open({2, c.type, 0, c.withTutorial ? CTutorialMgr::kFirstTutorial : 0});
    ASSERT_NE(pPopup, nullptr);
    ASSERT_EQ(City()->GetStackSize(), 3u);
    TapPanel();
    TapPanel();
    Settle();
    EXPECT_EQ(m_answers.list, (std::vector<std::pair<int, int>>{{1700, CGameCmdModifyHint::kDismiss}}));
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_EQ(Blocks(), 0);
    if (c.outcome == 0)
    {
        ASSERT_EQ(m_presenter.steps.size(), 1u);
        EXPECT_EQ(m_presenter.steps[0].nSequence, CTutorialMgr::kFirstTutorial);
        EXPECT_EQ(m_presenter.steps[0].pDef->GetID(), CTutorialMgr::kFirstTutorial);
        EXPECT_TRUE(pTutorial->IsSequenceRunning());
    }
    else
        EXPECT_TRUE(m_presenter.steps.empty());
    // The stadium, definition 0, stands on the new game's city.
    EXPECT_EQ(m_presenter.buildingSteps.size(), c.outcome == 1 ? 1u : 0u);
    if (c.outcome == 2)
        EXPECT_EQ(MessageBoxes(),
                  (std::vector<std::pair<std::string, std::string>>{{"No hay definido tutorial", "Design error"}}));
    else
        EXPECT_TRUE(MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Hints, CHintPopupTutorialGLTest, ::testing::ValuesIn(kTutorialCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's tutorial presenter shows a hint the hints manager asks for as its popup over the city.
TEST_F(CHintPopupGLTest, TheGamesPresenterShowsAHintAsItsPopup)
{
    const CHintDef& def = MakeHint({0, 1, 1, 0});
    CTutorialPresenter::Get().ShowHint(def);
    Settle();
    auto* pPopup = dynamic_cast<CHintPopup*>(Top());
    ASSERT_NE(pPopup, nullptr);
    City()->PopTopLayer();
    Settle();
    EXPECT_EQ(dynamic_cast<CHintPopup*>(Top()), nullptr);
}
} // namespace
