#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"

namespace
{
using GameRun::Has;

// The album from the city's footer on fresh data (50 gems): the second page of the basic cards, the missing
// number 15 bought and revealed, an owned card renamed, then the fusion screen.
const std::vector<std::string> kAlbumPath = {
    "1 wait CCityLayer",
    "+30 tap album_btn",
    "+60 wait CCardAlbum",
    // Number 15, the sixth place of the second page, is not owned.
    "+10 tap SGButtonNext",
    "+30 tap cardSlot06",
    "+90 wait CCardAlbum",
    "+10 tap premiumBtn",
    "+400 wait CCardAlbum",
    // A tap closes the card; the first place of the page, number 10, is owned.
    "+10 tap SGLabePagNum",
    "+90 tap cardSlot01",
    "+90 wait CCardAlbum",
    "+10 tap cambiarNombreBtn",
    "+30 wait CChangeCardNamePopup",
    "+10 tap cityName",
    "+10 text Zidan",
    "+10 key return",
    "+10 tap apellido",
    "+10 text Ruiz",
    "+10 key return",
    "+10 tap itembtn",
    "+60 wait CCardAlbum",
    // A tap closes the card; the fusion screen's first place asks for a repeated card.
    "+10 tap SGLabePagNum",
    "+90 tap fusionCartasBtn",
    "+60 wait CCardsFussionLayer",
    "+10 tap slotBtn01",
    "+30 wait CPlayerCardsLayer",
};

// The bronze deck (pack 1060, 20 gems) bought from the shop's card tab: the pack torn from its centre past its right
// edge, its three cards peeled off the stack one by one, the cards stored; back in the city the album shows them in
// its new-card carousel.
const std::vector<std::string> kPackPath = {
    "1 wait CCityLayer",
    "+30 tap shop_btn",
    "+60 wait CShopLockerLayer",
    "+10 tap btn0",
    "+60 tap packList#1/buyButton",
    "+90 wait COpenCardPackLayer",
    "+30 drag packContainer 130 0",
    // Halfway through the 3.0 s reveal.
    "+100 wait COpenCardPackLayer",
    "+100 drag cardFlow 150 0",
    "+120 drag cardFlow 150 0",
    "+120 drag cardFlow 150 0",
    "+120 tap btn",
    "+90 wait CShopLockerLayer",
    "+10 tap homeBtn",
    "+60 wait CCityLayer",
    "+10 tap album_btn",
    "+90 wait CCardAlbum",
};

struct Case
{
    const char* name;
    const std::vector<std::string>* path;
    size_t nSteps;
    std::vector<std::string> lines; // in this order in the log
    std::vector<std::string> absent;
};

const Case kCases[] = {
    {"TheAlbumOpensFromTheFooter",
     &kAlbumPath,
     3,
     {"INFO: screen: push CCityLayer", "INFO: screen: push CCardAlbum"},
     {}},
    {"AMissingCardIsBoughtAndRevealed",
     &kAlbumPath,
     8,
     {"INFO: screen: push CCityLayer", "INFO: screen: push CCardAlbum"},
     {"CPremiumShopPopUp"}},
    {"AnOwnedCardIsRenamed",
     &kAlbumPath,
     21,
     {"INFO: screen: push CCardAlbum", "INFO: screen: push CChangeCardNamePopup",
      "INFO: screen: pop CChangeCardNamePopup"},
     // Typed names never reach the log.
     {"Zidan", "CPremiumShopPopUp"}},
    {"TheFusionScreenAsksForACard",
     &kAlbumPath,
     kAlbumPath.size(),
     {"INFO: screen: push CCardAlbum", "INFO: screen: push CCardsFussionLayer", "INFO: screen: push CPlayerCardsLayer"},
     {}},
    {"ABoughtPackIsTornAndRevealed",
     &kPackPath,
     8,
     {"INFO: screen: push CShopLockerLayer", "INFO: screen: push COpenCardPackLayer"},
     {"CPremiumShopPopUp", "CErrorPopup", "pop COpenCardPackLayer", "COpenCardPackLayer::OnOpenDone"}},
    {"ThePeeledCardsAreStoredAndShownInTheAlbum",
     &kPackPath,
     kPackPath.size(),
     {"INFO: screen: push CShopLockerLayer", "INFO: screen: push COpenCardPackLayer",
      "INFO: screen: pop COpenCardPackLayer", "INFO: screen: pop CShopLockerLayer", "INFO: screen: push CCardAlbum"},
     {"CPremiumShopPopUp", "CErrorPopup"}},
};

class CardsSeenPathTest : public testing::TestWithParam<Case>
{
};

TEST_P(CardsSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const SeenPath::SShot shot = SeenPath::Run(*c.path, c.nSteps);
    SeenPath::ExpectShot(shot, c.lines, c.absent);
}

INSTANTIATE_TEST_SUITE_P(Paths, CardsSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
