#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Sets a named flag (kind 0) or counter (kind 1) of the main record; any other kind changes nothing.
class CGameCmdChangeMaindataProp : public CGameCommand
{
public:
    enum EKind : int32_t
    {
        kFlag = 0,
        kCounter = 1,
    };

    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        std::string name;
        int32_t kind = kFlag;
        bool boolValue = false;
        int32_t intValue = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

private:
    TInitInfo m_info;
};
