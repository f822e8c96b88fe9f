#pragma once

#include "KeloFramework/classes/core/IStorableObject.h"

#include <string>

// The small entity the start-up saves for its guest on the first run and finds again on the next ones.
class CStartupNote : public IStorableObject
{
public:
    static constexpr const char* kEntityType = "mainData";

    std::string m_strText;

    const char* GetStorageKey() const override { return "startupNote"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using IStorableObject::LoadFromSnapshot;
};
