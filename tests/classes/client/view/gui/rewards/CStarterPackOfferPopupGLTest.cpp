#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/rewards/CStarterPackOfferPopup.h"
#include "classes/client/view/gui/shop/CSafetyBoxSlot.h"
#include "classes/client/view/gui/shop/CShopLockerLayer.h"
#include "classes/client/view/gui/shop/CShopLockerTab.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/control/commands/GameCmdActivateStarterPackOffer.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CSafetyBoxDef.h"

#include <cjson/cJSON.h>

#include <map>
#include <string>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
using shop_test::kNever;

// The remote settings the test names, every other one as the game's configuration has it.
class CSettings : public IGameSettings
{
public:
    CSettings() : m_pGame(&IGameSettings::Get()) { Register(this); }
    ~CSettings() override { Register(m_pGame); }
    double GetNumber(const std::string& strName, double fDefault) override
    {
        auto it = m_values.find(strName);
        return it != m_values.end() ? it->second : m_pGame->GetNumber(strName, fDefault);
    }
    std::map<std::string, double> m_values;

private:
    IGameSettings* m_pGame;
};

class CStarterPackOfferPopupGLTest : public shop_test::ShopGLTest
{
protected:
    CStarterPackOfferPopup* OpenOffer(bool bFirst)
    {
        CStarterPackOfferPopup::TNPInitInfo info;
        info.firstOffer = bFirst;
        return Open<CStarterPackOfferPopup>(TLayoutClassName<CStarterPackOfferPopup>::kName, info);
    }
    static CSafetyBoxSlot* StarterRow() { return PackRow<CSafetyBoxSlot>(5450); }
    static const COffersMgr::SOffer* StarterOffer() { return Offers().FindOffer(5450); }
};

// The first showing: the body, the pack's usual price and the offer price, and the record of the showing.
TEST_F(CStarterPackOfferPopupGLTest, TheFirstShowingIsRecorded)
{
    CStarterPackOfferPopup* pPopup = OpenOffer(true);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Top(), pPopup);
    EXPECT_EQ(Text(pPopup->GetText()), L("##IDS_POPUP_STARTER_BODY##"));
    EXPECT_EQ(Text(pPopup->GetUsualPrice()), "199");
    EXPECT_EQ(Text(pPopup->GetOfferPrice()), "90");
    Settle();
    EXPECT_TRUE(Main().GetBoolProp("starterPackPopupShown"));
    EXPECT_FALSE(Main().GetBoolProp("starterPackPopupShownTwice"));
    // Closing writes nothing more: the showing counts as done.
    pPopup->OnClose();
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_FALSE(Main().GetBoolProp("starterPackPopupShownTwice"));
    EXPECT_EQ(Main().GetIntProp("starterPackExpiration"), 0);
}

struct SReminderCase
{
    const char* name;
    int nExpireSeconds;
    const char* szHours;
};

class CStarterPackReminderTest : public CStarterPackOfferPopupGLTest, public testing::WithParamInterface<SReminderCase>
{
};

// The reminder names the offer's length in whole hours and records its end.
TEST_P(CStarterPackReminderTest, TheReminderNamesTheHoursLeft)
{
    CSettings settings;
    settings.m_values["starterPackOfferExpireSeconds"] = GetParam().nExpireSeconds;
    CStarterPackOfferPopup* pPopup = OpenOffer(false);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Text(pPopup->GetText()),
              IGameLocalization::Get().LocalizeParam("##IDS_POPUP_STARTER_BODY_REMINDER##", GetParam().szHours));
    Settle();
    EXPECT_TRUE(Main().GetBoolProp("starterPackPopupShownTwice"));
    EXPECT_EQ(Main().GetIntProp("starterPackExpiration"), Clock() + GetParam().nExpireSeconds);
}

INSTANTIATE_TEST_SUITE_P(Lengths, CStarterPackReminderTest,
                         testing::Values(SReminderCase{"ThirtySixHours", 129600, "36"},
                                         SReminderCase{"AnHourAndAHalf", 5400, "1"}),
                         [](const testing::TestParamInfo<SReminderCase>& info)
                         { return std::string(info.param.name); });

// A price with a fraction shows its whole part.
TEST_F(CStarterPackOfferPopupGLTest, TheUsualPriceDropsItsFraction)
{
    auto* pStarter = const_cast<CSafetyBoxDef*>(CStarterPackOfferPopup::FindStarterPack());
    ASSERT_NE(pStarter, nullptr);
    cJSON* pJson = pStarter->Save();
    cJSON_ReplaceItemInObject(pJson, "price", cJSON_CreateNumber(149.9));
    ASSERT_TRUE(pStarter->Load(pJson));
    cJSON_Delete(pJson);
    EXPECT_EQ(Text(OpenOffer(true)->GetUsualPrice()), "149");
}

// Without the starter pack in the content the prices are hidden, and why is logged.
TEST_F(CStarterPackOfferPopupGLTest, NoStarterPackHidesThePrices)
{
    CLogCapture log;
    CSettings settings;
    settings.m_values["starterPackId"] = 9999;
    CStarterPackOfferPopup* pPopup = OpenOffer(true);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(log.Contains("WARN: CStarterPackOfferPopup::Init(): no starter pack in the content: prices hidden"));
    EXPECT_FALSE(pPopup->GetUsualPrice()->isVisible());
    EXPECT_FALSE(pPopup->GetOfferPrice()->isVisible());
}

// Accepting closes the popup and opens the shop on its safety boxes.
TEST_F(CStarterPackOfferPopupGLTest, AcceptingOpensTheShopOnTheSafetyBoxes)
{
    CStarterPackOfferPopup* pPopup = OpenOffer(true);
    pPopup->OnAccept();
    Settle();
    auto* pShop = TopAs<CShopLockerLayer>();
    ASSERT_NE(pShop, nullptr);
    EXPECT_EQ(City()->GetStackSize(), 2u);
    auto* pShopPage = dynamic_cast<CShopLockerTab*>(pShop->GetContainer()->GetPages()[0]);
    ASSERT_NE(pShopPage, nullptr);
    EXPECT_EQ(pShopPage->GetCurrentTab(), 1);
}

// From the first start the starter pack's row sells it at 90 with its usual price and no countdown; once the
// reminder's command starts the offer, the row counts its time down.
TEST_F(CStarterPackOfferPopupGLTest, TheStarterRowCountsDownOnlyOnceTheOfferStarts)
{
    ASSERT_NE(StarterOffer(), nullptr);
    EXPECT_EQ(StarterOffer()->endTime, kNever);
    CSafetyBoxSlot* pRow = StarterRow();
    ASSERT_NE(pRow, nullptr);
    EXPECT_TRUE(pRow->GetOfferGroup()->isVisible());
    EXPECT_EQ(Text(pRow->GetPremiumPrice()), "90");
    EXPECT_EQ(Text(pRow->GetOldPrice()), "199");
    EXPECT_FALSE(pRow->GetTimer()->isVisible());
    ASSERT_NE(ScreenCommands::Issue<CGameCmdActivateStarterPackOffer>(CGameCmdActivateStarterPackOffer::SCUInitInfo()),
              nullptr);
    Settle();
    EXPECT_EQ(StarterOffer()->endTime, Clock() + 129600);
    pRow = StarterRow();
    EXPECT_EQ(Text(pRow->GetPremiumPrice()), "90");
    EXPECT_TRUE(pRow->GetTimer()->isVisible());
    EXPECT_EQ(pRow->GetTimer()->GetRemainingSeconds(), 129600);
}
} // namespace
