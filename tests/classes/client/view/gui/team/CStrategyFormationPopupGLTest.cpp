/*
 * Checks the popup that lists formations or strategies: what its rows show, how a tap changes the
 * active squad and when the popup closes. Open() pushes it and runs frames until it has settled,
 * and Shown() and Row() turn a place counted from the top into a list slot. Expected values come
 * from the content definitions, in their order, and from the squad's record. Taps call the row's
 * handler directly, then frames run so that the change is complete before anything is read. The
 * bar arithmetic is tested without a screen, on strategies parsed from JSON.
 */
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CMiniFieldComp.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/team/CStrategyFormationPopup.h"
#include "classes/client/view/gui/team/CStrategySlot.h"
#include "classes/client/view/gui/team/CTeamFormationSlot.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CTeam.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"

namespace
{
class CStrategyFormationPopupGLTest : public cards_test::CCardGLTest
{
protected:
    // Fetched anew on every call, so a check after a change reads the squad's current record and
    // not one remembered from before.
    static CTeamData* Record() { return CGameWorld::GetPlayer()->GetActiveTeam()->GetTeamData(); }
    static CScrollList* Rows(CStrategyFormationPopup* pPopup) { return pPopup->GetList()->GetList(); }
    static CSceneLayer* Top() { return CCityScene::GetCurrent()->GetTopLayer(); }
    // The popup pushed and settled on top.
    CStrategyFormationPopup* Open(bool bFormations, const std::string& strKey = std::string())
    {
        CStrategyFormationPopup* pPopup = bFormations ? CStrategyFormationPopup::ShowFormations(strKey)
                                                      : CStrategyFormationPopup::ShowStrategies(strKey);
        Frames(30);
        // ASSERT macros need a function returning void, so this only records a failure; callers
        // test the returned pointer for null themselves.
        EXPECT_EQ(Top(), pPopup);
        return pPopup;
    }
    // The row shown at the place from the top (a vertical list holds its first slot at the bottom).
    static CBaseSGBSlot* Shown(CStrategyFormationPopup* pPopup, int nFromTop)
    {
        // With five slots, place 0 from the top is slot 4 and place 4 is slot 0.
        return Rows(pPopup)->GetSlot(Rows(pPopup)->GetSlotCount() - 1 - nFromTop);
    }
    // Gives null when the slot holds another type of row, which the callers assert against before
    // using it.
    template <class TRow> TRow* Row(CStrategyFormationPopup* pPopup, int nFromTop)
    {
        return dynamic_cast<TRow*>(Shown(pPopup, nFromTop));
    }
    // Expected texts go through the game's own lookup, so the tests do not depend on the wording
    // or the language.
    static std::string Text(const char* szKey) { return IGameLocalization::Get().Localize(szKey); }
};

std::string TextOf(CShadowLabel* pLabel)
{
    // A missing label reads as empty text, so the comparison reports it instead of dereferencing
    // null.
    return pLabel != nullptr && pLabel->GetMainLabel() != nullptr ? pLabel->GetMainLabel()->getString() : "";
}

TEST_F(CStrategyFormationPopupGLTest, FormationsListEveryFormationTopDownAndMarkTheSquads)
{
    CStrategyFormationPopup* pPopup = Open(true);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(m_log.Contains("INFO: screen: push CStrategyFormationPopup"));
    EXPECT_EQ(TextOf(pPopup->GetTitle()), Text("##IDS_TEAM_FORM_TITLE##"));
    EXPECT_EQ(TextOf(pPopup->GetDescription()), Text("##IDS_TEAM_FORM_DESC##"));
    const auto& formations = CGameContentMgr::GetInstance()->GetFormationDefs();
    // Has to stop the test on a mismatch, because the loop uses one index for both the definitions
    // and the rows.
    ASSERT_EQ(Rows(pPopup)->GetSlotCount(), static_cast<int>(formations.size()));
    for (size_t i = 0; i < formations.size(); ++i)
    {
        auto* pRow = Row<CTeamFormationSlot>(pPopup, static_cast<int>(i));
        ASSERT_NE(pRow, nullptr) << i;
        EXPECT_EQ(pRow->GetFormation(), formations[i]) << i;
        EXPECT_EQ(TextOf(pRow->GetNameLabel()), Text(formations[i]->GetName().c_str())) << i;
        // Definitions are compared by address: a row is marked exactly when it holds the very
        // definition the squad's record points to.
        EXPECT_EQ(pRow->IsMarked(), formations[i] == Record()->GetFormation()) << i;
        EXPECT_EQ(pRow->GetMiniField()->GetFormation(), formations[i]) << i;
    }
}

TEST_F(CStrategyFormationPopupGLTest, StrategiesShowTheirBarsAndTheTwoTheyLoseTo)
{
    CStrategyFormationPopup* pPopup = Open(false);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(TextOf(pPopup->GetTitle()), Text("##IDS_TEAM_STR_TITLE##"));
    const auto& strategies = CGameContentMgr::GetInstance()->GetStrategyDefs();
    ASSERT_EQ(Rows(pPopup)->GetSlotCount(), static_cast<int>(strategies.size()));
    for (size_t i = 0; i < strategies.size(); ++i)
    {
        auto* pRow = Row<CStrategySlot>(pPopup, static_cast<int>(i));
        ASSERT_NE(pRow, nullptr) << i;
        EXPECT_EQ(pRow->IsMarked(), strategies[i] == Record()->GetStrategy()) << i;
        // Every row is scaled to the same constant, so bar lengths can be compared from one
        // strategy to another.
        EXPECT_EQ(pRow->GetGraph()->GetMaxValue(), CStrategySlot::kBarMaximum);
        std::vector<std::string> losesTo;
        // A matchup of -1 means that the first type loses to the second. Going through the
        // definitions in order also fixes which opponent belongs in label 0 and which in label 1.
        for (const CStrategyDef* pOther : strategies)
            if (CStrategyDef::GetMatchup(strategies[i]->GetType(), pOther->GetType()) == -1)
                losesTo.push_back("Vs  " + Text(pOther->GetName().c_str()));
        // Guards the two indexed reads below.
        ASSERT_EQ(losesTo.size(), 2u) << i;
        EXPECT_EQ(TextOf(pRow->GetVersusLabel(0)), losesTo[0]) << i;
        EXPECT_EQ(TextOf(pRow->GetVersusLabel(1)), losesTo[1]) << i;
    }
}

struct BarCase
{
    const char* name;
    const char* factors; // the twelve weights as JSON members
    // Expected bar 0, from the sum of the weights whose keys begin with LD.
    int defense;
    // Expected bar 1, from the LM weights.
    int control;
    // Expected bar 2, from the LA weights.
    int attack;
};

class StrategyBars : public ::testing::TestWithParam<BarCase>
{
};

TEST_P(StrategyBars, EachLineIsItsWeightsTimesAHundredTruncated)
{
    const BarCase& c = GetParam();
    // The fixed part ends in a comma, so the factors must be bare members with no comma at either
    // end.
    const std::string strJson = std::string(R"({"ID": 1, "type": 0, "name": "x", )") + c.factors + "}";
    cJSON* pJson = cJSON_Parse(strJson.c_str());
    ASSERT_NE(pJson, nullptr);
    CStrategyDef strategy;
    ASSERT_TRUE(strategy.Load(pJson));
    // The tree is freed before the strategy is read, so the test relies on Load() having copied
    // what it keeps.
    cJSON_Delete(pJson);
    const CStrategySlot::TBars bars = CStrategySlot::BarValues(strategy);
    EXPECT_EQ(bars[0], c.defense);
    EXPECT_EQ(bars[1], c.control);
    EXPECT_EQ(bars[2], c.attack);
}

// Weights left out count as zero. In Shipped the LD weights are 0.6 + 0.8 + 0.3 + 0.0 = 1.7, so
// bar 0 is 170. In the second case 0.5 + 0.499 = 0.999 gives 99, where rounding would give 100. In
// the third, 1.5 gives 150 without being cut down.
const BarCase kBarCases[] = {
    {"Shipped", R"("LDGK": 0.6, "LDDF": 0.8, "LDMD": 0.3, "LDAT": 0.0, "LMGK": 0.0, "LMDF": 0.3, "LMMD": 0.9,
       "LMAT": 0.3, "LAGK": 0.0, "LADF": 0.0, "LAMD": 0.3, "LAAT": 0.9)",
     170, 150, 120},
    {"JustUnderOneTruncates", R"("LDGK": 0.999, "LMGK": 0.5, "LMDF": 0.499, "LAAT": 0.25)", 99, 99, 25},
    {"AboveTheMaximumStaysWhole", R"("LDGK": 1.0, "LDDF": 0.5, "LMMD": 1.3, "LAAT": 0.0)", 150, 130, 0},
};
INSTANTIATE_TEST_SUITE_P(Lines, StrategyBars, ::testing::ValuesIn(kBarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CStrategyFormationPopupGLTest, AStrategyOfUnknownTypeLosesToNoneAndKeepsTheLayoutTexts)
{
    CStrategyFormationPopup* pPopup = Open(false);
    ASSERT_NE(pPopup, nullptr);
    auto* pRow = Row<CStrategySlot>(pPopup, 0);
    ASSERT_NE(pRow, nullptr);
    const std::string strBefore = TextOf(pRow->GetVersusLabel(0));
    // The twelve weights are missing as well, and Load() must still accept the definition.
    cJSON* pJson = cJSON_Parse(R"({"ID": 99, "type": 7, "name": "##IDS_STRATEGY_BALANCED##"})");
    CStrategyDef odd;
    ASSERT_TRUE(odd.Load(pJson));
    cJSON_Delete(pJson);
    // Known texts are planted so that the checks after Init() can tell whether it wrote to the
    // labels.
    pRow->GetVersusLabel(0)->SetText("layout");
    pRow->GetVersusLabel(1)->SetText("layout");
    CStrategySlot::TSSInitInfo info;
    info.pStrategy = &odd;
    // The row is already initialised, so it is released before it takes the new strategy in place.
    pRow->Release();
    ASSERT_TRUE(pRow->Init(info));
    EXPECT_EQ(TextOf(pRow->GetVersusLabel(0)), "layout");
    EXPECT_EQ(TextOf(pRow->GetVersusLabel(1)), "layout");
    // Shows that the label did carry a text for the strategy the row first held, so the untouched
    // "layout" is due to the unknown type.
    EXPECT_FALSE(strBefore.empty());
}

struct TapCase
{
    const char* name;
    bool bFormations;
    // Counted from the top, and equally the index of the expected definition, since the rows
    // follow the definitions' order.
    int nRow;
};

class CStrategyFormationTapGLTest : public CStrategyFormationPopupGLTest, public ::testing::WithParamInterface<TapCase>
{
};

TEST_P(CStrategyFormationTapGLTest, ATapChangesTheSquadKeepingTheOtherHalfAndClosesThePopup)
{
    const TapCase& c = GetParam();
    // Both halves are noted before the tap, because the half that was not chosen must come out
    // unchanged.
    const CFormationDef* pFormation = Record()->GetFormation();
    const CStrategyDef* pStrategy = Record()->GetStrategy();
    CStrategyFormationPopup* pPopup = Open(c.bFormations);
    ASSERT_NE(pPopup, nullptr);
    CBaseSGBSlot* pRow = Shown(pPopup, c.nRow);
    ASSERT_NE(pRow, nullptr);
    pRow->OnTapped();
    // Leaves time for the change to complete and for the popup to be taken off the stack.
    Frames(40);
    if (c.bFormations)
    {
        EXPECT_EQ(Record()->GetFormation(), CGameContentMgr::GetInstance()->GetFormationDefs()[c.nRow]);
        EXPECT_EQ(Record()->GetStrategy(), pStrategy);
    }
    else
    {
        EXPECT_EQ(Record()->GetFormation(), pFormation);
        EXPECT_EQ(Record()->GetStrategy(), CGameContentMgr::GetInstance()->GetStrategyDefs()[c.nRow]);
    }
    EXPECT_TRUE(m_log.Contains("INFO: screen: pop CStrategyFormationPopup"));
    EXPECT_NE(Top(), pPopup);
    // Input blocks are counted, so each one taken during the change must be given back; one left
    // over would keep the city blocked.
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
}

// The "InUse" cases tap row 0, relying on a fresh squad using the first formation and the first
// strategy. Choosing what is already set must still close the popup.
const TapCase kTapCases[] = {
    {"AnotherFormation", true, 2},
    {"TheFormationInUse", true, 0},
    {"AnotherStrategy", false, 1},
    {"TheStrategyInUse", false, 0},
};
INSTANTIATE_TEST_SUITE_P(Rows, CStrategyFormationTapGLTest, ::testing::ValuesIn(kTapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CStrategyFormationPopupGLTest, AKeyNamingNoEventIssuesNothingAndTheListStays)
{
    const CFormationDef* pFormation = Record()->GetFormation();
    CStrategyFormationPopup* pPopup = Open(true, "gone");
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetEventKey(), "gone");
    // Row 2 is not the formation in use, so a change that slipped through would show in the
    // record.
    Shown(pPopup, 2)->OnTapped();
    Frames(40);
    EXPECT_TRUE(
        m_log.Contains("WARN: CStrategyFormationPopup::ChangeSquad(): no squad to change (event key \"gone\")"));
    EXPECT_EQ(Record()->GetFormation(), pFormation);
    EXPECT_EQ(Top(), pPopup);
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
}

TEST_F(CStrategyFormationPopupGLTest, ADoneChangeNeverClosesALayerThatCameOverThePopup)
{
    CStrategyFormationPopup* pPopup = Open(true);
    ASSERT_NE(pPopup, nullptr);
    // Something stands over the list when the change completes.
    CBasicPopup::TBPInitInfo info;
    info.title = "over";
    ASSERT_NE(CBasicPopup::Show(info), nullptr);
    Frames(30);
    CSceneLayer* pOver = Top();
    ASSERT_NE(pOver, pPopup);
    // The handler is called directly because another popup now covers the row.
    Shown(pPopup, 1)->OnTapped();
    Frames(40);
    EXPECT_EQ(Top(), pOver);
    // The covered popup must stay in the stack too: the finished change may close neither it nor
    // the layer above.
    EXPECT_TRUE(City()->IsInStack(pPopup));
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
}

TEST_F(CStrategyFormationPopupGLTest, TheCloseButtonRemovesThePopup)
{
    CStrategyFormationPopup* pPopup = Open(false);
    ASSERT_NE(pPopup, nullptr);
    pPopup->OnClose();
    Frames(30);
    // The pointer serves only as a key for the search; the popup itself is not touched after
    // closing.
    EXPECT_FALSE(City()->IsInStack(pPopup));
}
} // namespace
