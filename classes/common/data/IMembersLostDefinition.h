#pragma once

#include <cstdint>

// What the records read of the supporters-lost table of one league type ("MembersLost.json").
class IMembersLostDefinition
{
public:
    virtual ~IMembersLostDefinition() = default;

    virtual int32_t GetType() const = 0;
    // Anger at which supporters start to leave.
    virtual int32_t GetSize() const = 0;
    // Loss percentage to which the step returns when anger goes down.
    virtual int32_t GetBase() const = 0;
    virtual int32_t GetMax() const = 0;
    virtual int32_t GetStep() const = 0;
};
