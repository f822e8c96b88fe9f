/*
 * Checks the popups that answer with a true or false latent result. Show hands back the result
 * while the popup is still waiting to be pushed; a button handler then ends it as done with a
 * value, and losing the popup any other way ends it as failed with error -1. A class can have one
 * answer pending at a time, so a second Show meanwhile gets the shared failed result. Most ways
 * out are rows of one table, run by a single parameterized test that also shows the class can be
 * used again afterwards.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/widgets/CAttentionPopup.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/widgets/ImagePopupClosedCount.h"
#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

using widgets_test::CListener;

namespace
{
class CResultPopupGLTest : public widgets_test::WidgetsGLTest
{
protected:
    // GetResult is static, so a result left pending would outlive the test and make the next Show
    // of that class fail. The check runs before the base class takes the scene down, as that could
    // end a forgotten popup and hide the mistake.
    void TearDown() override
    {
        // Nothing may be left waiting for the next test.
        for (int nState : {CBasicPopup::GetResult()->GetState(), CAttentionPopup::GetResult()->GetState(),
                           CConfirmationPopup::GetResult()->GetState(), CBasicPopupImage::GetResult()->GetState()})
            EXPECT_NE(CKeloLatentObject::STATE_PENDING, nState);
        widgets_test::WidgetsGLTest::TearDown();
    }

    CBasicPopup* TopPopup() { return dynamic_cast<CBasicPopup*>(m_pScene->GetTopLayer()); }

    // A bounding box is given in the parent's coordinates, so the parent does the conversion. A
    // box at (10, 20) of 40 by 30 has its centre at (30, 35) there, before it is turned into world
    // space.
    static sg2d::SGPoint WorldCentre(sg2d::SGNode* pNode)
    {
        const sg2d::SGRect box = pNode->boundingBox();
        return pNode->getParent()->convertToWorldSpace(
            sg2d::SGPoint(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
    }
};

TEST_F(CResultPopupGLTest, TheBasicPopupShowsItsTextsAndItsTappedButtonAnswersTrue)
{
    CBasicPopup::TBPInitInfo info;
    info.title = "Title";
    info.text = "Body";
    TKeloLatentResult<bool>* pResult = CBasicPopup::Show(info);
    CListener listener;
    listener.Listen(pResult);
    Frames(0.2f);
    CBasicPopup* pPopup = TopPopup();
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ("Title", pPopup->GetTitle()->GetText());
    EXPECT_STREQ("[##IDS_BT_ACCEPT##]",
                 pPopup->GetButton()->getTitleForState(sg2d::extension::SGControlStateNormal)->getCString());
    const sg2d::SGPoint centre = WorldCentre(pPopup->GetButton());
    // A touch at the button's place on screen covers the whole path from finger to answer, which
    // calling OnAccept directly would skip.
    Tap(centre.x, centre.y);
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_DONE}), listener.states);
    EXPECT_TRUE(*pResult->GetResult());
    Frames(0.2f);
    // A stack of 1 is the scene's first layer alone, so the popup is gone.
    EXPECT_EQ(1u, m_pScene->GetStackSize());
    EXPECT_EQ(0, m_pScene->GetInputBlockCount());
}

// Records what the image popup's answer callback heard.
std::vector<bool>& Answers()
{
    // Lives as long as the program, so answers pile up across tests. The test that reads them
    // clears the list before it shows its popup.
    static std::vector<bool> s_answers;
    return s_answers;
}
void RecordAnswer(bool bAnswer)
{
    Answers().push_back(bAnswer);
}

// A popup class shown, then left one way, and what its class's answer is then.
struct CloseCase
{
    const char* name;
    std::function<TKeloLatentResult<bool>*()> show;
    std::function<void(CGameScene*, CSceneLayer*)> close;
    int nState;
    // Compared when nState is done. Failed cases carry false here as filler, since a failed result
    // is checked by its error.
    bool bValue;
    std::vector<bool> answers; // the image popup's callback
};

// Turns a button handler into a way to close. The calls written out elsewhere leave the arguments
// off, but a member pointer needs them all, hence the null sender and the 0. The top layer must be
// a TPopup: with anything else on top the cast gives null and the call would go through it.
template <class TPopup>
std::function<void(CGameScene*, CSceneLayer*)> Call(void (TPopup::*handler)(sg2d::SGObject*, unsigned int))
{
    return [handler](CGameScene*, CSceneLayer* pTop) { (dynamic_cast<TPopup*>(pTop)->*handler)(nullptr, 0); };
}

// Fills in the texts for both button layouts, so that bTwoButtons alone decides between them, and
// records what the callback hears.
TKeloLatentResult<bool>* ShowImage(bool bTwoButtons)
{
    CBasicPopupImage::TBPInitInfo info;
    info.buttonText = "OK";
    info.acceptText = "Yes";
    info.cancelText = "No";
    info.twoButtons = bTwoButtons;
    info.callback = &RecordAnswer;
    return CBasicPopupImage::Show(info);
}

const std::function<TKeloLatentResult<bool>*()> kBasic = [] { return CBasicPopup::Show(CBasicPopup::TBPInitInfo()); };
const std::function<TKeloLatentResult<bool>*()> kAttention = []
{ return CAttentionPopup::Show(CAttentionPopup::TBPInitInfo()); };
const std::function<TKeloLatentResult<bool>*()> kConfirmation = []
{ return CConfirmationPopup::Show(CConfirmationPopup::TBPInitInfo()); };
const std::function<TKeloLatentResult<bool>*()> kImage = [] { return ShowImage(false); };
const std::function<TKeloLatentResult<bool>*()> kImageTwo = [] { return ShowImage(true); };
const std::function<void(CGameScene*, CSceneLayer*)> kStackReset = [](CGameScene* s, CSceneLayer*)
{ s->PopToFirstLayer(); };
// Meant to run before a frame has passed, when the popup is still waiting to be pushed and popping
// cancels it.
const std::function<void(CGameScene*, CSceneLayer*)> kCancelPush = [](CGameScene* s, CSceneLayer*)
{ s->PopTopLayer(); };
constexpr int kDone = CKeloLatentObject::STATE_DONE;
constexpr int kFailed = CKeloLatentObject::STATE_FAILED;

class PopupCloseTest : public CResultPopupGLTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(PopupCloseTest, EveryWayOutEndsTheAnswerOnceAndClosesThePopup)
{
    const CloseCase& c = GetParam();
    Answers().clear();
    TKeloLatentResult<bool>* pResult = c.show();
    CListener listener;
    listener.Listen(pResult);
    // The case's name decides its timing: with PushCancelled in it, no frame runs before the
    // close. Renaming a case can therefore change what it tests.
    const bool bBeforePush = std::string(c.name).find("PushCancelled") != std::string::npos;
    if (!bBeforePush)
        Frames(0.2f);
    c.close(m_pScene, m_pScene->GetTopLayer());
    // No frame runs between the two closes. A case made by Call needs the popup to be still the
    // top layer here, as the handler is reached through it.
    if (!bBeforePush) // a second tap changes nothing
        c.close(m_pScene, m_pScene->GetTopLayer());
    Frames(0.3f);
    // Comparing the whole list catches a repeated ending as well as a wrong one: two done states
    // would fail.
    EXPECT_EQ((std::vector<int>{c.nState}), listener.states);
    if (c.nState == kFailed)
        EXPECT_EQ(-1, pResult->GetError());
    else
        EXPECT_EQ(c.bValue, *pResult->GetResult());
    EXPECT_EQ(c.answers, Answers());
    EXPECT_EQ(1u, m_pScene->GetStackSize());
    EXPECT_EQ(0, m_pScene->GetInputBlockCount());
    // The class is free again.
    TKeloLatentResult<bool>* pAgain = c.show();
    EXPECT_NE(TKeloLatentResult<bool>::GetSharedFailedResult(), pAgain);
    // Ends the second answer too, so TearDown finds nothing pending.
    m_pScene->PopToFirstLayer();
    Frames(0.3f);
    EXPECT_EQ(kFailed, pAgain->GetState());
}

// The image popup has two ways to answer. With one button, OnAccept gives true to both the
// callback and the result, while OnClose ends the result as false and leaves the callback alone.
// With two buttons the callback alone gets the answer and the result fails: ImageTwoButtonCancel
// expects false in the callback, but a failed state with error -1 from the result.
const CloseCase kCloseCases[] = {
    {"BasicAccept", kBasic, Call(&CBasicPopup::OnAccept), kDone, true, {}},
    {"BasicStackReset", kBasic, kStackReset, kFailed, false, {}},
    {"BasicPushCancelled", kBasic, kCancelPush, kFailed, false, {}},
    {"AttentionAccept", kAttention, Call(&CAttentionPopup::OnAccept), kDone, true, {}},
    {"AttentionStackReset", kAttention, kStackReset, kFailed, false, {}},
    {"AttentionPushCancelled", kAttention, kCancelPush, kFailed, false, {}},
    {"ConfirmationAccept", kConfirmation, Call(&CConfirmationPopup::OnAccept), kDone, true, {}},
    {"ConfirmationCancel", kConfirmation, Call(&CConfirmationPopup::OnCancel), kDone, false, {}},
    {"ConfirmationStackReset", kConfirmation, kStackReset, kFailed, false, {}},
    {"ImageAccept", kImage, Call(&CBasicPopupImage::OnAccept), kDone, true, {true}},
    {"ImageClose", kImage, Call(&CBasicPopupImage::OnClose), kDone, false, {}},
    {"ImageTwoButtonAccept", kImageTwo, Call(&CBasicPopupImage::OnTwoButtonAccept), kFailed, false, {true}},
    {"ImageTwoButtonCancel", kImageTwo, Call(&CBasicPopupImage::OnCancel), kFailed, false, {false}},
    {"ImageStackReset", kImageTwo, kStackReset, kFailed, false, {}},
    {"ImagePushCancelled", kImage, kCancelPush, kFailed, false, {}},
};
INSTANTIATE_TEST_SUITE_P(Popups, PopupCloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The event must fire however the popup goes: the first is accepted, the second is swept away by a
// stack reset. The counter runs on across both, hence 1 and then 2.
TEST_F(CResultPopupGLTest, EveryClosedImagePopupFiresTheClosedEventOnce)
{
    CImagePopupClosedCount closed;
    ShowImage(false);
    Frames(0.2f);
    dynamic_cast<CBasicPopupImage*>(m_pScene->GetTopLayer())->OnAccept();
    Frames(0.3f);
    EXPECT_EQ(1, closed.Get());
    ShowImage(true);
    Frames(0.2f);
    m_pScene->PopToFirstLayer();
    Frames(0.3f);
    EXPECT_EQ(2, closed.Get());
}

TEST_F(CResultPopupGLTest, TheConfirmationShowsTheLocalizedDefaultsOnItsButtons)
{
    CConfirmationPopup::Show(CConfirmationPopup::TBPInitInfo());
    Frames(0.2f);
    auto* pPopup = dynamic_cast<CConfirmationPopup*>(m_pScene->GetTopLayer());
    ASSERT_NE(nullptr, pPopup);
    EXPECT_STREQ("[##IDS_BT_ACCEPT##]", pPopup->GetAcceptButton()->GetTitleLabel()->getString());
    EXPECT_STREQ("[##IDS_BT_CANCEL##]", pPopup->GetCancelButton()->GetTitleLabel()->getString());
    // The texts are already checked; cancelling ends the answer so that it is not pending at
    // TearDown.
    pPopup->OnCancel();
    Frames(0.3f);
}

TEST_F(CResultPopupGLTest, ASecondShowWhileTheFirstWaitsGetsTheSharedFailedResult)
{
    TKeloLatentResult<bool>* pFirst = CBasicPopup::Show(CBasicPopup::TBPInitInfo());
    CListener listener;
    // No frame has run yet, so the first popup is not on the stack. Its pending answer is enough
    // to turn the second call away.
    TKeloLatentResult<bool>* pSecond = CBasicPopup::Show(CBasicPopup::TBPInitInfo());
    listener.Listen(pSecond);
    EXPECT_EQ(TKeloLatentResult<bool>::GetSharedFailedResult(), pSecond);
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_FAILED}), listener.states);
    EXPECT_EQ(-1, pSecond->GetError());
    EXPECT_EQ(CKeloLatentObject::STATE_PENDING, pFirst->GetState());
    Frames(0.2f);
    // The first layer and one popup: the refused Show pushed nothing.
    EXPECT_EQ(2u, m_pScene->GetStackSize());
    TopPopup()->OnAccept();
    Frames(0.2f);
}

TEST_F(CResultPopupGLTest, WithoutAGameSceneShowFailsAtOnce)
{
    CGameViewDirector* pDirector = m_pDirector;
    CGameScene* pOther = nullptr;
    (void)pOther;
    CLogCapture log;
    // The director is away for just the one call. Show must still return a result that can be
    // read, already failed, and not null.
    CGameViewDirector::SetInstance(nullptr);
    TKeloLatentResult<bool>* pResult = CBasicPopup::Show(CBasicPopup::TBPInitInfo());
    CGameViewDirector::SetInstance(pDirector);
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, pResult->GetState());
    EXPECT_EQ(-1, pResult->GetError());
    EXPECT_TRUE(log.Contains("WARN: TResultPopup::ShowPopup(): basicPopUp: no game scene"));
}
} // namespace
