#pragma once

#include "KeloFramework/classes/core/IStorableObject.h"

#include <cstdint>
#include <string>

namespace KeloServer
{
// One way of logging in that a user has, kept in the user record by kind ("internal", "email").
// It is only ever read from the back end's JSON; the user record writes it in its own form.
struct SUserAuthentication : public IStorableObject
{
    std::string userId;
    // The secret of the authentication: never read from JSON (the back end sets it for the kind "internal").
    std::string token;
    uint32_t createdAt = 0; // seconds since 1970
    uint32_t updatedAt = 0; // seconds since 1970

    const char* GetStorageKey() const override { return "PRUEBA_ABSURDA_AUTH"; }
    // Saving an authentication on its own is a programming error.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Reads "userId" and the times ("createdAt", "updatedAt" in milliseconds); the token stays as it was.
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using IStorableObject::LoadFromSnapshot;

    // The member of the handler's object in milliseconds since 1970, as whole seconds (0 when absent).
    static uint32_t LoadSeconds(const CDataSnapshot::CObjectItemHandler& handler, const char* szName);
};
} // namespace KeloServer
