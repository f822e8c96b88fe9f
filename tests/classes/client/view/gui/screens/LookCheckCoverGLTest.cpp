#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/CLeagueLastResultsSlot.h"
#include "classes/client/view/gui/league/CLeagueLastResultsSlotRow.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/league/LeagueScreensTestSupport.h"
#include "tests/classes/client/view/gui/screens/LookCheck.h"

// A text hidden whole under a picture tells a cover laid over it on purpose (a drawer over the panel) from a mark of
// its own panel drawn over it: the league results' day highlight, drawn as an opaque panel over the day's results as
// it once was, hid the "-" and the scores, and the look check took them for texts put away.
namespace
{
using league_test::CLeagueScreenGLTest;

constexpr const char* kRule = "icon covers a label";
// An opaque panel of the league's sheet, drawn as the day's highlight was before it became a see-through light.
constexpr const char* kOpaquePanel = "GrpEsp_rowPoints@2x.png";

enum class ELook
{
    // The results line as it is: the see-through highlight under the day's column.
    AsItIs,
    // The highlight as it was: an opaque panel drawn over the day's column.
    OpaqueHighlightOver,
    // An opaque highlight under the column: the result reads on it.
    OpaqueHighlightUnder,
    // A drawer laid over the whole results panel: the lines are put away, not covered.
    DrawerOver,
};

struct SCoverCase
{
    const char* szName;
    ELook eLook;
    bool bFound;
};

const SCoverCase kCoverCases[] = {
    {"AsItIs", ELook::AsItIs, false},
    {"OpaqueHighlightOver", ELook::OpaqueHighlightOver, true},
    {"OpaqueHighlightUnder", ELook::OpaqueHighlightUnder, false},
    {"DrawerOver", ELook::DrawerOver, false},
};

class CLookCheckCoverGLTest : public CLeagueScreenGLTest, public testing::WithParamInterface<SCoverCase>
{
protected:
    bool Running() const override { return false; }

    static void Repaint(sg2d::extension::SGScale9Sprite* pSprite)
    {
        sg2d::SGSpriteFrame* pFrame =
            sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kOpaquePanel);
        ASSERT_NE(pFrame, nullptr) << kOpaquePanel;
        const sg2d::SGSize size = pSprite->getContentSize();
        pSprite->setSpriteFrame(pFrame);
        pSprite->setContentSize(size);
    }
};

TEST_P(CLookCheckCoverGLTest, TellsAPanelsOwnMarkOverATextFromACover)
{
    const SCoverCase& c = GetParam();
    ASSERT_TRUE(League().RecordResult(0, Rival(0), 2, 1, true, false));
    auto* pPanel = MakeSlot<CLeagueLastResultsSlot>(TLayoutClassName<CLeagueLastResultsSlot>::kName,
                                                    CLeagueLastResultsSlot::TLSInitInfo());
    ASSERT_NE(pPanel, nullptr);
    Frames(10);
    std::vector<std::string> marked;
    for (CLeagueLastResultsSlotRow* pRow : {pPanel->GetHome(), pPanel->GetAway()})
    {
        sg2d::extension::SGScale9Sprite* pHighlight = pRow->GetHighlight();
        ASSERT_TRUE(pHighlight != nullptr && pHighlight->isVisible());
        CShadowLabel* pColumn = pRow->GetColumn(pRow->GetDay() + 1);
        ASSERT_NE(pColumn, nullptr);
        ASSERT_NE(pColumn->GetMainLabel()->getString(), std::string());
        marked.push_back(pColumn->GetMainLabel()->getString());
        if (c.eLook == ELook::OpaqueHighlightOver || c.eLook == ELook::OpaqueHighlightUnder)
            Repaint(pHighlight);
        if (c.eLook == ELook::OpaqueHighlightOver)
            pHighlight->getParent()->reorderChild(pHighlight, 100);
    }
    if (c.eLook == ELook::DrawerOver)
    {
        auto* pDrawer = sg2d::extension::SGScale9Sprite::createWithSpriteFrameName(kOpaquePanel);
        ASSERT_NE(pDrawer, nullptr);
        pDrawer->setAnchorPoint(sg2d::SGPointZero);
        pDrawer->setContentSize(pPanel->getContentSize());
        pPanel->addChild(pDrawer, 100);
    }
    Frames(2);
    std::vector<LookCheck::SFinding> found;
    for (const LookCheck::SFinding& finding :
         LookCheck::Check({}, std::getenv("LOOK_CHECK_DIR")
                                  ? std::string(std::getenv("LOOK_CHECK_DIR")) + "/cover-" + c.szName + ".png"
                                  : ""))
        if (finding.strRule == kRule)
            found.push_back(finding);
    if (!c.bFound)
    {
        for (const LookCheck::SFinding& finding : found)
            ADD_FAILURE() << LookCheck::Describe(finding);
        return;
    }
    // The day's result of each line, each named with the highlight over it.
    ASSERT_EQ(found.size(), marked.size());
    for (size_t i = 0; i < found.size(); ++i)
    {
        EXPECT_NE(found[i].strDetail.find("\"" + marked[i] + "\" is hidden under"), std::string::npos)
            << LookCheck::Describe(found[i]);
        EXPECT_NE(found[i].strDetail.find("blueSelect"), std::string::npos) << LookCheck::Describe(found[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, CLookCheckCoverGLTest, testing::ValuesIn(kCoverCases),
                         [](const testing::TestParamInfo<SCoverCase>& info) { return info.param.szName; });
} // namespace
