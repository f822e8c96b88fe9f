/*
 * Covers buying items, boxes and cards, opening what lies in the locker, and the refill of tickets
 * over time. The fixture adds a few pack definitions to the content of a new game, so prices and
 * currencies are known in advance. Tests that need the value a command produces go through Run(),
 * which listens for the result and passes one frame; the others check the pointer from AddCommand
 * and the balances. Packs follow a fixed path: they enter the locker, are used or opened from
 * there, and are gone afterwards.
 */
#include "classes/common/control/commands/GameCmdBuyCard.h"
#include "classes/common/control/commands/GameCmdBuyItem.h"
#include "classes/common/control/commands/GameCmdGenerateTickets.h"
#include "classes/common/control/commands/GameCmdOpenCardPack.h"
#include "classes/common/control/commands/GameCmdPreOpenCardPack.h"
#include "classes/common/control/commands/GameCmdUsePack.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CShopPackDef.h"

#include <optional>

#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
class GameCmdShopTest : public GameTest::CGameTest
{
protected:
    GameCmdShopTest() : m_player(NewGame())
    {
        // Prices of currency type 3 are paid in coins and those of type 2 in premium. Pack 6101
        // costs 30 premium on purpose, more than the 20 a new game holds.
        AddDef<CShopPackDef>(R"({"ID":6100,"category":1,"objectId":137,"quantity":3,"price":400,"currencyType":3,
            "name":"##ITEM_6100##"})");
        AddDef<CShopPackDef>(R"({"ID":6101,"category":1,"objectId":137,"quantity":1,"price":30,"currencyType":2})");
        // The object sold by pack 6102. Install tracking is expected to report this id, 5501, and
        // not that of the pack.
        AddDef<CItemDef>(R"({"ID":5501,"category":1})");
        AddDef<CShopPackDef>(R"({"ID":6102,"category":1,"objectId":5501,"quantity":1,"price":5,"currencyType":2})");
        // Category 10 makes this a box: buying it fills the locker instead of handing out its
        // contents.
        AddDef<CShopPackDef>(R"({"ID":5202,"category":10,"objectId":100,"quantity":5,"price":1,"currencyType":3})");
    }

    // A copy of the result of the command of the info once it finished; empty when it was refused.
    template <typename Cmd, typename Info> std::optional<typename Cmd::TCmdResult> Run(const Info& info)
    {
        // Copies the value while the callback runs, so the caller does not depend on how long the
        // command keeps its result.
        struct SCatch
        {
            std::optional<typename Cmd::TCmdResult> result;
            void On(CKeloLatentResult* p)
            {
                // GetResult() gives a pointer to the stored pointer, hence the extra dereference.
                // A value of another type leaves the copy empty, which fails the check after the
                // frame.
                const auto* pValue = *static_cast<CGameCommand::TResult*>(p)->GetResult();
                if (const auto* pTyped = dynamic_cast<const typename Cmd::TCmdResult*>(pValue))
                    result = *pTyped;
            }
        } caught;
        CGameCommand::TResult* pResult = m_cmdMgr.AddCommand<Cmd>(info);
        if (pResult == nullptr)
            return std::nullopt;
        // The listener has to be in place before the frame in which the result is delivered. It
        // points at a local object, so the delivery must happen before this function returns.
        pResult->AddListener(SDelegate(&caught, &SCatch::On));
        Frame();
        EXPECT_TRUE(caught.result.has_value());
        return caught.result;
    }

    // Gives 0 both when the category has no entry and when the pack is absent from it. The map
    // pointer is tested first on the last line because a default iterator must not be compared
    // with end().
    int32_t LockerPacks(int32_t nCategory, int32_t nID) const
    {
        const std::map<int32_t, int32_t>* pPacks = m_player.FindLockerPack(nCategory);
        auto it = pPacks ? pPacks->find(nID) : std::map<int32_t, int32_t>::const_iterator();
        return pPacks && it != pPacks->end() ? it->second : 0;
    }

    CGamePlayerData& m_player;
};

// coins and premium are the balances after the command, while gained137 is the difference in the
// count of item 137.
struct SBuyCase
{
    const char* name;
    int32_t itemId;
    bool alreadyPaid;
    // A price of 0 leaves the one in the definition in force. In the priceGiven row 15 replaces
    // the 30 of pack 6101, so the purchase succeeds and leaves 20 - 15 = 5 premium.
    int32_t price;
    bool accepted;
    int32_t coins;
    int32_t premium;
    int32_t gained137;
    // The premium pack install tracking hears of; 0 for none.
    int32_t tracked;
};

// The player holds 1000 coins and 20 premium.
const SBuyCase kBuyCases[] = {
    {"coins", 6100, false, 0, true, 600, 20, 3, 0},
    {"premiumShort", 6101, false, 0, false, 1000, 20, 0, 0},
    {"alreadyPaid", 6101, true, 0, true, 1000, 20, 1, 0},
    {"priceGiven", 6101, false, 15, true, 1000, 5, 1, 0},
    {"unknownItem", 9999, false, 0, false, 1000, 20, 0, 0},
    {"trackedPremiumPack", 6102, false, 0, true, 1000, 15, 0, 5501},
    {"trackedPackAlreadyPaid", 6102, true, 0, true, 1000, 20, 0, 0},
};

class GameCmdBuyItemTest : public GameCmdShopTest, public testing::WithParamInterface<SBuyCase>
{
};

// An item that is already paid for is granted without a charge, a metrics event or a tracked pack.
// That is why pack 6101 goes through with 20 premium in the alreadyPaid row although its price is
// 30.
TEST_P(GameCmdBuyItemTest, ChargesTheCurrencyOfTheItemAndGrantsIt)
{
    const SBuyCase& c = GetParam();
    CGameCmdBuyItem::TInitInfo info;
    info.itemId = c.itemId;
    info.alreadyPaid = c.alreadyPaid;
    info.price = c.price;
    const int32_t nHeld = m_player.GetItemCountById(137);
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdBuyItem>(info) != nullptr, c.accepted);
    EXPECT_EQ(m_player.GetCoins(), c.coins);
    EXPECT_EQ(m_player.GetPremium(), c.premium);
    EXPECT_EQ(m_player.GetItemCountById(137) - nHeld, c.gained137);
    EXPECT_EQ(m_metrics.events.size(), c.accepted && !c.alreadyPaid ? 1u : 0u);
    EXPECT_EQ(m_metrics.premiumPacks, c.tracked != 0 ? std::vector<int>{c.tracked} : std::vector<int>());
}

INSTANTIATE_TEST_SUITE_P(Cases, GameCmdBuyItemTest, testing::ValuesIn(kBuyCases),
                         [](const testing::TestParamInfo<SBuyCase>& info) { return std::string(info.param.name); });

// The balance of 999 is 1000 less the price of 1. It also shows that the box stays shut, as its
// own content, 5 of object 100, would have raised the coins. The day noted is the timestamp
// divided by 86400 and rounded down.
TEST_F(GameCmdShopTest, ABoughtBoxGoesToTheLockerOnceAndNotesTheDay)
{
    CGameCmdBuyItem::TInitInfo info;
    info.itemId = 5202;
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdBuyItem>(info), nullptr);
    EXPECT_EQ(LockerPacks(10, 5202), 1);
    EXPECT_EQ(m_player.GetLastBriefcaseDay(), RecordTest::kNow / 86400);
    EXPECT_EQ(m_player.GetCoins(), 999);
    ASSERT_EQ(m_metrics.events.size(), 1u);
    EXPECT_EQ(m_metrics.events[0].strName, "Spend Coins On Item");
}

TEST_F(GameCmdShopTest, PacksAreUsedOnlyFromTheLocker)
{
    CGameCmdUsePack::TInitInfo info;
    info.packId = 1100;
    {
        CLogCapture log;
        EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdUsePack>(info), nullptr);
        EXPECT_TRUE(log.Contains("WARN: CGameCmdUsePack::CanExecute(): the locker holds no pack 1100"));
    }
    const CShopPackDef* pBox = m_content.GetDef<CShopPackDef>(1100);
    ASSERT_NE(pBox, nullptr);
    // Places the pack in the locker directly, without a purchase, so the coins change through the
    // pack alone.
    m_player.AddLockerPacks(*pBox, 1);
    const int32_t nCoins = m_player.GetCoins();
    const auto pResult = Run<CGameCmdUsePack>(info);
    ASSERT_TRUE(pResult.has_value());
    EXPECT_EQ(pResult->fixedGains, (std::map<int32_t, int32_t>{{100, 10}}));
    // The random part differs from run to run, so the test names no ids. It counts gains whose
    // amount equals the id minus 100, such as 37 of item 137, and expects two of them.
    int32_t nDrawn = 0;
    for (const auto& [nID, nAmount] : pResult->randomGains)
        nDrawn += nAmount == nID - 100 ? 1 : 0;
    EXPECT_EQ(nDrawn, 2);
    EXPECT_EQ(m_player.GetCoins(), nCoins + 10);
    EXPECT_EQ(LockerPacks(10, 1100), 0);

    // Card packs open through their own commands; unknown packs never.
    m_player.AddLockerPacks(*m_content.GetDef<CShopPackDef>(1001), 1);
    info.packId = 1001;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdUsePack>(info), nullptr);
    CLogCapture log;
    info.packId = 4321;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdUsePack>(info), nullptr);
    EXPECT_TRUE(log.Contains("WARN: CGameCmdUsePack::CanExecute(): no pack 4321"));
}

// A preview draws the cards once and keeps them: asking again must return the very same card
// objects, since the lists compared hold pointers. Opening then grants those cards and empties the
// locker, so a second opening is refused.
TEST_F(GameCmdShopTest, ACardPackShowsTheSameCardsUntilItIsOpened)
{
    CGameCmdPreOpenCardPack::TInitInfo info;
    info.packId = 1001;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdPreOpenCardPack>(info), nullptr);
    m_player.AddLockerPacks(*m_content.GetDef<CShopPackDef>(1001), 1);
    const auto pFirst = Run<CGameCmdPreOpenCardPack>(info);
    ASSERT_TRUE(pFirst.has_value());
    const std::vector<CCardData*> cards = pFirst->cards;
    ASSERT_FALSE(cards.empty());
    const auto pSecond = Run<CGameCmdPreOpenCardPack>(info);
    ASSERT_TRUE(pSecond.has_value());
    EXPECT_EQ(pSecond->cards, cards);

    CGameCmdOpenCardPack::TInitInfo open;
    open.packId = 1001;
    ASSERT_TRUE(Run<CGameCmdOpenCardPack>(open).has_value());
    // Looks the cards up by definition ID, so the opening has to grant what the preview showed.
    for (const CCardData* pCard : cards)
        EXPECT_NE(m_player.FindCard(pCard->GetDefID()), nullptr);
    EXPECT_EQ(LockerPacks(8, 1001), 0);
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdOpenCardPack>(open), nullptr);
}

TEST_F(GameCmdShopTest, CardsAreBoughtAtTheirPriceAndTicketsStopAtTheMaximum)
{
    CGameCmdBuyCard::TInitInfo info;
    info.cardDefId = -1;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdBuyCard>(info), nullptr);
    info.cardDefId = 30000;
    const auto pBought = Run<CGameCmdBuyCard>(info);
    ASSERT_TRUE(pBought.has_value());
    ASSERT_NE(pBought->card, nullptr);
    EXPECT_EQ(pBought->card->GetDefID(), 30000);

    // After these two lines the player is exactly two tickets below the maximum, whatever the
    // numbers of a new game are. With 5 tickets and a maximum raised to 7, nothing more is added.
    m_player.RaiseMaxTickets(m_player.GetTickets() + 2);
    m_player.AddTickets(m_player.GetMaxTickets() - 2 - m_player.GetTickets());
    const int32_t nTickets = m_player.GetTickets();
    const int32_t nNext = m_player.GetNextTicketTS();
    // Two and a half hours past the next ticket time, which would be enough for a third ticket.
    // The maximum stops it at two, and the next ticket time moves on by 3600 seconds for each
    // ticket given.
    m_server.nTime = nNext + 2 * 3600 + 1800;
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdGenerateTickets>(CGameCommand::TInitInfoBase()), nullptr);
    EXPECT_EQ(m_player.GetTickets(), nTickets + 2);
    EXPECT_EQ(m_player.GetNextTicketTS(), nNext + 2 * 3600);
    // With the tickets full the command is still accepted but adds nothing, even though the next
    // ticket time already lies in the past.
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdGenerateTickets>(CGameCommand::TInitInfoBase()), nullptr);
    EXPECT_EQ(m_player.GetTickets(), nTickets + 2);
}
} // namespace
