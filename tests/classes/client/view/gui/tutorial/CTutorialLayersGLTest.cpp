#include "KeloFramework/classes/core/TEventListener.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/challenge/CChallengeFinsihInfo.h"
#include "classes/client/view/gui/city/CCityContent.h"
#include "classes/client/view/gui/city/CCitySlot.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/profile/CChangeNamePopup.h"
#include "classes/client/view/gui/profile/CProfileTabs.h"
#include "classes/client/view/gui/quests/CQuestInfo.h"
#include "classes/client/view/gui/scenes/CScriptTargets.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/tutorial/CTooltipLayer.h"
#include "classes/client/view/gui/tutorial/CTutorialCityInput.h"
#include "classes/client/view/gui/tutorial/CTutorialConditionalInput.h"
#include "classes/client/view/gui/tutorial/CTutorialEditPopup.h"
#include "classes/client/view/gui/tutorial/CTutorialInput.h"
#include "classes/client/view/gui/tutorial/CTutorialPopup.h"
#include "classes/client/view/gui/tutorial/CTutorialPresenter.h"
#include "classes/client/view/gui/tutorial/CTutorialTooltip.h"
#include "classes/client/view/gui/tutorial/CTutorialWait.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/text_input_node/SGIMEDispatcher.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/classes/client/view/gui/screens/LookCheck.h"
#include "tests/classes/common/data/DefTestSupport.h"

namespace
{
using city_test::CCityGLTest;

// A pressable target that notes the releases it is handed and starts the commands a test gives it.
class CProbeTarget : public CSceneLayer
{
public:
    CProbeTarget()
    {
        (void)Init(TInitInfo(true, true));
        ignoreAnchorPointForPosition(false);
        setAnchorPoint(sg2d::SGPoint(0, 0));
        setContentSize(sg2d::SGSize(60, 40));
        setPosition(sg2d::SGPoint(100, 100));
    }
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*) override
    {
        pPressed = pTouch;
        return HitTest(this, pTouch);
    }
    // Like the city map, it takes a release only for the touch it was pressed with.
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent*) override
    {
        if (pTouch != pPressed)
            return;
        releases.push_back({pTouch, pTouch->getLocation(), pTouch->getID()});
        for (CGameCommand* pCommand : commands)
            CGameCmdMgr::OnCommandAdded.Fire(pCommand);
    }
    void sgTouchCancelled(sg2d::SGTouch*, sg2d::SGEvent*) override { ++cancels; }

    struct SRelease
    {
        sg2d::SGTouch* pTouch;
        sg2d::SGPoint location;
        int nId;
    };
    std::vector<SRelease> releases;
    std::vector<CGameCommand*> commands;
    sg2d::SGTouch* pPressed = nullptr;
    int cancels = 0;
};

// The city with the real presenter showing small step fixtures.
class CTutorialLayersGLTest : public CCityGLTest
{
protected:
    void SetUp() override
    {
        CCityGLTest::SetUp();
        if (HasFatalFailure())
            return;
        CTutorialPresenter::Install();
        (void)sg2d::SGTakeRecordedMessageBoxes();
        GlView().setTouchDelegate(sg2d::SGDirector::sharedDirector()->getTouchDispatcher());
    }
    void TearDown() override
    {
        GlView().setTouchDelegate(nullptr);
        CTutorialPresenter::Uninstall();
        CCityGLTest::TearDown();
    }

    static CTutorialMgr* Tutorial() { return CGameWorld::GetTutorialMgr(); }
    static void AddStep(const std::string& strJson)
    {
        DefTest::AddDef<CQuestTutorialActionDef>(*CGameContentMgr::GetInstance(), strJson);
    }
    static bool Done(int nSequence) { return Tutorial()->GetTutorialMgrData()->IsActionDone(nSequence); }
    template <class T> static T* Top() { return dynamic_cast<T*>(City()->GetTopLayer()); }
    void Settle() { Frames(10); }
    sg2d_test::NoSurfaceView& GlView() { return framework_test::FrameworkGLTest::m_view; }
    void Touch(int nPhase, float x, float y)
    {
        int nId = 1;
        float fx = x, fy = 480.0f - y;
        if (nPhase == 0)
            GlView().handleTouchesBegin(1, &nId, &fx, &fy);
        else
            GlView().handleTouchesEnd(1, &nId, &fx, &fy);
    }
    void TapAt(float x, float y)
    {
        Touch(0, x, y);
        Touch(2, x, y);
    }
    // The probe placed on the city layer under the tag the fixtures' steps name.
    CProbeTarget* AddProbe()
    {
        auto* pProbe = new CProbeTarget();
        pProbe->setTag(kProbeTag);
        City()->GetFirstLayer()->addChild(pProbe, 50);
        pProbe->release();
        return pProbe;
    }
    static constexpr int kProbeTag = 57997;
};

// A popup step is pushed by the presenter; a tap removes it, its exit runs the next step, and the last step ends
// the sequence with nothing left held. A second tap in the same frame pops nothing else.
TEST_F(CTutorialLayersGLTest, APopupChainRunsToItsEndByTaps)
{
    AddStep(R"({"ID":57100,"label":"tA","type":0,"title":"##IDS_LBL_CONTINUE##","nextId":57101})");
    AddStep(R"({"ID":57101,"label":"tB","type":0,"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57100, false), 57100);
    Settle();
    auto* pFirst = Top<CTutorialPopup>();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetActionDef()->GetID(), 57100);
    EXPECT_FALSE(pFirst->GetLayerInfo().hidesPrevious);
    // A script looks through the tutorial layer to the city below it: a plot's label reaches its picture.
    const std::string strStadium = CCityContent::GetSlotDef(CCityContent::kCentreSlot)->GetLabel();
    std::string strWhy;
    EXPECT_EQ(CScriptTargets::Find(City(), strStadium, strWhy), Plot(CCityContent::kCentreSlot)->GetPlotSprite())
        << strWhy;
    EXPECT_EQ(CTutorialPresenter::Get().GetLayers().size(), 1u);
    const size_t uStack = City()->GetStackSize();
    sg2d::SGTouch touch;
    pFirst->sgTouchEnded(&touch, nullptr);
    pFirst->sgTouchEnded(&touch, nullptr);
    Settle();
    auto* pSecond = Top<CTutorialPopup>();
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->GetActionDef()->GetID(), 57101);
    EXPECT_EQ(City()->GetStackSize(), uStack);
    pSecond->sgTouchEnded(&touch, nullptr);
    Settle();
    EXPECT_EQ(Top<CTutorialPopup>(), nullptr);
    EXPECT_TRUE(IsCityIdle());
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(57100));
    EXPECT_TRUE(Done(57100));
    EXPECT_TRUE(CTutorialPresenter::Get().GetLayers().empty());
}

// A tag path that finds nothing shows the design error with the path, ends the tutorial and takes its layer away.
TEST_F(CTutorialLayersGLTest, ATargetNotFoundEndsTheTutorialAndRemovesItsLayer)
{
    AddStep(R"({"ID":57110,"label":"tC","type":1,"text":"##IDS_LBL_CONTINUE##","tags":[10,20,30]})");
    ASSERT_EQ(Tutorial()->StartAction(57110, false), 57110);
    Settle();
    const auto boxes = sg2d::SGTakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strTitle, "Design error");
    EXPECT_NE(boxes[0].strMessage.find("taget with tag 1020:30: not found for action 57110"), std::string::npos);
    EXPECT_FALSE(Tutorial()->IsSequenceRunning());
    EXPECT_TRUE(Tutorial()->IsSaveGame());
    EXPECT_EQ(Top<CTutorialTooltip>(), nullptr);
    EXPECT_TRUE(IsCityIdle());
    EXPECT_TRUE(CTutorialPresenter::Get().GetLayers().empty());
}

// A step of an unknown type takes the design-error path; a step that cannot be shown without a city is forgotten
// unrecorded with saving back on.
TEST_F(CTutorialLayersGLTest, StepsThatCannotShowEndOrAreForgotten)
{
    AddStep(R"({"ID":57120,"label":"tD","type":9,"sgame":false})");
    ASSERT_EQ(Tutorial()->StartAction(57120, false), 57120);
    EXPECT_EQ(sg2d::SGTakeRecordedMessageBoxes().size(), 1u);
    EXPECT_FALSE(Tutorial()->IsSequenceRunning());
    EXPECT_TRUE(Done(57120));

    AddStep(R"({"ID":57121,"label":"tE","type":0,"sgame":false})");
    ASSERT_EQ(Tutorial()->StartAction(57121, false), 57121);
    Settle();
    ASSERT_NE(Top<CTutorialPopup>(), nullptr);
    EXPECT_FALSE(Tutorial()->IsSaveGame());
    // The city going away ends its layers silently; the manager forgets the sequence as after a restart.
    CTutorialPresenter::Get().EndAll();
    EXPECT_FALSE(Tutorial()->IsSequenceRunning());
    EXPECT_FALSE(Done(57121));
    EXPECT_TRUE(Tutorial()->IsSaveGame());
    EXPECT_TRUE(CTutorialPresenter::Get().GetLayers().empty());
}

// A tooltip waiting on the header's home: the home signal before any tap removes the layer and ends the step.
TEST_F(CTutorialLayersGLTest, AWaitingTooltipEndsAtTheHomeSignalBeforeAnyTap)
{
    // The step points at the city layer itself.
    City()->GetFirstLayer()->setTag(57999);
    AddStep(R"({"ID":57130,"label":"tF","type":1,"cond":2,"text":"##IDS_LBL_CONTINUE##","tags":[57999],"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57130, false), 57130);
    Settle();
    auto* pTooltip = Top<CTutorialTooltip>();
    ASSERT_NE(pTooltip, nullptr);
    EXPECT_EQ(pTooltip->GetMainTarget(), City()->GetFirstLayer());
    EXPECT_TRUE(pTooltip->IsWaitingEvent());
    City()->GetHeader()->GoHome();
    Settle();
    EXPECT_EQ(Top<CTutorialTooltip>(), nullptr);
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(57130));
    EXPECT_TRUE(Done(57130));
    EXPECT_TRUE(CTutorialPresenter::Get().GetLayers().empty());
}

// A game made with the first run skipped has every shipped step recorded done: no sequence starts, nothing shows.
TEST_F(CTutorialLayersGLTest, AGameMadeWithTheFirstRunSkippedStartsNoTutorial)
{
    const auto& steps = CGameContentMgr::GetInstance()->GetTutorialActionDefs();
    ASSERT_FALSE(steps.empty());
    for (const CQuestTutorialActionDef* pStep : steps)
    {
        EXPECT_TRUE(Done(pStep->GetID())) << pStep->GetID();
        EXPECT_EQ(Tutorial()->StartAction(pStep->GetID(), true), -1) << pStep->GetID();
    }
    EXPECT_FALSE(Tutorial()->StartFirstTutorial());
    Settle();
    EXPECT_TRUE(IsCityIdle());
    EXPECT_TRUE(CTutorialPresenter::Get().GetLayers().empty());
}

// An input step lifts its target and lets only a press on it through; the target gets a release at its centre in
// a copy the layer owns, and the step ends only when both commands the press started are done (one of them
// dropped unfinished). The target goes back where it was.
TEST_F(CTutorialLayersGLTest, AnInputStepWaitsForTheCommandsItsPressStarted)
{
    CProbeTarget* pProbe = AddProbe();
    int nCommandA = 0;
    int nCommandB = 0;
    auto* pCommandA = reinterpret_cast<CGameCommand*>(&nCommandA);
    auto* pCommandB = reinterpret_cast<CGameCommand*>(&nCommandB);
    pProbe->commands = {pCommandA, pCommandB};
    AddStep(R"({"ID":57140,"label":"tG","type":2,"tags":[57997],"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57140, false), 57140);
    Settle();
    auto* pInput = Top<CTutorialInput>();
    ASSERT_NE(pInput, nullptr);
    EXPECT_EQ(pInput->GetLifted(), pProbe);
    EXPECT_EQ(pInput->GetTouchRect().origin.x, 95);
    EXPECT_EQ(pInput->GetTouchRect().size.height, 50);
    const size_t uStack = City()->GetStackSize();

    TapAt(300, 400); // beside the target: nothing at all
    Settle();
    EXPECT_TRUE(pProbe->releases.empty());
    EXPECT_EQ(City()->GetStackSize(), uStack);

    Touch(0, 110, 110); // pressed on the target, released outside its rectangle: cancelled, the step stays
    Touch(2, 250, 300);
    EXPECT_EQ(pProbe->cancels, 1);
    EXPECT_TRUE(pProbe->releases.empty());

    TapAt(110, 110);
    ASSERT_EQ(pProbe->releases.size(), 1u);
    EXPECT_EQ(pProbe->releases[0].pTouch, &pInput->GetReleaseTouch());
    EXPECT_EQ(pProbe->releases[0].location.x, 130);
    EXPECT_EQ(pProbe->releases[0].location.y, 120);
    EXPECT_EQ(pProbe->releases[0].nId, 0);
    Settle();
    EXPECT_EQ(Top<CTutorialInput>(), nullptr);
    EXPECT_EQ(pProbe->getParent(), City()->GetFirstLayer());
    EXPECT_TRUE(Tutorial()->IsSequenceRunning(57140));
    CGameCmdMgr::OnCommandDone.Fire(pCommandA);
    EXPECT_TRUE(Tutorial()->IsSequenceRunning(57140));
    CGameCmdMgr::OnCommandDropped.Fire(pCommandB);
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(57140));
    EXPECT_TRUE(Done(57140));
    Settle();
    EXPECT_TRUE(CTutorialPresenter::Get().GetLayers().empty());
    EXPECT_TRUE(IsCityIdle());
}

// A card-pick step disables the header's buttons; its event before any tap removes the layer, ends the step and
// gives the buttons back. A tagless event step waits off the scene.
TEST_F(CTutorialLayersGLTest, ConditionalStepsEndAtTheirEventBeforeAnyTap)
{
    AddProbe();
    AddStep(R"({"ID":57150,"label":"tH","type":5,"cond":4,"tags":[57997],"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57150, false), 57150);
    Settle();
    auto* pInput = Top<CTutorialConditionalInput>();
    ASSERT_NE(pInput, nullptr);
    EXPECT_EQ(pInput->GetMode(), CTutorialConditionalInput::kModeCardPick);
    EXPECT_TRUE(City()->GetHeader()->AreButtonsBlocked());
    CSceneLayer::ms_CardChosenEvent.Fire(nullptr);
    Settle();
    EXPECT_EQ(Top<CTutorialConditionalInput>(), nullptr);
    EXPECT_FALSE(City()->GetHeader()->AreButtonsBlocked());
    EXPECT_TRUE(Done(57150));
    EXPECT_TRUE(IsCityIdle());

    AddStep(R"({"ID":57151,"label":"tI","type":5,"cond":3,"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57151, false), 57151);
    Settle();
    EXPECT_TRUE(IsCityIdle());
    EXPECT_EQ(CTutorialPresenter::Get().GetLayers().size(), 1u);
    CQuestInfo::OnClosed.Fire(nullptr);
    EXPECT_TRUE(Done(57151));
    EXPECT_TRUE(CTutorialPresenter::Get().GetLayers().empty());
}

// A timed-release step ignores releases before the player definition's delay and ends at the next one after it.
TEST_F(CTutorialLayersGLTest, ATimedReleaseWaitsForTheDelay)
{
    AddProbe();
    AddStep(R"({"ID":57160,"label":"tJ","type":5,"cond":8,"tags":[57997],"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57160, false), 57160);
    Settle();
    auto* pInput = Top<CTutorialConditionalInput>();
    ASSERT_NE(pInput, nullptr);
    const float fDelay = CGameContentMgr::GetInstance()->GetPlayerDef()->GetTutorialTooltipDelay();
    ASSERT_LT(pInput->GetElapsed(), fDelay);
    TapAt(300, 400);
    Settle();
    EXPECT_TRUE(Tutorial()->IsSequenceRunning(57160));
    Frames(static_cast<int>(fDelay * 60) + 5);
    ASSERT_GE(pInput->GetElapsed(), fDelay);
    TapAt(300, 400);
    Settle();
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(57160));
    EXPECT_EQ(Top<CTutorialConditionalInput>(), nullptr);
    EXPECT_TRUE(IsCityIdle());
}

// The club-naming step stores the name typed, or the placeholder shown when the field is empty, with the crest and
// shirt it drew; a name the forbidden-word filter rewrote is shown rewritten with the error before it is stored;
// input stays blocked until the command answers, so a second press adds nothing, and the step then moves on.
struct SNameCase
{
    const char* name;
    const char* typed; // null: keep the placeholder
    const char* stored;
    bool refusedFirst; // the first press shows the rewritten name with the error and stores nothing
};

class CTutorialEditPopupGLTest : public CTutorialLayersGLTest, public ::testing::WithParamInterface<SNameCase>
{
protected:
    // The scene's block count at the moment a command is added.
    struct SBlocksAtAdd
    {
        CCityScene* pCity = nullptr;
        std::vector<int> counts;
        void On(CGameCommand*) { counts.push_back(pCity->GetInputBlockCount()); }
    };
};

TEST_P(CTutorialEditPopupGLTest, ContinueStoresTheShownNameOnce)
{
    const SNameCase& c = GetParam();
    AddStep(R"({"ID":57170,"label":"tK","type":6,"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57170, false), 57170);
    Settle();
    auto* pPopup = Top<CTutorialEditPopup>();
    ASSERT_NE(pPopup, nullptr);
    ASSERT_NE(pPopup->GetNameInput(), nullptr);
    EXPECT_EQ(pPopup->GetPlaceholder().rfind("M.Team ", 0), 0u);
    if (c.typed != nullptr)
        pPopup->GetNameInput()->SetText(c.typed);
    const std::vector<TProfileItem> crest = pPopup->GetCrest();
    const std::string strPlaceholder = pPopup->GetPlaceholder();
    const std::string strProfileName = Player()->GetProfile().teamName;
    if (c.refusedFirst)
    {
        pPopup->OnContinue();
        Settle();
        auto* pError = Top<CBasicPopup>();
        ASSERT_NE(pError, nullptr);
        EXPECT_EQ(std::string(pError->GetText()->GetMainLabel()->getString()),
                  IGameLocalization::Get().Localize("##IDS_FORBIDEN_CHAR##"));
        EXPECT_EQ(pPopup->GetNameInput()->GetText(), c.stored);
        EXPECT_FALSE(pPopup->IsSaving());
        EXPECT_EQ(Player()->GetProfile().teamName, strProfileName);
        EXPECT_TRUE(Tutorial()->IsSequenceRunning(57170));
        // The error is answered by a tap on its button, which the naming step under it must not take.
        ASSERT_NE(pError->GetButton(), nullptr);
        const sg2d::SGSize size = pError->GetButton()->getContentSize();
        const sg2d::SGPoint centre =
            pError->GetButton()->convertToWorldSpace(sg2d::SGPoint(size.width / 2, size.height / 2));
        TapAt(centre.x, centre.y);
        Settle();
        ASSERT_EQ(Top<CTutorialEditPopup>(), pPopup);
        EXPECT_EQ(Top<CBasicPopup>(), nullptr);
        EXPECT_EQ(Player()->GetProfile().teamName, strProfileName);
    }
    const int nBlocks = City()->GetInputBlockCount();
    SBlocksAtAdd added;
    added.pCity = City();
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, &added, &SBlocksAtAdd::On);
    pPopup->OnContinue();
    pPopup->OnContinue();
    listener.Disconnect();
    EXPECT_TRUE(pPopup->IsSaving());
    EXPECT_EQ(City()->GetInputBlockCount(), nBlocks + 1);
    // Input is blocked from the press on: the profile command, and what it sets off, are added with the scene
    // already blocked.
    ASSERT_FALSE(added.counts.empty());
    for (int nCount : added.counts)
        EXPECT_EQ(nCount, nBlocks + 1);
    Settle();
    const std::string strExpected = c.stored != nullptr ? c.stored : strPlaceholder;
    EXPECT_EQ(Player()->GetProfile().teamName, strExpected);
    EXPECT_EQ(Player()->GetProfile().shieldLayers, crest);
    EXPECT_EQ(Top<CTutorialEditPopup>(), nullptr);
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(57170));
    EXPECT_TRUE(IsCityIdle());
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, CTutorialEditPopupGLTest,
                         ::testing::Values(SNameCase{"typed", "Rovers", "Rovers", false},
                                           SNameCase{"forbidden", "idiot FC", "- FC", true},
                                           SNameCase{"empty", nullptr, nullptr, false}),
                         [](const ::testing::TestParamInfo<SNameCase>& info) { return info.param.name; });

// The player taps the name field, types through the keyboard and presses return, then taps continue: what was
// typed is shown in the field and stored filtered. Typing before any tap reaches the field the popup opened with.
struct STypedCase
{
    const char* name;
    bool tapField;
};

class CTutorialEditTypingGLTest : public CTutorialLayersGLTest, public ::testing::WithParamInterface<STypedCase>
{
protected:
    // As the window does it: while the keyboard is shown, a touch going down is offered to the keyboard's claimers.
    void TapCentreOf(sg2d::SGNode* pNode)
    {
        const sg2d::SGSize size = pNode->getContentSize();
        const sg2d::SGPoint at = pNode->convertToWorldSpace(sg2d::SGPoint(size.width / 2, size.height / 2));
        const bool bKeyboard = sg2d::SGIMEDispatcher::sharedDispatcher()->getAttachedDelegate() != nullptr;
        int nId = 1;
        float fx = at.x, fy = 480.0f - at.y;
        GlView().handleTouchesBegin(1, &nId, &fx, &fy, bKeyboard);
        GlView().handleTouchesEnd(1, &nId, &fx, &fy);
    }
    static void Type(const std::string& strText)
    {
        sg2d::SGIMEDispatcher::sharedDispatcher()->dispatchInsertText(strText.c_str(),
                                                                      static_cast<int>(strText.size()));
    }
};

TEST_P(CTutorialEditTypingGLTest, TypedNameReachesTheFieldAndTheProfile)
{
    AddStep(R"({"ID":57171,"label":"tK","type":6,"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57171, false), 57171);
    Settle();
    auto* pPopup = Top<CTutorialEditPopup>();
    ASSERT_NE(pPopup, nullptr);
    CSGBTextInput* pInput = pPopup->GetNameInput();
    ASSERT_NE(pInput, nullptr);
    ASSERT_NE(pPopup->GetContinueButton(), nullptr);
    if (GetParam().tapField)
    {
        TapCentreOf(pInput);
        Settle();
    }
    Type("idiot");
    Type(" FC");
    Settle();
    EXPECT_EQ(pInput->GetText(), "idiot FC");
    Type("\n");
    Settle();
    EXPECT_EQ(pInput->GetReturnText(), "idiot FC");
    EXPECT_EQ(pInput->GetText(), "idiot FC");
    // The keyboard is closed: a further key reaches nothing until the field is tapped again.
    Type("x");
    EXPECT_EQ(pInput->GetText(), "idiot FC");
    TapCentreOf(pInput);
    Settle();
    sg2d::SGIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    Type("\n");
    Settle();
    EXPECT_EQ(pInput->GetText(), "idiot F");
    TapCentreOf(pPopup->GetContinueButton());
    Settle();
    // The forbidden word comes back rewritten under the error; its tap closes it and continue keeps the name shown.
    auto* pError = Top<CBasicPopup>();
    ASSERT_NE(pError, nullptr);
    EXPECT_EQ(pInput->GetText(), "- F");
    TapCentreOf(pError->GetButton());
    Settle();
    ASSERT_EQ(Top<CTutorialEditPopup>(), pPopup);
    TapCentreOf(pPopup->GetContinueButton());
    Settle();
    EXPECT_EQ(Player()->GetProfile().teamName, "- F");
    EXPECT_EQ(Top<CTutorialEditPopup>(), nullptr);
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(57171));
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, CTutorialEditTypingGLTest,
                         ::testing::Values(STypedCase{"afterTap", true}, STypedCase{"openedWithThePopup", false}),
                         [](const ::testing::TestParamInfo<STypedCase>& info) { return info.param.name; });

// Event steps end at their screen's signal, tagless (waiting off the scene) or after the target's release was
// handed over (the release alone does not end them).
struct SEventCase
{
    const char* name;
    int cond;
    TEvent<CSceneLayer*>* event;
    bool tagged;
};

class CTutorialEventStepGLTest : public CTutorialLayersGLTest, public ::testing::WithParamInterface<SEventCase>
{
};

TEST_P(CTutorialEventStepGLTest, EndsAtItsSignal)
{
    const SEventCase& c = GetParam();
    CProbeTarget* pProbe = AddProbe();
    const std::string strTags = c.tagged ? R"(,"tags":[57997])" : "";
    AddStep(R"({"ID":57180,"label":"tL","type":5,"cond":)" + std::to_string(c.cond) + strTags + R"(,"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57180, false), 57180);
    Settle();
    EXPECT_EQ(CTutorialPresenter::Get().GetLayers().size(), 1u);
    EXPECT_TRUE(sg2d::SGTakeRecordedMessageBoxes().empty());
    if (c.tagged)
    {
        ASSERT_NE(Top<CTutorialConditionalInput>(), nullptr);
        TapAt(110, 110);
        Settle();
        EXPECT_EQ(pProbe->releases.size(), 1u);
        EXPECT_TRUE(Tutorial()->IsSequenceRunning(57180));
    }
    else
    {
        EXPECT_TRUE(IsCityIdle());
    }
    // Another screen's signal leaves the step waiting.
    TEvent<CSceneLayer*>& other = c.event == &CQuestInfo::OnClosed ? CChangeNamePopup::OnClosed : CQuestInfo::OnClosed;
    other.Fire(nullptr);
    EXPECT_TRUE(Tutorial()->IsSequenceRunning(57180));
    c.event->Fire(nullptr);
    Settle();
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(57180));
    EXPECT_TRUE(Done(57180));
    EXPECT_TRUE(CTutorialPresenter::Get().GetLayers().empty());
    EXPECT_TRUE(IsCityIdle());
}

const SEventCase kEventCases[] = {
    {"nameClosed", 1, &CChangeNamePopup::OnClosed, false},
    {"questClosed", 3, &CQuestInfo::OnClosed, false},
    {"challengeResultClosed", 6, &CChallengeFinsihInfo::OnClosed, false},
    {"challengeResultClosedAfterTap", 6, &CChallengeFinsihInfo::OnClosed, true},
    {"packRevealed", 7, &CSceneLayer::PackRevealedEvent, false},
    {"profileUncovered", 11, &CProfileTabs::OnUncovered, false},
    {"profileUncoveredAfterTap", 11, &CProfileTabs::OnUncovered, true},
};
INSTANTIATE_TEST_SUITE_P(Conditions, CTutorialEventStepGLTest, ::testing::ValuesIn(kEventCases),
                         [](const ::testing::TestParamInfo<SEventCase>& info) { return info.param.name; });

// The wait step swallows every touch: nothing reaches the screen below, and the step runs on.
TEST_F(CTutorialLayersGLTest, TheWaitStepSwallowsTouches)
{
    CProbeTarget* pProbe = AddProbe();
    AddStep(R"({"ID":57190,"label":"tM","type":4,"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57190, false), 57190);
    Settle();
    auto* pWait = Top<CTutorialWait>();
    ASSERT_NE(pWait, nullptr);
    EXPECT_EQ(pWait->GetStepState(), ITutorialLayer::kStateWaitingCommands);
    for (int i = 0; i < 2; ++i)
    {
        TapAt(110, 110);
        TapAt(600, 50);
    }
    Settle();
    EXPECT_TRUE(pProbe->releases.empty());
    EXPECT_EQ(Top<CTutorialWait>(), pWait);
    EXPECT_TRUE(Tutorial()->IsSequenceRunning(57190));
    CTutorialPresenter::Get().EndAll();
}

// The wait's tile under its turning ball is drawn in the game's colours: no pixel of the key that marks missing art.
TEST_F(CTutorialLayersGLTest, TheWaitStepShowsNoMissingArtKey)
{
    AddStep(R"({"ID":57190,"label":"tM","type":4,"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57190, false), 57190);
    Settle();
    ASSERT_NE(Top<CTutorialWait>(), nullptr);
    for (const LookCheck::SFinding& finding : LookCheck::Check({}))
        EXPECT_NE(finding.strRule, "magenta") << LookCheck::Describe(finding);
    CTutorialPresenter::Get().EndAll();
}

// The bubble sits on the side its orientation names with only that arrow shown; without an orientation it is
// centred on the target with no arrow; near the edge it is pushed back inside and its arrow shifts with it.
struct SOrientCase
{
    const char* name;
    int orient;
    float x; // where the target sits
    int dx;  // sign of the bubble's shift from the centred place
    int dy;
};

class CTutorialTooltipOrientGLTest : public CTutorialLayersGLTest, public ::testing::WithParamInterface<SOrientCase>
{
};

TEST_P(CTutorialTooltipOrientGLTest, PlacesTheBubbleByItsOrientation)
{
    const SOrientCase& c = GetParam();
    CProbeTarget* pProbe = AddProbe();
    pProbe->setPosition(sg2d::SGPoint(c.x, 200));
    AddStep(R"({"ID":57200,"label":"tN","type":1,"text":"##IDS_LBL_CONTINUE##","tags":[57997],"orient":)" +
            std::to_string(c.orient) + R"(,"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57200, false), 57200);
    Settle();
    auto* pStep = Top<CTutorialTooltip>();
    ASSERT_NE(pStep, nullptr);
    CTooltipLayer* pBubble = nullptr;
    SGARRAY_FOREACH(pStep->getChildren(), pChild)
    {
        if (auto* p = dynamic_cast<CTooltipLayer*>(pChild))
            pBubble = p;
    }
    ASSERT_NE(pBubble, nullptr);
    ASSERT_NE(pBubble->GetBase(), nullptr);
    EXPECT_EQ(pBubble->GetOrient(), c.orient);
    for (int nOrient = 0; nOrient < 4; ++nOrient)
    {
        if (pBubble->GetArrow(nOrient) != nullptr)
        {
            EXPECT_EQ(pBubble->GetArrow(nOrient)->isVisible(), nOrient == c.orient) << nOrient;
        }
    }
    const sg2d::SGPoint centre(c.x + 30, 220); // the probe's centre in world space (the window is 320 wide)
    const sg2d::SGSize base = pBubble->GetBase()->getContentSize();
    const sg2d::SGPoint at = pBubble->GetBase()->getPosition();
    const float fDx = at.x - (centre.x - base.width / 2);
    const float fDy = at.y - (centre.y - base.height / 2);
    auto sign = [](float f) { return f > 0.5f ? 1 : (f < -0.5f ? -1 : 0); };
    EXPECT_EQ(sign(fDx), c.dx) << fDx;
    EXPECT_EQ(sign(fDy), c.dy) << fDy;
    const sg2d::SGSize own = pBubble->getContentSize();
    EXPECT_GE(at.x, 0.0f);
    EXPECT_LE(at.x + base.width, own.width + 0.5f);
    // The background is drawn where it is placed, behind the text: its box starts at its place and shares the
    // text's centre.
    const sg2d::SGRect box = pBubble->GetBase()->boundingBox();
    const sg2d::SGRect text = pBubble->GetText()->boundingBox();
    EXPECT_NEAR(box.getMinX(), at.x, 0.5f);
    EXPECT_NEAR(box.getMinY(), at.y, 0.5f);
    EXPECT_NEAR(box.getMinX() + box.getMaxX(), text.getMinX() + text.getMaxX(), 1.0f);
    EXPECT_NEAR(box.getMinY() + box.getMaxY(), text.getMinY() + text.getMaxY(), 1.0f);
    if (sg2d::SGSprite* pArrow = pBubble->GetArrow(c.orient))
    {
        // The arrow keeps its place against the bubble: it moved by the bubble's push back inside.
        const sg2d::SGSize half(30, 20);
        const sg2d::SGSize label = pBubble->GetText()->getContentSize();
        const float fArrow = pBubble->GetArrow(CTooltipLayer::kTop)->getContentSize().height;
        const sg2d::SGPoint offsets[4] = {{0, fArrow + label.height / 2 + half.height},
                                          {0, -(fArrow + label.height / 2 + half.height)},
                                          {fArrow + label.width / 2 + half.width, 0},
                                          {-(fArrow + label.width / 2 + half.width), 0}};
        const sg2d::SGPoint arrows[4] = {{centre.x, centre.y + half.height},
                                         {centre.x, centre.y - half.height},
                                         {centre.x + half.width, centre.y},
                                         {centre.x - half.width, centre.y}};
        const sg2d::SGPoint unclamped(centre.x - base.width / 2 + offsets[c.orient].x,
                                      centre.y - base.height / 2 + offsets[c.orient].y);
        EXPECT_NEAR(pArrow->getPositionX() - arrows[c.orient].x, at.x - unclamped.x, 0.01f);
        EXPECT_NEAR(pArrow->getPositionY() - arrows[c.orient].y, at.y - unclamped.y, 0.01f);
    }
    CTutorialPresenter::Get().EndAll();
}

const SOrientCase kOrientCases[] = {
    {"none", -1, 130, 0, 0}, {"down", 0, 130, 0, 1},   {"top", 1, 130, 0, -1},
    {"left", 2, 40, 1, 0},   {"right", 3, 220, -1, 0}, {"leftAtTheRightEdge", 2, 230, -1, 0},
};
INSTANTIATE_TEST_SUITE_P(Orientations, CTutorialTooltipOrientGLTest, ::testing::ValuesIn(kOrientCases),
                         [](const ::testing::TestParamInfo<SOrientCase>& info) { return info.param.name; });

// A city step scrolls its plot to the middle in a second, ignores drags, and lets only a tap on that plot through.
TEST_F(CTutorialLayersGLTest, ACityStepScrollsToItsPlotAndIgnoresDrags)
{
    const CCitySlotDef* pDef = CCityContent::GetSlotDef(600);
    ASSERT_NE(pDef, nullptr);
    ASSERT_NE(Map(), nullptr);
    sg2d::SGNode* pScroll = Map()->getContainer();
    ASSERT_NE(pScroll, nullptr);
    const sg2d::SGPoint target = Map()->ComputeCenterOffset(pDef);
    const sg2d::SGPoint start = pScroll->getPosition();
    ASSERT_FALSE(start.equals(target));
    AddStep(R"({"ID":57210,"label":"tO","type":3,"tags":[600],"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57210, false), 57210);
    Frames(30); // half way: still moving
    auto* pInput = Top<CTutorialCityInput>();
    ASSERT_NE(pInput, nullptr);
    EXPECT_FALSE(pScroll->getPosition().equals(target));
    EXPECT_EQ(pInput->GetLifted(), nullptr);
    Frames(45);
    EXPECT_NEAR(pScroll->getPosition().x, target.x, 0.5f);
    EXPECT_NEAR(pScroll->getPosition().y, target.y, 0.5f);
    EXPECT_EQ(pInput->GetLifted(), pInput->GetPlot());
    // A drag across the map moves nothing.
    int nId = 1;
    float fx = 60, fy = 200;
    GlView().handleTouchesBegin(1, &nId, &fx, &fy);
    for (int i = 0; i < 5; ++i)
    {
        fx += 40;
        GlView().handleTouchesMove(1, &nId, &fx, &fy);
        Frames(1);
    }
    GlView().handleTouchesEnd(1, &nId, &fx, &fy);
    Settle();
    EXPECT_NEAR(pScroll->getPosition().x, target.x, 0.5f);
    EXPECT_NEAR(pScroll->getPosition().y, target.y, 0.5f);
    EXPECT_TRUE(Tutorial()->IsSequenceRunning(57210));
    EXPECT_EQ(Top<CTutorialCityInput>(), pInput);
    CTutorialPresenter::Get().EndAll();
}

// A condition-5 step ends when a real building task finishes, going on with its "ext" step, not its "nextId".
TEST_F(CTutorialLayersGLTest, ATaskConditionEndsAtARealTaskWithItsExtStep)
{
    AddProbe();
    AddStep(R"({"ID":57220,"label":"tP","type":5,"cond":5,"ext":57221,"tags":[57997],"nextId":57222})");
    AddStep(R"({"ID":57221,"label":"tQ","type":0,"nextId":-1})");
    AddStep(R"({"ID":57222,"label":"tR","type":0,"nextId":-1})");
    CBuildingData* pStadium = nullptr;
    for (const auto& entry : CityData()->GetBuildings())
        if (entry.second->GetTaskForDef(4000) != nullptr)
            pStadium = entry.second;
    ASSERT_NE(pStadium, nullptr);
    CTaskData* pBuild = pStadium->GetTaskForDef(4000);
    ASSERT_EQ(Tutorial()->StartAction(57220, false), 57220);
    Settle();
    ASSERT_NE(Top<CTutorialConditionalInput>(), nullptr);
    ASSERT_TRUE(CityData()->GetTaskMgrData()->StartTask(pBuild, new CTaskData::TStartInfo(pBuild->GetDataID(), false)));
    EXPECT_TRUE(Tutorial()->IsSequenceRunning(57220));
    CityData()->GetTaskMgrData()->FinishTask(pBuild);
    Settle();
    auto* pNext = Top<CTutorialPopup>();
    ASSERT_NE(pNext, nullptr);
    EXPECT_EQ(pNext->GetActionDef()->GetID(), 57221);
    EXPECT_EQ(Top<CTutorialConditionalInput>(), nullptr);
    CTutorialPresenter::Get().EndAll();
}

// A wait step whose task ends before its push has run (the push held back behind another screen's) never comes
// on stage: it goes on with its "ext" step and leaves nothing behind (its spinning ball held for ever before).
TEST_F(CTutorialLayersGLTest, AWaitEndedBeforeItsPushGoesOnAndLeavesNothing)
{
    AddStep(R"({"ID":57225,"label":"tW","type":4,"cond":5,"ext":57226,"nextId":-1})");
    AddStep(R"({"ID":57226,"label":"tX","type":0,"nextId":-1})");
    CBuildingData* pStadium = nullptr;
    for (const auto& entry : CityData()->GetBuildings())
        if (entry.second->GetTaskForDef(4000) != nullptr)
            pStadium = entry.second;
    ASSERT_NE(pStadium, nullptr);
    CTaskData* pBuild = pStadium->GetTaskForDef(4000);
    ASSERT_TRUE(CityData()->GetTaskMgrData()->StartTask(pBuild, new CTaskData::TStartInfo(pBuild->GetDataID(), true)));
    ASSERT_EQ(Tutorial()->StartAction(57225, false), 57225);
    ASSERT_TRUE(City()->HasQueuedPush(CTutorialPresenter::Get().GetLayers().front()));
    CityData()->GetTaskMgrData()->FinishTask(pBuild);
    Settle();
    auto* pNext = Top<CTutorialPopup>();
    ASSERT_NE(pNext, nullptr);
    EXPECT_EQ(pNext->GetActionDef()->GetID(), 57226);
    EXPECT_EQ(Top<CTutorialWait>(), nullptr);
    EXPECT_TRUE(LinesWith("push CTutorialWait").empty());
    CTutorialPresenter::Get().EndAll();
}

// Counts the tutorial step reports while it is registered, then puts back what was there.
class CStepReports : public IGameMetrics
{
public:
    CStepReports() : m_pBefore(&IGameMetrics::Get()) { Register(this); }
    ~CStepReports() override { Register(m_pBefore); }
    void SetBalance(int, int) override {}
    void TrackLevelUp(int) override {}
    void SetUserLevel(int) override {}
    void TrackInstallLevel(int) override {}
    void SendEvent(const std::string& strName, const std::string& strParamName, const std::string& strParamValue,
                   const std::map<std::string, int>*) override
    {
        if (strName == GameMetricNames::kTutorialStep)
            steps.push_back(strParamName + strParamValue);
    }
    std::vector<std::string> steps;

private:
    IGameMetrics* m_pBefore;
};

// A popup taken off the city moves its sequence on and reports the next step once; the city leaving as a whole
// (shutdown, language change) takes its popup with it: that exit moves nothing on and reports nothing.
TEST_F(CTutorialLayersGLTest, APopupLeavingWithTheCityMovesNoStepOn)
{
    AddStep(R"({"ID":57230,"label":"tS","type":0,"nextId":57231})");
    AddStep(R"({"ID":57231,"label":"tT","type":0,"nextId":-1})");
    CStepReports reports;
    ASSERT_EQ(Tutorial()->StartAction(57230, false), 57230);
    Settle();
    auto* pPopup = Top<CTutorialPopup>();
    ASSERT_NE(pPopup, nullptr);
    sg2d::SGTouch touch;
    pPopup->sgTouchEnded(&touch, nullptr);
    Settle();
    ASSERT_NE(Top<CTutorialPopup>(), nullptr);
    EXPECT_EQ(Tutorial()->GetCurrentActionDef()->GetID(), 57231);
    EXPECT_EQ(reports.steps, (std::vector<std::string>{"tS", "tT"}));
    City()->onExit();
    EXPECT_TRUE(Tutorial()->IsSequenceRunning(57230));
    EXPECT_EQ(Tutorial()->GetCurrentActionDef()->GetID(), 57231);
    EXPECT_EQ(reports.steps, (std::vector<std::string>{"tS", "tT"}));
    City()->onEnter();
    CTutorialPresenter::Get().EndAll();
    EXPECT_FALSE(Done(57230));
    EXPECT_EQ(reports.steps, (std::vector<std::string>{"tS", "tT"}));
}

// The shipped first chain played as a new player plays it: the welcome popup, the stadium on the map, its screen,
// the club's name with a forbidden word, the stadium upgraded with gems (the second level) and a first building
// built with gems. The chain ends recorded with the name stored filtered.
class CFirstChainGLTest : public CTutorialLayersGLTest
{
protected:
    bool SkipsFirstRun() const override { return false; }
    void SetUp() override
    {
        CTutorialLayersGLTest::SetUp();
        // The server clock moves only when the test says so.
        ms_nNow = static_cast<int32_t>(std::time(nullptr));
        KeloServer::CKeloServer::SetLocalClock([]() -> int64_t { return ms_nNow; });
    }
    void TearDown() override
    {
        KeloServer::CKeloServer::SetLocalClock(nullptr);
        CTutorialLayersGLTest::TearDown();
    }
    // Frames until the condition holds, the server clock a second further at each: works paid with gems end.
    template <class F> bool SecondsUntil(F condition)
    {
        return RunUntil(
            [&condition]
            {
                ++ms_nNow;
                return condition();
            },
            600);
    }
    static inline int32_t ms_nNow = 0;
    void TapAt(sg2d::SGPoint at) { CTutorialLayersGLTest::TapAt(at.x, at.y); }
    using CTutorialLayersGLTest::TapAt;
    static bool OnTop(int nStep)
    {
        auto* pTop = dynamic_cast<ITutorialLayer*>(City()->GetTopLayer());
        return pTop != nullptr && pTop->GetActionDef() != nullptr && pTop->GetActionDef()->GetID() == nStep;
    }
    // A press in the middle of the input step's touch rectangle, where the player's finger goes, once the step is
    // on top with its target lifted (a screen sliding in first ends its slide).
    void TapStep(int nStep)
    {
        ASSERT_TRUE(RunUntil([nStep] { return OnTop(nStep); }, 600)) << nStep << "\n" << Dump();
        auto* pStep = Top<CTutorialInput>();
        ASSERT_NE(pStep, nullptr);
        ASSERT_TRUE(RunUntil([pStep] { return pStep->GetLifted() != nullptr; }, 600)) << nStep;
        const sg2d::SGRect& rect = pStep->GetTouchRect();
        TapAt(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
    }
    static bool HasBuilding(int nDef)
    {
        for (const auto& entry : CityData()->GetBuildings())
            if (entry.second->GetDefID() == nDef)
                return true;
        return false;
    }
    static int StadiumLevel()
    {
        for (const auto& entry : CityData()->GetBuildings())
            if (entry.second->GetDefID() == 0)
                return entry.second->GetLevel();
        return -1;
    }
    static constexpr int kManagement = 401;
    std::string Dump() const
    {
        std::string str;
        for (const std::string& strLine : LinesWith(": "))
            str += strLine + "\n";
        return str;
    }
};

TEST_F(CFirstChainGLTest, ANewPlayerPlaysTheFirstChainToItsEnd)
{
    // The city started the chain before the presenter came: start it again with the screens shown.
    Tutorial()->ForgetAll();
    ASSERT_TRUE(Tutorial()->StartFirstTutorial());
    Settle();
    auto* pWelcome = Top<CTutorialPopup>();
    ASSERT_NE(pWelcome, nullptr);
    EXPECT_EQ(pWelcome->GetActionDef()->GetID(), CTutorialMgr::kFirstTutorial);
    TapAt(160, 240);
    Frames(90);
    auto* pCity = Top<CTutorialCityInput>();
    ASSERT_NE(pCity, nullptr);
    auto* pPlot = dynamic_cast<CCitySlot*>(pCity->GetPlot());
    ASSERT_NE(pPlot, nullptr);
    ASSERT_EQ(pCity->GetLifted(), pPlot);
    // A tap beside the plot pushes and pops nothing.
    const size_t uStack = City()->GetStackSize();
    TapAt(5, 5);
    Settle();
    EXPECT_EQ(City()->GetStackSize(), uStack);
    EXPECT_EQ(Top<CTutorialCityInput>(), pCity);
    const sg2d::SGSize size = pPlot->getContentSize();
    const sg2d::SGPoint at = pPlot->convertToWorldSpace(sg2d::SGPoint(size.width / 2, size.height / 2));
    ASSERT_TRUE(pPlot->HitTestPoint(at));
    // A script's tap by the plot's label lands where the step lets it through, on the plot.
    std::string strWhy;
    sg2d::SGNode* pByLabel = CScriptTargets::Find(City(), pPlot->GetSlotDef()->GetLabel(), strWhy);
    ASSERT_NE(pByLabel, nullptr) << strWhy;
    sg2d::SGPoint byLabel;
    CScriptTargets::GetCentre(pByLabel, byLabel.x, byLabel.y);
    EXPECT_TRUE(pCity->GetTouchRect().containsPoint(byLabel));
    EXPECT_TRUE(pPlot->HitTestPoint(pPlot->getParent()->convertToNodeSpace(byLabel)));
    m_log.Clear();
    TapAt(at.x, at.y);
    ASSERT_TRUE(RunUntil([] { return Top<CTutorialPopup>() != nullptr; }, 600));
    // The tap reached the stadium: its screen opened under the next step.
    const std::vector<std::string> pushes = LinesWith("screen: push");
    ASSERT_GE(pushes.size(), 2u);
    EXPECT_EQ(pushes.back(), "INFO: screen: push CTutorialPopup");
    EXPECT_EQ(pushes.front().find("CTutorial"), std::string::npos) << pushes.front();
    EXPECT_EQ(Top<CTutorialPopup>()->GetActionDef()->GetID(), 56002);
    TapAt(160, 240);
    ASSERT_TRUE(RunUntil([] { return Top<CTutorialEditPopup>() != nullptr; }, 600));
    auto* pName = Top<CTutorialEditPopup>();
    // From the naming on, the chain counts as done and the game saves again.
    EXPECT_TRUE(Done(CTutorialMgr::kFirstTutorial));
    EXPECT_TRUE(Tutorial()->IsSaveGame());
    pName->GetNameInput()->SetText("idiot FC");
    pName->OnContinue();
    // The forbidden word comes back rewritten with the error; continuing again keeps the name as shown.
    ASSERT_TRUE(RunUntil([] { return Top<CBasicPopup>() != nullptr; }, 120));
    Top<CBasicPopup>()->OnAccept();
    ASSERT_TRUE(RunUntil([pName] { return Top<CTutorialEditPopup>() == pName; }, 120));
    pName->OnContinue();
    ASSERT_TRUE(RunUntil([] { return Top<CTutorialInput>() != nullptr; }, 600));
    EXPECT_TRUE(Tutorial()->IsSaveGame());
    EXPECT_EQ(Player()->GetProfile().teamName, "- FC");

    // The stadium's upgrade with gems: its works end at once and their experience, over the welcome's, reaches
    // the second level, whose building the chain then builds with gems on a free plot. The welcome's experience
    // alone leaves the player at the first level, where no building can be chosen.
    EXPECT_GE(Player()->GetItemCountById(105), 164);
    EXPECT_EQ(Player()->GetLevel(), 1);
    const int nGems = Player()->GetPremium();
    TapStep(56004);
    ASSERT_TRUE(SecondsUntil([] { return OnTop(56007); })) << Dump();
    EXPECT_EQ(Player()->GetLevel(), 2);
    EXPECT_EQ(StadiumLevel(), 2);
    Frames(90); // the map scrolls to the plot
    auto* pFree = dynamic_cast<CCitySlot*>(Top<CTutorialCityInput>()->GetPlot());
    ASSERT_NE(pFree, nullptr);
    ASSERT_EQ(Top<CTutorialCityInput>()->GetLifted(), pFree);
    TapAt(pFree->convertToWorldSpace(
        sg2d::SGPoint(pFree->getContentSize().width / 2, pFree->getContentSize().height / 2)));
    // The second level's building heads the plot's list; the player picks it and builds it with gems.
    TapStep(56008);
    TapStep(56009);
    ASSERT_TRUE(SecondsUntil([] { return OnTop(56013); })) << Dump();
    EXPECT_EQ(Top<CTutorialPopup>()->GetActionDef()->GetID(), 56013);
    EXPECT_NE(City()->GetFirstLayer(), nullptr);
    EXPECT_TRUE(HasBuilding(kManagement));
    EXPECT_EQ(Player()->GetPremium(), nGems - 10 - 5);
    TapAt(sg2d::SGPoint(160, 240));
    ASSERT_TRUE(RunUntil([] { return !Tutorial()->IsSequenceRunning(); }, 600));
    EXPECT_TRUE(Done(CTutorialMgr::kFirstTutorial));
    EXPECT_TRUE(Tutorial()->IsSaveGame());
    EXPECT_TRUE(CTutorialPresenter::Get().GetLayers().empty());
}
} // namespace
