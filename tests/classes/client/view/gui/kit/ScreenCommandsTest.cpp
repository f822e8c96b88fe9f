#include "classes/client/view/gui/kit/ScreenCommands.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct SRecord : CGameCommand::TCmdResultBase
{
};
struct SOtherRecord : CGameCommand::TCmdResultBase
{
};

struct SResultCase
{
    const char* name;
    // Brings the result to the state the case reads it in; doing nothing leaves it pending.
    std::function<void(CGameCommand::TResult&, const SRecord*)> settle;
    bool bReadsRecord;
};

// A command's latent result read as its own record: only once it has completed (done or failed alike: the caller
// decides by the outcome), and only as the record's own type.
TEST(ScreenCommandsTest, ATypedResultIsReadOnlyFromACompletedCommandOfItsType)
{
    const SRecord record;
    const SResultCase cases[] = {
        {"pending", [](CGameCommand::TResult&, const SRecord*) {}, false},
        {"done", [](CGameCommand::TResult& result, const SRecord* pRecord) { result.Complete(true, pRecord, 0); },
         true},
        {"failed", [](CGameCommand::TResult& result, const SRecord* pRecord) { result.Complete(false, pRecord, -1); },
         true},
        {"done empty", [](CGameCommand::TResult& result, const SRecord*) { result.Complete(true, nullptr, 0); }, false},
    };
    for (const SResultCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGameCommand::TResult result;
        ASSERT_TRUE(result.Start());
        c.settle(result, &record);
        EXPECT_EQ(ScreenCommands::ResultOf<SRecord>(&result), c.bReadsRecord ? &record : nullptr);
        EXPECT_EQ(ScreenCommands::ResultOf<SOtherRecord>(&result), nullptr);
        if (result.IsReady())
            continue;
        result.Complete(false, -1);
    }
}

// Results that are not a command's carry no record.
TEST(ScreenCommandsTest, AResultThatIsNoCommandsHasNoRecord)
{
    CKeloLatentResult plain;
    ASSERT_TRUE(plain.Start());
    plain.Complete(true, 0);
    EXPECT_EQ(ScreenCommands::ResultOf<SRecord>(&plain), nullptr);
    EXPECT_EQ(ScreenCommands::ResultOf<SRecord>(nullptr), nullptr);
}
} // namespace
