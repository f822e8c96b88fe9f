#include "classes/client/view/gui/challenge/CChallengeFinsihInfo.h"
#include "classes/client/view/gui/challenge/CRewardStarsSlot.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CFinishInfoShields.h"
#include "classes/client/view/gui/scenes/CScriptLineHandler.h"
#include "classes/client/view/gui/tutorial/CTutorialPresenter.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/platform/SGTouchScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/screens/LookCheck.h"
#include "tests/classes/client/view/gui/screens/LookScreens.h"
#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"
#include "tests/platform/linux/SeenPaths.h"
#include "tests/support/NodeBounds.h"

// Every screen the openers reach, and every screen of the first lessons, looks finished in every language: on a fresh
// game and on a game with everything built. LOOK_CHECK_DIR=folder keeps each frame checked as a PNG there, to be
// looked at by eye; LOOK_CHECK_ONLY=name,name checks those screens.
namespace
{
using LookScreens::EState;

enum class EGame
{
    Fresh,
    Built,
    // A new player's first run, through the first lessons.
    FirstRun,
};

struct SCase
{
    const char* szName;
    // 0 English, 1 Spanish, 2 Chinese, 3 German.
    int nLanguage;
    EGame eGame;
};

const SCase kCases[] = {
    {"English", 0, EGame::Fresh},
    {"Spanish", 1, EGame::Fresh},
    {"German", 3, EGame::Fresh},
    {"Chinese", 2, EGame::Fresh},
    {"EnglishBuilt", 0, EGame::Built},
    {"SpanishBuilt", 1, EGame::Built},
    {"GermanBuilt", 3, EGame::Built},
    {"ChineseBuilt", 2, EGame::Built},
    {"EnglishFirstRun", 0, EGame::FirstRun},
    {"SpanishFirstRun", 1, EGame::FirstRun},
    {"GermanFirstRun", 3, EGame::FirstRun},
    {"ChineseFirstRun", 2, EGame::FirstRun},
};

// What the check may find and the game keeps, each with its reason: a screen's name (or "*"), the rule and a part
// of the node's path.
struct SException
{
    const char* szScreen;
    const char* szRule;
    const char* szNode;
    const char* szReason;
};

const SException kExceptions[] = {
    // The lessons' own layers, by design.
    {"*", "off panel", "CTutorialCityInput/",
     "a lesson's bubble is no panel: its arrow points out of it at the target"},
    {"*", "off panel", "CTutorialInput/",
     "a lesson's bubble is no panel: its arrow and the pulsing copy of its target stand beside it"},
    {"*", "covered", "CTutorialInput/premiumBtn/mainLbl",
     "the pulsing copy of the lesson's target lies over it, white at its peak"},
    {"*", "contrast", "CTutorialInput/premiumBtn/mainLbl",
     "the pulsing copy of the lesson's target lies over it, white at its peak"},
    {"*", "covered", "CTutorialInput/premiumBtn/price",
     "the pulsing copy of the lesson's target lies over it, white at its peak"},
    {"*", "contrast", "CTutorialInput/premiumBtn/price",
     "the pulsing copy of the lesson's target lies over it, white at its peak"},
    {"*", "covered", "CTutorialInput/titleText_v2",
     "the pulsing copy of the lesson's target lies over it, white at its peak"},
    {"*", "contrast", "CTutorialInput/titleText_v2",
     "the pulsing copy of the lesson's target lies over it, white at its peak"},
    {"*", "covered", "CTutorialInput/descriptionText_v2",
     "the pulsing copy of the lesson's target lies over it, white at its peak"},
    {"*", "contrast", "CTutorialInput/descriptionText_v2",
     "the pulsing copy of the lesson's target lies over it, white at its peak"},
    {"*", "covered", "CTutorialInput/tasktime",
     "the pulsing copy of the lesson's target lies over it, white at its peak"},
    {"*", "contrast", "CTutorialInput/tasktime",
     "the pulsing copy of the lesson's target lies over it, white at its peak"},
    // The boost drawer stands open over the building's page: the page's rows and buttons under it are hidden, those
    // its edge crosses are cut by it, and the drawer's own texts stand over what it hides.
    {"Boosts", "covered", "CBuildingLayer/tabsContainer/requisitesList/",
     "the open boost drawer lies over the page's requirement rows"},
    {"Boosts", "contrast", "CBuildingLayer/tabsContainer/requisitesList/",
     "the open boost drawer lies over the page's requirement rows"},
    {"Boosts", "covered", "CBuildingLayer/tabsContainer/botoneraMejora/",
     "the open boost drawer lies over the page's buttons"},
    {"Boosts", "contrast", "CBuildingLayer/tabsContainer/botoneraMejora/",
     "the open boost drawer lies over the page's buttons"},
    {"*", "clipped", "/SGNTrofeoReflejo",
     "a trophy's reflection is its mirrored picture shown only on the shelf's face: the rest is clipped by design"},
    {"*", "off screen", "/SGNTrofeoReflejo",
     "a trophy's reflection is its mirrored picture shown only on the shelf's face: under the lowest shelf the part "
     "clipped away reaches below the screen"},
    {"League", "contrast", "CLeagueMainLayer/tabsContainer/containerList/list/SGLabelPOS",
     "an empty place's position is greyed (136, 136, 136) as the league table greys a place no club holds"},
    {"Opportunity", "contrast", "COpportunityPopup/videoLbl",
     "the video button is disabled while no video can be shown, and its caption greys with it"},
};

// Screens of the list the walk does not reach yet, each with its reason; they are left out until it does.
struct SNotReached
{
    const char* szScreen;
    const char* szReason;
};

// Every screen of the list is reached now; a row goes here only with the exact reason the walk cannot reach it.
const std::vector<SNotReached> kNotReached = {};

bool NotReached(const std::string& strScreen)
{
    return std::any_of(std::begin(kNotReached), std::end(kNotReached),
                       [&strScreen](const SNotReached& screen) { return strScreen == screen.szScreen; });
}

bool Excused(const std::string& strScreen, const LookCheck::SFinding& finding)
{
    for (const SException& exception : kExceptions)
        if (*exception.szReason != '\0' &&
            (std::string(exception.szScreen) == "*" || strScreen == exception.szScreen) &&
            finding.strRule == exception.szRule && finding.strNode.find(exception.szNode) != std::string::npos)
            return true;
    return false;
}

// Whether the name is one of the list's, names separated by commas.
bool Listed(const std::string& strList, const std::string& strName)
{
    return ("," + strList + ",").find("," + strName + ",") != std::string::npos;
}

class CLookCheckGLTest : public shop_test::ShopGLTest, public testing::WithParamInterface<SCase>
{
protected:
    bool SkipsFirstRun() const override { return GetParam().eGame != EGame::FirstRun; }
    int Language() const override { return GetParam().nLanguage; }
    // The walk moves the clock a second a frame, more than an hour in all. It starts at noon of the day before so
    // that no day ends during it: a new day would bring the daily bonus over whichever screen is shown then.
    int32_t StartTime() const override
    {
        const int32_t nDay = 86400;
        return (static_cast<int32_t>(std::time(nullptr)) / nDay - 1) * nDay + nDay / 2;
    }

    void SetUp() override
    {
        ShopGLTest::SetUp();
        if (HasFatalFailure())
            return;
        Main().SetBoolProp("nonBuyersPopupShown", true);
        for (const auto& [strId, strText] : m_texts.GetTexts())
            m_ownTexts.push_back(strText);
        if (GetParam().eGame == EGame::Built)
        {
            LookScreens::BuildEverything();
            Settle();
            CloseAll();
        }
    }
    void TearDown() override
    {
        CTutorialPresenter::Uninstall();
        ShopGLTest::TearDown();
    }

    // Back to the city: the popups over the scene closed, the stack popped.
    void CloseAll()
    {
        sg2d::SGNode* pOverlay = City()->GetOverlayNode();
        while (pOverlay->getChildrenCount() > 0)
            pOverlay->removeChild(static_cast<sg2d::SGNode*>(pOverlay->getChildren()->lastObject()), true);
        City()->PopToFirstLayer();
        Settle();
    }

    // Checks the screen shown now, under the name given.
    void CheckShown(const std::string& strName)
    {
        const char* szDir = std::getenv("LOOK_CHECK_DIR");
        const std::string strShot =
            szDir != nullptr ? std::string(szDir) + "/" + GetParam().szName + "-" + strName + ".png" : "";
        for (const LookCheck::SFinding& finding : LookCheck::Check(m_ownTexts, strShot))
            if (!Excused(strName, finding))
                ADD_FAILURE() << GetParam().szName << " " << strName << ": " << LookCheck::Describe(finding);
    }

    // Plays the script's lines as a player's taps; with a name, the screen is checked each time a wait has been met,
    // just before the next line, and once the script has ended. False when the script did not play to its end.
    bool Play(const std::string& strScript, const std::string& strChecked = "")
    {
        std::string strError;
        sg2d::SGTouchScript script;
        if (!script.parse(strScript, strError))
        {
            ADD_FAILURE() << strError;
            return false;
        }
        CScriptLineHandler handler;
        const std::vector<sg2d::SGTouchScript::Event>& events = script.getEvents();
        size_t uChecked = 0;
        for (unsigned int uFrame = 1; uFrame < 20000 && !script.isFinished(); ++uFrame)
        {
            const size_t uNext = script.getCursor();
            if (!strChecked.empty() && uNext > 0 && uNext > uChecked && events[uNext - 1].strText == "wait")
            {
                const sg2d::SGTouchScript::Event& next = events[uNext];
                const unsigned int uDue = next.bRelative ? script.getLastEffectFrame() + next.uFrame : next.uFrame;
                if (uDue <= uFrame)
                {
                    uChecked = uNext;
                    CheckShown(strChecked + "-" + events[uNext - 1].words[0] + "-" +
                               std::to_string(events[uNext - 1].nLine));
                }
            }
            script.deliver(uFrame, sg2d::SGDirector::sharedDirector()->getOpenGLView(), true, &handler);
            // The server's clock runs with the frames: works paid with gems end.
            ++Clock();
            Step();
        }
        if (!script.isFinished())
            return false;
        if (!strChecked.empty())
        {
            Frames(30);
            CheckShown(strChecked + "-end");
        }
        return true;
    }

    bool Open(const LookScreens::SScreen& screen)
    {
        if (screen.open && !screen.open())
            return false;
        return screen.szScript == nullptr || Play(std::string(screen.szScript) + "\n");
    }

    std::vector<std::string> m_ownTexts;
};

TEST_P(CLookCheckGLTest, EveryScreenLooksFinished)
{
    if (GetParam().eGame == EGame::FirstRun)
    {
        // The first lessons, as a new player plays them: each step checked as it shows.
        CTutorialPresenter::Install();
        CGameWorld::GetTutorialMgr()->ForgetAll();
        ASSERT_TRUE(CGameWorld::GetTutorialMgr()->StartFirstTutorial());
        EXPECT_TRUE(Play(SeenPaths::FirstLessons(), "FirstLessons"));
        return;
    }
    const char* szOnly = std::getenv("LOOK_CHECK_ONLY");
    for (const LookScreens::SScreen& screen : LookScreens::All())
    {
        if ((screen.bBuiltOnly && GetParam().eGame != EGame::Built) ||
            (screen.bFreshOnly && GetParam().eGame != EGame::Fresh) || NotReached(screen.szName) ||
            (szOnly != nullptr && !Listed(szOnly, screen.szName)))
            continue;
        if (!Open(screen) ||
            !StepUntil([&screen] { return CScreenLog::ClassName(LookCheck::TopLayer()) == screen.szClass; }, 300))
            ADD_FAILURE() << screen.szName << ": " << screen.szClass
                          << " is not on top: " << CScreenLog::ClassName(LookCheck::TopLayer());
        else
        {
            Settle();
            Frames(30);
            CheckShown(screen.szName);
        }
        CloseAll();
    }
}

// A challenge won with every star at the first go: its result screen with the reward rows, the star bonus heading
// and a bonus row for each new star, once the reveal has played.
TEST_P(CLookCheckGLTest, AChallengeWonWithItsStarBonusesLooksFinished)
{
    if (GetParam().eGame != EGame::Fresh)
        GTEST_SKIP() << "checked on a fresh game: the result screen does not change with the city";
    // The first episode's challenge won by a goal's margin; two goals, none conceded and no change earn its stars.
    constexpr int32_t kEpisode = 760;
    constexpr int32_t kChallenge = 700;
    CChallengeEpData* pEpisode = CityLookup::Challenges()->GetEpisodeData(kEpisode);
    ASSERT_NE(pEpisode, nullptr);
    pEpisode->UnlockAllChallenges();
    CChallenge* pChallenge = CGameWorld::GetChallengeMgr()->GetChallenge(pEpisode->GetChallengeData(kChallenge));
    ASSERT_NE(pChallenge, nullptr);
    TKeloLatentResult<CMatch*>* pPrepare = CGameWorld::GetMatchMgr()->PrepareMatch(pChallenge);
    ASSERT_TRUE(StepUntil([pPrepare] { return pPrepare->IsReady(); }));
    CMatch* pMatch = CGameWorld::GetMatchMgr()->GetMatch();
    ASSERT_TRUE(pMatch != nullptr && pMatch->GetMatchData() != nullptr);
    pChallenge->SetMatch(pMatch);
    pMatch->GetStats().homeGoals = 2;
    pMatch->GetStats().awayGoals = 0;
    TMatchResult result;
    result.prestige = 12;
    result.homeGoals = 2;
    result.awayGoals = 0;
    pMatch->GetMatchData()->SetResult(result);
    pChallenge->OnMatchFinished(pMatch);
    CChallengeFinsihInfo::TCFInitInfo info;
    info.championship = pChallenge;
    CChallengeFinsihInfo* pScreen = CityScreens::Push<CChallengeFinsihInfo>(info);
    ASSERT_NE(pScreen, nullptr);
    Frames(300);
    ASSERT_EQ(3u, pScreen->GetNewStarNumbers().size());
    CheckShown("ChallengeWon");
    // The bonus rows' icons stand clear of one another and inside the screen.
    std::vector<NodeBounds::SBox> icons;
    for (int i = 0; i < CChallengeFinsihInfo::kRows; ++i)
        icons.push_back(NodeBounds::DrawnBox(pScreen->GetBonusRow(i)->GetIconContainer()));
    for (size_t i = 0; i < icons.size(); ++i)
    {
        EXPECT_FALSE(icons[i].IsEmpty()) << i;
        EXPECT_TRUE(icons[i].Inside(NodeBounds::ScreenBox())) << i << " " << icons[i];
        for (size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_FALSE(icons[i].Overlaps(icons[j])) << i << " " << icons[i] << " over " << j << " " << icons[j];
    }
}

// The clubs face to face on a duel's or a league match's result with team powers of five digits: each power beside its
// caption, on the panel, clear of the crests and of the other side, for a win, a draw and a loss.
TEST_P(CLookCheckGLTest, AShieldResultWithLargeTeamPowersLooksFinished)
{
    if (GetParam().eGame != EGame::Fresh)
        GTEST_SKIP() << "checked on a fresh game: the panel does not change with the city";
    struct SOutcome
    {
        const char* szName;
        int nOwnGoals;
        int nRivalGoals;
    };
    for (const SOutcome& outcome : {SOutcome{"Won", 3, 1}, SOutcome{"Drawn", 2, 2}, SOutcome{"Lost", 0, 1}})
    {
        auto* pPanel = GetOrCreateLayer<CFinishInfoShields>(CGameViewDirector::Get(),
                                                            TLayoutClassName<CFinishInfoShields>::kName, nullptr);
        ASSERT_NE(pPanel, nullptr);
        pPanel->retain();
        CFinishInfoShields::TFISInitInfo info;
        info.rivalTeamName = "Atletico Rivales";
        info.rivalNick = "rival";
        info.ownPower = 12345;
        info.rivalPower = 11890;
        info.ownGoals = outcome.nOwnGoals;
        info.rivalGoals = outcome.nRivalGoals;
        EXPECT_TRUE(pPanel->SetupResult(info));
        // Where the result screens lay it, across the screen below the header.
        pPanel->setPosition(sg2d::SGPoint(10, 270));
        City()->GetOverlayNode()->addChild(pPanel);
        Frames(10);
        EXPECT_EQ(pPanel->GetOwnPower()->GetText(), "12345");
        EXPECT_EQ(pPanel->GetRivalPower()->GetText(), "11890");
        CheckShown(std::string("ShieldResult") + outcome.szName);
        const NodeBounds::SBox own = NodeBounds::DrawnBox(pPanel->GetOwnPower());
        const NodeBounds::SBox rival = NodeBounds::DrawnBox(pPanel->GetRivalPower());
        const NodeBounds::SBox panel = NodeBounds::BoxOf(pPanel);
        EXPECT_TRUE(own.Inside(panel)) << own << " " << panel;
        EXPECT_TRUE(rival.Inside(panel)) << rival << " " << panel;
        EXPECT_FALSE(own.Overlaps(rival)) << own << " " << rival;
        for (const NodeBounds::SBox& power : {own, rival})
            for (sg2d::SGNode* pCrest : {static_cast<sg2d::SGNode*>(pPanel->GetOwnCrest()),
                                         static_cast<sg2d::SGNode*>(pPanel->GetRivalCrest())})
                EXPECT_FALSE(power.Overlaps(NodeBounds::DrawnBox(pCrest)))
                    << power << " " << NodeBounds::DrawnBox(pCrest);
        pPanel->Release();
        pPanel->removeFromParentAndCleanup(true);
        pPanel->release();
    }
}

INSTANTIATE_TEST_SUITE_P(Games, CLookCheckGLTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SCase>& info) { return info.param.szName; });
} // namespace
