#pragma once

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/view/gui/account/CAccountCreatePopup.h"
#include "classes/client/view/gui/account/CConfirmRegisterPopup.h"
#include "classes/client/view/gui/account/CLoginBasicPopup.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "sg2d/cocoa/SGArray.h"

#include <memory>
#include <string>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace account_test
{
// The city of a fresh game with the account popups' ways in: the error report, the one-message popup and the
// registration up to its confirmation.
class AccountGLTest : public shop_test::ShopGLTest
{
protected:
    static CErrorPopup* ErrorPopup()
    {
        sg2d::SGNode* pOverlay = City() != nullptr ? City()->GetOverlayNode() : nullptr;
        if (pOverlay == nullptr || pOverlay->getChildrenCount() == 0)
            return nullptr;
        return dynamic_cast<CErrorPopup*>(pOverlay->getChildren()->lastObject());
    }
    // The error shown, then closed; "<none>" without one.
    std::string TakeError()
    {
        CErrorPopup* pError = ErrorPopup();
        if (pError == nullptr)
            return "<none>";
        const std::string strText = pError->GetInfo().text;
        pError->OnAccept();
        Settle();
        return strText;
    }
    static KeloServer::CUserInfo& User() { return *KeloServer::CKeloServer::GetInstance()->GetLoggedUser(); }
    static CKeloKeyValueStore& Store() { return *CGameService::GetInstance()->GetKeyValueStore(); }
    static CGameService& Service() { return *CGameService::GetInstance(); }
    template <typename Predicate> void Until(Predicate predicate) { ASSERT_TRUE(StepUntil(predicate)); }

    CAccountCreatePopup* OpenCreate(bool bNoCommercial = false)
    {
        CAccountCreatePopup::TPopupInitInfo info;
        info.noCommercial = bNoCommercial;
        m_pCreateResult = CAccountCreatePopup::Show(info);
        Settle();
        return TopAs<CAccountCreatePopup>();
    }
    // Sends the code for the address; the code-sent message (or the error) is left on top.
    void SendCode(CAccountCreatePopup* pCreate, const std::string& strAddress)
    {
        pCreate->GetEmailInput()->SetText(strAddress);
        const int nBlocks = Blocks();
        pCreate->OnAccept();
        Until([] { return TopAs<CLoginBasicPopup>() != nullptr || ErrorPopup() != nullptr; });
        Settle();
        EXPECT_EQ(Blocks(), nBlocks);
    }
    void AcceptMessage()
    {
        CLoginBasicPopup* pMessage = TopAs<CLoginBasicPopup>();
        ASSERT_NE(pMessage, nullptr);
        pMessage->OnAccept();
        Settle();
    }
    // The create popup, the code sent for the address and its message read: the confirmation on top.
    CConfirmRegisterPopup* OpenConfirm(const std::string& strAddress)
    {
        CAccountCreatePopup* pCreate = OpenCreate();
        EXPECT_NE(pCreate, nullptr);
        if (pCreate == nullptr)
            return nullptr;
        SendCode(pCreate, strAddress);
        AcceptMessage();
        return TopAs<CConfirmRegisterPopup>();
    }
    static void Type(CConfirmRegisterPopup* pConfirm, const std::string& strCode, const std::string& strPassword,
                     const std::string& strRepeated)
    {
        pConfirm->GetCodeInput()->SetText(strCode);
        pConfirm->GetPasswordInput()->SetText(strPassword);
        pConfirm->GetRepeatInput()->SetText(strRepeated);
    }
    // One accept of the confirmation; the input block count is back where it was whichever way it ended.
    void Confirm(CConfirmRegisterPopup* pConfirm)
    {
        const int nBlocks = Blocks();
        pConfirm->OnAccept();
        Until([] { return TopAs<CConfirmRegisterPopup>() == nullptr || ErrorPopup() != nullptr; });
        Settle();
        EXPECT_EQ(Blocks(), nBlocks);
    }

    CAccountCreatePopup::TResult* m_pCreateResult = nullptr;
};

// A city test on the REST back end against the loopback peer the suite starts once; every layer above the city is
// taken down after each test.
class RestScreensGLTest : public AccountGLTest
{
protected:
    static void SetUpTestSuite()
    {
        ms_pLoopback = std::make_unique<CLoopbackServer>();
        ASSERT_TRUE(ms_pLoopback->Start()) << ms_pLoopback->Error();
    }
    static void TearDownTestSuite() { ms_pLoopback.reset(); }
    void ChooseBackEnd() override { CStartupRestGLTest::UseLoopback(Loopback(), m_config); }
    void TearDown() override
    {
        if (City() != nullptr)
        {
            City()->PopToFirstLayer();
            Settle();
        }
        CTerms::SetInstance(nullptr);
        CStartupRestGLTest::LeaveLoopback();
        AccountGLTest::TearDown();
    }
    static CLoopbackServer& Loopback() { return *ms_pLoopback; }

    static inline std::unique_ptr<CLoopbackServer> ms_pLoopback;
};
} // namespace account_test
