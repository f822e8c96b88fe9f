#include "classes/client/view/gui/account/CChangePopup.h"
#include "classes/client/view/gui/account/CLoginBasicPopup.h"
#include "classes/client/view/gui/buttons/CPremiumButton.h"
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"

#include <string>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
class CChangePopupGLTest : public shop_test::ShopGLTest
{
protected:
    bool UsesFaultyServer() const override { return true; }

    CChangePopup* OpenNick()
    {
        CChangePopup::TPopupInitInfo info;
        info.nick = Main().GetNick();
        info.title = "##IDS_CHANGENICK_TITLE##";
        info.firstLabel = "##IDS_CHANGENICK_NICKLABEL##";
        info.secondLabel = "##IDS_CHANGENICK_DESCRIPTION##";
        m_pResult = CChangePopup::Show(info);
        Settle();
        return TopAs<CChangePopup>();
    }
    // The text of the error on top, then closed; "<none>" without one.
    std::string TakeError()
    {
        CBasicPopup* pError = TopAs<CBasicPopup>();
        if (pError == nullptr)
            return "<none>";
        const std::string strText = Text(pError->GetText());
        pError->OnAccept();
        Settle();
        return strText;
    }
    void Save(CChangePopup* pNick, const std::string& strNick)
    {
        pNick->GetNickInput()->SetText(strNick);
        pNick->OnAccept();
        ASSERT_TRUE(StepUntil([] { return TopAs<CChangePopup>() == nullptr; }));
        Settle();
    }

    CChangePopup::TResult* m_pResult = nullptr;
};

struct RefusalCase
{
    const char* name;
    std::string nick; // "=" stands for the nick shown
    const char* error;
    std::string shownAfter; // empty: as typed
};

class CChangeRefusalGLTest : public CChangePopupGLTest, public ::testing::WithParamInterface<RefusalCase>
{
};

// A refused nick sends nothing and leaves the popup open.
TEST_P(CChangeRefusalGLTest, ARefusedNickSendsNothing)
{
    const RefusalCase& c = GetParam();
    CChangePopup* pNick = OpenNick();
    ASSERT_NE(pNick, nullptr);
    const std::string strOld = Main().GetNick();
    pNick->GetNickInput()->SetText(c.nick == "=" ? strOld : c.nick);
    pNick->OnAccept();
    Settle();
    EXPECT_EQ(TakeError(), L(c.error));
    EXPECT_EQ(TopAs<CChangePopup>(), pNick);
    EXPECT_EQ(Main().GetNick(), strOld);
    if (!c.shownAfter.empty())
    {
        EXPECT_EQ(pNick->GetNickInput()->GetText(), c.shownAfter);
    }
}

const RefusalCase kRefusals[] = {
    {"TwoBytes", "ab", "##IDS_CHANGENICK_NICKTOOSHORT##", ""},
    {"Unchanged", "=", "##IDS_CHANGENICK_NO_REP##", ""},
    {"ForbiddenWord", "the idiot", "##IDS_FORBIDEN_CHAR##", "the -"},
};
INSTANTIATE_TEST_SUITE_P(Account, CChangeRefusalGLTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The first change is free behind the accept button, answers the new nick once its message was read, and then the
// same popup asks for the price.
TEST_F(CChangePopupGLTest, TheFirstChangeIsFreeThenThePriceButtonShows)
{
    ASSERT_FALSE(Main().IsNickChanged());
    CChangePopup* pNick = OpenNick();
    ASSERT_NE(pNick, nullptr);
    EXPECT_TRUE(pNick->GetAcceptButton()->isVisible());
    EXPECT_FALSE(pNick->GetPayButton()->isVisible());
    const int32_t nGems = Player().GetPremium();
    // Three bytes pass; the case alone differs from nothing shown.
    pNick->GetNickInput()->SetText("Abc");
    pNick->OnAccept();
    ASSERT_TRUE(StepUntil([] { return TopAs<CLoginBasicPopup>() != nullptr; }));
    EXPECT_EQ(Text(TopAs<CLoginBasicPopup>()->GetText()), L("##IDS_CHANGENICK_OK##"));
    EXPECT_EQ(m_pResult->GetState(), CKeloLatentObject::STATE_PENDING);
    TopAs<CLoginBasicPopup>()->OnAccept();
    Settle();
    EXPECT_EQ(m_pResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(*m_pResult->GetResult(), "Abc");
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_EQ(Player().GetPremium(), nGems);
    EXPECT_TRUE(Main().IsNickChanged());

    pNick = OpenNick();
    ASSERT_NE(pNick, nullptr);
    EXPECT_FALSE(pNick->GetAcceptButton()->isVisible());
    EXPECT_TRUE(pNick->GetPayButton()->isVisible());
    // Differing only in case is a change.
    pNick->GetNickInput()->SetText("ABC");
    Player().AddPremium(CChangePopup::ChangeCost() - Player().GetPremium());
    pNick->OnPay();
    ASSERT_TRUE(StepUntil([] { return TopAs<CLoginBasicPopup>() != nullptr; }));
    TopAs<CLoginBasicPopup>()->OnAccept();
    Settle();
    EXPECT_EQ(*m_pResult->GetResult(), "ABC");
    EXPECT_EQ(Player().GetPremium(), 0);
}

// One gem short of the price opens the premium shop and sends nothing.
TEST_F(CChangePopupGLTest, OneGemShortOpensTheShop)
{
    Main().SetNick("Someone", true);
    CChangePopup* pNick = OpenNick();
    ASSERT_NE(pNick, nullptr);
    ASSERT_GT(CChangePopup::ChangeCost(), 0);
    Player().AddPremium(CChangePopup::ChangeCost() - 1 - Player().GetPremium());
    pNick->GetNickInput()->SetText("Another");
    CLogCapture log;
    pNick->OnPay();
    Settle();
    EXPECT_TRUE(log.Contains("INFO: screen: push CPremiumShopPopUp"));
    EXPECT_EQ(Main().GetNick(), "Someone");
}

// A save the back end refuses keeps the old nick and says so; the popup stays for another try. Closing then
// answers the old nick as done.
TEST_F(CChangePopupGLTest, ARefusedSaveKeepsTheOldNick)
{
    const std::string strOld = Main().GetNick();
    m_faults.failing.insert("write");
    CChangePopup* pNick = OpenNick();
    ASSERT_NE(pNick, nullptr);
    pNick->GetNickInput()->SetText("Newnick");
    pNick->OnAccept();
    ASSERT_TRUE(StepUntil([] { return TopAs<CBasicPopup>() != nullptr; }));
    EXPECT_EQ(TakeError(), L("##IDS_CHANGENICK_COMMAND_FAILED##"));
    EXPECT_EQ(Main().GetNick(), strOld);
    EXPECT_EQ(TopAs<CChangePopup>(), pNick);
    EXPECT_EQ(Blocks(), 0);
    m_faults.failing.clear();
    pNick->OnClose();
    Settle();
    EXPECT_EQ(m_pResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(*m_pResult->GetResult(), strOld);
    EXPECT_EQ(City()->GetStackSize(), 1u);
}
} // namespace
