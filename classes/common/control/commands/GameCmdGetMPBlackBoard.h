#pragma once

#include "classes/common/control/commands/GameCmdGetSharedRecord.h"
#include "classes/common/data/CMPBlackBoardData.h"

struct SGetMPBlackBoardResult : public TSharedRecordResult<CMPBlackBoardData>
{
    CMPBlackBoardData* blackboard = nullptr;
};

// Reads another player's "mpBlackBoard"; a failure keeps the back end's error code (404: none yet).
class CGameCmdGetMPBlackBoard : public TGameCmdGetSharedRecord<CMPBlackBoardData, SGetMPBlackBoardResult>
{
public:
    using TCmdResult = SGetMPBlackBoardResult;

protected:
    const char* EntityType() const override { return "mpBlackBoard"; }
    CMPBlackBoardData*& Slot() override { return m_result.blackboard; }
    int FailureCode(int nRequestError) const override { return nRequestError; }
};
