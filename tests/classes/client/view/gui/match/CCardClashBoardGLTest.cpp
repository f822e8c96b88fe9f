#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/match/CCardClashBoard.h"
#include "classes/client/view/gui/match/CCardSkillIcon.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CMatchTeam.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/actions/SGActionManager.h"

#include <memory>
#include <string>

#include "tests/classes/client/view/gui/match/MatchTestSupport.h"

namespace
{
class CCardClashBoardGLTest : public match_test::CMatchGLTest
{
protected:
    // A settled clash of the shipped clash event, the home side attacking.
    CMatchEvent* SettledClash()
    {
        m_pEvent.reset(m_pMatch->CreateEvent(28, &m_pMatch->GetHome(), &m_pMatch->GetAway(), true));
        EXPECT_NE(m_pEvent, nullptr);
        if (m_pEvent == nullptr)
            return nullptr;
        m_pEvent->ChooseClashCandidates({});
        if (!m_pEvent->IsCardChosen() && !m_pEvent->GetClashCandidates().empty())
            m_pEvent->SetClashCard(m_pEvent->GetClashCandidates().back());
        m_pEvent->AutoResolveClash();
        return m_pEvent.get();
    }
    CCardClashBoard* Board(bool bLocal, CMatchEvent* pEvent)
    {
        CCardClashBoard::TCompInitInfo info;
        info.isLocal = bLocal;
        info.event = pEvent;
        // In the scene before its Init, as the clash has its boards.
        auto* pBoard = GetOrCreateLayer<CCardClashBoard>(m_pDirector, nullptr);
        EXPECT_NE(pBoard, nullptr);
        if (pBoard == nullptr)
            return nullptr;
        pBoard->retain();
        m_taken.push_back(pBoard);
        City()->GetOverlayNode()->addChild(pBoard);
        EXPECT_TRUE(pBoard->Init(info));
        return pBoard;
    }
    static std::string Score(CCardClashBoard* pBoard) { return pBoard->GetScoreLabel()->getString(); }
    // Runs the board's count for the seconds in frames of a sixtieth.
    static void Count(CCardClashBoard* pBoard, float fSeconds)
    {
        for (float t = 0.0f; t < fSeconds; t += 1.0f / 60.0f)
            pBoard->update(1.0f / 60.0f);
    }
    void TearDown() override
    {
        match_test::CMatchGLTest::TearDown();
        m_pEvent.reset();
    }

    std::unique_ptr<CMatchEvent> m_pEvent;
};

// Both boards of one clash: the icons of the comparisons held, revealed in turn, the wins marked, the count
// ending exactly on the side's total.
TEST_F(CCardClashBoardGLTest, EachBoardRevealsTheComparisonsHeldAndCountsToItsTotal)
{
    CMatchEvent* pEvent = SettledClash();
    ASSERT_NE(pEvent, nullptr);
    struct Case
    {
        const char* name;
        bool bLocal;
    };
    for (const Case& c : {Case{"local", true}, Case{"visitor", false}})
    {
        CCardClashBoard* pBoard = Board(c.bLocal, pEvent);
        ASSERT_NE(pBoard, nullptr) << c.name;
        const CMatchEvent::TClashSide& side = c.bLocal ? pEvent->GetHomeClash() : pEvent->GetAwayClash();
        const int nHeld = pBoard->GetComparisons();
        ASSERT_GE(nHeld, 1) << c.name;
        ASSERT_LE(nHeld, 3) << c.name;
        EXPECT_EQ(Score(pBoard), "0") << c.name;
        for (int i = 0; i < 3; ++i)
        {
            CCardSkillIcon* pIcon = pBoard->GetIcon(i);
            ASSERT_EQ(pIcon != nullptr, i < nHeld) << c.name << " icon " << i;
            EXPECT_EQ(pBoard->GetHalo(i)->getOpacity(), 0) << c.name;
            if (pIcon == nullptr)
                continue;
            const int nShown = i == 2 ? CCardSkillIcon::kHidden : side.skillIds[static_cast<size_t>(i)];
            EXPECT_EQ(pIcon->GetSkill(), nShown) << c.name << " icon " << i;
            for (int s = 0; s < 3; ++s)
                EXPECT_EQ(pIcon->GetSkillSprite(s)->isVisible(), s == nShown) << c.name << " icon " << i;
            EXPECT_EQ(pIcon->GetHiddenMark()->isVisible(), nShown == CCardSkillIcon::kHidden) << c.name;
        }
        int nSum = 0;
        for (int i = 0; i < nHeld; ++i)
        {
            ASSERT_TRUE(pBoard->ShowNextStep()) << c.name;
            nSum += side.skillValues[static_cast<size_t>(i)];
            EXPECT_EQ(pBoard->GetTotal(), nSum) << c.name;
            const int nLocal = pEvent->GetHomeClash().skillValues[static_cast<size_t>(i)];
            const int nVisitor = pEvent->GetAwayClash().skillValues[static_cast<size_t>(i)];
            const bool bWon = c.bLocal ? nLocal >= nVisitor : nLocal < nVisitor;
            EXPECT_EQ(pBoard->GetIcon(i)->GetCurrentTimeline() == "animWin", bWon) << c.name << " comparison " << i;
        }
        EXPECT_FALSE(pBoard->ShowNextStep()) << c.name << ": nothing left to reveal";
        EXPECT_EQ(pBoard->GetStep(), nHeld) << c.name;
        Count(pBoard, 60.0f);
        EXPECT_EQ(pBoard->GetShown(), static_cast<float>(nSum)) << c.name;
        EXPECT_EQ(Score(pBoard), std::to_string(nSum)) << c.name;
        pBoard->AddToTotal(side.bonus);
        Count(pBoard, 60.0f);
        EXPECT_EQ(Score(pBoard), std::to_string(side.total)) << c.name << ": the record's total, bonus included";
    }
}

// The counting speed from the distance left: 6 points a second under 3, else twice the distance.
TEST_F(CCardClashBoardGLTest, APerkBonusRestartsTheCountAtItsSpeed)
{
    CCardClashBoard* pBoard = Board(true, nullptr);
    ASSERT_NE(pBoard, nullptr);
    struct Case
    {
        const char* name;
        int nAdd;
        float fSpeed;
    };
    const Case cases[] = {{"one point", 1, 6.0f},
                          {"two points", 2, 6.0f},
                          {"three points", 3, 6.0f},
                          {"ten points", 10, 20.0f},
                          {"a hundred", 100, 200.0f}};
    int nTotal = 0;
    for (const Case& c : cases)
    {
        // From a settled count, as after the comparisons.
        Count(pBoard, 60.0f);
        ASSERT_EQ(Score(pBoard), std::to_string(nTotal)) << c.name;
        pBoard->AddToTotal(c.nAdd);
        nTotal += c.nAdd;
        EXPECT_EQ(pBoard->GetSpeed(), c.nAdd < 3 ? 6.0f : c.fSpeed) << c.name;
        pBoard->update(0.1f);
        EXPECT_FLOAT_EQ(pBoard->GetShown(),
                        std::min(static_cast<float>(nTotal), nTotal - c.nAdd + 0.1f * pBoard->GetSpeed()))
            << c.name;
    }
}

// A board with nothing to count never changes its "0"; win and lose scale the score as each side ends.
TEST_F(CCardClashBoardGLTest, AZeroTotalStaysZeroAndTheEndMarksTheScore)
{
    CCardClashBoard* pBoard = Board(false, nullptr);
    ASSERT_NE(pBoard, nullptr);
    EXPECT_EQ(pBoard->GetComparisons(), 0);
    EXPECT_FALSE(pBoard->ShowNextStep());
    pBoard->AddToTotal(0);
    Count(pBoard, 2.0f);
    EXPECT_EQ(Score(pBoard), "0");
    EXPECT_EQ(pBoard->GetIcon(0), nullptr);
    pBoard->ShowLose();
    // A board taken again for the next clash starts afresh, icons and all.
    CMatchEvent* pEvent = SettledClash();
    ASSERT_NE(pEvent, nullptr);
    pBoard->Release();
    CCardClashBoard::TCompInitInfo info;
    info.isLocal = true;
    info.event = pEvent;
    ASSERT_TRUE(pBoard->Init(info));
    EXPECT_EQ(Score(pBoard), "0");
    EXPECT_EQ(pBoard->GetScoreLabel()->getScale(), 1.0f);
    EXPECT_NE(pBoard->GetIcon(0), nullptr);
    for (int i = 0; i < 3; ++i)
    {
        if (pBoard->GetIcon(i) != nullptr)
        {
            EXPECT_EQ(pBoard->GetIcon(i)->getParent()->getChildrenCount(), 1u) << "one icon per place";
        }
    }
}
// The skill icon alone: each skill shows its own sprite; a hidden icon learns its skill when revealed, an icon
// that shows it only pulses, and only a won comparison celebrates.
TEST_F(CCardClashBoardGLTest, ASkillIconShowsItsSkillAndTheHiddenOneLearnsItOnReveal)
{
    struct Case
    {
        const char* name;
        int nSkill;
        int nRevealed;
        bool bWon;
    };
    const Case cases[] = {{"defence pulses", 0, 0, true},          {"play pulses", 1, 1, false},
                          {"hidden learns defence", -1, 0, false}, {"attack pulses", 2, 2, true},
                          {"hidden learns play", -1, 1, false},    {"hidden learns attack", -1, 2, true},
                          {"hidden, no such skill", -1, 7, false}};
    for (const Case& c : cases)
    {
        CCardSkillIcon::TIconInitInfo info;
        info.skill = c.nSkill;
        CCardSkillIcon* pIcon = MakeSlot<CCardSkillIcon>(TLayoutClassName<CCardSkillIcon>::kName, info);
        ASSERT_NE(pIcon, nullptr) << c.name;
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(pIcon->GetSkillSprite(s)->isVisible(), s == c.nSkill) << c.name;
        EXPECT_EQ(pIcon->GetHiddenMark()->isVisible(), c.nSkill == CCardSkillIcon::kHidden) << c.name;
        pIcon->Reveal(c.nRevealed, c.bWon);
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(pIcon->GetSkillSprite(s)->isVisible(), s == c.nSkill || s == c.nRevealed) << c.name;
        EXPECT_EQ(pIcon->GetSkill(), c.nSkill) << c.name << ": the stored skill never changes";
        EXPECT_EQ(pIcon->GetCurrentTimeline() == "animWin", c.bWon) << c.name;
        // The celebration runs on the icon as well, so the pulse shows on the comparisons lost.
        if (!c.bWon)
        {
            EXPECT_EQ(pIcon->getActionManager()->numberOfRunningActionsInTarget(pIcon) > 0, c.nSkill == c.nRevealed)
                << c.name << ": only the icon that already shows the skill pulses";
        }
    }
}
} // namespace
