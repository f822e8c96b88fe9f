#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/CCardLevel.h"
#include "classes/client/view/gui/kit/CField.h"
#include "classes/client/view/gui/kit/CFieldButton.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/kit/CTeamCardChooser.h"
#include "classes/client/view/gui/match/CMatchCardsLayer.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CMatchMgrData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "extensions/GUI/SGControl.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"

namespace
{
std::string Text(const CShadowLabel* pLabel)
{
    return pLabel != nullptr && pLabel->GetMainLabel() != nullptr ? pLabel->GetMainLabel()->getString() : "<none>";
}

// A pitch over a match of the player's squad (home) against a rival squad of the same cards, played fast in
// simulation for a few minutes so that the sides stand as they do in a running match.
class CFieldMatchGLTest : public cards_test::CCardGLTest
{
protected:
    // Builds things in the order they depend on each other: chooser, match list, rival squad,
    // competition, match record and finally the match. The match is given pointers to the record
    // and the competition, which are members of the fixture or held by one, so they stay alive
    // while it runs.
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        // The field gets a raw pointer to a result the fixture owns. A further offer replaces that
        // result, so the previous one must not be used after the next tap.
        CTeamCardChooser::SetSubstituteChooser(
            [this](const CTeamCardChooser::TSubstitutes& substitutes)
            {
                m_offers.push_back(substitutes);
                m_pResult = std::make_unique<CTeamCardChooser::TResult>();
                return m_pResult.get();
            });
        ASSERT_TRUE(m_matches.Init(CGameObjectData::TInitInfo(-1, false)));
        CTeamData* pHome = CGameWorld::GetPlayer()->GetTeam()->GetTeamData();
        CTeamData::TTeamInitInfo rivalInfo;
        rivalInfo.transient = true;
        rivalInfo.userID = 2;
        m_pRival.reset(CGameObjectData::Create<CTeamData>(rivalInfo));
        // Both sides share formation and strategy, which lets the mirroring test use one set of
        // points for either side.
        m_pRival->SetFormation(pHome->GetFormation(), pHome->GetStrategy());
        // Empty slots of the player's squad stay empty on the rival's. The rival gets card records
        // of its own with the same definitions, so the two sides share no card.
        for (int nSlot = 0; nSlot < 11; ++nSlot)
            if (const CTeamPlayer* pPlayer = CGameWorld::GetPlayer()->GetTeam()->GetTeamPlayer(nSlot))
                m_pRival->SetCardAtSlot(RivalCard(pPlayer->GetCardData()->GetCardDef()->GetID()), nSlot);
        // The competition holds each side's club look; the rival's kit is one no card of the player wears.
        m_rivalProfile.shirt.itemId = 960;
        m_rivalProfile.shirt.baseColor = {11, 22, 33};
        m_championship.SetTeams(pHome, CGameWorld::GetPlayer()->GetPlayerData()->GetProfile(), m_pRival.get(),
                                m_rivalProfile);
        CMatchData::TMatchInitInfo info;
        info.localTeam = pHome;
        info.visitorTeam = m_pRival.get();
        // The key is copied out of the returned pointer because it is needed twice more: to make
        // the match current and to fetch its record.
        const CMatchData::TMatchUID key = *m_matches.AddPendingMatch(info);
        m_matches.SetCurrentMatch(key);
        CMatchData* pRecord = m_matches.GetPendingMatch(key);
        CMatch::TInitInfo matchInfo;
        matchInfo.def = pRecord->GetDef();
        matchInfo.data = pRecord;
        matchInfo.championship = &m_championship;
        matchInfo.homeName = "Home";
        matchInfo.awayName = "Away";
        m_pMatch = std::make_unique<CMatch>();
        ASSERT_TRUE(m_pMatch->Init(matchInfo));
        m_pMatch->SetShowEvents(false);
        m_pMatch->Start(0);
        m_pMatch->SetFastMode(true);
        // At most 20 steps of 0.1, or 2 seconds of update time in fast mode, ending early if the
        // match stops. The energy test relies on the players having spent something by now.
        for (int i = 0; i < 20 && m_pMatch->IsRunning(); ++i)
            m_pMatch->Update(0.1f);
    }
    // Takes things down from user to used: the pitch, the match, the rival's team, then the card
    // records that team points to. The substitute chooser captures this fixture and so is removed
    // first.
    void TearDown() override
    {
        CTeamCardChooser::SetSubstituteChooser(nullptr);
        // The pitch lets go of the match before the match goes.
        if (m_pField != nullptr)
            m_pField->Release();
        m_pMatch.reset();
        m_pRival.reset();
        m_rivalCards.clear();
        cards_test::CCardGLTest::TearDown();
    }
    // Each record lives in its own allocation, so the pointers handed to the rival's team stay
    // valid when the vector grows.
    CCardData* RivalCard(int32_t nDefID)
    {
        m_rivalCards.push_back(std::make_unique<CCardData>());
        (void)m_rivalCards.back()->Init(CCardData::TCDInitInfo(nDefID, true, false));
        return m_rivalCards.back().get();
    }
    CMatchTeam& Own() { return m_pMatch->GetHome(); }
    // Remembers the pitch for TearDown, which releases just the last one made. A test that wants
    // to show another side therefore keeps the pitch and calls SetTeam, or releases the old one
    // before it asks for a new one.
    CField* Pitch(CTeam* pSide)
    {
        CField::TFieldInitInfo info;
        info.pTeam = pSide;
        info.pMatch = m_pMatch.get();
        m_pField = Hold<CField>(info);
        return m_pField;
    }
    CField* OwnPitch() { return Pitch(&Own()); }
    // Calls the slot's press handler directly, so neither touch position nor layout on the screen
    // matters.
    static void Tap(CFieldButton* pButton)
    {
        pButton->GetSlot()->OnSlotPressed(nullptr, sg2d::extension::SGControlEventTouchUpInside);
    }
    // The first bench player free to come on.
    CTeamPlayer* FreeSubstitute()
    {
        // Asks the match's team afresh on each call, since a player already asked for is no longer
        // free. The result is null when nobody on the bench can come on.
        for (const auto& [nPlace, pPlayer] : Own().GetBench())
            if (Own().IsAvailableForSubstitution(pPlayer))
                return pPlayer;
        return nullptr;
    }
    // A bench player comes on at the place, chosen through the chooser and left pending.
    void Substitute(CField* pField, int nIndex, CTeamPlayer* pIn)
    {
        // Leaves the change pending at most: a player out of position still has to get past the
        // warning, and nothing is confirmed here.
        Tap(pField->GetButton(nIndex));
        ASSERT_NE(m_pResult, nullptr);
        m_pResult->Complete(true, pIn, 0);
    }
    // A substitute off the place's position asks first: the player goes on.
    void GoOnPastTheWarning()
    {
        // Gives the delayed warning time to appear. OnCancel is the popup's answer for going on,
        // and when the substitute fits the place there is no popup and nothing to answer.
        Frames(40);
        if (auto* pWarning = dynamic_cast<CConfirmationPopup*>(CCityScene::GetCurrent()->GetTopLayer()))
            pWarning->OnCancel();
    }
    // Null when the top layer is no basic popup, which tests use to show that a tap raised no
    // message.
    static CBasicPopup* ShownPopup() { return dynamic_cast<CBasicPopup*>(CCityScene::GetCurrent()->GetTopLayer()); }

    // Holds the pending match's record, which the running match works on, so it must outlive
    // m_pMatch.
    CMatchMgrData m_matches;
    CChampionship m_championship;
    TTeamProfile m_rivalProfile;
    std::vector<std::unique_ptr<CCardData>> m_rivalCards;
    std::unique_ptr<CTeamData> m_pRival;
    std::unique_ptr<CMatch> m_pMatch;
    // The pitch TearDown has to release; it is set back to null by a test that released it itself.
    CField* m_pField = nullptr;
    // One entry per opened chooser, each with the substitutes offered at that moment.
    std::vector<CTeamCardChooser::TSubstitutes> m_offers;
    std::unique_ptr<CTeamCardChooser::TResult> m_pResult;
};

TEST_F(CFieldMatchGLTest, TheRivalSideIsMirroredAndItsPlacesTakeNoTap)
{
    EXPECT_TRUE(m_pMatch->IsSimulated());
    CField* pField = Pitch(&m_pMatch->GetAway());
    ASSERT_NE(pField, nullptr);
    EXPECT_FALSE(pField->IsOwnTeam());
    const CFormationDef* pFormation = m_pRival->GetFormation();
    const sg2d::SGSize size = pField->getContentSize();
    ASSERT_EQ(pField->GetButtons().size(), 11u);
    for (CFieldButton* pButton : pField->GetButtons())
    {
        const float x = pFormation->GetSlotPoint(pButton->GetIndex()).x * size.width / 100;
        // The rival's places are mirrored across the pitch's width: a point at 30 percent on a
        // pitch 400 wide lies at 120 and is shown at 280.
        EXPECT_FLOAT_EQ(pButton->getPosition().x, size.width - x) << pButton->GetIndex();
        EXPECT_EQ(pButton->GetSlot()->GetCard(), m_pMatch->GetAway().GetTeamPlayer(pButton->GetIndex()));
    }
    Tap(pField->GetButton(9));
    // A tap on the rival's place is ignored altogether: no substitutes are offered and no message
    // explains why.
    EXPECT_TRUE(m_offers.empty());
    EXPECT_EQ(ShownPopup(), nullptr);

    // The own side of the same match is not mirrored.
    pField->SetTeam(&Own(), false);
    EXPECT_TRUE(pField->IsOwnTeam());
    // The rival's formation serves for the own side too, since SetUp gave both the same one; here
    // x is used as it stands, without mirroring.
    const float x = pFormation->GetSlotPoint(9).x * size.width / 100;
    EXPECT_FLOAT_EQ(pField->GetButton(9)->getPosition().x, x);
}

// The name picks the branch that prepares the match and also becomes part of the test's name, so
// it may hold just letters, digits and underscores.
struct RefusalCase
{
    const char* name;
    const char* szText;
};

// The first two names are compared by text in the test, and a name it doesn't know falls into the
// branch that uses up the substitutions.
const RefusalCase kRefusals[] = {
    {"pending_elsewhere", "##IDS_PLAYER_PENDING_SUB##"},
    {"sent_off", "##IDS_PLAYER_REDCARD_SUB##"},
    {"no_substitution_left", "##IDS_OUTOF_SUB##"},
};

class CFieldMatchRefusalTest : public CFieldMatchGLTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(CFieldMatchRefusalTest, APlaceThatCannotBeChangedSaysWhyAndOpensNoChooser)
{
    const std::string strCase = GetParam().name;
    CField* pField = OwnPitch();
    ASSERT_NE(pField, nullptr);
    CTeamPlayer* pStanding = Own().GetTeamPlayer(9);
    ASSERT_NE(pStanding, nullptr);
    // Each branch brings the match into one state that forbids a change at place 9. A sanction of
    // 2 means sent off. For the last case places 1 to 3 are changed, which spends all three
    // substitutions and leaves place 9 itself untouched, so that the count alone is the reason.
    if (strCase == "pending_elsewhere")
    {
        // A substitution confirmed for the place: its player is on his way off.
        ASSERT_TRUE(Own().RequestSubstitution(9, FreeSubstitute()));
        Own().ConfirmSubstitution(9);
    }
    else if (strCase == "sent_off")
        (void)pStanding->AddSanction(2);
    else
        for (int nPlace = 1; nPlace <= 3; ++nPlace)
        {
            ASSERT_TRUE(Own().RequestSubstitution(nPlace, FreeSubstitute()));
            Own().ConfirmSubstitution(nPlace);
        }
    Tap(pField->GetButton(9));
    // The refusal is decided before the chooser: a message appears in its place, and no
    // substitutes are offered.
    EXPECT_TRUE(m_offers.empty());
    Frames(10);
    CBasicPopup* pPopup = ShownPopup();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetTitle()->GetText(), "##IDS_WTT_INFO##");
    EXPECT_EQ(Text(pPopup->GetText()), GetParam().szText);
    // A pending index of -2 means that no place is pending.
    EXPECT_EQ(pField->GetPendingIndex(), -2);
    // Closes the message and lets it go before the fixture is torn down.
    pPopup->OnAccept();
    Frames(10);
}

INSTANTIATE_TEST_SUITE_P(Refusals, CFieldMatchRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CFieldMatchGLTest, AChosenSubstituteWaitsPendingUntilTheChangeIsConfirmed)
{
    CField* pField = OwnPitch();
    ASSERT_NE(pField, nullptr);
    CTeamPlayer* pOut = Own().GetTeamPlayer(9);
    CTeamPlayer* pIn = FreeSubstitute();
    ASSERT_NE(pIn, nullptr);
    // Counted before the substitution, because the chosen player stops being free once he is asked
    // for and the offer was made before that.
    const size_t nFree = static_cast<size_t>(std::count_if(Own().GetBench().begin(), Own().GetBench().end(),
                                                           [this](const auto& entry)
                                                           { return Own().IsAvailableForSubstitution(entry.second); }));

    Substitute(pField, 9, pIn);
    ASSERT_EQ(m_offers.size(), 1u);
    EXPECT_EQ(m_offers[0].size(), nFree);
    GoOnPastTheWarning();
    ASSERT_EQ(pField->GetPendingIndex(), 9);
    CFieldPlayerSlot* pSlot = pField->GetButton(9)->GetSlot();
    EXPECT_TRUE(pSlot->IsBobbing());
    // The request is noted in the team but not confirmed, so the team still names the old player
    // at place 9 while the slot bobs to show the pending change.
    ASSERT_EQ(Own().GetRequestedSubstitutions().size(), 1u);
    EXPECT_EQ(Own().GetRequestedSubstitutions()[0].player, pIn);
    EXPECT_FALSE(Own().GetRequestedSubstitutions()[0].confirmed);
    EXPECT_EQ(Own().GetTeamPlayer(9), pOut);

    // The line-up screen commits the change, then the pitch shows it made.
    Own().ConfirmSubstitution(9);
    pField->ConfirmPendingChange();
    EXPECT_EQ(pField->GetPendingIndex(), -2);
    EXPECT_FALSE(pSlot->IsBobbing());
    // One of three substitutions is spent by the confirmation; the request alone costs nothing.
    EXPECT_EQ(Own().GetSubstitutionsLeft(), 2);
}

TEST_F(CFieldMatchGLTest, TappingAnotherPlaceDropsThePendingSubstitutionFirst)
{
    CField* pField = OwnPitch();
    ASSERT_NE(pField, nullptr);
    CTeamPlayer* pIn = FreeSubstitute();
    ASSERT_NE(pIn, nullptr);
    // A forward's place: a forward or not, the warning is answered to go on.
    Substitute(pField, 10, pIn);
    GoOnPastTheWarning();
    ASSERT_EQ(pField->GetPendingIndex(), 10);

    Tap(pField->GetButton(9));
    // The old request goes as soon as another place is tapped, before the second offer is put
    // together; otherwise its player would be missing from that offer.
    EXPECT_TRUE(Own().GetRequestedSubstitutions().empty());
    ASSERT_EQ(m_offers.size(), 2u);
    // The substitute is free again and offered.
    EXPECT_NE(
        std::find_if(m_offers[1].begin(), m_offers[1].end(), [pIn](const auto& offer) { return offer.second == pIn; }),
        m_offers[1].end());
    // Leaving the chooser puts the player standing at the first place back on it.
    m_pResult->Complete(false, nullptr, -1);
    EXPECT_EQ(pField->GetPendingIndex(), -2);
    EXPECT_FALSE(pField->GetButton(10)->GetSlot()->IsBobbing());
    EXPECT_EQ(pField->GetButton(10)->GetSlot()->GetCard(), Own().GetTeamPlayer(10));
}

TEST_F(CFieldMatchGLTest, ClearSelectionPutsTheStandingPlayerBackOnThePendingPlace)
{
    CField* pField = OwnPitch();
    ASSERT_NE(pField, nullptr);
    Substitute(pField, 10, FreeSubstitute());
    GoOnPastTheWarning();
    ASSERT_EQ(pField->GetPendingIndex(), 10);

    pField->ClearSelection();
    EXPECT_EQ(pField->GetPendingIndex(), -2);
    // Clearing drops the tapped place along with the pending one, so the next tap starts afresh.
    EXPECT_EQ(pField->GetTappedButton(), nullptr);
    EXPECT_FALSE(pField->GetButton(10)->GetSlot()->IsBobbing());
    EXPECT_EQ(pField->GetButton(10)->GetSlot()->GetCard(), Own().GetTeamPlayer(10));
    // A confirmation with nothing pending marks no place.
    pField->ConfirmPendingChange();
    EXPECT_EQ(pField->GetPendingIndex(), -2);
}

// Without a chooser of the test's, a place opens the match's bench picker with the substitutes free to come on;
// leaving it leaves nothing pending and the standing player on the place.
TEST_F(CFieldMatchGLTest, WithoutATestChooserThePlaceOpensTheBenchPicker)
{
    // Removing the test's chooser makes the tap open the real layer, and TearDown can clear it
    // again without harm.
    CTeamCardChooser::SetSubstituteChooser(nullptr);
    CField* pField = OwnPitch();
    ASSERT_NE(pField, nullptr);
    Tap(pField->GetButton(9));
    Frames(60);
    auto* pPicker = dynamic_cast<CMatchCardsLayer*>(CCityScene::GetCurrent()->GetTopLayer());
    ASSERT_NE(pPicker, nullptr);
    // Together with the size check below, this shows that the picker holds exactly the free
    // players: none who can't come on, and none left out.
    for (const auto& [nPlace, pCard] : pPicker->GetCards())
        EXPECT_TRUE(Own().IsAvailableForSubstitution(dynamic_cast<CTeamPlayer*>(pCard))) << nPlace;
    EXPECT_EQ(pPicker->GetCards().size(),
              static_cast<size_t>(std::count_if(Own().GetBench().begin(), Own().GetBench().end(),
                                                [this](const auto& entry)
                                                { return Own().IsAvailableForSubstitution(entry.second); })));
    pPicker->GetHeader()->OnBackPressed(nullptr, 0);
    Frames(60);
    EXPECT_EQ(dynamic_cast<CMatchCardsLayer*>(CCityScene::GetCurrent()->GetTopLayer()), nullptr);
    EXPECT_EQ(pField->GetPendingIndex(), -2);
    EXPECT_TRUE(Own().GetRequestedSubstitutions().empty());
    EXPECT_EQ(pField->GetButton(9)->GetSlot()->GetCard(), Own().GetTeamPlayer(9));
}

// A player of the own side marked by an event's outcome (a card, an injury) shows the warning on his place; the
// others, and every place once the marks are cleared, show none.
TEST_F(CFieldMatchGLTest, APlayerMarkedByAnEventShowsTheWarning)
{
    // The outcome of the simulation isn't fixed, so it runs until an event marks a home player.
    // The limit of 20000 steps keeps the loop from running forever if none does.
    for (int i = 0; i < 20000 && m_pMatch->IsRunning() && m_pMatch->GetInvolvedHomePlayers().empty(); ++i)
        m_pMatch->Update(0.1f);
    ASSERT_FALSE(m_pMatch->GetInvolvedHomePlayers().empty()) << "the simulated match marks a home player";
    CField* pField = OwnPitch();
    ASSERT_NE(pField, nullptr);
    int nWarned = 0;
    for (CFieldButton* pButton : pField->GetButtons())
    {
        CFieldPlayerSlot* pSlot = pButton->GetSlot();
        const bool bMarked = m_pMatch->GetInvolvedHomePlayers().count(pSlot->GetTeamPlayer()) > 0;
        EXPECT_EQ(pSlot->Member("warningIcon")->isVisible(), bMarked) << pButton->GetIndex();
        nWarned += bMarked ? 1 : 0;
    }
    // Without at least one marked player on the pitch, the loop would have compared hidden icons
    // with unmarked players and proved nothing.
    EXPECT_GT(nWarned, 0);
    m_pMatch->ClearInvolvedHomePlayers();
    // Clearing the marks changes the match alone; the pitch has to be refreshed before its icons
    // follow.
    pField->RefreshPlayers(false);
    for (CFieldButton* pButton : pField->GetButtons())
        EXPECT_FALSE(pButton->GetSlot()->Member("warningIcon")->isVisible()) << pButton->GetIndex();
}

TEST_F(CFieldMatchGLTest, ASlotCountsTheMatchsExperienceUpOverTheGivenTime)
{
    CTeamPlayer* pPlayer = Own().GetTeamPlayer(9);
    ASSERT_NE(pPlayer, nullptr);
    CFieldPlayerSlot::TSlotInitInfo info;
    info.pCardInit = pPlayer;
    info.bLevelShowXP = true;
    info.nXPEarned = 40;
    CFieldPlayerSlot* pSlot = Hold<CFieldPlayerSlot>(info);
    ASSERT_NE(pSlot, nullptr);
    ASSERT_NE(pSlot->GetLevelBadge(), nullptr);
    // The record's total already includes the 40 earned, so the badge counts from 40 below it up
    // to this value.
    const int nXP = pPlayer->GetCardData()->GetXP();
    auto earned = [](int n)
    { return IGameLocalization::Get().LocalizeParam("##IDS_CARD_XP_EARNED##", std::to_string(n)); };
    pSlot->PlayXPGain(1.0f);
    // Half of the one second gives half of the 40: the badge stands at the total minus 20 and the
    // label says 20.
    pSlot->update(0.5f);
    EXPECT_EQ(pSlot->GetLevelBadge()->GetXP(), nXP - 20);
    EXPECT_EQ(Text(pSlot->GetLevelBadge()->GetXPLabel()), earned(20));
    // The time now adds up to 1.1 seconds, past the end, and the count must stop at 40 rather than
    // run on to 44.
    pSlot->update(0.6f);
    EXPECT_EQ(pSlot->GetLevelBadge()->GetXP(), nXP);
    EXPECT_EQ(Text(pSlot->GetLevelBadge()->GetXPLabel()), earned(40));
    // The count-up has stopped: later frames leave the badge as it is.
    pSlot->GetLevelBadge()->SetXPEarned(7);
    pSlot->update(1.0f);
    EXPECT_EQ(Text(pSlot->GetLevelBadge()->GetXPLabel()), earned(7));
}
} // namespace

TEST_F(CFieldMatchGLTest, APitchAfterAFadedOneShowsEveryPlayer)
{
    CField* pFaded = OwnPitch();
    ASSERT_NE(pFaded, nullptr);
    // Hides the slots at once, and that hidden state is what a pooled slot must not carry over
    // into the next pitch.
    pFaded->FadeOutButtons(0.3f);
    for (CFieldButton* pButton : pFaded->GetButtons())
        EXPECT_FALSE(pButton->GetSlot()->isVisible());
    // Its buttons and their slots go back to their pools; the next pitch takes them again.
    pFaded->Release();
    // The pitch is already released, and TearDown releases whatever this still points to.
    m_pField = nullptr;
    CField* pPitch = OwnPitch();
    ASSERT_NE(pPitch, nullptr);
    // An empty pitch would let the loop below pass without looking at a slot.
    ASSERT_FALSE(pPitch->GetButtons().empty());
    for (CFieldButton* pButton : pPitch->GetButtons())
        EXPECT_TRUE(pButton->GetSlot()->isVisible()) << pButton->GetIndex();
}

// Each side's cards wear that side's kit: the player's own, or the one the match's competition holds for the rival.
TEST_F(CFieldMatchGLTest, EachSideWearsItsOwnKit)
{
    const TTeamProfile own = CGameWorld::GetPlayer()->GetPlayerData()->GetProfile();
    // The kits must differ in red, or a slot wearing the wrong side's shirt could pass the
    // comparison.
    ASSERT_NE(own.shirt.baseColor.r, m_rivalProfile.shirt.baseColor.r);
    struct Case
    {
        const char* name;
        CTeam* pSide;
        TTeamProfile kit;
    };
    // The rival comes first and the own side is then set on the same pitch, so the second pass
    // also shows that the slots change kit when the sides switch.
    for (const Case& c : {Case{"rival", &m_pMatch->GetAway(), m_rivalProfile}, Case{"own", &Own(), own}})
    {
        SCOPED_TRACE(c.name);
        CField* pField = m_pField != nullptr ? m_pField : Pitch(c.pSide);
        ASSERT_NE(pField, nullptr);
        pField->SetTeam(c.pSide, false);
        ASSERT_EQ(pField->GetButtons().size(), 11u);
        for (CFieldButton* pButton : pField->GetButtons())
        {
            const TTeamProfile& kit = pButton->GetSlot()->GetTeamProfile();
            EXPECT_EQ(kit.shirt.itemId, c.kit.shirt.itemId) << pButton->GetIndex();
            EXPECT_EQ(kit.shirt.baseColor.r, c.kit.shirt.baseColor.r) << pButton->GetIndex();
            EXPECT_EQ(kit.shirt.baseColor.g, c.kit.shirt.baseColor.g) << pButton->GetIndex();
            EXPECT_EQ(kit.shirt.baseColor.b, c.kit.shirt.baseColor.b) << pButton->GetIndex();
        }
    }
}

// A place shows its player's bookings of the match and the energy he has left in it.
TEST_F(CFieldMatchGLTest, APlaceShowsItsPlayersBookingsAndMatchEnergy)
{
    struct Case
    {
        const char* name;
        int nSanction;
        bool bYellow;
        bool bRed;
    };
    // A player sent off shows the red card alone: the yellow one is hidden again at 2.
    const Case cases[] = {{"none", 0, false, false}, {"booked", 1, true, false}, {"sent off", 2, false, true}};
    CField* pField = OwnPitch();
    ASSERT_NE(pField, nullptr);
    CTeamPlayer* pPlayer = Own().GetTeamPlayer(9);
    ASSERT_NE(pPlayer, nullptr);
    CFieldPlayerSlot* pSlot = pField->GetButton(9)->GetSlot();
    for (const Case& c : cases)
    {
        // The sanction is added as a difference, so the player ends at the wanted value whatever
        // he had: going from booked to sent off adds 2 - 1 = 1, and a booking left by the
        // simulation is taken away for the first case.
        SCOPED_TRACE(c.name);
        (void)pPlayer->AddSanction(c.nSanction - pPlayer->GetSanction());
        ASSERT_EQ(c.nSanction, pPlayer->GetSanction());
        // The icons are brought up to date by the slot's tick, not by the sanction itself.
        pSlot->Tick();
        EXPECT_EQ(c.bYellow, pSlot->Member("yellowcard")->isVisible());
        EXPECT_EQ(c.bRed, pSlot->Member("redcard")->isVisible());
    }
    // The energy is the match's: what the player spent so far is taken off.
    const int nEnergy = static_cast<int>(std::floor(pPlayer->GetEnergy()));
    // The qualified call skips the team player's own version and reads the card's energy without
    // the match's losses.
    EXPECT_LT(pPlayer->GetEnergy(), pPlayer->CCard::GetEnergy()) << "a few minutes played cost some energy";
    EXPECT_EQ(Text(dynamic_cast<CShadowLabel*>(pSlot->Member("porcentaje"))), std::to_string(nEnergy));
}

// The changes asked for in the match show made on the own side's places whenever the pitch is laid out again (as
// when the live screen switches sides); the rival's side shows none of them.
TEST_F(CFieldMatchGLTest, ChangesAskedForShowMadeWhenThePitchIsLaidOutAgain)
{
    CTeamPlayer* pIn = FreeSubstitute();
    ASSERT_NE(pIn, nullptr);
    // The change is asked for and confirmed before a pitch exists, so what the places show can
    // come just from the match's team and not from a tap.
    ASSERT_TRUE(Own().RequestSubstitution(9, pIn));
    Own().ConfirmSubstitution(9);
    CField* pField = Pitch(&m_pMatch->GetAway());
    ASSERT_NE(pField, nullptr);
    for (CFieldButton* pButton : pField->GetButtons())
    {
        EXPECT_FALSE(pButton->GetSlot()->Member("cambioJugador")->isVisible()) << pButton->GetIndex();
        EXPECT_NE(pButton->GetSlot()->GetCard(), pIn) << pButton->GetIndex();
    }
    pField->SetTeam(&Own(), false);
    for (CFieldButton* pButton : pField->GetButtons())
    {
        // Place 9 alone shows the change mark and the incoming player; the other places show the
        // team's players as they stand.
        const bool bChanged = pButton->GetIndex() == 9;
        EXPECT_EQ(bChanged, pButton->GetSlot()->Member("cambioJugador")->isVisible()) << pButton->GetIndex();
        EXPECT_EQ(pButton->GetSlot()->GetCard(), bChanged ? pIn : Own().GetTeamPlayer(pButton->GetIndex()))
            << pButton->GetIndex();
    }
}

// A substitute off the place's position asks first: cancel leaves nothing asked for, continue leaves him pending.
TEST_F(CFieldMatchGLTest, ASubstituteOutOfPositionWaitsForTheWarningsAnswer)
{
    struct Case
    {
        const char* name;
        bool bContinue;
    };
    // Cancel runs first since it leaves no request behind, which gives the second pass a clean
    // start on the same pitch.
    for (const Case& c : {Case{"cancel", false}, Case{"continue", true}})
    {
        SCOPED_TRACE(c.name);
        CField* pField = m_pField != nullptr ? m_pField : OwnPitch();
        ASSERT_NE(pField, nullptr);
        // Drops whatever the pass before left tapped or pending, as the pitch is used again.
        pField->ClearSelection();
        CTeamPlayer* pIn = nullptr;
        // Keeps the last free bench player whose position differs from that of place 0; a
        // goalkeeper would be accepted without the warning.
        for (const auto& [nPlace, pPlayer] : Own().GetBench())
            if (Own().IsAvailableForSubstitution(pPlayer) &&
                pPlayer->GetCardData()->GetCardDef()->GetType() != pField->GetFormation()->GetPositionOfSlot(0))
                pIn = pPlayer;
        ASSERT_NE(pIn, nullptr) << "a bench player who is no goalkeeper";
        Substitute(pField, 0, pIn);
        Frames(20);
        EXPECT_EQ(dynamic_cast<CConfirmationPopup*>(CCityScene::GetCurrent()->GetTopLayer()), nullptr)
            << "the warning waits half a second";
        Frames(30);
        auto* pWarning = dynamic_cast<CConfirmationPopup*>(CCityScene::GetCurrent()->GetTopLayer());
        ASSERT_NE(pWarning, nullptr);
        // OnCancel goes on with the substitute and OnAccept gives him up, against what the names
        // suggest.
        if (c.bContinue)
            pWarning->OnCancel();
        else
            pWarning->OnAccept();
        Frames(40);
        // Place 0 is a real pending index, so "nothing pending" has to be told by -2 and not by
        // zero.
        EXPECT_EQ(pField->GetPendingIndex(), c.bContinue ? 0 : -2);
        EXPECT_EQ(pField->GetButton(0)->GetSlot()->IsBobbing(), c.bContinue);
        EXPECT_EQ(Own().GetRequestedSubstitutions().size(), c.bContinue ? 1u : 0u);
        EXPECT_EQ(pField->GetButton(0)->GetSlot()->GetCard(), c.bContinue ? pIn : Own().GetTeamPlayer(0));
    }
}

// A fading place fades as one picture from opaque to clear over the given time, its slot hidden at once.
TEST_F(CFieldMatchGLTest, AFadingPlaceGoesClearOverTheGivenTime)
{
    CField* pField = OwnPitch();
    ASSERT_NE(pField, nullptr);
    pField->FadeOutButtons(0.5f);
    std::vector<sg2d::SGSprite*> pictures;
    for (CFieldButton* pButton : pField->GetButtons())
    {
        EXPECT_FALSE(pButton->GetSlot()->isVisible());
        sg2d::SGSprite* pPicture = nullptr;
        // Finds the picture made for the fade among the button's children; were there several
        // sprites, the last would be taken.
        SGARRAY_FOREACH(pButton->getChildren(), pChild)
        {
            if (auto* pSprite = dynamic_cast<sg2d::SGSprite*>(pChild))
                pPicture = pSprite;
        }
        ASSERT_NE(pPicture, nullptr) << pButton->GetIndex();
        // Checked before a frame has run, so the fade must start from fully opaque.
        EXPECT_EQ(pPicture->getOpacity(), 255) << pButton->GetIndex();
        pictures.push_back(pPicture);
    }
    // 15 frames fall inside the half second and leave the picture partly clear; the 30 that follow
    // take it past the end.
    Frames(15);
    EXPECT_GT(pictures.front()->getOpacity(), 0);
    EXPECT_LT(pictures.front()->getOpacity(), 255);
    Frames(30);
    // The pictures are read after the fade is over, so the buttons must still hold them then.
    for (sg2d::SGSprite* pPicture : pictures)
        EXPECT_EQ(pPicture->getOpacity(), 0);
}
