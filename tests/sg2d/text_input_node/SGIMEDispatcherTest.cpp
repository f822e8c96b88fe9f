/*
 * Checks how the dispatcher routes keyboard notifications and text to its delegates. Noter objects
 * write what they receive to a shared log, and the tests compare the whole log, so order and
 * unwanted calls count too. Building a Noter is enough to receive keyboard notifications, whereas
 * text and deletions go to the attached delegate. The dispatcher outlives each test, so a test
 * that attaches a delegate also detaches or destroys it.
 */
#include "sg2d/text_input_node/SGIMEDispatcher.h"

#include "sg2d/platform/SGEGLView.h"
#include "sg2d/text_input_node/SGIMEDelegate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace sg2d;

namespace
{
using Log = std::vector<std::string>;

// A delegate that notes what reaches it and agrees to attach and detach as told.
class Noter : public SGIMEDelegate
{
public:
    Noter(const char* szName, Log* pLog) : m_strName(szName), m_pLog(pLog) {}

    bool m_bCanAttach = true;
    bool m_bCanDetach = true;

protected:
    bool canAttachWithIME() override { return m_bCanAttach; }
    bool canDetachWithIME() override { return m_bCanDetach; }
    void didAttachWithIME() override { note("attached"); }
    void didDetachWithIME() override { note("detached"); }
    // The length is passed on, so the text need not end in a null byte.
    void insertText(const char* text, int len) override { note("text " + std::string(text, len)); }
    void deleteBackward() override { note("delete"); }
    void keyboardWillShow(SGIMEKeyboardNotificationInfo& info) override { note("will show", info); }
    void keyboardDidShow(SGIMEKeyboardNotificationInfo& info) override { note("did show", info); }
    void keyboardWillHide(SGIMEKeyboardNotificationInfo& info) override { note("will hide", info); }
    void keyboardDidHide(SGIMEKeyboardNotificationInfo& info) override { note("did hide", info); }

private:
    void note(const std::string& strWhat) { m_pLog->push_back(m_strName + " " + strWhat); }
    // With the keyboard's end frame and whether the view counts the keyboard as shown.
    void note(const std::string& strWhat, const SGIMEKeyboardNotificationInfo& info)
    {
        char szFrame[96];
        std::snprintf(szFrame, sizeof(szFrame), " (%g %g %g %g) %gs%s", info.end.origin.x, info.end.origin.y,
                      info.end.size.width, info.end.size.height, info.duration,
                      SGEGLView::sharedOpenGLView()->isKeyboardShown() ? " shown" : "");
        note(strWhat + szFrame);
    }

    std::string m_strName;
    // Not owned; the log is declared before the Noters in each test and so outlives them.
    Log* m_pLog;
};

SGIMEDispatcher* dispatcher()
{
    return SGIMEDispatcher::sharedDispatcher();
}

TEST(SGIMEDispatcherTest, NotificationsReachEveryDelegateNewestFirst)
{
    Log log;
    Noter first("first", &log);
    Noter second("second", &log);
    ASSERT_TRUE(first.attachWithIME());
    log.clear();
    SGIMEKeyboardNotificationInfo info{};
    dispatcher()->dispatchKeyboardWillShow(info);
    dispatcher()->dispatchKeyboardDidHide(info);
    // The second was built later and comes first, although the first is the attached one:
    // attachment has no influence on this order.
    EXPECT_EQ((Log{"second will show (0 0 0 0) 0s", "first will show (0 0 0 0) 0s", "second did hide (0 0 0 0) 0s",
                   "first did hide (0 0 0 0) 0s"}),
              log);
    EXPECT_TRUE(first.detachWithIME());
}

TEST(SGIMEDispatcherTest, TheViewAnnouncesADesktopKeyboardThatCoversNothing)
{
    Log log;
    Noter field("field", &log);
    SGEGLView* pView = SGEGLView::sharedOpenGLView();
    pView->setIMEKeyboardState(true);
    pView->setIMEKeyboardState(false);
    const std::string strFrame = " (0 0 " + std::to_string(static_cast<int>(pView->getVisibleSize().width)) + " 0) 0s";
    // The flag is set between "will show" and "did show" and still stands during "did hide"; it is
    // cleared after that. The frame has the view's visible width and no height.
    EXPECT_EQ((Log{"field will show" + strFrame, "field did show" + strFrame + " shown",
                   "field will hide" + strFrame + " shown", "field did hide" + strFrame + " shown"}),
              log);
    EXPECT_FALSE(pView->isKeyboardShown());
}

TEST(SGIMEDispatcherTest, TheKeyboardChangesHandsOnlyWhenBothAgree)
{
    Log log;
    Noter first("first", &log);
    Noter second("second", &log);
    ASSERT_TRUE(first.attachWithIME());
    first.m_bCanDetach = false;
    EXPECT_FALSE(second.attachWithIME());
    EXPECT_FALSE(second.detachWithIME()) << "only the attached delegate detaches";
    first.m_bCanDetach = true;
    second.m_bCanAttach = false;
    // The first would let go now, but the second declines. The log must not contain "first
    // detached" at this point, so both are asked before either is told.
    EXPECT_FALSE(second.attachWithIME());
    second.m_bCanAttach = true;
    EXPECT_TRUE(second.attachWithIME());
    dispatcher()->dispatchInsertText("ab", 2);
    dispatcher()->dispatchInsertText("", 0);
    // The null text must be dropped in spite of its length of 3, as Noter would build a string
    // from it. The empty text before it leaves no entry either.
    dispatcher()->dispatchInsertText(nullptr, 3);
    dispatcher()->dispatchDeleteBackward();
    EXPECT_EQ((Log{"first attached", "first detached", "second attached", "second text ab", "second delete"}), log);
    EXPECT_TRUE(second.detachWithIME());
}

TEST(SGIMEDispatcherTest, ADestroyedDelegateLeavesTheKeyboardFreeWithoutACallback)
{
    Log log;
    auto pField = std::make_unique<Noter>("field", &log);
    ASSERT_TRUE(pField->attachWithIME());
    // Destruction frees the keyboard without "detached" in the log, and the text sent afterwards
    // goes nowhere.
    pField.reset();
    EXPECT_EQ(nullptr, dispatcher()->getAttachedDelegate());
    dispatcher()->dispatchInsertText("x", 1);
    EXPECT_EQ((Log{"field attached"}), log);
}
} // namespace
