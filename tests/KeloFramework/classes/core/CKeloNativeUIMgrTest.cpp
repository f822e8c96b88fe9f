/*
 * Checks the native UI manager through a view that records what it is asked to show.
 * SMgrWithRecorder builds the manager around the recorder and keeps a plain pointer to it, so a
 * test can act on the manager and read what reached the view. Opened addresses are observed as
 * launched commands through CLaunchCapture.
 */
#include "KeloFramework/classes/core/CKeloNativeUIMgr.h"

#include "KeloFramework/platform/linux/CKeloNativeUIMgrLinuxWrapper.h"
#include "KeloFramework/platform/linux/CKeloNativeUIRecorder.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/platform/linux/LaunchCapture.h"

namespace
{
struct SMgrWithRecorder
{
    SMgrWithRecorder()
    {
        auto pView = std::make_unique<CKeloNativeUIRecorder>();
        // Taken before the move below, which gives the view to the manager and leaves pView empty.
        pRecorder = pView.get();
        pMgr = CKeloNativeUIMgr::Create(std::move(pView));
    }
    CKeloNativeUIRecorder* pRecorder = nullptr;
    std::unique_ptr<CKeloNativeUIMgr> pMgr;
};
} // namespace

TEST(CKeloNativeUIMgrTest, CreateInitialisesAndTheWrapperOutlivesRelease)
{
    SMgrWithRecorder ui;
    ASSERT_TRUE(ui.pMgr->IsInitialized());
    CKeloNativeUIMgrLinuxWrapper* pWrapper = ui.pMgr->GetWrapper();
    ASSERT_NE(pWrapper, nullptr);

    pWrapper->ShowMessage("m", "Through the chosen view", "OK", "", "");
    ASSERT_EQ(ui.pRecorder->GetAlerts().size(), 1u);
    EXPECT_EQ(ui.pRecorder->GetAlerts()[0].alert.strTitle, "Through the chosen view");

    ui.pMgr->Release();
    EXPECT_FALSE(ui.pMgr->IsInitialized());
    // Release() only ends the initialized state; the same wrapper remains, so a pointer fetched
    // earlier still matches after the next Init().
    EXPECT_EQ(ui.pMgr->GetWrapper(), pWrapper);
    EXPECT_TRUE(ui.pMgr->Init());
    EXPECT_TRUE(ui.pMgr->IsInitialized());
    EXPECT_EQ(ui.pMgr->GetWrapper(), pWrapper);
}

TEST(CKeloNativeUIMgrTest, OpenURLHandsTheAddressToXdgOpen)
{
    SMgrWithRecorder ui;
    CLaunchCapture launches;
    CLogCapture log;

    ui.pMgr->OpenURL("https://example.com/support?user=12&name=Jos%C3%A9");
    ui.pMgr->OpenURL("not an address");

    // The whole address is one argument, with "&" and the percent escapes unchanged. The second
    // call launches nothing and leaves a warning.
    const std::vector<std::vector<std::string>> expected = {
        {"xdg-open", "https://example.com/support?user=12&name=Jos%C3%A9"}};
    EXPECT_EQ(launches.Commands(), expected);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"WARN: CKeloURLOpener::Open(): not a URL: not an address"});
}

TEST(CKeloNativeUIMgrTest, EscapedQueryValueBuildsASafeSupportAddress)
{
    CLaunchCapture launches;
    const std::optional<std::string> value = EscapeURLText("a b&c=d/$(x)");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, "a%20b%26c%3Dd%2F%24%28x%29");

    SMgrWithRecorder ui;
    // The "&" inside the value is now "%26", so only the "&" added here starts a new parameter.
    ui.pMgr->OpenURL(("https://example.com/support?name=" + *value + "&x=1").c_str());
    ASSERT_EQ(launches.Commands().size(), 1u);
    EXPECT_EQ(launches.Commands()[0][1], "https://example.com/support?name=a%20b%26c%3Dd%2F%24%28x%29&x=1");
}
