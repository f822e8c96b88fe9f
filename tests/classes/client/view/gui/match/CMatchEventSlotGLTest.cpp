#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/match/CMatchEventSlot.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchEvent.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/match/MatchTestSupport.h"
#include "tests/support/NodeBounds.h"

namespace
{
// A resolved clash bar of the fixture's match, collapsed to its arrow: the arrow takes green when the event's result
// favours the player's side and red when it favours the rival, whichever side attacked; the pixels show it.
struct TintCase
{
    const char* name;
    bool homeAttacks;
    int32_t winner; // 1 the player's (home) side, 2 the rival
    bool green;
};

const TintCase kTintCases[] = {
    {"AttackWon", true, 1, true},
    {"AttackLost", true, 2, false},
    {"DefenceHeld", false, 1, true},
    {"DefenceBeaten", false, 2, false},
};

class CMatchEventSlotTintGLTest : public match_test::CMatchGLTest, public ::testing::WithParamInterface<TintCase>
{
protected:
    // A card clash event between the sides, settled for the given side.
    CMatchEvent* SettledClash(bool bHomeAttacks, int32_t nWinner)
    {
        const CMatchEventDef* pDef = nullptr;
        for (const auto& def : CGameContentMgr::GetInstance()->GetMatchEventDefs())
            if (def->IsCardClash() && def->GetKind() >= 1 && def->GetKind() <= 3)
            {
                pDef = def;
                break;
            }
        if (pDef == nullptr)
            return nullptr;
        CMatchEvent::TInitInfo info;
        info.def = pDef;
        info.match = m_pMatch;
        info.attacker = bHomeAttacks ? &m_pMatch->GetHome() : &m_pMatch->GetAway();
        info.defender = bHomeAttacks ? &m_pMatch->GetAway() : &m_pMatch->GetHome();
        info.half = 1;
        info.minute = 20;
        info.clash = true;
        info.display = true;
        m_pEvent.reset(CMatchEvent::Create(info));
        m_pEvent->ChooseClashCandidates({});
        if (!m_pEvent->IsCardChosen() && !m_pEvent->GetClashCandidates().empty())
            m_pEvent->SetClashCard(m_pEvent->GetClashCandidates().front());
        m_pEvent->SetForcedClashWinner(nWinner);
        m_pEvent->Resolve();
        return m_pEvent.get();
    }
    void TearDown() override
    {
        // The bars go first: they point at the event.
        match_test::CMatchGLTest::TearDown();
        m_pEvent.reset();
    }

    std::unique_ptr<CMatchEvent> m_pEvent;
};

TEST_P(CMatchEventSlotTintGLTest, TheCollapsedArrowTakesTheColourOfTheFavouredSide)
{
    const TintCase& c = GetParam();
    CMatchEvent* pEvent = SettledClash(c.homeAttacks, c.winner);
    ASSERT_NE(nullptr, pEvent);
    ASSERT_TRUE(pEvent->IsResolved());
    const bool bAttackerWon = pEvent->GetQuality() < 3;
    ASSERT_EQ(c.homeAttacks == (c.winner == 1), bAttackerWon) << c.name << ": the result follows the clash";

    CMatchEventSlot::TSlotInitInfo info;
    info.mode = CMatchEventSlot::kModeResolved;
    info.event = pEvent;
    CMatchEventSlot* pBar = MakeSlot<CMatchEventSlot>(TLayoutClassName<CMatchEventSlot>::kName, info);
    ASSERT_NE(nullptr, pBar);
    sg2d::SGNode* pArrow = pBar->GetNode("eventBarArrow");
    ASSERT_NE(nullptr, pArrow);
    // The arrow's own art, untinted (the bar's colour tints it from the start), at its centre.
    ASSERT_EQ(1u, pArrow->getChildrenCount());
    const sg2d::SGPoint centre = static_cast<sg2d::SGNode*>(pArrow->getChildren()->objectAtIndex(0))->getPosition();
    const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
    GameUtils::SetSpritesColor(pArrow, sg2d::sgColor3B{255, 255, 255}, 0.0f);
    pArrow->setVisible(true);
    const gui_test::Rgba plain = gui_test::CPicture(pArrow, 300, 40).At(x, y);
    pArrow->setVisible(false);
    ASSERT_EQ(255, plain[3]) << c.name << ": the arrow is drawn at its centre";

    pBar->Collapse(false);
    EXPECT_TRUE(pBar->IsCollapsedToArrow()) << c.name;
    EXPECT_FALSE(pBar->GetNode("eventBar")->isVisible()) << c.name;
    EXPECT_EQ(c.green, pBar->FavoursLocalSide()) << c.name;
    const sg2d::sgColor3B tint = c.green ? CMatchEventSlot::kGreen : CMatchEventSlot::kRed;
    const gui_test::Rgba seen = gui_test::CPicture(pArrow, 300, 40).At(x, y);
    const int expected[3] = {plain[0] * tint.r / 255, plain[1] * tint.g / 255, plain[2] * tint.b / 255};
    for (int i = 0; i < 3; ++i)
        EXPECT_LE(std::abs(seen[static_cast<size_t>(i)] - expected[i]), 2)
            << c.name << ": channel " << i << " " << seen[static_cast<size_t>(i)] << " for " << expected[i];
    EXPECT_EQ(255, seen[3]) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Slot, CMatchEventSlotTintGLTest, ::testing::ValuesIn(kTintCases),
                         [](const auto& info) { return std::string(info.param.name); });
// The bars that fill all three icon holders: a card clash still to be played (both anonymous players and the clash's
// icon), a substitution (the players out and in, the change between them) and a knock to a player of the side
// (the event's icon, the player, the warning). No text runs under an icon and every icon lies within the bar.
struct LayoutCase
{
    const char* name;
    int32_t defType; // -1: the first card clash

    int mode;
    bool homeActs;
};

const LayoutCase kLayoutCases[] = {
    {"ClashToPlay", -1, CMatchEventSlot::kModePending, false},
    {"Substitution", CMatchEventDef::kSubstitution, CMatchEventSlot::kModeResolved, true},
    {"KnockWarning", CMatchEventDef::kTiredInjury, CMatchEventSlot::kModeResolved, true},
};

class CMatchEventSlotLayoutGLTest : public match_test::CMatchGLTest, public ::testing::WithParamInterface<LayoutCase>
{
protected:
    CMatchEvent* MakeEvent(const LayoutCase& c)
    {
        CMatchEvent::TInitInfo info;
        info.def = c.defType >= 0 ? CGameContentMgr::GetInstance()->FindMatchEventDefByType(c.defType) : nullptr;
        for (const auto& def : CGameContentMgr::GetInstance()->GetMatchEventDefs())
            if (info.def == nullptr && c.defType < 0 && def->IsCardClash())
                info.def = def;
        if (info.def == nullptr)
            return nullptr;
        info.match = m_pMatch;
        info.attacker = c.homeActs ? &m_pMatch->GetHome() : &m_pMatch->GetAway();
        info.defender = c.homeActs ? &m_pMatch->GetAway() : &m_pMatch->GetHome();
        info.half = 2;
        info.minute = 47;
        info.clash = c.mode == CMatchEventSlot::kModePending;
        info.display = true;
        m_pEvent.reset(CMatchEvent::Create(info));
        if (c.mode == CMatchEventSlot::kModeResolved)
            m_pEvent->Resolve();
        return m_pEvent.get();
    }
    void TearDown() override
    {
        match_test::CMatchGLTest::TearDown();
        m_pEvent.reset();
    }

    std::unique_ptr<CMatchEvent> m_pEvent;
};

TEST_P(CMatchEventSlotLayoutGLTest, TextsStayClearOfTheIconsAndTheIconsWithinTheBar)
{
    const LayoutCase& c = GetParam();
    CMatchEvent* pEvent = MakeEvent(c);
    ASSERT_NE(nullptr, pEvent) << c.name;
    CMatchEventSlot::TSlotInitInfo info;
    info.mode = c.mode;
    info.event = pEvent;
    CMatchEventSlot* pBar = MakeSlot<CMatchEventSlot>(TLayoutClassName<CMatchEventSlot>::kName, info);
    ASSERT_NE(nullptr, pBar);
    ASSERT_STRNE("", pBar->GetTextLabel()->getString()) << c.name;
    const NodeBounds::SBox bar = NodeBounds::BoxOf(pBar);
    for (const char* szHolder : {"leftIcon", "centerIcon", "rightIcon"})
    {
        const NodeBounds::SBox icon = NodeBounds::DrawnBox(pBar->GetNode(szHolder));
        ASSERT_FALSE(icon.IsEmpty()) << c.name << ": " << szHolder << " draws nothing";
        EXPECT_TRUE(icon.Inside(bar)) << c.name << ": " << szHolder << " " << icon << " out of the bar " << bar;
        NodeBounds::ForEachShownText(pBar,
                                     [&](sg2d::SGNode* pLabel)
                                     {
                                         EXPECT_FALSE(NodeBounds::BoxOf(pLabel).Overlaps(icon))
                                             << c.name << ": \""
                                             << dynamic_cast<sg2d::SGLabelProtocol*>(pLabel)->getString() << "\" "
                                             << NodeBounds::BoxOf(pLabel) << " under " << szHolder << " " << icon;
                                     });
    }
}

// Collapsed, the bar's thin arrow runs under its texts, not over them: no pixel of the arrow falls on a pixel of a
// text or of the badges the bar keeps showing, and the arrow stays within the bar, clear of its icons.
TEST_P(CMatchEventSlotLayoutGLTest, CollapsedItsArrowRunsClearOfItsTextsAndIcons)
{
    const LayoutCase& c = GetParam();
    CMatchEvent* pEvent = MakeEvent(c);
    ASSERT_NE(nullptr, pEvent) << c.name;
    CMatchEventSlot::TSlotInitInfo info;
    info.mode = c.mode;
    info.event = pEvent;
    CMatchEventSlot* pBar = MakeSlot<CMatchEventSlot>(TLayoutClassName<CMatchEventSlot>::kName, info);
    ASSERT_NE(nullptr, pBar);
    pBar->Collapse(false);
    ASSERT_TRUE(pBar->IsCollapsedToArrow()) << c.name;
    sg2d::SGNode* pArrow = pBar->GetNode("eventBarArrow");
    ASSERT_NE(nullptr, pArrow);
    ASSERT_TRUE(pArrow->isVisible()) << c.name;
    const NodeBounds::SBox arrow = NodeBounds::DrawnBox(pArrow);
    ASSERT_FALSE(arrow.IsEmpty()) << c.name;
    EXPECT_TRUE(arrow.Inside(NodeBounds::BoxOf(pBar))) << c.name << ": " << arrow;
    for (const char* szHolder : {"leftIcon", "centerIcon", "rightIcon"})
        EXPECT_FALSE(arrow.Overlaps(NodeBounds::DrawnBox(pBar->GetNode(szHolder))))
            << c.name << ": the arrow " << arrow << " under " << szHolder;
    // Each part of the bar that shows a text, drawn alone in the bar's space against the arrow drawn alone.
    const int nWidth = static_cast<int>(pBar->getContentSize().width);
    const int nHeight = static_cast<int>(pBar->getContentSize().height);
    const gui_test::CPicture arrowInk(pArrow, nWidth, nHeight);
    int nTexts = 0;
    sg2d::SGArray* pParts = pBar->getChildren();
    for (unsigned int i = 0; i < pParts->count(); ++i)
    {
        auto* pPart = static_cast<sg2d::SGNode*>(pParts->objectAtIndex(i));
        bool bShowsText = false;
        NodeBounds::ForEachShownText(pPart, [&bShowsText](sg2d::SGNode*) { bShowsText = true; });
        if (!bShowsText || !pPart->isVisible())
            continue;
        ++nTexts;
        const gui_test::CPicture textInk(pPart, nWidth, nHeight);
        int nShared = 0;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                nShared += arrowInk.At(x, y)[3] > 64 && textInk.At(x, y)[3] > 64 ? 1 : 0;
        EXPECT_EQ(0, nShared) << c.name << ": the arrow lies over the pixels of a text of " << NodeBounds::BoxOf(pPart);
    }
    EXPECT_GT(nTexts, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Slot, CMatchEventSlotLayoutGLTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
