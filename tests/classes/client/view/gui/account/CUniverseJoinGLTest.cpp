#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CServersConfig.h"
#include "classes/client/view/gui/account/CServerSlot.h"
#include "classes/client/view/gui/account/CUniverseJoinPopup.h"
#include "classes/client/view/gui/account/CUniverseSelectPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/game/CGameRandomizer.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/account/AccountTestSupport.h"

namespace
{
using SServer = CServersConfig::SServerInfo;

SServer World(const std::string& strId, int nLanguage, int nPriority, int nActive = 0, bool bHidden = false)
{
    SServer server;
    server.id = strId;
    server.language = nLanguage;
    server.priority = nPriority;
    server.activeUsers = nActive;
    server.hidden = bHidden;
    return server;
}

// The city of a fresh game with a world list of the test's own; the shipped list comes back afterwards.
class CUniverseJoinGLTest : public account_test::AccountGLTest
{
protected:
    void SetUp() override
    {
        AccountGLTest::SetUp();
        ASSERT_NE(CServersConfig::GetInstance(), nullptr);
        m_shipped = Servers();
    }
    void TearDown() override
    {
        if (CServersConfig::GetInstance() != nullptr)
            Servers() = m_shipped;
        AccountGLTest::TearDown();
    }
    static std::vector<SServer>& Servers() { return CServersConfig::GetInstance()->m_servers; }

    CUniverseJoinPopup* ShowJoin(const std::string& strUniverse = "", int nLanguage = 0)
    {
        CUniverseJoinPopup::TPopupInitInfo info;
        info.language = nLanguage;
        info.universe = strUniverse;
        m_pJoin = &CUniverseJoinPopup::Show(info);
        Settle();
        return TopAs<CUniverseJoinPopup>();
    }
    // The list's rows from the top down.
    static std::vector<CServerSlot*> Rows(CUniverseSelectPopup* pList)
    {
        std::vector<CServerSlot*> rows;
        CScrollList* pScroll = pList->GetList()->GetList();
        for (int i = 0; i < pScroll->GetSlotCount(); ++i)
            if (auto* pRow = dynamic_cast<CServerSlot*>(pList->GetList()->GetSlot(i)))
                rows.push_back(pRow);
        std::sort(rows.begin(), rows.end(),
                  [](CServerSlot* a, CServerSlot* b) { return a->getPositionY() > b->getPositionY(); });
        return rows;
    }
    static std::vector<std::string> Names(CUniverseSelectPopup* pList)
    {
        std::vector<std::string> names;
        for (CServerSlot* pRow : Rows(pList))
            names.push_back(Text(pRow->GetNameLabel()));
        return names;
    }

    std::vector<SServer> m_shipped;
    CUniverseJoinPopup::TResult* m_pJoin = nullptr;
};

// The list shows every world that is not hidden, in stored order whatever the priority, each row with its name as
// stored, its language and its level; a tap answers that row's id and pops the list.
TEST_F(CUniverseJoinGLTest, TheListShowsTheVisibleWorldsInStoredOrderAndATapAnswersTheRow)
{
    Servers() = {World("zeta", 1, 1, 9999), World("secret", 0, 9, 0, true), World("alpha", 0, 9, 35000),
                 World("mundo-ñ", 99999, 3, 10000)};
    CUniverseSelectPopup::TResult* pResult = CUniverseSelectPopup::Show(CUniverseSelectPopup::TPopupInitInfo());
    Settle();
    CUniverseSelectPopup* pList = TopAs<CUniverseSelectPopup>();
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(pList->GetLayerInfo().hidesPrevious);
    EXPECT_EQ(pList->GetLayerInfo().kind, CSceneLayer::kKindScreen);
    EXPECT_EQ(Text(pList->GetTitle()), L("##IDS_SELECT_UNIVERSE_TITLE##"));
    EXPECT_EQ(Names(pList), (std::vector<std::string>{"zeta", "alpha", "mundo-ñ"}));
    const std::vector<CServerSlot*> rows = Rows(pList);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Text(rows[0]->GetLanguageLabel()), L("##IDS_CONFIG_LANG_SPANISH##"));
    EXPECT_EQ(Text(rows[0]->GetOccupancyLabel()), L("##IDS_OCCUPANCY_LOW##"));
    EXPECT_EQ(Text(rows[1]->GetOccupancyLabel()), L("##IDS_OCCUPANCY_FULL##"));
    EXPECT_EQ(Text(rows[2]->GetLanguageLabel()), L("##IDS_CONFIG_LANG_ENGLISH##"));
    EXPECT_EQ(Text(rows[2]->GetOccupancyLabel()), L("##IDS_OCCUPANCY_MEDIUM##"));
    Tap(rows[1]);
    Settle();
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(*pResult->GetResult(), "alpha");
    EXPECT_EQ(TopAs<CUniverseSelectPopup>(), nullptr);
    EXPECT_EQ(City()->GetStackSize(), 1u);
}

// With nothing to list only closing is left: it fails the result with an empty id; a Show while a list is open
// opens nothing and answers failed at once.
TEST_F(CUniverseJoinGLTest, ClosingTheListFailsItAndASecondShowWhilePendingFails)
{
    for (bool bAllHidden : {true, false})
    {
        Servers() = bAllHidden ? std::vector<SServer>{World("hidden", 0, 1, 0, true)} : std::vector<SServer>{};
        CUniverseSelectPopup::TResult* pResult = CUniverseSelectPopup::Show(CUniverseSelectPopup::TPopupInitInfo());
        Settle();
        CUniverseSelectPopup* pList = TopAs<CUniverseSelectPopup>();
        ASSERT_NE(pList, nullptr);
        EXPECT_TRUE(Rows(pList).empty());
        CUniverseSelectPopup::TResult* pSecond = CUniverseSelectPopup::Show(CUniverseSelectPopup::TPopupInitInfo());
        EXPECT_NE(pSecond, pResult);
        EXPECT_EQ(pSecond->GetState(), CKeloLatentObject::STATE_FAILED);
        Settle();
        EXPECT_EQ(City()->GetStackSize(), 2u);
        pList->OnClose();
        Settle();
        ASSERT_EQ(pResult->GetState(), CKeloLatentObject::STATE_FAILED);
        EXPECT_EQ(pResult->GetError(), -1);
        EXPECT_EQ(*pResult->GetResult(), "");
        EXPECT_EQ(City()->GetStackSize(), 1u);
    }
}

// Hundreds of worlds, long and non-ASCII ids among them, fill the list and scroll.
TEST_F(CUniverseJoinGLTest, HundredsOfWorldsFillTheList)
{
    Servers().clear();
    for (int i = 0; i < 300; ++i)
        Servers().push_back(
            World(i % 7 == 0 ? std::string(120, 'w') + std::to_string(i) : "mundo-é-" + std::to_string(i), i % 4, i,
                  i * 100));
    (void)CUniverseSelectPopup::Show(CUniverseSelectPopup::TPopupInitInfo());
    Settle();
    CUniverseSelectPopup* pList = TopAs<CUniverseSelectPopup>();
    ASSERT_NE(pList, nullptr);
    const std::vector<std::string> names = Names(pList);
    ASSERT_EQ(names.size(), 300u);
    EXPECT_EQ(names[1], "mundo-é-1");
    EXPECT_EQ(names[7], std::string(120, 'w') + "7");
    Frames(2);
    pList->OnClose();
    Settle();
}

// The welcome screen proposes the automatic choice with a blank after the lead; a change through the list shows
// the chosen world after the same blank; a closed list or an empty answer changes nothing; Play answers the proposal
// and pops the screen.
TEST_F(CUniverseJoinGLTest, TheProposalChangesThroughTheListAndPlayAnswersIt)
{
    Servers() = {World("english00", 0, 5), World("espana00", 1, 5), World("open00", -1, 9)};
    CUniverseJoinPopup* pJoin = ShowJoin();
    ASSERT_NE(pJoin, nullptr);
    EXPECT_TRUE(pJoin->GetLayerInfo().hidesPrevious);
    EXPECT_EQ(pJoin->GetUniverse(), "english00");
    EXPECT_EQ(Text(pJoin->GetCurrentLabel()), L("##IDS_JOIN_UNIVERSE_NOW##") + " english00");
    // The list closed: nothing changes.
    Tap(pJoin->GetChangeButton());
    Settle();
    ASSERT_NE(TopAs<CUniverseSelectPopup>(), nullptr);
    TopAs<CUniverseSelectPopup>()->OnClose();
    Settle();
    EXPECT_EQ(pJoin->GetUniverse(), "english00");
    // An empty answer changes nothing either.
    Tap(pJoin->GetChangeButton());
    Settle();
    ASSERT_NE(TopAs<CUniverseSelectPopup>(), nullptr);
    CUniverseSelectPopup::OnServerSelected("");
    Settle();
    EXPECT_EQ(pJoin->GetUniverse(), "english00");
    EXPECT_EQ(Text(pJoin->GetCurrentLabel()), L("##IDS_JOIN_UNIVERSE_NOW##") + " english00");
    // A tapped row does.
    Tap(pJoin->GetChangeButton());
    Settle();
    CUniverseSelectPopup* pList = TopAs<CUniverseSelectPopup>();
    ASSERT_NE(pList, nullptr);
    Tap(Rows(pList).at(1));
    Settle();
    EXPECT_EQ(Top(), pJoin);
    EXPECT_EQ(pJoin->GetUniverse(), "espana00");
    EXPECT_EQ(Text(pJoin->GetCurrentLabel()), L("##IDS_JOIN_UNIVERSE_NOW##") + " espana00");
    EXPECT_EQ(m_pJoin->GetState(), CKeloLatentObject::STATE_PENDING);
    Tap(pJoin->GetPlayButton());
    Settle();
    ASSERT_EQ(m_pJoin->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(*m_pJoin->GetResult(), "espana00");
    EXPECT_EQ(City()->GetStackSize(), 1u);
}

// A preselected world stands even when the list lacks it; a second screen shown while the first is pending
// answers the same result.
TEST_F(CUniverseJoinGLTest, APreselectedWorldStandsAndTwoScreensAnswerOneResult)
{
    Servers() = {World("english00", 0, 5)};
    CUniverseJoinPopup* pFirst = ShowJoin("nowhere42");
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetUniverse(), "nowhere42");
    CUniverseJoinPopup::TResult* pFirstResult = m_pJoin;
    CUniverseJoinPopup* pSecond = ShowJoin();
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pSecond, pFirst);
    EXPECT_EQ(m_pJoin, pFirstResult);
    EXPECT_EQ(pSecond->GetUniverse(), "english00");
    pSecond->OnPlay();
    Settle();
    EXPECT_EQ(*m_pJoin->GetResult(), "english00");
    EXPECT_EQ(Top(), pFirst);
    pFirst->OnPlay();
    Settle();
    EXPECT_EQ(m_pJoin->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(*m_pJoin->GetResult(), "english00");
    EXPECT_EQ(City()->GetStackSize(), 1u);
}

// With no world to propose Play pops the screen first, then fails the result, so that the error shown for it
// stands alone; a screen let go while its answer is pending fails it, and the next Show starts afresh.
TEST_F(CUniverseJoinGLTest, PlayWithoutAWorldAndAScreenLetGoFailTheResult)
{
    Servers() = {World("german00", 3, 5), World("low", 0, -2)};
    CUniverseJoinPopup* pJoin = ShowJoin();
    ASSERT_NE(pJoin, nullptr);
    EXPECT_EQ(pJoin->GetUniverse(), "");
    EXPECT_EQ(Text(pJoin->GetCurrentLabel()), L("##IDS_JOIN_UNIVERSE_NOW##") + " ");
    pJoin->OnPlay();
    EXPECT_EQ(m_pJoin->GetState(), CKeloLatentObject::STATE_FAILED);
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);

    Servers() = {World("english00", 0, 5)};
    pJoin = ShowJoin();
    ASSERT_NE(pJoin, nullptr);
    ASSERT_EQ(m_pJoin->GetState(), CKeloLatentObject::STATE_PENDING);
    ASSERT_TRUE(City()->RemoveLayer(pJoin));
    Settle();
    EXPECT_EQ(m_pJoin->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(m_pJoin->GetError(), -1);
    pJoin = ShowJoin();
    ASSERT_NE(pJoin, nullptr);
    EXPECT_EQ(m_pJoin->GetState(), CKeloLatentObject::STATE_PENDING);
    pJoin->OnPlay();
    Settle();
    EXPECT_EQ(*m_pJoin->GetResult(), "english00");
}

// The automatic choice as the welcome screen and the start that skips it make it, under seeded draws: the best
// priority of the language, else of the worlds open to every language; hidden worlds take part.
TEST_F(CUniverseJoinGLTest, TheAutomaticChoiceTakesTheBestPriorityUnderSeededDraws)
{
    Servers() = {World("es5", 1, 5), World("es7a", 1, 7), World("es7b", 1, 7, 0, true), World("all", -1, 3)};
    std::set<std::string> chosen;
    for (uint32_t uSeed = 1; uSeed <= 40; ++uSeed)
    {
        CGameRandomizer::GetInstance()->SetState(uSeed * 2654435761u);
        chosen.insert(CUniverseJoinPopup::ChooseUniverse(1));
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"es7a", "es7b"}));
    EXPECT_EQ(CUniverseJoinPopup::ChooseUniverse(2), "all");
}
} // namespace

namespace
{
// A row's level by the default thresholds (equal to one is the next level up) and its language's text.
struct SRowCase
{
    const char* name;
    float occupancy;
    const char* level;
    int language;
    const char* languageKey;
};

const SRowCase kRowCases[] = {
    {"Empty", 0.0f, "##IDS_OCCUPANCY_LOW##", 0, "##IDS_CONFIG_LANG_ENGLISH##"},
    {"JustLow", 9999.0f, "##IDS_OCCUPANCY_LOW##", 1, "##IDS_CONFIG_LANG_SPANISH##"},
    {"MediumAtItsThreshold", 10000.0f, "##IDS_OCCUPANCY_MEDIUM##", 2, "##IDS_CONFIG_LANG_CHINESE##"},
    {"HighAtItsThreshold", 30000.0f, "##IDS_OCCUPANCY_HIGH##", 3, "##IDS_CONFIG_LANG_GERMAN##"},
    {"JustHigh", 34999.0f, "##IDS_OCCUPANCY_HIGH##", -1, "##IDS_CONFIG_LANG_ENGLISH##"},
    {"FullAtItsThreshold", 35000.0f, "##IDS_OCCUPANCY_FULL##", 99999, "##IDS_CONFIG_LANG_ENGLISH##"},
    {"FarAbove", 1e9f, "##IDS_OCCUPANCY_FULL##", 4, "##IDS_CONFIG_LANG_ENGLISH##"},
};

class CServerSlotRowTest : public ::testing::TestWithParam<SRowCase>
{
};

TEST_P(CServerSlotRowTest, ReadsTheLevelAndTheLanguage)
{
    const SRowCase& c = GetParam();
    ASSERT_EQ(CGlobalConfig::GetInstance(), nullptr);
    EXPECT_STREQ(CServerSlot::OccupancyKey(c.occupancy), c.level);
    EXPECT_STREQ(CServerSlot::LanguageKey(c.language), c.languageKey);
}

INSTANTIATE_TEST_SUITE_P(Rows, CServerSlotRowTest, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
