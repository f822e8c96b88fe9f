#include "classes/client/view/gui/account/CLoginBasicPopup.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGString.h"

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
class CLoginBasicPopupGLTest : public shop_test::ShopGLTest
{
protected:
    CLoginBasicPopup* ShowMessage(const std::string& strText)
    {
        CLoginBasicPopup::TBPInitInfo info;
        info.text = strText;
        EXPECT_NE(Screens::Open<CLoginBasicPopup>(info), nullptr);
        Settle();
        return TopAs<CLoginBasicPopup>();
    }
};

// A listener that counts the accepts, and may stop listening or open a message of its own.
struct SListener
{
    void OnAccepted(CLoginBasicPopup*)
    {
        ++nHeard;
        if (bStopWhenCalled)
            listener.Disconnect();
        if (bOpensMessage)
        {
            CBasicPopup::TBPInitInfo info;
            info.text = "next";
            (void)CBasicPopup::Show(info);
        }
    }
    int nHeard = 0;
    bool bStopWhenCalled = false;
    bool bOpensMessage = false;
    TEventListener<CLoginBasicPopup*> listener;
};

// The message as given and the localized accept; an empty message still shows the accept.
TEST_F(CLoginBasicPopupGLTest, ShowsTheMessageAndTheAcceptButton)
{
    for (const char* szText : {"Sent", ""})
    {
        const std::string strText = szText;
        CLoginBasicPopup* pPopup = ShowMessage(strText);
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(Text(pPopup->GetText()), strText);
        EXPECT_EQ(
            std::string(pPopup->GetButton()->getTitleForState(sg2d::extension::SGControlStateNormal)->getCString()),
            L("##IDS_BT_ACCEPT##"));
        EXPECT_FALSE(pPopup->GetLayerInfo().hidesPrevious);
        Tap(pPopup->GetButton());
        Settle();
        EXPECT_EQ(City()->GetStackSize(), 1u);
    }
}

// The accept pops the message first, then every listener hears it once, also after one stopped listening in the
// same firing; a second tap while the pop runs tells no one again.
TEST_F(CLoginBasicPopupGLTest, AnAcceptPopsTheMessageThenTellsEveryListenerOnce)
{
    SListener first;
    SListener second;
    first.bStopWhenCalled = true;
    second.bOpensMessage = true;
    first.listener.Connect(CLoginBasicPopup::OnAccepted(), &first, &SListener::OnAccepted);
    second.listener.Connect(CLoginBasicPopup::OnAccepted(), &second, &SListener::OnAccepted);
    CLoginBasicPopup* pPopup = ShowMessage("Done");
    ASSERT_NE(pPopup, nullptr);
    pPopup->OnAccept();
    pPopup->OnAccept();
    EXPECT_EQ(first.nHeard, 1);
    EXPECT_EQ(second.nHeard, 1);
    EXPECT_FALSE(first.listener.IsConnected());
    Settle();
    // The listener's message took the place of the accepted one.
    ASSERT_EQ(City()->GetStackSize(), 2u);
    ASSERT_NE(TopAs<CBasicPopup>(), nullptr);
    TopAs<CBasicPopup>()->OnAccept();
    Settle();
    second.bOpensMessage = false;

    pPopup = ShowMessage("Again");
    pPopup->OnAccept();
    Settle();
    EXPECT_EQ(first.nHeard, 1);
    EXPECT_EQ(second.nHeard, 2);
    EXPECT_EQ(City()->GetStackSize(), 1u);
}
} // namespace
