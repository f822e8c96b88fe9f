/*
 * Drives the state machine with states that write their callbacks to a shared owner, so one string
 * shows the order of calls. A star marks an enter or exit made while the machine reports a change
 * in progress.
 */
#include "classes/common/game/FSM.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct SOwner
{
    std::string strLog;
};

// Writes what happens to the owner's log; state 1 moves on to state 2 as soon as it is entered.
class CLogState : public FSM<SOwner>::TState
{
public:
    // State 1 can call ChangeState() from here because the machine is no longer changing when it
    // calls OnEnter(); the expected log has no star after an enter.
    void OnEnter() override
    {
        Log("enter", GetFsm()->IsChanging());
        if (GetId() == 1)
            ChangeState(2);
    }
    void Update(float fDt) override
    {
        GetOwner()->strLog += "update" + std::to_string(GetId()) + ":" + std::to_string(static_cast<int>(fDt)) + " ";
    }
    void OnExit() override { Log("exit", GetFsm()->IsChanging()); }

private:
    void Log(const char* szWhat, bool bChanging)
    {
        GetOwner()->strLog += std::string(szWhat) + std::to_string(GetId()) + (bChanging ? "*" : "") + " ";
    }
};

TEST(FSMTest, AChangeExitsWhileChangingAndEntersAfterwardsSoAnEnterMayChangeAgain)
{
    SOwner owner;
    FSM<SOwner> fsm(&owner);
    for (int nId : {0, 1, 2})
        fsm.AddState(nId, new CLogState());
    EXPECT_EQ(fsm.GetCurrentStateId(), -1);
    fsm.Update(1.0f);
    fsm.ChangeState(0);
    fsm.Update(3.0f);
    fsm.ChangeState(1);
    fsm.Update(5.0f);
    // Exit1* directly follows enter1, so Update(5) reaches only state 2. The first Update(1) ran
    // without a current state and logged nothing.
    EXPECT_EQ(owner.strLog, "enter0 update0:3 exit0* enter1 exit1* enter2 update2:5 ");
    EXPECT_EQ(fsm.GetCurrentStateId(), 2);
    EXPECT_FALSE(fsm.IsChanging());
}

TEST(FSMTest, ClearingDetachesEveryStateAndLeavesNoneCurrent)
{
    SOwner owner;
    FSM<SOwner> fsm(&owner);
    auto* pState = new CLogState();
    fsm.AddState(7, pState);
    EXPECT_TRUE(pState->IsAttached());
    EXPECT_EQ(pState->GetId(), 7);
    fsm.ChangeState(7);
    fsm.Clear();
    EXPECT_EQ(fsm.GetCurrentState(), nullptr);
    fsm.Update(1.0f);
    // No exit7 appears: Clear() drops the current state without calling OnExit().
    EXPECT_EQ(owner.strLog, "enter7 ");
}
} // namespace
