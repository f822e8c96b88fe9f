/*
 * Runs the wait popup, the saving indicator and the error popup in a live scene and checks how
 * each comes, stays and goes. The wait popup is a layer on the scene's stack and holds back later
 * pushes until it is removed. The saving indicator is a counted node that moves under its holder
 * when shown. Error popups are children of the overlay node, each with its own latent result,
 * which ends as done on accept and as failed when the overlay drops the popup.
 */
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameServiceLink.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

using framework_test::CProbeLayer;
using framework_test::Info;

namespace
{
class CIndicatorsGLTest : public widgets_test::WidgetsGLTest
{
protected:
    // Init records the holder but does not move the indicator there: until the first Show its
    // parent is the root scene.
    CSaveGameNotify* Notify(sg2d::SGNode* pHolder)
    {
        CSaveGameNotify* pNotify = GetOrCreateLayer<CSaveGameNotify>(m_pDirector, nullptr);
        EXPECT_NE(nullptr, pNotify);
        CSaveGameNotify::SSGNInitInfo info;
        info.holder = pHolder;
        EXPECT_TRUE(pNotify->Init(info));
        return pNotify;
    }
    // Counts the actions running on the circle, where the endless rotation is one. Callers first
    // let the entrance timeline run out, so that a result of 2 would mean a second rotation was
    // started.
    static int Spins(CSaveGameNotify* pNotify)
    {
        return static_cast<int>(pNotify->GetCircle()->numberOfRunningActions());
    }
};

TEST_F(CIndicatorsGLTest, TheWaitPopupHoldsTheSceneUntilItsCallerPopsIt)
{
    CWaitPopup::TPopupInitInfo info;
    info.text = "Loading rival";
    CWaitPopup* pWait = CWaitPopup::Show(info);
    ASSERT_NE(nullptr, pWait);
    EXPECT_STREQ("Loading rival", pWait->GetDescription()->GetMainLabel()->getString());
    EXPECT_EQ(CSceneLayer::kKindWaitPopup, pWait->GetLayerInfo().kind);
    Frames(0.2f);
    EXPECT_EQ(pWait, m_pScene->GetTopLayer());
    // A screen pushed meanwhile shows only once the wait popup is gone.
    CProbeLayer* pScreen = CProbeLayer::Make(Info(true, 3, 0));
    // The push is accepted but waits: after 0.2 seconds of frames the wait popup is still on top,
    // and the new screen gets its turn after RemoveLayer.
    m_pScene->PushLayer(pScreen);
    Frames(0.2f);
    EXPECT_EQ(pWait, m_pScene->GetTopLayer());
    m_pScene->RemoveLayer(pWait);
    Frames(0.5f);
    EXPECT_EQ(pScreen, m_pScene->GetTopLayer());
    EXPECT_EQ(0, m_pScene->GetInputBlockCount());
}

TEST_F(CIndicatorsGLTest, WithoutAGameSceneTheWaitPopupIsNullAndLogged)
{
    CGameViewDirector* pDirector = m_pDirector;
    CLogCapture log;
    // The director is global, so the pointer saved above has to go back before the fixture uses it
    // again. It is restored right after the call, ahead of the log check.
    CGameViewDirector::SetInstance(nullptr);
    EXPECT_EQ(nullptr, CWaitPopup::Show(CWaitPopup::TPopupInitInfo()));
    CGameViewDirector::SetInstance(pDirector);
    EXPECT_TRUE(log.Contains("WARN: CWaitPopup::Show(): no game scene"));
}

TEST_F(CIndicatorsGLTest, TheSavingIndicatorCountsItsShowsAndSpinsOnce)
{
    sg2d::SGNode* pHolder = sg2d::SGNode::create();
    m_pScene->addChild(pHolder);
    CSaveGameNotify* pNotify = Notify(pHolder);
    EXPECT_EQ(CGameViewDirector::RootScene(), pNotify->getParent());
    pNotify->Show();
    pNotify->Show();
    // Two shows less one hide leave a count of 1, so the indicator must stay up under its holder.
    pNotify->Hide();
    EXPECT_EQ(pHolder, pNotify->getParent());
    EXPECT_EQ(1, pNotify->GetShowCount());
    Frames(0.5f); // the entrance timeline is over: only the rotation runs
    EXPECT_EQ(1, Spins(pNotify));
    // This hide brings the count to 0, and only then does the closing timeline start. The later
    // Show counts from 0 to 1 again and must not add a rotation to the one already there.
    pNotify->Hide();
    EXPECT_EQ("animOcultarse", pNotify->GetCurrentTimeline());
    Frames(0.5f);
    // Back again: still under its holder, still one rotation.
    pNotify->Show();
    Frames(0.5f);
    EXPECT_EQ(pHolder, pNotify->getParent());
    EXPECT_EQ(1, pNotify->GetShowCount());
    EXPECT_EQ(1, Spins(pNotify));
    pNotify->Hide();
    pNotify->removeFromParentAndCleanup(true);
}

TEST_F(CIndicatorsGLTest, AHideWithoutAShowIsIgnoredAndTheNextShowStillShows)
{
    sg2d::SGNode* pHolder = sg2d::SGNode::create();
    m_pScene->addChild(pHolder);
    CSaveGameNotify* pNotify = Notify(pHolder);
    CLogCapture log;
    // The count has to stay at 0. Were it to fall to -1, the next Show would only bring it back to
    // 0 and the indicator would stay hidden.
    pNotify->Hide();
    EXPECT_EQ(0, pNotify->GetShowCount());
    EXPECT_TRUE(log.Contains("WARN: CSaveGameNotify::Hide(): not shown: ignored"));
    pNotify->Show();
    EXPECT_EQ(pHolder, pNotify->getParent());
    EXPECT_EQ(1, pNotify->GetShowCount());
    pNotify->removeFromParentAndCleanup(true);
}
// Error popups sit in the overlay, off the stack, yet each writes the stack's push and pop lines.
TEST_F(CIndicatorsGLTest, ErrorPopupsStackInTheOverlayEachWithItsOwnAnswer)
{
    CLogCapture log;
    CErrorPopup::TBPInitInfo info;
    info.text = "First";
    CKeloLatentResult* pFirst = CErrorPopup::Show(info);
    // The same info is used again, so the second popup differs from the first just in its text and
    // in having no report link.
    info.text = "Second";
    info.showReport = false;
    CKeloLatentResult* pSecond = CErrorPopup::Show(info);
    ASSERT_NE(pFirst, pSecond);
    sg2d::SGNode* pOverlay = m_pScene->GetOverlayNode();
    ASSERT_EQ(2u, pOverlay->getChildrenCount());
    // Children are kept in the order they were added, so the last one is the popup that belongs to
    // pSecond.
    auto* pTop = dynamic_cast<CErrorPopup*>(pOverlay->getChildren()->lastObject());
    ASSERT_NE(nullptr, pTop);
    EXPECT_FALSE(pTop->GetReportLink()->isVisible());
    widgets_test::CListener first, second;
    first.Listen(pFirst);
    second.Listen(pSecond);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"INFO: screen: push CErrorPopup", "INFO: screen: push CErrorPopup"}));
    pTop->OnAccept();
    // Accepting twice must count once: the log ends with three lines, two pushes and one pop, and
    // the second listener has heard a single done state. The first popup's listener hears nothing.
    pTop->OnAccept();
    EXPECT_EQ(log.Lines().back(), "INFO: screen: pop CErrorPopup");
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_DONE}), second.states);
    EXPECT_TRUE(first.states.empty());
    EXPECT_EQ(1u, pOverlay->getChildrenCount());
    // The other one goes away with its scene: its answer fails.
    pOverlay->removeAllChildrenWithCleanup(true);
    Frame();
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_FAILED}), first.states);
    EXPECT_EQ((std::vector<int>{-1}), first.errors);
}

TEST_F(CIndicatorsGLTest, TheReportLinkOpensTheSupportPage)
{
    // Stands in for the game behind the service link. It counts support page requests and answers
    // everything else with null, false, zero or nothing.
    struct CLink : public IGameServiceLink
    {
        CKeloTimeMgr* GetTimeMgr() override { return nullptr; }
        CGameWorld* GetWorld() override { return nullptr; }
        CGameCmdMgr* GetCmdMgr() override { return nullptr; }
        bool IsLoggedIn() override { return false; }
        TKeloLatentResult<bool>* SaveGame(bool) override { return nullptr; }
        float GetLastSaveTime() override { return 0; }
        void BlockInput() override {}
        void UnblockInput() override {}
        void OpenSupportPage() override { ++nOpened; }
        int nOpened = 0;
    } link;
    IGameServiceLink::Register(&link);
    CKeloLatentResult* pResult = CErrorPopup::Show(CErrorPopup::TBPInitInfo());
    auto* pPopup = dynamic_cast<CErrorPopup*>(m_pScene->GetOverlayNode()->getChildren()->lastObject());
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ("[##IDS_ERROR_REPORT##]", std::string(pPopup->GetReportLink()->GetMainLabel()->getString()));
    // The event is fired directly, so the check does not depend on where the layout puts the link.
    pPopup->GetReportLink()->m_clickEvent.Fire(pPopup->GetReportLink());
    EXPECT_EQ(1, link.nOpened);
    // The link is a local object, so it must be unregistered before the test returns, or the
    // registry would keep a pointer to a dead stack object.
    IGameServiceLink::Register(nullptr);
    // Opening the support page does not use up the answer: the popup can still be accepted, and
    // its result ends as done.
    pPopup->OnAccept();
    EXPECT_EQ(CKeloLatentObject::STATE_DONE, pResult->GetState());
}
} // namespace
