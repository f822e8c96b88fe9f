/*
 * Tests the popup that sells spare copies of an owned card: the count with its arrows, the price,
 * and the ways a sale can end. The fixture sets the number of copies, shows the popup and can log
 * the completions of its latent result. Tests call the popup's press handlers directly and then
 * run frames so that the sale command and the closing take effect. The result is shared between
 * openings and must not be left pending. A refused or failed sale keeps the popup open, and
 * closing it ends the result as done.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/cards/CSellCardsPopup.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/widgets/CCollectRewardSlot.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdSellCards.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CPlayerDef.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Enabled;
using ScreenChecks::Shown;

namespace
{
std::string TextOf(CShadowLabel* pLabel)
{
    return pLabel != nullptr ? std::string(pLabel->GetMainLabel()->getString()) : std::string("<none>");
}

// Records each completion of a result.
struct CResultLog
{
    // Keeping a list lets the tests check the state and the number of completions in one
    // comparison: a list with a single done state rules out a second completion.
    void On(CKeloLatentResult* pResult) { states.push_back(pResult->GetState()); }
    std::vector<int> states;
};

class CSellCardsGLTest : public cards_test::CCardGLTest
{
protected:
    void TearDown() override
    {
        // The city may be missing when the set-up failed. Otherwise layers are popped from the top
        // one at a time, and the top is read again after the frames because a closing layer can
        // change the stack.
        if (City() != nullptr)
            for (CSceneLayer* pTop = City()->GetTopLayer(); pTop != nullptr && pTop != City()->GetFirstLayer();
                 pTop = City()->GetTopLayer())
            {
                City()->PopLayer(pTop);
                Frames(20);
            }
        // A result still pending here would make the next test's opening fail at once.
        EXPECT_NE(CKeloLatentObject::STATE_PENDING, CSellCardsPopup::GetResult()->GetState());
        cards_test::CCardGLTest::TearDown();
    }

    // The sale popup of an owned card holding the copies.
    CSellCardsPopup* Open(int nCopies, CResultLog* pLog = nullptr)
    {
        CCard* pCard = OwnedCard(0);
        if (pCard == nullptr)
            return nullptr;
        // A plain pointer to data held by the player's card, so tests can still read the copies
        // after the popup has closed.
        m_pCard = pCard->GetCardData();
        // Set before the popup is shown, since the copies decide how far the count can go.
        m_pCard->SetCopies(nCopies);
        CSellCardsPopup::TPopupInitInfo info;
        info.card = m_pCard;
        CKeloLatentResult* pResult = CSellCardsPopup::Show(info);
        if (pLog != nullptr)
            AddListener(pResult, pLog, &CResultLog::On);
        Frames(20);
        return dynamic_cast<CSellCardsPopup*>(City()->GetTopLayer());
    }

    CCardData* m_pCard = nullptr;
};

// One copy is kept back, so the count runs from 1 to the copies less one. The less arrow is active
// above 1 and the more arrow below the upper end.
struct CountCase
{
    const char* name;
    int nCopies;
    int nMorePresses;
    int nLessPresses;
    int nCount;
    bool bLess;
    bool bMore;
};

class CSellCountGLTest : public CSellCardsGLTest, public testing::WithParamInterface<CountCase>
{
};
} // namespace

TEST_P(CSellCountGLTest, TheCountStaysBetweenOneAndTheCopiesLessOne)
{
    const CountCase& c = GetParam();
    CSellCardsPopup* pPopup = Open(c.nCopies);
    ASSERT_NE(nullptr, pPopup);
    // The handlers are called directly and so run even when the arrow is disabled. This tests the
    // limit in the handler itself and not just the state of the button.
    for (int i = 0; i < c.nMorePresses; ++i)
        pPopup->OnMorePressed();
    for (int i = 0; i < c.nLessPresses; ++i)
        pPopup->OnLessPressed();
    EXPECT_EQ(c.nCount, pPopup->GetCount());
    EXPECT_EQ(std::to_string(c.nCount), TextOf(pPopup->GetCountLabel()));
    EXPECT_EQ(c.bLess, Enabled(pPopup->GetLessButton()));
    EXPECT_EQ(c.bLess, Shown(pPopup->GetLessActive()));
    EXPECT_EQ(!c.bLess, Shown(pPopup->GetLessInactive()));
    EXPECT_EQ(c.bMore, Enabled(pPopup->GetMoreButton()));
    EXPECT_EQ(c.bMore, Shown(pPopup->GetMoreActive()));
    EXPECT_EQ(!c.bMore, Shown(pPopup->GetMoreInactive()));
    const int nPrice = CSellCardsPopup::PricePerCopy(m_pCard);
    ASSERT_GT(nPrice, 0);
    // Finding the text at position 0 means the label starts with the total. The added space stops
    // a longer number from matching: at 100 a copy, three copies need "300 " and "3000 " would
    // fail.
    EXPECT_EQ(0u, TextOf(pPopup->GetReward()->GetLabel()).find(std::to_string(nPrice * c.nCount) + " "));
}

// The count starts at 1. Five copies allow 4, so six presses up stop there; three up reach 4, and
// five down stop at 1 again. With two copies the range is 1 to 1 and both arrows stay off.
const CountCase kCounts[] = {
    {"TwoCopiesBothArrowsInactive", 2, 0, 0, 1, false, false},
    {"TwoCopiesMoreGoesNowhere", 2, 3, 0, 1, false, false},
    {"FiveCopiesUpToThree", 5, 2, 0, 3, true, true},
    {"FiveCopiesStopsAtFour", 5, 6, 0, 4, true, false},
    {"BackDownToOne", 5, 3, 5, 1, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, CSellCountGLTest, testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

struct PriceCase
{
    const char* name;
    int32_t nDefId;
    int nCategory;
};

class CSellPriceGLTest : public CSellCardsGLTest, public testing::WithParamInterface<PriceCase>
{
};

TEST_P(CSellPriceGLTest, EachCategorySellsAtItsBalancePrice)
{
    const PriceCase& c = GetParam();
    CCardData card;
    // A card built just for this check; pricing needs its data and no popup or owner.
    ASSERT_TRUE(card.Init(CCardData::TCDInitInfo(c.nDefId, true, false)));
    // Guards the table: if a definition moved to another category, the test would stop here
    // instead of comparing the wrong price.
    ASSERT_EQ(c.nCategory, card.GetCardDef()->GetCategory());
    const CPlayerDef* pBalance = CGameContentMgr::GetInstance()->GetPlayerDef();
    EXPECT_EQ(pBalance->GetCardPrice(c.nCategory), CSellCardsPopup::PricePerCopy(&card));
}

const PriceCase kPrices[] = {
    {"Basic", 20000, 0}, {"Bronze", 20080, 1}, {"Silver", 20140, 2}, {"Gold", 20200, 3}, {"Diamond", 20260, 4},
};

INSTANTIATE_TEST_SUITE_P(Cases, CSellPriceGLTest, testing::ValuesIn(kPrices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CSellCardsGLTest, ASaleTakesTheCopiesPaysTheCoinsCollectsAndCloses)
{
    CResultLog log;
    CSellCardsPopup* pPopup = Open(5, &log);
    ASSERT_NE(nullptr, pPopup);
    pPopup->OnMorePressed();
    pPopup->OnMorePressed();
    const int32_t nCoins = Player()->GetCoins();
    const int nPrice = CSellCardsPopup::PricePerCopy(m_pCard);
    pPopup->OnSellPressed();
    // Checked before any frame runs: the button goes off within the press, so a second press
    // cannot send the sale again.
    EXPECT_FALSE(Enabled(pPopup->GetSellButton()->GetButton()));
    Frames(60);
    // Two presses up make the count 3, so 5 copies become 2 and the coins rise by three times the
    // price of one copy.
    EXPECT_EQ(2, m_pCard->GetCopies());
    EXPECT_EQ(nCoins + 3 * nPrice, Player()->GetCoins());
    EXPECT_FALSE(City()->IsInStack(pPopup));
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_DONE}), log.states);
    // The sale and the collecting of the coins may not leave an input block behind.
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

TEST_F(CSellCardsGLTest, ARefusedSaleShowsTheErrorAndTheSalePopupStaysUsable)
{
    CSellCardsPopup* pPopup = Open(3);
    ASSERT_NE(nullptr, pPopup);
    // Raises the count to 2, the most that three copies allow.
    pPopup->OnMorePressed();
    // The copies went down meanwhile: two is no longer below them.
    m_pCard->SetCopies(2);
    pPopup->OnSellPressed();
    Frames(20);
    CErrorPopup* pError = ShownError();
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ("##IDS_ERROR_GARRAFAL##", pError->GetInfo().text);
    EXPECT_EQ("##IDS_BT_ACCEPT##", pError->GetInfo().buttonText);
    EXPECT_EQ(2, m_pCard->GetCopies());
    EXPECT_TRUE(City()->IsInStack(pPopup));
    // After this refusal the button is on again, so the player can try once more. A sale that
    // fails as a command leaves it off, as the failed sale test shows.
    EXPECT_TRUE(Enabled(pPopup->GetSellButton()->GetButton()));
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

TEST_F(CSellCardsGLTest, ClosingWithoutSellingCompletesTheResultAndKeepsTheCopies)
{
    CResultLog log;
    CSellCardsPopup* pPopup = Open(4, &log);
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(CKeloLatentObject::STATE_PENDING, CSellCardsPopup::GetResult()->GetState());

    // A second opening while this one is up fails at once.
    CResultLog second;
    CSellCardsPopup::TPopupInitInfo info;
    info.card = m_pCard;
    CKeloLatentResult* pSecond = CSellCardsPopup::Show(info);
    // The refused opening returns a result that has already failed, while the first popup's own
    // result goes on waiting and is completed by the close below.
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, pSecond->GetState());
    EXPECT_EQ(-1, pSecond->GetError());

    pPopup->OnClose();
    Frames(20);
    EXPECT_FALSE(City()->IsInStack(pPopup));
    // Closing without a sale still counts as done and not as failed, so the listener learns that
    // the popup has ended but not whether copies were sold.
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_DONE}), log.states);
    EXPECT_EQ(4, m_pCard->GetCopies());
}

namespace
{
// Notes each sale as it is added and, when asked, fails it at once.
struct SSales
{
    void On(CGameCommand* pCommand)
    {
        // The signal reports commands of other kinds too; the cast lets through the sales alone.
        auto* pSale = dynamic_cast<CGameCmdSellCards*>(pCommand);
        if (pSale == nullptr)
            return;
        // The values are copied out, so the test does not have to rely on the command still
        // existing when it checks them.
        added.push_back({pSale->GetMode(), pSale->IsBlockInput(), pSale->GetCardDataID(), pSale->GetAmount()});
        // Failing the command while it is being added settles the outcome from the test, whatever
        // the copies and the player's state would have allowed.
        if (bFail)
            pCommand->GetLatentResult().Complete(false, 1);
    }
    struct SAdded
    {
        int32_t mode;
        bool blockInput;
        int32_t cardDataID;
        int32_t amount;
    };
    std::vector<SAdded> added;
    bool bFail = false;
};
} // namespace

// The sale goes out local and without blocking input, for the card and the count chosen; when it fails the error
// shows, the sale button stays off so that only closing is left, and closing still ends the popup's result done.
TEST_F(CSellCardsGLTest, AFailedSaleShowsTheErrorAndLeavesOnlyClosing)
{
    CResultLog log;
    CSellCardsPopup* pPopup = Open(4, &log);
    ASSERT_NE(nullptr, pPopup);
    pPopup->OnMorePressed();
    SSales sales;
    sales.bFail = true;
    TEventListener<CGameCommand*> listener;
    // Connected just around the press, so the list holds what the press caused, and the listener
    // is off again before sales goes out of scope.
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&sales, &SSales::On});
    pPopup->OnSellPressed();
    listener.Disconnect();
    ASSERT_EQ(1u, sales.added.size());
    EXPECT_EQ(0, sales.added[0].mode);
    EXPECT_FALSE(sales.added[0].blockInput);
    EXPECT_EQ(m_pCard->GetDataID(), sales.added[0].cardDataID);
    // One press up from the starting count of 1 gives 2, which four copies allow.
    EXPECT_EQ(2, sales.added[0].amount);
    Frames(20);
    CErrorPopup* pError = ShownError();
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ("##IDS_ERROR_GARRAFAL##", pError->GetInfo().text);
    EXPECT_TRUE(City()->IsInStack(pPopup));
    EXPECT_FALSE(Enabled(pPopup->GetSellButton()->GetButton()));
    // The failed command does not complete the popup's result. It stays pending until the close
    // below, which then completes it exactly once.
    EXPECT_TRUE(log.states.empty());
    EXPECT_EQ(0, City()->GetInputBlockCount());
    pPopup->OnClose();
    Frames(20);
    EXPECT_FALSE(City()->IsInStack(pPopup));
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_DONE}), log.states);
}
