/*
 * Binds the shared-record read to the profile: the base template loads and owns the record, and
 * the result shows it through a typed pointer.
 */
#pragma once

#include "classes/common/control/commands/GameCmdGetSharedRecord.h"
#include "classes/common/data/CSharedProfileData.h"

struct SGetSharedProfileResult : public TSharedRecordResult<CSharedProfileData>
{
    // Points into the owned record; null after a failed load.
    CSharedProfileData* profile = nullptr;
};

// Reads another player's "sharedProfile".
class CGameCmdGetSharedProfile : public TGameCmdGetSharedRecord<CSharedProfileData, SGetSharedProfileResult>
{
public:
    using TCmdResult = SGetSharedProfileResult;

protected:
    const char* EntityType() const override { return "sharedProfile"; }
    CSharedProfileData*& Slot() override { return m_result.profile; }
};
