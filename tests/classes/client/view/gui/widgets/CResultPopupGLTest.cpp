#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"

#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

using widgets_test::CListener;

namespace
{
class CResultPopupGLTest : public widgets_test::WidgetsGLTest
{
protected:
    void TearDown() override
    {
        // Nothing may be left waiting for the next test.
        EXPECT_NE(CKeloLatentObject::STATE_PENDING, CBasicPopup::GetResult()->GetState());
        widgets_test::WidgetsGLTest::TearDown();
    }

    CBasicPopup* TopPopup() { return dynamic_cast<CBasicPopup*>(m_pScene->GetTopLayer()); }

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
    EXPECT_STREQ("[##IDS_BT_ACCEPT##]", pPopup->GetButton()->getTitleForState(sg2d::extension::SGControlStateNormal)->getCString());
    const sg2d::SGPoint centre = WorldCentre(pPopup->GetButton());
    Tap(centre.x, centre.y);
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_DONE}), listener.states);
    EXPECT_TRUE(*pResult->GetResult());
    Frames(0.2f);
    EXPECT_EQ(1u, m_pScene->GetStackSize());
    EXPECT_EQ(0, m_pScene->GetInputBlockCount());
}

// How a shown popup is left, and what its class's answer is then.
struct CloseCase
{
    const char* name;
    std::function<void(CGameScene*, CBasicPopup*)> close;
    int nState;
    bool bValue;
};

class PopupCloseTest : public CResultPopupGLTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(PopupCloseTest, EveryWayOutEndsTheAnswerOnceAndClosesThePopup)
{
    const CloseCase& c = GetParam();
    TKeloLatentResult<bool>* pResult = CBasicPopup::Show(CBasicPopup::TBPInitInfo());
    CListener listener;
    listener.Listen(pResult);
    const bool bBeforePush = std::string(c.name) == "PushCancelled";
    if (!bBeforePush)
        Frames(0.2f);
    c.close(m_pScene, TopPopup());
    Frames(0.3f);
    EXPECT_EQ((std::vector<int>{c.nState}), listener.states);
    if (c.nState == CKeloLatentObject::STATE_FAILED)
        EXPECT_EQ(-1, pResult->GetError());
    else
        EXPECT_EQ(c.bValue, *pResult->GetResult());
    EXPECT_EQ(1u, m_pScene->GetStackSize());
    EXPECT_EQ(0, m_pScene->GetInputBlockCount());
    // The class is free again.
    EXPECT_NE(TKeloLatentResult<bool>::GetSharedFailedResult(), CBasicPopup::Show(CBasicPopup::TBPInitInfo()));
    m_pScene->PopToFirstLayer();
    Frames(0.3f);
}

const CloseCase kCloseCases[] = {
    {"Accept", [](CGameScene*, CBasicPopup* p) { p->OnAccept(); }, CKeloLatentObject::STATE_DONE, true},
    {"AcceptTwice",
     [](CGameScene*, CBasicPopup* p)
     {
         p->OnAccept();
         p->OnAccept();
     },
     CKeloLatentObject::STATE_DONE, true},
    {"StackReset", [](CGameScene* s, CBasicPopup*) { s->PopToFirstLayer(); }, CKeloLatentObject::STATE_FAILED, false},
    {"PushCancelled", [](CGameScene* s, CBasicPopup*) { s->PopTopLayer(); }, CKeloLatentObject::STATE_FAILED, false},
};
INSTANTIATE_TEST_SUITE_P(CBasicPopup, PopupCloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CResultPopupGLTest, ASecondShowWhileTheFirstWaitsGetsTheSharedFailedResult)
{
    TKeloLatentResult<bool>* pFirst = CBasicPopup::Show(CBasicPopup::TBPInitInfo());
    CListener listener;
    TKeloLatentResult<bool>* pSecond = CBasicPopup::Show(CBasicPopup::TBPInitInfo());
    listener.Listen(pSecond);
    EXPECT_EQ(TKeloLatentResult<bool>::GetSharedFailedResult(), pSecond);
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_FAILED}), listener.states);
    EXPECT_EQ(-1, pSecond->GetError());
    EXPECT_EQ(CKeloLatentObject::STATE_PENDING, pFirst->GetState());
    Frames(0.2f);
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
    CGameViewDirector::SetInstance(nullptr);
    TKeloLatentResult<bool>* pResult = CBasicPopup::Show(CBasicPopup::TBPInitInfo());
    CGameViewDirector::SetInstance(pDirector);
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, pResult->GetState());
    EXPECT_EQ(-1, pResult->GetError());
    EXPECT_TRUE(log.Contains("WARN: TResultPopup::ShowPopup(): basicPopUp: no game scene"));
}
} // namespace
