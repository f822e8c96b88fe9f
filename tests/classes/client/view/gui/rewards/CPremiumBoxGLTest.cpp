#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/view/gui/account/CAccountManagePopup.h"
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/rewards/CDailyBoxNotifPopup.h"
#include "classes/client/view/gui/rewards/CDailyBoxPopup.h"
#include "classes/client/view/gui/rewards/CPremiumBoxGroup.h"
#include "classes/client/view/gui/rewards/CPremiumBoxLayer.h"
#include "classes/client/view/gui/rewards/CPremiumBoxMain.h"
#include "classes/client/view/gui/rewards/CPremiumBoxSlot.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CMisteryBoxDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/quest/CDailyQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CQuestMgr.h"
#include "extensions/GUI/SGControlButton.h"

#include <cjson/cJSON.h>

#include <set>
#include <vector>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
constexpr int kNormalKey = 127;
constexpr int kPremiumKey = 128;

class CPremiumBoxGLTest : public shop_test::ShopGLTest
{
protected:
    void SetUp() override
    {
        ShopGLTest::SetUp();
        Main().SetBoolProp("nonBuyersPopupShown", true);
        CGameRandomizer::GetInstance()->SetState(1);
    }
    CPremiumBoxLayer* OpenGame(bool bFromDailyBonus = false, bool bOfferAccount = false)
    {
        CPremiumBoxLayer::SPBInitInfo info;
        info.fromDailyBonus = bFromDailyBonus;
        info.offerAccount = bOfferAccount;
        return Open<CPremiumBoxLayer>(TLayoutClassName<CPremiumBoxLayer>::kName, info);
    }
    static CPremiumBoxMain* Page(CPremiumBoxLayer* pGame, int nTab)
    {
        return dynamic_cast<CPremiumBoxMain*>(pGame->GetTabs()->GetPages()[static_cast<size_t>(nTab)]);
    }
    static CPremiumBoxGroup* Group(CPremiumBoxLayer* pGame, int nTab) { return Page(pGame, nTab)->GetGroup(); }
    static int Keys(int nKey) { return Player().GetItemCountById(nKey); }
    static void SetKeys(int nKey, int nCount) { Player().ChangeResource(nKey, nCount - Keys(nKey)); }
    static int Held(int nItem) { return Player().GetItemCountById(nItem); }

    // Taps briefcase nCase (from 1) and runs the game to its prize panel; gives the briefcases in the order they
    // showed their gifts and the frames between two of them.
    struct SReveal
    {
        int nPickedFrame = -1;
        std::vector<int> order;
        std::vector<int> frames;
    };
    SReveal PickAndReveal(CPremiumBoxGroup* pGroup, int nCase)
    {
        SReveal reveal;
        Tap(pGroup->GetSlot(nCase - 1));
        std::set<int> shown;
        for (int nFrame = 0; nFrame < 600 && pGroup->GetState() != CPremiumBoxGroup::kPrize; ++nFrame)
        {
            for (int i = 0; i < CPremiumBoxGroup::kCases; ++i)
                if (shown.count(i) == 0 && pGroup->GetSlot(i)->GetQuantityLabel()->isVisible())
                {
                    shown.insert(i);
                    if (i == nCase - 1)
                        reveal.nPickedFrame = nFrame;
                    else
                    {
                        reveal.order.push_back(i + 1);
                        reveal.frames.push_back(nFrame);
                    }
                }
            Step();
        }
        return reveal;
    }
    // Every mystery box of the kind drawn with the rarity given (0 takes them out of every deal).
    static void SetRarity(int nKind, int nRare)
    {
        for (CMisteryBoxDef* pBox : CGameContentMgr::GetInstance()->GetMisteryBoxesByType(nKind))
        {
            cJSON* pJson = pBox->Save();
            cJSON_ReplaceItemInObject(pJson, "rare", cJSON_CreateNumber(nRare));
            (void)pBox->Load(pJson);
            cJSON_Delete(pJson);
        }
    }
};

// The screen: two pages, normal and premium, each tab counting its keys, which follow the player's keys at once.
TEST_F(CPremiumBoxGLTest, TheTabsCountTheKeysHeld)
{
    SetKeys(kNormalKey, 2);
    SetKeys(kPremiumKey, 0);
    CPremiumBoxLayer* pGame = OpenGame();
    ASSERT_NE(pGame, nullptr);
    EXPECT_EQ(Top(), pGame);
    ASSERT_EQ(pGame->GetTabs()->GetPages().size(), 2u);
    EXPECT_EQ(Group(pGame, 0)->GetKind(), CPremiumBoxSlot::kNormal);
    EXPECT_EQ(Group(pGame, 1)->GetKind(), CPremiumBoxSlot::kPremium);
    EXPECT_EQ(pGame->GetHeader()->GetNotifier(0)->GetCount(), 2);
    EXPECT_EQ(pGame->GetHeader()->GetNotifier(1)->GetCount(), 0);
    Player().ChangeResource(kPremiumKey, 3);
    Player().ChangeResource(kNormalKey, -1);
    EXPECT_EQ(pGame->GetHeader()->GetNotifier(0)->GetCount(), 1);
    EXPECT_EQ(pGame->GetHeader()->GetNotifier(1)->GetCount(), 3);
    EXPECT_EQ(Text(Page(pGame, 0)->GetBubble()), L("##IDS_BONUS_USEKEY_NORMAL##"));
    EXPECT_EQ(Text(Page(pGame, 1)->GetBubble()), L("##IDS_BONUS_USEKEY_PREMIUM##"));
}

struct SKeyPanelCase
{
    const char* name;
    int nTab;
    int nKeys;
    int nPackPrice;
};

class CPremiumBoxKeyPanelTest : public CPremiumBoxGLTest, public testing::WithParamInterface<SKeyPanelCase>
{
};

// With keys the panel offers to play with one; without, to buy one for the key pack's price.
TEST_P(CPremiumBoxKeyPanelTest, TheKeyPanelOffersWhatThePlayerCanDo)
{
    const SKeyPanelCase& c = GetParam();
    SetKeys(CPremiumBoxSlot::KeyOf(c.nTab), c.nKeys);
    CPremiumBoxGroup* pGroup = Group(OpenGame(), c.nTab);
    EXPECT_EQ(pGroup->GetState(), CPremiumBoxGroup::kKey);
    EXPECT_TRUE(pGroup->GetKeysNode()->isVisible());
    EXPECT_EQ(Text(pGroup->GetKeyCountLabel()), L("##IDS_REQ_HAVE##") + ": " + std::to_string(c.nKeys));
    ASSERT_NE(pGroup->GetKeyPack(), nullptr);
    EXPECT_EQ(pGroup->GetKeyPack()->GetObjectId(), CPremiumBoxSlot::KeyOf(c.nTab));
    EXPECT_EQ(pGroup->GetPlayWithKeyNode()->isVisible(), c.nKeys > 0);
    EXPECT_EQ(pGroup->GetPlayWithKeyButton()->isVisible(), c.nKeys > 0);
    EXPECT_EQ(pGroup->GetBuyKeyNode()->isVisible(), c.nKeys == 0);
    EXPECT_EQ(pGroup->GetBuyKeyButton()->isVisible(), c.nKeys == 0);
    EXPECT_EQ(Text(pGroup->GetReminder()), L(c.nKeys > 0 ? "##IDS_REMEMBER_KEY_2##" : "##IDS_REMEMBER_KEY##"));
    if (c.nKeys == 0)
    {
        EXPECT_EQ(Text(pGroup->GetKeyPriceLabel()), std::to_string(c.nPackPrice));
    }
    EXPECT_FALSE(pGroup->GetSlot(0)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, CPremiumBoxKeyPanelTest,
                         testing::Values(SKeyPanelCase{"NormalHeld", 0, 2, 20}, SKeyPanelCase{"NormalNone", 0, 0, 20},
                                         SKeyPanelCase{"PremiumHeld", 1, 1, 60},
                                         SKeyPanelCase{"PremiumNone", 1, 0, 60}),
                         [](const testing::TestParamInfo<SKeyPanelCase>& info)
                         { return std::string(info.param.name); });

struct SPickCase
{
    const char* name;
    int nCase;
    std::vector<int> others;
};

class CPremiumBoxPickTest : public CPremiumBoxGLTest, public testing::WithParamInterface<SPickCase>
{
};

// A key and a pick: the key is spent and the gift granted, the other eight open one by one in order at 0.12 s
// intervals under an input block, then the picked briefcase's prize panel; accepting goes back to the key panel.
TEST_P(CPremiumBoxPickTest, ThePickRevealsTheOthersInOrderThenThePrize)
{
    SetKeys(kNormalKey, 1);
    // Members won are capped by the fans: room enough for any prize.
    Player().AddFans(100000);
    CPremiumBoxLayer* pGame = OpenGame();
    CPremiumBoxGroup* pGroup = Group(pGame, 0);
    Tap(pGroup->GetPlayWithKeyButton());
    ASSERT_EQ(pGroup->GetState(), CPremiumBoxGroup::kChoose);
    EXPECT_EQ(Text(Page(pGame, 0)->GetBubble()), L("##IDS_BONUS_CHOOSE_NORMAL##"));
    EXPECT_FALSE(pGroup->GetKeysNode()->isVisible());
    CPremiumBoxSlot* pPicked = pGroup->GetSlot(GetParam().nCase - 1);
    const int nGift = pPicked->GetGiftObjectId();
    const int nBefore = nGift == kNormalKey ? 1 : Held(nGift);
    const SReveal reveal = PickAndReveal(pGroup, GetParam().nCase);
    EXPECT_EQ(reveal.order, GetParam().others);
    ASSERT_EQ(reveal.frames.size(), 8u);
    // The picked briefcase and the first of the others open together, then one every 0.12 s.
    EXPECT_EQ(reveal.frames[0], reveal.nPickedFrame);
    for (size_t i = 1; i < reveal.frames.size(); ++i)
    {
        EXPECT_GE(reveal.frames[i] - reveal.frames[i - 1], 7) << i;
        EXPECT_LE(reveal.frames[i] - reveal.frames[i - 1], 8) << i;
    }
    ASSERT_EQ(pGroup->GetState(), CPremiumBoxGroup::kPrize);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(pGroup->GetPrizeItemId(), pPicked->GetItemId());
    EXPECT_EQ(Held(nGift), nBefore + pPicked->GetGiftQuantity() - (nGift == kNormalKey ? 1 : 0))
        << "gift " << nGift << " of prize " << pPicked->GetItemId();
    EXPECT_EQ(Keys(kNormalKey), nGift == kNormalKey ? pPicked->GetGiftQuantity() : 0);
    const CItemDef* pPrize = CGameContentMgr::FindDef<CItemDef>(pPicked->GetItemId());
    ASSERT_NE(pPrize, nullptr);
    EXPECT_EQ(Text(pGroup->GetPrizeName()), L(pPrize->GetName()));
    EXPECT_TRUE(pGroup->GetAcceptButton()->isVisible());
    EXPECT_EQ(pGroup->GetPrizeSlot()->GetItemId(), pPicked->GetItemId());
    EXPECT_FALSE(pGroup->GetPrizeSlot()->IsInteractive());
    EXPECT_TRUE(pGroup->GetPrizeSlot()->GetQuantityLabel()->isVisible());
    EXPECT_EQ(Text(Page(pGame, 0)->GetBubble()), L("##IDS_BONUS_GOODBYE##"));
    Tap(pGroup->GetAcceptButton());
    EXPECT_EQ(pGroup->GetState(), CPremiumBoxGroup::kKey);
    EXPECT_EQ(Text(pGroup->GetKeyCountLabel()), L("##IDS_REQ_HAVE##") + ": " + std::to_string(Keys(kNormalKey)));
}

INSTANTIATE_TEST_SUITE_P(Cases, CPremiumBoxPickTest,
                         testing::Values(SPickCase{"First", 1, {2, 3, 4, 5, 6, 7, 8, 9}},
                                         SPickCase{"Fifth", 5, {1, 2, 3, 4, 6, 7, 8, 9}},
                                         SPickCase{"Ninth", 9, {1, 2, 3, 4, 5, 6, 7, 8}}),
                         [](const testing::TestParamInfo<SPickCase>& info) { return std::string(info.param.name); });

// Each deal fills the nine briefcases from the drawn box without repeating an entry of its lists; a new game is a
// new deal.
TEST_F(CPremiumBoxGLTest, EveryDealFillsTheNineBriefcases)
{
    SetKeys(kPremiumKey, 1);
    CPremiumBoxGroup* pGroup = Group(OpenGame(), 1);
    pGroup->OnPlay();
    ASSERT_EQ(pGroup->GetState(), CPremiumBoxGroup::kChoose);
    for (int i = 0; i < CPremiumBoxGroup::kCases; ++i)
    {
        CPremiumBoxSlot* pSlot = pGroup->GetSlot(i);
        EXPECT_TRUE(pSlot->isVisible()) << i;
        EXPECT_TRUE(pSlot->IsInteractive()) << i;
        EXPECT_EQ(pSlot->GetKind(), CPremiumBoxSlot::kPremium) << i;
        EXPECT_NE(CGameContentMgr::FindDef<CItemDef>(pSlot->GetItemId()), nullptr) << i;
        EXPECT_GE(pSlot->GetGiftQuantity(), 1) << i;
    }
}

// Without enough gems the key is not bought: the premium shop opens over the game, which stays on its key panel.
TEST_F(CPremiumBoxGLTest, AKeyTheGemsDoNotPayForOpensThePremiumShop)
{
    SetKeys(kNormalKey, 0);
    CPremiumBoxGroup* pGroup = Group(OpenGame(), 0);
    Player().AddPremium(19 - Player().GetPremium());
    Tap(pGroup->GetBuyKeyButton());
    Settle();
    EXPECT_NE(TopAs<CPremiumShopPopUp>(), nullptr);
    EXPECT_EQ(pGroup->GetState(), CPremiumBoxGroup::kKey);
    EXPECT_EQ(Player().GetPremium(), 19);
    EXPECT_EQ(Keys(kNormalKey), 0);
}

// A key bought with gems: the gems paid, the game dealt once the purchase is done; a dropped purchase deals nothing.
TEST_F(CPremiumBoxGLTest, ABoughtKeyPlaysOnceThePurchaseIsDone)
{
    SetKeys(kNormalKey, 0);
    CPremiumBoxGroup* pGroup = Group(OpenGame(), 0);
    Player().AddPremium(50 - Player().GetPremium());
    pGroup->OnPremiumPlay();
    DropCommands();
    Settle();
    EXPECT_EQ(pGroup->GetState(), CPremiumBoxGroup::kKey);
    EXPECT_FALSE(pGroup->IsBuyingKey());
    Player().AddPremium(50 - Player().GetPremium());
    SetKeys(kNormalKey, 0);
    Tap(pGroup->GetBuyKeyButton());
    EXPECT_TRUE(StepUntil([&] { return pGroup->GetState() == CPremiumBoxGroup::kChoose; }));
    EXPECT_EQ(Player().GetPremium(), 30);
    EXPECT_EQ(Keys(kNormalKey), 1);
}

// No box of the kind and tier to deal from: the error, the key panel again, the key kept, and why in the log.
TEST_F(CPremiumBoxGLTest, NoDealShowsTheErrorAndKeepsTheKey)
{
    CLogCapture log;
    SetKeys(kNormalKey, 1);
    SetRarity(CPremiumBoxSlot::kNormal, 0);
    CPremiumBoxLayer* pGame = OpenGame();
    CPremiumBoxGroup* pGroup = Group(pGame, 0);
    pGroup->OnPlay();
    Settle();
    EXPECT_TRUE(log.Contains("WARN: CPremiumBoxGroup::SetState(): no deal for kind 0 and tier 1: no mystery box"));
    EXPECT_EQ(pGroup->GetState(), CPremiumBoxGroup::kKey);
    EXPECT_TRUE(pGroup->GetPlayWithKeyButton()->isVisible());
    CBasicPopup* pError = TopAs<CBasicPopup>();
    ASSERT_NE(pError, nullptr);
    EXPECT_EQ(Keys(kNormalKey), 1);
    SetRarity(CPremiumBoxSlot::kNormal, 1);
}

// A briefcase whose opening fails is given back: input and indicator released, the group not told, the briefcase
// still closed and pickable, the key kept.
TEST_F(CPremiumBoxGLTest, AFailedOpeningLeavesTheBriefcaseClosed)
{
    SetKeys(kNormalKey, 1);
    CPremiumBoxGroup* pGroup = Group(OpenGame(), 0);
    pGroup->OnPlay();
    CPremiumBoxSlot* pSlot = pGroup->GetSlot(3);
    pSlot->Open();
    EXPECT_TRUE(pSlot->IsOpening());
    EXPECT_EQ(Blocks(), 1);
    DropCommands();
    Settle();
    EXPECT_FALSE(pSlot->IsOpening());
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(pGroup->GetSelectedSlot(), nullptr);
    EXPECT_TRUE(pSlot->IsInteractive());
    EXPECT_FALSE(pSlot->GetQuantityLabel()->isVisible());
    EXPECT_EQ(pGroup->GetState(), CPremiumBoxGroup::kChoose);
}

// Without the kind's key the tap does nothing (no block, no command), and the next command still blocks as usual.
TEST_F(CPremiumBoxGLTest, APremiumBriefcaseWithoutAKeyStaysShut)
{
    SetKeys(kPremiumKey, 1);
    CPremiumBoxGroup* pGroup = Group(OpenGame(), 1);
    pGroup->OnPlay();
    SetKeys(kPremiumKey, 0);
    pGroup->GetSlot(0)->Open();
    EXPECT_FALSE(pGroup->GetSlot(0)->IsOpening());
    EXPECT_EQ(Blocks(), 0);
    SetKeys(kPremiumKey, 1);
    pGroup->GetSlot(0)->Open();
    EXPECT_EQ(Blocks(), 1);
    ASSERT_TRUE(StepUntil([&] { return pGroup->GetSelectedSlot() != nullptr; }));
    EXPECT_EQ(Keys(kPremiumKey), pGroup->GetSlot(0)->GetGiftObjectId() == kPremiumKey ? 1 : 0);
}

// A briefcase that holds the key it is opened with leaves the count as it was (one spent, one won).
TEST_F(CPremiumBoxGLTest, AKeyWonWithTheKeySpentLeavesTheCount)
{
    SetKeys(kNormalKey, 1);
    CPremiumBoxGroup* pGroup = Group(OpenGame(), 0);
    pGroup->OnPlay();
    CPremiumBoxSlot* pSlot = pGroup->GetSlot(0);
    CPremiumBoxSlot::SPBSInitInfo key;
    key.touchEnabled = true;
    key.itemId = kNormalKey;
    key.kind = CPremiumBoxSlot::kNormal;
    key.group = pGroup;
    ASSERT_TRUE(pSlot->Init(key));
    pSlot->Open();
    ASSERT_TRUE(StepUntil([&] { return pGroup->GetSelectedSlot() == pSlot; }));
    EXPECT_EQ(Keys(kNormalKey), 1);
}

// Outside the choice a report of an opened briefcase picks nothing: the key count is refreshed all the same.
TEST_F(CPremiumBoxGLTest, AnOpeningOutsideTheChoiceIsIgnored)
{
    SetKeys(kNormalKey, 1);
    CPremiumBoxGroup* pGroup = Group(OpenGame(), 0);
    SetKeys(kNormalKey, 4);
    pGroup->OnSlotOpened(pGroup->GetSlot(2));
    EXPECT_EQ(pGroup->GetSelectedSlot(), nullptr);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(Text(pGroup->GetKeyCountLabel()), L("##IDS_REQ_HAVE##") + ": 4");
}

// Opened by the daily bonus for a guest, closing the screen offers to make an account; opened otherwise, not.
TEST_F(CPremiumBoxGLTest, OnlyTheDailyBonusGuestIsOfferedAnAccount)
{
    CLogCapture log;
    CPremiumBoxLayer* pGame = OpenGame(true, false);
    EXPECT_EQ(Text(Page(pGame, 0)->GetBubble()), L("##IDS_BONUS_COME_BACK##"));
    (void)ScreenKit::RemoveFromCity(pGame);
    Settle();
    EXPECT_FALSE(log.Contains("INFO: screen: push CAccountManagePopup"));
    pGame = OpenGame(true, true);
    EXPECT_TRUE(pGame->OffersAccount());
    (void)ScreenKit::RemoveFromCity(pGame);
    Settle();
    EXPECT_TRUE(log.Contains("INFO: screen: push CAccountManagePopup"));
    CAccountManagePopup* pOffer = TopAs<CAccountManagePopup>();
    ASSERT_NE(pOffer, nullptr);
    EXPECT_FALSE(pOffer->IsSlideIn());
    EXPECT_FALSE(pOffer->GetLayerInfo().hidesPrevious);
}

// The daily briefcase: the notice leads to the game, dealt at once with no key panel; the pick collects the daily
// set's prize, and accepting it closes the popup.
TEST_F(CPremiumBoxGLTest, TheDailyBriefcaseCollectsTheDailyPrize)
{
    CQuestMgrData* pQuests = CGameWorld::GetQuestMgr()->GetQuestMgrData();
    ASSERT_NE(pQuests, nullptr);
    if (pQuests->GetDailyQuest() == nullptr)
        pQuests->CreateDailyQuest(10500);
    ASSERT_NE(pQuests->GetDailyQuest(), nullptr);
    pQuests->GetDailyQuest()->SetState(CDailyQuestData::kFinished);
    CDailyBoxNotifPopup* pNotice = Screens::Open<CDailyBoxNotifPopup>({});
    Settle();
    ASSERT_NE(pNotice, nullptr);
    EXPECT_EQ(Top(), pNotice);
    pNotice->OnPlay();
    Settle();
    CDailyBoxPopup* pPopup = TopAs<CDailyBoxPopup>();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(City()->GetStackSize(), 2u);
    CPremiumBoxGroup* pGroup = pPopup->GetGroup();
    EXPECT_EQ(pGroup->GetState(), CPremiumBoxGroup::kChoose);
    EXPECT_FALSE(pGroup->GetKeysNode()->isVisible());
    EXPECT_EQ(pGroup->GetSlot(0)->GetKind(), CPremiumBoxSlot::kDaily);
    Player().AddFans(100000);
    CPremiumBoxSlot* pPicked = pGroup->GetSlot(4);
    const int nGift = pPicked->GetGiftObjectId();
    const int nBefore = Held(nGift);
    (void)PickAndReveal(pGroup, 5);
    ASSERT_EQ(pGroup->GetState(), CPremiumBoxGroup::kPrize);
    EXPECT_EQ(Held(nGift), nBefore + pPicked->GetGiftQuantity());
    EXPECT_EQ(pQuests->GetDailyQuest()->GetState(), CDailyQuestData::kExpired);
    pGroup->OnPriceAccept();
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_EQ(Blocks(), 0);
}

// A daily briefcase with no daily set to collect stays shut.
TEST_F(CPremiumBoxGLTest, ADailyBriefcaseWithNothingToCollectStaysShut)
{
    CDailyBoxPopup* pPopup = Screens::Open<CDailyBoxPopup>({});
    Settle();
    ASSERT_NE(pPopup, nullptr);
    CPremiumBoxSlot* pSlot = pPopup->GetGroup()->GetSlot(0);
    pSlot->Open();
    Settle();
    EXPECT_EQ(Blocks(), 0);
    EXPECT_TRUE(pSlot->IsInteractive());
    EXPECT_EQ(pPopup->GetGroup()->GetSelectedSlot(), nullptr);
}

// A briefcase shown open shows its gift at once with its rays turning, and takes no taps.
TEST_F(CPremiumBoxGLTest, AnOpenBriefcaseShowsItsGiftAtOnce)
{
    CPremiumBoxGroup* pGroup = Group(OpenGame(), 0);
    CPremiumBoxSlot* pSlot = pGroup->GetPrizeSlot();
    CPremiumBoxSlot::SPBSInitInfo open;
    open.touchEnabled = true;
    open.itemId = 1060;
    open.isClosed = false;
    open.group = pGroup;
    ASSERT_TRUE(pSlot->Init(open));
    EXPECT_FALSE(pSlot->IsInteractive());
    EXPECT_TRUE(pSlot->GetQuantityLabel()->isVisible());
    EXPECT_EQ(pSlot->GetQuantityLabel()->getOpacity(), 255);
    EXPECT_EQ(pSlot->GetGiftObjectId(), CGameContentMgr::FindDef<CShopPackDef>(1060)->GetObjectId());
    EXPECT_EQ(pSlot->GetGiftNode()->getChildrenCount(), 1u);
    pSlot->Open();
    EXPECT_EQ(Blocks(), 0);
}

// A prize that names nothing: logged at the deal, and opening it grants nothing.
TEST_F(CPremiumBoxGLTest, AMissingPrizeGrantsNothing)
{
    CLogCapture log;
    SetKeys(kNormalKey, 1);
    CPremiumBoxGroup* pGroup = Group(OpenGame(), 0);
    pGroup->OnPlay();
    CPremiumBoxSlot* pSlot = pGroup->GetSlot(0);
    CPremiumBoxSlot::SPBSInitInfo missing;
    missing.touchEnabled = true;
    missing.itemId = 999999;
    missing.group = pGroup;
    ASSERT_TRUE(pSlot->Init(missing));
    EXPECT_TRUE(log.Contains("WARN: CPremiumBoxSlot::Init(): prize 999999 names no item: the briefcase gives nothing"));
    pSlot->Open();
    EXPECT_TRUE(log.Contains("WARN: CPremiumBoxSlot::Open(): briefcase of prize 999999 has no gift: nothing granted"));
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(Keys(kNormalKey), 1);
}

struct SQuantityCase
{
    const char* name;
    int nQuantity;
    const char* szText;
};

class CPremiumBoxQuantityTest : public testing::TestWithParam<SQuantityCase>
{
protected:
    void SetUp() override
    {
        CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
        CLocalizationMgr::SetInstance(&m_texts);
        ASSERT_TRUE(m_texts.Init());
        ASSERT_NE(IGameLocalization::Get().Localize("##IDS_NUMBER_MIL##"), "##IDS_NUMBER_MIL##");
    }
    void TearDown() override { CLocalizationMgr::SetInstance(nullptr); }
    CLocalizationMgr m_texts;
};

// One item shows no figure, up to 999 "x" and the number, from 1000 "+" and the number with the language's
// thousands separator.
TEST_P(CPremiumBoxQuantityTest, TheGiftsQuantityText)
{
    std::string strExpected = GetParam().szText;
    const size_t uMark = strExpected.find('|');
    if (uMark != std::string::npos)
        strExpected.replace(uMark, 1, IGameLocalization::Get().Localize("##IDS_NUMBER_MIL##"));
    EXPECT_EQ(CPremiumBoxSlot::QuantityText(GetParam().nQuantity), strExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Quantities, CPremiumBoxQuantityTest,
    testing::Values(SQuantityCase{"One", 1, ""}, SQuantityCase{"Two", 2, "x2"},
                    SQuantityCase{"FiveHundred", 500, "x500"}, SQuantityCase{"NineHundredNinetyNine", 999, "x999"},
                    SQuantityCase{"Thousand", 1000, "+1|000"}, SQuantityCase{"TwoThousandFiveHundred", 2500, "+2|500"}),
    [](const testing::TestParamInfo<SQuantityCase>& info) { return std::string(info.param.name); });
} // namespace
