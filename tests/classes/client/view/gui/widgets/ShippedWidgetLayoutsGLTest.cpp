/*
 * Loads widget layouts through the director and checks that each one supplies the nodes and
 * animation timelines its class relies on. A table pairs a test name with a function that loads
 * one widget and answers whether everything was bound, and a single parameterised test runs them
 * all. A separate test checks where centred labels of three popups are really drawn, since a label
 * can be bound correctly and still sit in the wrong place.
 */
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/widgets/CAttentionPopup.h"
#include "classes/client/view/gui/widgets/CBasicInputPopup.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"
#include "classes/client/view/gui/widgets/CCollectRewardSlot.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CLineSlot.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"
#include "classes/client/view/gui/widgets/CScrollableNode.h"
#include "classes/client/view/gui/widgets/CTextSlot.h"
#include "classes/client/view/gui/widgets/CTooltipResources.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "extensions/SGBReader/SGBAnimationManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

namespace
{
// A shipped layout of a widget, and what its code needs bound from it.
struct LayoutCase
{
    // Becomes the last part of the test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    // Gets a live director, because a layout can be loaded only once the fixture has set up the
    // scene.
    std::function<bool(CGameViewDirector*)> bound;
};

// Can return null when the layout does not load, so each caller checks the result before using it.
template <class T> T* Load(CGameViewDirector* pDirector)
{
    return GetOrCreateLayer<T>(pDirector, nullptr);
}

// Answers false at the first timeline that is missing. The manager is tested before it is asked,
// and a sequence id of -1 means that the name is unknown.
bool HasTimelines(CBaseSGBLayer* pLayer, std::initializer_list<const char*> names)
{
    for (const char* szName : names)
        if (pLayer->GetAnimationManager() == nullptr || pLayer->GetAnimationManager()->getSequenceId(szName) == -1)
            return false;
    return true;
}

class ShippedWidgetLayoutsGLTest : public widgets_test::WidgetsGLTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(ShippedWidgetLayoutsGLTest, TheLayoutBindsWhatItsClassUses)
{
    // The answer is one bool for the whole layout, so a failure names the widget through the
    // test's name but not the node that is missing.
    EXPECT_TRUE(GetParam().bound(m_pDirector));
}

// The middle of a label as drawn, on the 320-point-wide screen.
float DrawnCentreX(sg2d::SGNode* pLabel)
{
    // The bounding box is in the parent's coordinates, so the parent does the conversion and the
    // label must have one. Only x is returned, which is why y can be 0.
    const sg2d::SGRect box = pLabel->boundingBox();
    return pLabel->getParent()->convertToWorldSpace(sg2d::SGPoint(box.origin.x + box.size.width / 2, 0)).x;
}

class CentredLabelsGLTest : public widgets_test::WidgetsGLTest
{
};

// The centred texts of the message popups are drawn about the screen's middle, where their layouts anchor them.
TEST_F(CentredLabelsGLTest, CentredLabelsAreDrawnAboutTheirAnchor)
{
    CBasicPopup* pBasic = Load<CBasicPopup>(m_pDirector);
    CErrorPopup* pError = Load<CErrorPopup>(m_pDirector);
    CBasicInputPopup* pInput = Load<CBasicInputPopup>(m_pDirector);
    // Checked together before the getters are called, since the list below reads from all three
    // popups.
    ASSERT_TRUE(pBasic && pError && pInput);
    // The element type is spelled out so that the getters' results are all treated as plain nodes.
    for (sg2d::SGNode* pLabel :
         std::initializer_list<sg2d::SGNode*>{pBasic->GetText(), pError->GetReportLink(), pInput->GetTitle()})
    {
        ASSERT_NE(pLabel, nullptr);
        // Half of the 320-point width is 160, and half a point of tolerance allows for rounding in
        // the text's width.
        EXPECT_NEAR(DrawnCentreX(pLabel), 160.0f, 0.5f);
    }
}

// Each function starts with the pointer itself, so a layout that fails to load gives false and the
// getters after it are not called. A widget that comes to need another node has to have it added
// to its condition here.
const LayoutCase kLayoutCases[] = {
    {"BasicPopup",
     [](CGameViewDirector* d)
     {
         auto* p = Load<CBasicPopup>(d);
         return p && p->GetTitle() && p->GetText() && p->GetButton();
     }},
    {"AttentionPopup",
     [](CGameViewDirector* d)
     {
         auto* p = Load<CAttentionPopup>(d);
         return p && p->GetTitle() && p->GetText() && p->GetButton();
     }},
    {"ConfirmationPopup",
     [](CGameViewDirector* d)
     {
         auto* p = Load<CConfirmationPopup>(d);
         return p && p->GetTitle() && p->GetText() && p->GetAcceptButton() && p->GetCancelButton();
     }},
    {"ImagePopup",
     [](CGameViewDirector* d)
     {
         auto* p = Load<CBasicPopupImage>(d);
         return p && p->GetButton() && p->GetButtonsNode();
     }},
    {"ErrorPopup",
     [](CGameViewDirector* d)
     {
         auto* p = Load<CErrorPopup>(d);
         return p && p->GetReportLink() && p->GetButton();
     }},
    {"WaitPopup",
     [](CGameViewDirector* d)
     {
         auto* p = Load<CWaitPopup>(d);
         return p && p->GetDescription();
     }},
    {"SavingIndicator",
     [](CGameViewDirector* d)
     {
         auto* p = Load<CSaveGameNotify>(d);
         // The timelines are looked up by name at run time, so renaming one in the layout would
         // not fail the build. This check is what notices it.
         return p && p->GetCircle() && HasTimelines(p, {"animSalir", "animOcultarse"});
     }},
    {"TextSlot",
     [](CGameViewDirector* d)
     {
         auto* p = Load<CTextSlot>(d);
         return p && p->GetLabel();
     }},
    {"LineSlot", [](CGameViewDirector* d) { return Load<CLineSlot>(d) != nullptr; }},
    {"RewardSlot",
     [](CGameViewDirector* d)
     {
         auto* p = Load<CRewardSlot>(d);
         return p && p->GetLabel() && p->GetIconContainer();
     }},
    {"CollectSlot",
     [](CGameViewDirector* d)
     {
         auto* p = Load<CCollectRewardSlot>(d);
         return p && p->GetLabel() && HasTimelines(p, {"cobrar"});
     }},
    {"Tooltip",
     [](CGameViewDirector* d)
     {
         auto* p = Load<CTooltipResources>(d);
         // All four arrows are required, as the side is chosen by each caller through arrowSide
         // and any of them may be asked for.
         return p && p->GetBase() && p->GetText() && p->GetArrow(0) && p->GetArrow(1) && p->GetArrow(2) &&
                p->GetArrow(3) && HasTimelines(p, {"anim"});
     }},
    {"ScrollableNode",
     [](CGameViewDirector* d)
     {
         auto* p = Load<CScrollableNode>(d);
         return p && p->GetScrollNode();
     }},
};
INSTANTIATE_TEST_SUITE_P(Widgets, ShippedWidgetLayoutsGLTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
