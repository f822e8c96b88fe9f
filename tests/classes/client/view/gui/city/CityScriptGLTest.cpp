#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/city/CCityContent.h"
#include "classes/client/view/gui/city/CCitySlot.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/scenes/CScreenOpeners.h"
#include "classes/client/view/gui/scenes/CScriptLineHandler.h"
#include "classes/client/view/gui/scenes/CScriptTargets.h"
#include "classes/client/view/gui/widgets/CAttentionPopup.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CTextSlot.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CCitySlotDef.h"
#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/platform/SGTouchScript.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"

using city_test::CCityGLTest;

namespace
{
class CCityScriptGLTest : public CCityGLTest
{
protected:
    // Plays the script from frame 1 until it ends (or the frames run out); the frame each line took effect on is
    // the script's, counted from 1.
    // The hook runs before each frame's lines.
    void Play(const std::string& strScript, unsigned int uMaxFrames = 4000,
              const std::function<void(unsigned int)>& beforeFrame = nullptr)
    {
        std::string strError;
        ASSERT_TRUE(m_script.parse(strScript, strError)) << strError;
        m_log.Clear();
        for (m_uFrame = 1; m_uFrame <= uMaxFrames && !m_script.isFinished(); ++m_uFrame)
        {
            if (beforeFrame)
                beforeFrame(m_uFrame);
            m_script.deliver(m_uFrame, sg2d::SGDirector::sharedDirector()->getOpenGLView(), true, &m_handler);
            Frames(1);
        }
    }
    std::vector<std::string> ScriptLines() const { return LinesWith("script: "); }

    sg2d::SGTouchScript m_script;
    CScriptLineHandler m_handler;
    unsigned int m_uFrame = 0;
};
} // namespace

TEST_F(CCityScriptGLTest, APlotIsTappedByItsLabel)
{
    Play("1 wait CCityLayer\n+2 tap stadium\n");
    EXPECT_TRUE(ScriptLines().empty()) << ScriptLines().front();
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CBuildingLayer"}, LinesWith("screen: push"));
}

TEST_F(CCityScriptGLTest, LinesThatCannotBeDoneAreNamedAndTheScriptGoesOn)
{
    Play("1 tap nothingHere\n+1 tap eventoCompeticion\n+1 tap slot0#1\n+1 open CNothing 4\n+1 tap a//b\n"
         "+1 tap stadium\n");
    EXPECT_EQ((std::vector<std::string>{
                  "WARN: script: line 1: no member nothingHere on the screen shown",
                  "WARN: script: line 2: eventoCompeticion is hidden or off screen",
                  "WARN: script: line 3: no member slot0#1 on the screen shown",
                  "WARN: script: line 4: no screen opens as CNothing",
                  "WARN: script: line 5: 'a//b' is not a name (NAME, NAME/NAME, NAME#K with K from 1)",
              }),
              ScriptLines());
    // The last line still ran.
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CBuildingLayer"}, LinesWith("screen: push CBuildingLayer"));
}

TEST_F(CCityScriptGLTest, AWaitHoldsTheNextLineAndPlusCountsFromWhenItHeld)
{
    // An opener of the test pushes a popup; the wait holds until it is up with no change running.
    CScreenOpeners::Add("CAttentionPopup",
                        [](const std::vector<std::string>& args)
                        {
                            if (args.size() != 1)
                                return std::string("CAttentionPopup takes a title");
                            CAttentionPopup::TBPInitInfo info;
                            info.title = args[0];
                            (void)CAttentionPopup::Show(info);
                            return std::string();
                        });
    Play("1 open CAttentionPopup Hola\n+0 wait CAttentionPopup\n+5 open CAttentionPopup\n");
    CScreenOpeners::Remove("CAttentionPopup");
    const std::vector<sg2d::SGTouchScript::Event>& events = m_script.getEvents();
    ASSERT_EQ(3u, events.size());
    EXPECT_EQ(std::vector<std::string>{"WARN: script: line 3: CAttentionPopup takes a title"}, ScriptLines());
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CAttentionPopup"}, LinesWith("screen: push"));
    // The popup slid in over some frames; the third line came 5 frames after the wait held.
    const unsigned int uHeld = m_script.getLastEffectFrame() - 5;
    EXPECT_GT(uHeld, 1u);
    EXPECT_EQ(m_uFrame - 1, m_script.getLastEffectFrame());
    City()->PopTopLayer();
    ASSERT_TRUE(RunUntil([] { return IsCityIdle(); }));
}

TEST_F(CCityScriptGLTest, AWaitNotMetWithinItsFramesStopsTheScript)
{
    Play("1 wait CShopLockerLayer\n+1 tap stadium\n");
    EXPECT_EQ(std::vector<std::string>{"WARN: script: line 1: no CShopLockerLayer on top within 1800 frames: the "
                                       "script stops"},
              ScriptLines());
    EXPECT_TRUE(m_script.isFinished());
    EXPECT_EQ(1801u, m_script.getLastEffectFrame());
    EXPECT_TRUE(LinesWith("screen: stand-in").empty());
}

// A wait that names a member also holds until a player could use it: shown, and enabled for a button. The error
// popup's button is first disabled and then hidden; the tap after the wait comes once it is back.
TEST_F(CCityScriptGLTest, AWaitForAMemberHoldsUntilItCanBeUsed)
{
    CErrorPopup::TBPInitInfo error;
    error.text = "failed";
    (void)CErrorPopup::Show(error);
    Frames(2);
    std::string strWhy;
    auto* pButton = dynamic_cast<CCustomButton*>(CScriptTargets::Find(City(), "reintentarBtn", strWhy));
    ASSERT_NE(nullptr, pButton) << strWhy;
    pButton->SetEnabled(false);
    Play("1 wait CCityLayer reintentarBtn\n+0 tap reintentarBtn\n", 4000,
         [pButton](unsigned int uFrame)
         {
             if (uFrame == 20)
             {
                 pButton->SetEnabled(true);
                 pButton->setVisible(false);
             }
             if (uFrame == 40)
                 pButton->setVisible(true);
         });
    EXPECT_TRUE(ScriptLines().empty()) << ScriptLines().front();
    EXPECT_GE(m_script.getLastEffectFrame(), 40u) << "the tap came before the button was back";
    Frames(2);
    EXPECT_EQ(0u, City()->GetOverlayNode()->getChildrenCount()) << "the tap closed the popup";
}

// A member that never shows stops the script like a screen that never comes, saying what was waited for.
TEST_F(CCityScriptGLTest, AWaitForAMemberThatNeverShowsStopsTheScript)
{
    Play("1 wait CCityLayer eventoCompeticion\n+1 tap stadium\n");
    EXPECT_EQ(std::vector<std::string>{"WARN: script: line 1: no CCityLayer on top with eventoCompeticion ready "
                                       "within 1800 frames: the script stops"},
              ScriptLines());
    EXPECT_TRUE(LinesWith("screen: push").empty());
}

TEST_F(CCityScriptGLTest, ADragMovesOneStepAFrameAndScrollsTheMap)
{
    const float fBefore = Map()->getContainer()->getPositionX();
    Play("1 drag stadium -100 0\n");
    EXPECT_TRUE(ScriptLines().empty());
    // Down, ten moves of ten points, up: twelve frames.
    EXPECT_EQ(12u, m_script.getLastEffectFrame());
    Frames(30);
    EXPECT_LT(Map()->getContainer()->getPositionX(), fBefore - 50);
    // A drag opens no plot.
    EXPECT_TRUE(LinesWith("screen: stand-in").empty());
}

TEST_F(CCityScriptGLTest, ADragAcrossTheResourceStripTurnsItsPage)
{
    std::string strWhy;
    auto* pStrip = dynamic_cast<CHList*>(CScriptTargets::Find(City(), "headerCityComp/listaRecursos", strWhy));
    ASSERT_NE(nullptr, pStrip) << strWhy;
    Play("1 wait CCityLayer\n+2 drag headerCityComp/listaRecursos -160 0\n");
    EXPECT_TRUE(ScriptLines().empty());
    Frames(60);
    // The second page of three resources stands where the first stood.
    EXPECT_FLOAT_EQ(-320.0f, pStrip->GetList()->getContainer()->getPositionX());
}

TEST_F(CCityScriptGLTest, TheHeaderIsReachedAfterTheTopScreen)
{
    std::string strWhy;
    sg2d::SGNode* pNode = CScriptTargets::Find(City(), "homeBtn", strWhy);
    // At the city the home button is hidden; its icon's parent bar is found by name.
    EXPECT_EQ(nullptr, pNode);
    EXPECT_EQ("homeBtn is hidden or off screen", strWhy);
    EXPECT_NE(nullptr, CScriptTargets::Find(City(), "header", strWhy)) << strWhy;
}

// An error popup lies over every screen, outside the stack: its button is what a tap reaches, and once it is closed
// the name is no longer found.
TEST_F(CCityScriptGLTest, AnErrorPopupOverTheScreenIsReachedFirst)
{
    CErrorPopup::TBPInitInfo error;
    error.text = "failed";
    (void)CErrorPopup::Show(error);
    Frames(2);
    std::string strWhy;
    sg2d::SGNode* pButton = CScriptTargets::Find(City(), "reintentarBtn", strWhy);
    ASSERT_NE(nullptr, pButton) << strWhy;
    Play("1 tap reintentarBtn\n+2 wait CCityLayer\n");
    EXPECT_TRUE(ScriptLines().empty()) << ScriptLines().front();
    Frames(2);
    EXPECT_EQ(0u, City()->GetOverlayNode()->getChildrenCount());
    EXPECT_EQ(nullptr, CScriptTargets::Find(City(), "reintentarBtn", strWhy));
}

TEST_F(CCityScriptGLTest, ARowOfASidewaysListCountsFromTheLeftAsShown)
{
    framework_test::CProbeLayer* pScreen = framework_test::CProbeLayer::Make(framework_test::Info(true, 3, 0));
    auto* pList = new CHList();
    pList->autorelease();
    pList->setContentSize(sg2d::SGSize(300, 100));
    pList->setPosition(sg2d::SGPoint(10, 60));
    CGenericScrollList::TGLInitInfo info;
    info.touchMode = CScrollList::kTouchScroll;
    ASSERT_TRUE(pList->Init(info));
    pList->SetSGBName("cols");
    pScreen->addChild(pList);
    std::vector<CTextSlot::STSInitInfo> cols(3);
    std::vector<const CBaseSGBSlot::TSlotInitInfoBase*> infos;
    for (size_t i = 0; i < cols.size(); ++i)
    {
        cols[i].text = "Col " + std::to_string(i + 1);
        infos.push_back(&cols[i]);
    }
    pList->AddSlots(infos, false);
    City()->PushLayer(pScreen);
    ASSERT_TRUE(RunUntil([pScreen] { return City()->GetTopLayer() == pScreen && !City()->HasPendingRequests(); }));
    ASSERT_EQ(3, pList->GetList()->GetSlotCount());
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i)
        xs.push_back(pList->GetList()->GetSlot(i)->convertToWorldSpace(sg2d::SGPoint()).x);
    std::string strWhy;
    // Whatever order the list keeps its slots in, the first row is the leftmost one shown and the last the rightmost.
    sg2d::SGNode* pFirst = CScriptTargets::Find(City(), "cols#1", strWhy);
    ASSERT_NE(nullptr, pFirst) << strWhy;
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), pFirst->convertToWorldSpace(sg2d::SGPoint()).x);
    sg2d::SGNode* pLast = CScriptTargets::Find(City(), "cols#3", strWhy);
    ASSERT_NE(nullptr, pLast) << strWhy;
    EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), pLast->convertToWorldSpace(sg2d::SGPoint()).x);
    City()->PopTopLayer();
    ASSERT_TRUE(RunUntil([] { return IsCityIdle(); }));
}

TEST_F(CCityScriptGLTest, ARowOfAListIsReachedByItsNumberAndAMemberInsideIt)
{
    // A screen laid out in code with a list added by code, over the city.
    framework_test::CProbeLayer* pScreen = framework_test::CProbeLayer::Make(framework_test::Info(true, 3, 0));
    auto* pList = new CVList();
    pList->autorelease();
    pList->setContentSize(sg2d::SGSize(300, 300));
    pList->setPosition(sg2d::SGPoint(10, 60));
    CGenericScrollList::TGLInitInfo info;
    info.touchMode = CScrollList::kTouchScroll;
    ASSERT_TRUE(pList->Init(info));
    pList->SetSGBName("rows");
    pScreen->addChild(pList);
    for (int i = 0; i < 3; ++i)
    {
        CTextSlot::STSInitInfo row;
        row.text = "Row " + std::to_string(i + 1);
        ASSERT_NE(nullptr, pList->AddSlot(row, false));
    }
    City()->PushLayer(pScreen);
    ASSERT_TRUE(RunUntil([pScreen] { return City()->GetTopLayer() == pScreen && !City()->HasPendingRequests(); }));
    std::string strWhy;
    sg2d::SGNode* pText = CScriptTargets::Find(City(), "rows#2/text", strWhy);
    ASSERT_NE(nullptr, pText) << strWhy;
    EXPECT_EQ(pList->GetSlot(1), pText->getParent());
    // Rows count from the top as shown: the list keeps its first slot lowest.
    auto* pThird = dynamic_cast<CTextSlot*>(CScriptTargets::Find(City(), "rows#3", strWhy));
    ASSERT_NE(nullptr, pThird) << strWhy;
    EXPECT_EQ(pList->GetSlot(0), pThird);
    auto* pFirst = dynamic_cast<CTextSlot*>(CScriptTargets::Find(City(), "rows#1", strWhy));
    ASSERT_NE(nullptr, pFirst) << strWhy;
    EXPECT_GT(pFirst->convertToWorldSpace(sg2d::SGPoint()).y, pThird->convertToWorldSpace(sg2d::SGPoint()).y);
    EXPECT_EQ(nullptr, CScriptTargets::Find(City(), "rows#4", strWhy));
    EXPECT_EQ("no member rows#4 on the screen shown", strWhy);
    // The city's plots are not looked into while another screen is on top; the header is.
    EXPECT_EQ(nullptr, CScriptTargets::Find(City(), "stadium", strWhy));
    EXPECT_NE(nullptr, CScriptTargets::Find(City(), "header", strWhy)) << strWhy;
    City()->PopTopLayer();
    ASSERT_TRUE(RunUntil([] { return IsCityIdle(); }));
}

namespace
{
struct SPlotCase
{
    const char* szLabel;
    int32_t nId;
};

class CCityPlotScriptGLTest : public CCityScriptGLTest, public testing::WithParamInterface<SPlotCase>
{
};

const SPlotCase kBottomPlots[] = {{"slot2", 602}, {"slot3", 603}, {"slot9", 609}};
} // namespace

// A plot along the map's bottom edge, out of view at first, is reached by its label: the map scrolls to it and
// the tap opens its building screen.
TEST_P(CCityPlotScriptGLTest, ABottomPlotIsTappedByItsLabel)
{
    Play(std::string("1 wait CCityLayer\n+2 tap ") + GetParam().szLabel + "\n+30 wait CBuildingLayer\n");
    EXPECT_TRUE(ScriptLines().empty()) << ScriptLines().front();
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CBuildingLayer"}, LinesWith("screen: push"));
}

// Dragged up as far as it goes, the map rests on its own bottom edge and every bottom plot stands whole above the
// footer and its task bar.
TEST_P(CCityPlotScriptGLTest, TheMapDraggedToItsBottomShowsTheWholePlot)
{
    sg2d::SGEGLViewProtocol* pView = sg2d::SGDirector::sharedDirector()->getOpenGLView();
    const auto pixel = [pView](float x, float y)
    {
        return std::to_string(static_cast<int>(x * pView->getScaleX())) + " " +
               std::to_string(static_cast<int>((480.0f - y) * pView->getScaleY()));
    };
    std::string strScript = "1 wait CCityLayer\n";
    for (int nDrag = 0; nDrag < 4; ++nDrag)
    {
        strScript += "+2 down " + pixel(160, 180) + "\n";
        for (int i = 1; i <= 10; ++i)
            strScript += "+1 move " + pixel(160, 180 + 20.0f * i) + "\n";
        strScript += "+1 up " + pixel(160, 380) + "\n";
    }
    Play(strScript + "+90 wait CCityLayer\n");
    EXPECT_TRUE(ScriptLines().empty()) << ScriptLines().front();
    EXPECT_FLOAT_EQ(0.0f, Map()->getContainer()->getPositionY()) << "the map rests on its bottom edge";
    std::string strWhy;
    sg2d::SGNode* pBar = CScriptTargets::Find(City(), "tareas", strWhy);
    ASSERT_NE(nullptr, pBar) << strWhy;
    const float fFooterTop = pBar->convertToWorldSpace(sg2d::SGPoint(0, pBar->getContentSize().height)).y;
    CCitySlot* pPlot = Plot(GetParam().nId);
    ASSERT_NE(nullptr, pPlot->GetPlotSprite());
    EXPECT_GE(pPlot->GetPlotSprite()->convertToWorldSpace(sg2d::SGPointZero).y, fFooterTop);
}

INSTANTIATE_TEST_SUITE_P(BottomEdge, CCityPlotScriptGLTest, testing::ValuesIn(kBottomPlots),
                         [](const testing::TestParamInfo<SPlotCase>& info) { return info.param.szLabel; });

namespace
{
struct SBuiltPlotCase
{
    int32_t nDefID;
    // What the tap opens on top of the building's screen, if anything.
    const char* szOver;
};

class CCityBuiltPlotScriptGLTest : public CCityScriptGLTest, public testing::WithParamInterface<SBuiltPlotCase>
{
};

// The management, research, training and academy buildings. The player market opens on its cards while cards are
// offered, and a fresh search's bonus card is offered over them.
const SBuiltPlotCase kBuildingDefs[] = {{401, nullptr}, {402, nullptr}, {403, nullptr}, {404, "CCardOfferPopup"}};
} // namespace

// A building finished on the first plot, whose picture stands low over the footer at the start: a tap by the plot's
// label brings it clear of the footer, lands on its picture and opens its screen, as a player's tap on it does.
TEST_P(CCityBuiltPlotScriptGLTest, ABuiltPlotIsTappedByItsLabel)
{
    const CCitySlotDef* pDef = CCityContent::GetSlotDef(600);
    ASSERT_NE(nullptr, pDef);
    const SBuiltPlotCase& c = GetParam();
    CBuildingData* pRecord = CityData()->AddBuilding(pDef->GetID(), c.nDefID, false);
    ASSERT_NE(nullptr, pRecord);
    pRecord->SetState(1);
    pRecord->LevelUp();
    Frames(2);
    ASSERT_NE(nullptr, Plot(600)->GetBuilding());
    const std::string strTop = c.szOver != nullptr ? c.szOver : "CBuildingLayer";
    Play("1 wait CCityLayer\n+2 tap " + pDef->GetLabel() + "\n+30 wait " + strTop + "\n");
    EXPECT_TRUE(ScriptLines().empty()) << ScriptLines().front();
    std::vector<std::string> pushes{"INFO: screen: push CBuildingLayer"};
    if (c.szOver != nullptr)
        pushes.push_back("INFO: screen: push " + strTop);
    EXPECT_EQ(pushes, LinesWith("screen: push"));
}

INSTANTIATE_TEST_SUITE_P(FirstPlot, CCityBuiltPlotScriptGLTest, testing::ValuesIn(kBuildingDefs),
                         [](const testing::TestParamInfo<SBuiltPlotCase>& info)
                         { return std::to_string(info.param.nDefID); });
