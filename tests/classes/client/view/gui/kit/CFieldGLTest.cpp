#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"
#include "classes/client/view/gui/kit/CField.h"
#include "classes/client/view/gui/kit/CFieldButton.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/kit/CTeamCardChooser.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdSetCardToTeam.h"
#include "classes/common/control/commands/GameCmdUpdateCardEventTeam.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControl.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"

namespace
{
// Replaces the card chooser with one that shows no screen: it notes the request and hands the
// field a result object which the test completes when it likes. Tests that need the real picker
// remove this chooser first.
class CFieldGLTest : public cards_test::CCardGLTest
{
protected:
    // The base fixture is set up first, since the pitch and the squad helpers depend on its game
    // and scene. The chooser returns a raw pointer while the fixture keeps ownership, and a new
    // request destroys the result of the one before, so a test must finish with one result before
    // the next tap.
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        CTeamCardChooser::Set(
            [this](const CTeamCardChooser::TRequest& request)
            {
                m_requests.push_back(request);
                m_pResult = std::make_unique<CTeamCardChooser::TResult>();
                return m_pResult.get();
            });
    }
    // The installed chooser captures this fixture, so it has to be removed before the fixture
    // goes; a later tap would otherwise write into a destroyed object. The base is torn down last,
    // in the reverse order of SetUp.
    void TearDown() override
    {
        CTeamCardChooser::Set(nullptr);
        cards_test::CCardGLTest::TearDown();
    }
    // Builds a pitch for the player's own squad with neither a match nor event data, which is the
    // case where a choice edits the player's line-up.
    CField* Pitch()
    {
        CField::TFieldInitInfo info;
        info.pTeam = Squad();
        return Hold<CField>(info);
    }
    // Asks the player afresh on each call. The player can replace his squad object, so a test that
    // kept the pointer across such a change would compare against the old one.
    static CTeam* Squad() { return CGameWorld::GetPlayer()->GetTeam(); }
    // A card of the player's off the line-up (on the bench or outside the squad) playing the position (0 to 3).
    static CCard* FreeCardOfType(int nType)
    {
        // OwnedCard ends the walk by returning null past the last card. The first match wins, and
        // the result is null when no free card plays the position, so callers assert on it before
        // use.
        for (size_t i = 0; OwnedCard(i) != nullptr; ++i)
        {
            CCard* pCard = OwnedCard(i);
            const CCardDef* pDef = pCard->GetCardData()->GetCardDef();
            if (Squad()->GetCardSlot(*pCard) < 0 && pDef != nullptr && pDef->GetType() == nType)
                return pCard;
        }
        return nullptr;
    }
    // A tap on the place, as its slot's touch area reports it.
    static void Tap(CFieldButton* pButton)
    {
        pButton->GetSlot()->OnSlotPressed(nullptr, sg2d::extension::SGControlEventTouchUpInside);
    }
    // Answers the latest request as accepted with the given card. The assertion leaves just this
    // helper, not the calling test, which goes on to its own checks. A test that wants to leave
    // the chooser completes the result with false, null and -1 instead.
    void Choose(CCard* pCard)
    {
        ASSERT_NE(m_pResult, nullptr);
        m_pResult->Complete(true, pCard, 0);
    }
    // The layer on top of the current scene; tests cast it to a popup or picker type, and a null
    // cast means that no such layer is showing.
    static CSceneLayer* Top() { return CCityScene::GetCurrent()->GetTopLayer(); }

    // The requests in the order of the taps, so the last element belongs to the latest tap and the
    // size tells how many taps reached the chooser.
    std::vector<CTeamCardChooser::TRequest> m_requests;
    // Owned here while the field works with the raw pointer; it is null until the first tap that
    // opens the chooser.
    std::unique_ptr<CTeamCardChooser::TResult> m_pResult;
};

TEST_F(CFieldGLTest, AFormationGivesOnePlacePerSlotInLineOrder)
{
    CField* pField = Pitch();
    ASSERT_NE(pField, nullptr);
    const CFormationDef* pFormation = Squad()->GetTeamData()->GetFormation();
    ASSERT_NE(pFormation, nullptr);
    const auto& buttons = pField->GetButtons();
    // The leading 1 is the goalkeeper, whom the formation's three counts leave out: a 4-4-2 gives
    // 1 + 4 + 4 + 2 = 11 places.
    ASSERT_EQ(buttons.size(),
              static_cast<size_t>(1 + pFormation->GetNumDFs() + pFormation->GetNumMFs() + pFormation->GetNumFWs()));
    const sg2d::SGSize size = pField->getContentSize();
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const int nIndex = static_cast<int>(i);
        EXPECT_EQ(buttons[i]->GetIndex(), nIndex);
        EXPECT_EQ(buttons[i]->GetPositionKind(), pFormation->GetPositionOfSlot(nIndex)) << i;
        // Formation points are percentages of the pitch's content size, so a point at x 25 on a
        // pitch 400 wide puts the button at 100.
        EXPECT_FLOAT_EQ(buttons[i]->getPosition().x, pFormation->GetSlotPoint(nIndex).x * size.width / 100) << i;
        EXPECT_FLOAT_EQ(buttons[i]->getPosition().y, pFormation->GetSlotPoint(nIndex).y * size.height / 100) << i;
        // The slot's tag is its place index shifted by 1000: place 9 carries 1009.
        EXPECT_EQ(buttons[i]->GetSlot()->getTag(), 1000 + nIndex);
        // The pointers themselves are compared, so a place without a player must show null rather
        // than a leftover card.
        EXPECT_EQ(buttons[i]->GetSlot()->GetCard(), Squad()->GetTeamPlayer(nIndex)) << i;
    }
    // The event node stays hidden because no event data was given; the event squad's test expects
    // the opposite.
    EXPECT_FALSE(pField->GetEventNode()->isVisible());
}

TEST_F(CFieldGLTest, ATapOpensTheChooserForThePlacesPosition)
{
    CField* pField = Pitch();
    ASSERT_NE(pField, nullptr);
    struct Case
    {
        int nIndex;
        int nFilter;
    };
    // The filter is the place's position kind plus one: goalkeeper 0 asks for 1, defender 1 for 2,
    // midfielder 2 for 3 and forward 3 for 4. The indices rely on the default formation having a
    // midfielder at place 5 and a forward at place 9.
    const Case cases[] = {{0, 1}, {1, 2}, {5, 3}, {9, 4}};
    for (const Case& c : cases)
    {
        CFieldButton* pButton = pField->GetButton(c.nIndex);
        ASSERT_NE(pButton, nullptr) << c.nIndex;
        Tap(pButton);
        ASSERT_FALSE(m_requests.empty());
        const CTeamCardChooser::TRequest& request = m_requests.back();
        EXPECT_EQ(request.nPositionFilter, c.nFilter) << c.nIndex;
        EXPECT_EQ(request.nCardFilter, 1);
        EXPECT_EQ(request.nLineupIndex, c.nIndex);
        CTeamPlayer* pShown = Squad()->GetTeamPlayer(c.nIndex);
        // The card now on the place is preselected by its definition's ID, and an empty place
        // sends -1.
        EXPECT_EQ(request.nPreselectedDef, pShown != nullptr ? pShown->GetCardData()->GetCardDef()->GetID() : -1);
        EXPECT_EQ(pField->GetTappedButton(), pButton);
        // Leaves the chooser without a choice, so the squad is unchanged when the next place is
        // tapped.
        m_pResult->Complete(false, nullptr, -1);
    }
    EXPECT_EQ(m_requests.size(), std::size(cases));
}

TEST_F(CFieldGLTest, ACardOfThePlacesPositionTakesItAndThePitchFollows)
{
    CField* pField = Pitch();
    ASSERT_NE(pField, nullptr);
    // The first card off the line-up, for a place of its position.
    CCard* pFree = nullptr;
    // Tries the four positions in turn because the test doesn't care which one has a free card,
    // just that some card is off the line-up.
    for (int nType = 0; nType < 4 && pFree == nullptr; ++nType)
        pFree = FreeCardOfType(nType);
    ASSERT_NE(pFree, nullptr);
    const int nType = pFree->GetCardData()->GetCardDef()->GetType();
    CFieldButton* pPlace = nullptr;
    // Takes the first place of the card's own position, so the choice is applied without the
    // out-of-position warning.
    for (CFieldButton* pButton : pField->GetButtons())
        if (pPlace == nullptr && pButton->GetPositionKind() == nType)
            pPlace = pButton;
    ASSERT_NE(pPlace, nullptr);
    const int nIndex = pPlace->GetIndex();
    Tap(pPlace);
    Choose(pFree);
    // The change goes through a command, so some frames run before the squad and the slot are
    // read.
    Frames(3);
    ASSERT_NE(Squad()->GetTeamPlayer(nIndex), nullptr);
    EXPECT_EQ(Squad()->GetTeamPlayer(nIndex)->GetCardData(), pFree->GetCardData());
    EXPECT_EQ(pField->GetButton(nIndex)->GetSlot()->GetCard(), Squad()->GetTeamPlayer(nIndex));
    // An applied choice clears the tapped place, unlike leaving the picker, after which the place
    // stays tapped.
    EXPECT_EQ(pField->GetTappedButton(), nullptr);
}

TEST_F(CFieldGLTest, ACardOutOfPositionWaitsForTheWarningsAnswer)
{
    struct Case
    {
        const char* name;
        bool bContinue;
    };
    // Cancel comes first because it leaves the goalkeeper on place 0. With the order turned round,
    // the second pass would start with a forward already standing there.
    for (const Case& c : {Case{"cancel keeps the line-up", false}, Case{"continue applies it", true}})
    {
        SCOPED_TRACE(c.name);
        CField* pField = Pitch();
        ASSERT_NE(pField, nullptr);
        CCard* pForward = FreeCardOfType(3);
        ASSERT_NE(pForward, nullptr);
        CTeamPlayer* pKeeper = Squad()->GetTeamPlayer(0);
        Tap(pField->GetButton(0));
        Choose(pForward);
        // The popup comes with a delay: it must be absent after 20 frames and on top after 50.
        Frames(20);
        EXPECT_EQ(dynamic_cast<CConfirmationPopup*>(Top()), nullptr);
        Frames(30);
        auto* pWarning = dynamic_cast<CConfirmationPopup*>(Top());
        ASSERT_NE(pWarning, nullptr);
        // The popup's two answers are the reverse of what their names suggest: OnCancel carries on
        // with the card out of position, and OnAccept drops the choice and keeps the line-up.
        if (c.bContinue)
            pWarning->OnCancel();
        else
            pWarning->OnAccept();
        Frames(40);
        ASSERT_NE(Squad()->GetTeamPlayer(0), nullptr);
        if (c.bContinue)
            EXPECT_EQ(Squad()->GetTeamPlayer(0)->GetCardData(), pForward->GetCardData());
        else
            EXPECT_EQ(Squad()->GetTeamPlayer(0), pKeeper);
    }
}

TEST_F(CFieldGLTest, ANewFormationRebuildsThePlaces)
{
    CField* pField = Pitch();
    ASSERT_NE(pField, nullptr);
    CTeamData* pRecord = Squad()->GetTeamData();
    const CFormationDef* pOld = pRecord->GetFormation();
    const CFormationDef* pNew = nullptr;
    // The new formation must differ in its number of forwards, or the count below would also pass
    // on a pitch that was never rebuilt.
    for (const CFormationDef* pFormation : CGameContentMgr::GetInstance()->GetFormationDefs())
        if (pFormation != pOld && pFormation->GetNumFWs() != pOld->GetNumFWs())
            pNew = pFormation;
    ASSERT_NE(pNew, nullptr);
    pRecord->SetFormation(pNew, pRecord->GetStrategy());
    // The event is fired by hand and the checks follow without a frame in between, so the pitch
    // has to rebuild its places inside the event's call.
    Squad()->GetEvents()->OnChanged.Fire(Squad());
    EXPECT_EQ(pField->GetFormation(), pNew);
    int nForwards = 0;
    for (CFieldButton* pButton : pField->GetButtons())
        nForwards += pButton->GetPositionKind() == 3 ? 1 : 0;
    EXPECT_EQ(nForwards, pNew->GetNumFWs());
    // Puts the player's record back as it was. The checks since the change don't stop the test on
    // failure, so this line is still reached.
    pRecord->SetFormation(pOld, pRecord->GetStrategy());
}
TEST_F(CFieldGLTest, WithoutATestChooserAPlaceOpensTheCardPickerComparingTheSquad)
{
    // With no test chooser installed, the tap takes the ordinary path and opens the real picker
    // layer; TearDown may clear the chooser a second time without harm.
    CTeamCardChooser::Set(nullptr);
    CField* pField = Pitch();
    ASSERT_NE(pField, nullptr);
    Tap(pField->GetButtons().back());
    Frames(40);
    auto* pPicker = dynamic_cast<CPlayerCardsLayer*>(Top());
    ASSERT_NE(pPicker, nullptr);
    EXPECT_TRUE(pPicker->IsComparing());
    pPicker->OnBackPressed();
    Frames(40);
    EXPECT_EQ(dynamic_cast<CPlayerCardsLayer*>(Top()), nullptr);
    EXPECT_EQ(pField->GetTappedButton(), pField->GetButtons().back());
}
} // namespace

namespace
{
// Notes the line-up commands as they are added.
struct SLineupCommands
{
    // Sorts a command by its type: one for an event's squad is kept for inspection, one for the
    // player's own squad is just counted, and others are ignored. The kept pointers are borrowed,
    // so the test reads them before it runs further frames.
    void On(CGameCommand* pCommand)
    {
        if (auto* pEvent = dynamic_cast<CGameCmdUpdateCardEventTeam*>(pCommand))
            events.push_back(pEvent);
        else if (dynamic_cast<CGameCmdSetCardToTeam*>(pCommand) != nullptr)
            ++nOwn;
    }
    std::vector<CGameCmdUpdateCardEventTeam*> events;
    int nOwn = 0;
};
} // namespace

// An event's squad on the pitch: the chooser offers the event's categories for an event squad, and the choice goes
// to the event's squad keyed by its record's "entityID", never to the player's own.
TEST_F(CFieldGLTest, AnEventSquadsChoiceGoesToTheEventByItsKey)
{
    CEventData::TEDInitInfo eventInfo;
    eventInfo.defID = 1800;
    // The same text is expected in the command later, which shows that the choice is addressed by
    // this key and not by the definition's ID.
    eventInfo.key = "rivals";
    std::unique_ptr<CEventData> pEvent(CGameObjectData::Create<CEventData>(eventInfo));
    ASSERT_NE(pEvent, nullptr);
    ASSERT_NE(pEvent->GetTeam(), nullptr);
    ASSERT_NE(pEvent->GetEventDef(), nullptr);
    // The categories must not be empty, or comparing them with the request's would pass for a
    // request that carried none.
    ASSERT_FALSE(pEvent->GetEventDef()->GetLimitValues().empty());
    CTeam::TInitInfo teamInfo;
    teamInfo.data = pEvent->GetTeam();
    // The squad uses the event's team record, so pEvent is declared first and destroyed last.
    std::unique_ptr<CTeam> pSquad(CTeam::Create(teamInfo));
    ASSERT_NE(pSquad, nullptr);
    CField::TFieldInitInfo info;
    info.pTeam = pSquad.get();
    info.pEventData = pEvent.get();
    CField* pField = Hold<CField>(info);
    ASSERT_NE(pField, nullptr);
    ASSERT_NE(pField->GetButton(9), nullptr);
    EXPECT_TRUE(pField->GetEventNode()->isVisible());
    // A copy taken before the choice, to prove at the end that the player's own line-up did not
    // move.
    const auto lineupBefore = Squad()->GetLineup();

    Tap(pField->GetButton(9));
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_TRUE(m_requests[0].bEventSquad);
    EXPECT_EQ(m_requests[0].categories, pEvent->GetEventDef()->GetLimitValues());
    EXPECT_EQ(m_requests[0].nLineupIndex, 9);
    CCard* pForward = FreeCardOfType(3);
    ASSERT_NE(pForward, nullptr);
    SLineupCommands commands;
    TEventListener<CGameCommand*> listener;
    // Listens just around the choice so that unrelated commands stay out of the count. The command
    // must therefore be added while Choose runs, which also needs a card that raises no delayed
    // warning.
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&commands, &SLineupCommands::On});
    Choose(pForward);
    listener.Disconnect();
    EXPECT_EQ(commands.nOwn, 0);
    ASSERT_EQ(commands.events.size(), 1u);
    EXPECT_EQ(commands.events[0]->GetEventKey(), "rivals");
    EXPECT_EQ(commands.events[0]->GetPosition(), 9);
    EXPECT_EQ(commands.events[0]->GetBenchSlot(), -1);
    EXPECT_EQ(commands.events[0]->GetCard(), pForward->GetCardData());
    EXPECT_EQ(commands.events[0]->GetMode(), 0);
    EXPECT_FALSE(commands.events[0]->IsBlockInput());
    Frames(3);
    EXPECT_EQ(Squad()->GetLineup(), lineupBefore) << "the player's own squad keeps its line-up";
    // The pitch holds raw pointers to the local squad and event, so it is let go before they leave
    // scope.
    pField->Release();
}

// The pitch follows its squad: a new strategy alone keeps the places, a new formation lays them out again.
TEST_F(CFieldGLTest, OnlyANewFormationLaysThePlacesOutAgain)
{
    CTeamData* pRecord = Squad()->GetTeamData();
    const CFormationDef* pOldFormation = pRecord->GetFormation();
    const CStrategyDef* pOldStrategy = pRecord->GetStrategy();
    const CFormationDef* pOtherFormation = nullptr;
    for (const CFormationDef* pFormation : CGameContentMgr::GetInstance()->GetFormationDefs())
        if (pFormation != pOldFormation)
            pOtherFormation = pFormation;
    const CStrategyDef* pOtherStrategy = nullptr;
    for (const CStrategyDef* pStrategy : CGameContentMgr::GetInstance()->GetStrategyDefs())
        if (pStrategy != pOldStrategy)
            pOtherStrategy = pStrategy;
    ASSERT_NE(pOtherFormation, nullptr);
    ASSERT_NE(pOtherStrategy, nullptr);
    // Both passes set another strategy and just the second sets another formation, so the
    // difference between them comes from the formation alone.
    for (const bool bNewFormation : {false, true})
    {
        SCOPED_TRACE(bNewFormation ? "formation changed" : "strategy changed");
        CField* pField = Pitch();
        ASSERT_NE(pField, nullptr);
        // A copy of the button pointers: the later comparison asks whether these are still the
        // same objects in the same order, not merely as many.
        const std::vector<CFieldButton*> before = pField->GetButtons();
        pRecord->SetFormation(bNewFormation ? pOtherFormation : pOldFormation, pOtherStrategy);
        Squad()->GetEvents()->OnChanged.Fire(Squad());
        EXPECT_EQ(pField->GetFormation(), pRecord->GetFormation());
        EXPECT_EQ(pField->GetButtons() != before, bNewFormation);
        EXPECT_EQ(pField->GetButtons().size(),
                  static_cast<size_t>(1 + pRecord->GetFormation()->GetNumDFs() + pRecord->GetFormation()->GetNumMFs() +
                                      pRecord->GetFormation()->GetNumFWs()));
        // Restores formation and strategy so that the second pass starts from the same record as
        // the first.
        pRecord->SetFormation(pOldFormation, pOldStrategy);
        pField->Release();
    }
}

// A replaced squad record: the player makes his squad anew and lets the old one go; the pitch of his squad follows
// him to the new one and shows its places (it read the old one after it went before).
TEST_F(CFieldGLTest, APitchOfThePlayersSquadFollowsHimToTheSquadMadeForANewRecord)
{
    CField* pField = Pitch();
    ASSERT_NE(pField, nullptr);
    CTeam* pOld = Squad();
    // The record is fetched before the event fires, because afterwards pOld may no longer be used:
    // the player has let that squad go.
    CTeamData* pRecord = pOld->GetTeamData();
    CPlayerDataEvents::Get().OnTeamSet.Fire(pRecord);
    ASSERT_NE(Squad(), nullptr);
    EXPECT_EQ(pField->GetTeam(), Squad());
    EXPECT_EQ(pField->GetFormation(), pRecord->GetFormation());
    // Guards the loop below, which would pass without checking anything on a pitch with no places.
    ASSERT_FALSE(pField->GetButtons().empty());
    for (CFieldButton* pButton : pField->GetButtons())
        EXPECT_EQ(pButton->GetSlot()->GetCard(), Squad()->GetTeamPlayer(pButton->GetIndex())) << pButton->GetIndex();
    // The new squad's changes reach the pitch.
    const std::vector<CFieldButton*> before = pField->GetButtons();
    Squad()->GetEvents()->OnChanged.Fire(Squad());
    // The formation is the same, so the event must leave the button objects in place.
    EXPECT_EQ(pField->GetButtons(), before);
}

// The card already standing on a place, chosen again, goes through the command and the line-up stays as it was.
TEST_F(CFieldGLTest, ChoosingTheCardAlreadyThereLeavesTheLineupAsItWas)
{
    CField* pField = Pitch();
    ASSERT_NE(pField, nullptr);
    CTeamPlayer* pStanding = Squad()->GetTeamPlayer(1);
    ASSERT_NE(pStanding, nullptr);
    // The squad makes its players anew when its line-up is set again: the record is what stays.
    const CCardData* pStandingData = pStanding->GetCardData();
    const auto lineup = Squad()->GetLineup();
    Tap(pField->GetButton(1));
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].nPreselectedDef, pStanding->GetCardData()->GetCardDef()->GetID());
    SLineupCommands commands;
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&commands, &SLineupCommands::On});
    Choose(pStanding);
    listener.Disconnect();
    // Choosing the same card is not filtered out beforehand: exactly one command for the player's
    // own squad is still sent.
    EXPECT_EQ(commands.nOwn, 1);
    Frames(40);
    ASSERT_NE(Squad()->GetTeamPlayer(1), nullptr);
    EXPECT_EQ(Squad()->GetTeamPlayer(1)->GetCardData(), pStandingData);
    EXPECT_EQ(Squad()->GetLineup().size(), lineup.size());
    EXPECT_EQ(pField->GetButton(1)->GetSlot()->GetCard()->GetCardData(), pStandingData);
    EXPECT_EQ(dynamic_cast<CConfirmationPopup*>(Top()), nullptr);
}

// A squad whose formation is unknown, or names fewer points than places, gets no place beyond what it can show,
// logged: a squad from outside never places a button at a point it lacks.
TEST_F(CFieldGLTest, ASquadOfAnUnknownOrShortFormationGetsOnlyThePlacesItCanShow)
{
    const CFormationDef* pShipped = Squad()->GetTeamData()->GetFormation();
    ASSERT_NE(pShipped, nullptr);
    // A shipped formation is saved to JSON, shortened and loaded again, which gives a valid
    // formation that differs just in its missing points.
    cJSON* pJson = pShipped->Save();
    ASSERT_NE(pJson, nullptr);
    cJSON* pPoints = cJSON_GetObjectItem(pJson, "positions");
    ASSERT_NE(pPoints, nullptr);
    // Deleting index 8 moves the later entries down, so repeating it leaves points 0 to 7. With 11
    // points the loop runs three times.
    while (cJSON_GetArraySize(pPoints) > 8)
        cJSON_DeleteItemFromArray(pPoints, 8);
    CFormationDef shortFormation;
    ASSERT_TRUE(shortFormation.Load(pJson));
    cJSON_Delete(pJson);
    struct Case
    {
        const char* name;
        const CFormationDef* pFormation;
        size_t nPlaces;
        const char* szLog;
    };
    // Place 8 is the first without a point, and the ID is the shipped one since it came along in
    // the JSON. The string must outlive the cases, which borrow its characters.
    const std::string strShort =
        "WARN: CField::RebuildButtons(): formation " + std::to_string(pShipped->GetID()) + " has no point for place 8";
    const Case cases[] = {
        {"unknown", nullptr, 0u, "WARN: CField::RebuildButtons(): the squad has no formation: no places"},
        {"short", &shortFormation, 8u, strShort.c_str()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The record stands on the stack ahead of the squad built on it, so it outlives that squad
        // at the end of each pass.
        CTeamData record;
        CTeamData::TTeamInitInfo recordInfo;
        recordInfo.owner = CGameWorld::GetPlayer()->GetPlayerData();
        ASSERT_TRUE(record.Init(recordInfo));
        record.SetFormation(c.pFormation, Squad()->GetTeamData()->GetStrategy());
        CTeam::TInitInfo teamInfo;
        teamInfo.data = &record;
        std::unique_ptr<CTeam> pSquad(CTeam::Create(teamInfo));
        ASSERT_NE(pSquad, nullptr);
        // Cleared right before the pitch is built, because the check expects exactly one matching
        // line: the layout stops at the first place it can't show instead of logging each one.
        m_log.Clear();
        CField::TFieldInitInfo info;
        info.pTeam = pSquad.get();
        CField* pField = Hold<CField>(info);
        ASSERT_NE(pField, nullptr);
        EXPECT_EQ(pField->GetButtons().size(), c.nPlaces);
        EXPECT_EQ(LinesWith("CField::RebuildButtons()"), std::vector<std::string>{c.szLog});
        pField->Release();
    }
}

namespace
{
// A game whose first tutorial is still to be played.
class CFieldTutorialGLTest : public CFieldGLTest
{
protected:
    bool SkipsFirstRun() const override { return false; }
};
} // namespace

// During a tutorial step a card out of position takes the place at once: the warning never shows.
TEST_F(CFieldTutorialGLTest, DuringATutorialACardOutOfPositionTakesThePlaceWithoutWarning)
{
    // The tutorial must be running before the tap; without it the test would follow the ordinary
    // path, where the warning appears.
    ASSERT_NE(-1, CGameWorld::GetTutorialMgr()->StartAction(56005, true));
    ASSERT_TRUE(CGameWorld::GetInstance()->IsTutorialActionRunning());
    CField* pField = Pitch();
    ASSERT_NE(pField, nullptr);
    CCard* pForward = FreeCardOfType(3);
    ASSERT_NE(pForward, nullptr);
    Tap(pField->GetButton(0));
    Choose(pForward);
    // Looks after each single frame so that a popup shown briefly can't slip through. 60 frames go
    // beyond the 50 by which the warning shows outside a tutorial.
    for (int i = 0; i < 60; ++i)
    {
        Frames(1);
        ASSERT_EQ(dynamic_cast<CConfirmationPopup*>(Top()), nullptr) << "frame " << i;
    }
    ASSERT_NE(Squad()->GetTeamPlayer(0), nullptr);
    EXPECT_EQ(Squad()->GetTeamPlayer(0)->GetCardData(), pForward->GetCardData());
}
