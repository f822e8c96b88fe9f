/*
 * Checks the keypad dispatcher's list of delegates and who keeps what alive. Adding a delegate
 * wraps it in a handler, the dispatcher's array holds the handler, and the handler retains the
 * delegate, so removal has to undo that chain. The fixture makes a new dispatcher for each test,
 * apart from the director's shared one, which the last test replaces and purges. Tracked classes
 * report destruction through a flag.
 */
#include "sg2d/keypad_dispatcher/SGKeypadDispatcher.h"

#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/keypad_dispatcher/SGKeypadDelegate.h"
#include "sg2d/keypad_dispatcher/SGKeypadHandler.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// A keypad delegate that reports its destruction.
class KeypadDelegate : public TrackedObject, public SGKeypadDelegate
{
public:
    // Without a flag the delegate reports nothing, which is what the fixture's own delegates use.
    explicit KeypadDelegate(bool* pDestroyed = nullptr) : TrackedObject(pDestroyed) {}
};

// A dispatcher that reports its destruction.
class TrackedDispatcher : public SGKeypadDispatcher
{
public:
    explicit TrackedDispatcher(bool* pDestroyed) : m_pDestroyed(pDestroyed) { *m_pDestroyed = false; }
    ~TrackedDispatcher() override { *m_pDestroyed = true; }

private:
    bool* m_pDestroyed;
};

class SGKeypadDispatcherTest : public SGEngineTest
{
protected:
    void TearDown() override
    {
        // Gives back the reference held since construction while m_a and m_b, which handlers may
        // have retained, still exist.
        m_pDispatcher->release();
        SGEngineTest::TearDown();
    }

    // The delegates of the dispatcher's handlers, in order.
    std::vector<SGKeypadDelegate*> delegates() const
    {
        std::vector<SGKeypadDelegate*> result;
        SGArray* pHandlers = m_pDispatcher->getHandlers();
        for (unsigned int i = 0; i < pHandlers->count(); ++i)
            result.push_back(static_cast<SGKeypadHandler*>(pHandlers->objectAtIndex(i))->getDelegate());
        return result;
    }

    SGKeypadDispatcher* m_pDispatcher = new SGKeypadDispatcher();
    // Members of the fixture, not heap objects: their initial reference must never be released,
    // and a count of 1 means that no handler holds them.
    KeypadDelegate m_a;
    KeypadDelegate m_b;
};

using Delegates = std::vector<SGKeypadDelegate*>;

TEST_F(SGKeypadDispatcherTest, NullIsIgnoredByAddAndRemove)
{
    m_pDispatcher->addDelegate(nullptr);
    EXPECT_EQ(0u, m_pDispatcher->getHandlers()->count());

    m_pDispatcher->addDelegate(&m_a);
    m_pDispatcher->removeDelegate(nullptr);
    EXPECT_EQ((Delegates{&m_a}), delegates());
}

TEST_F(SGKeypadDispatcherTest, RemoveTakesOnlyTheFirstHandlerOfTheDelegate)
{
    m_pDispatcher->addDelegate(&m_a);
    m_pDispatcher->addDelegate(&m_b);
    // A delegate may be added twice and then has two handlers, here at index 0 and 2.
    m_pDispatcher->addDelegate(&m_a);
    SGObject* pLastHandler = m_pDispatcher->getHandlers()->objectAtIndex(2);

    m_pDispatcher->removeDelegate(&m_a);
    EXPECT_EQ((Delegates{&m_b, &m_a}), delegates());
    // The surviving handler has moved from index 2 to 1 and is the same object, not one made anew.
    EXPECT_EQ(pLastHandler, m_pDispatcher->getHandlers()->objectAtIndex(1));

    KeypadDelegate stranger;
    m_pDispatcher->removeDelegate(&stranger);
    EXPECT_EQ((Delegates{&m_b, &m_a}), delegates());

    m_pDispatcher->removeDelegate(&m_a);
    m_pDispatcher->removeDelegate(&m_b);
    EXPECT_TRUE(delegates().empty());
}

TEST_F(SGKeypadDispatcherTest, TheHandlerKeepsItsDelegateAliveUntilItIsRemoved)
{
    bool bDestroyed = false;
    KeypadDelegate* pDelegate = new KeypadDelegate(&bDestroyed);
    m_pDispatcher->addDelegate(pDelegate);
    // Settles releases still waiting in the pool, so the count shows lasting owners alone: the
    // test and the handler, 2 in all.
    drainPool();
    EXPECT_EQ(2u, pDelegate->retainCount());

    pDelegate->release();
    EXPECT_FALSE(bDestroyed);
    // No drain follows, so the handler has to go during the removal itself and take the last
    // reference to the delegate with it.
    m_pDispatcher->removeDelegate(pDelegate);
    EXPECT_TRUE(bDestroyed);
}

TEST_F(SGKeypadDispatcherTest, AHandlerReleasesItsDelegateWhenItGoes)
{
    SGKeypadHandler* pHandler = SGKeypadHandler::handlerWithDelegate(&m_a);
    ASSERT_NE(nullptr, pHandler);
    EXPECT_EQ(&m_a, pHandler->getDelegate());
    EXPECT_EQ(2u, m_a.retainCount());
    // The handler belongs to the pool alone. The drain destroys it, and m_a falls from 2 to the
    // fixture's 1.
    drainPool();
    EXPECT_EQ(1u, m_a.retainCount());
}

TEST_F(SGKeypadDispatcherTest, AHandlerWithoutADelegateStops)
{
    // The message is the condition after macro expansion. __null is what NULL becomes with GCC and
    // Clang, so the expected text is tied to those compilers.
    EXPECT_SG_ASSERT(SGKeypadHandler::handlerWithDelegate(nullptr), "pDelegate != __null");
}

TEST_F(SGKeypadDispatcherTest, TheDirectorOwnsOneDispatcherUntilItIsPurged)
{
    SGDirector* pDirector = SGDirector::sharedDirector();
    ASSERT_NE(nullptr, pDirector->getKeypadDispatcher());
    EXPECT_EQ(pDirector->getKeypadDispatcher(), pDirector->getKeypadDispatcher());

    bool bDestroyed = false;
    TrackedDispatcher* pDispatcher = new TrackedDispatcher(&bDestroyed);
    pDirector->setKeypadDispatcher(pDispatcher);
    // Setting the dispatcher already held must neither destroy it nor count it twice: once the
    // test lets go, exactly the director's 1 reference remains.
    pDirector->setKeypadDispatcher(pDispatcher);
    pDispatcher->release();
    EXPECT_EQ(pDispatcher, pDirector->getKeypadDispatcher());
    EXPECT_EQ(1u, pDispatcher->retainCount());

    // The director held the last reference, so the purge destroys the dispatcher; its pointer must
    // not be used after this.
    pDirector->purgeDirector();
    EXPECT_TRUE(bDestroyed);
}
} // namespace
