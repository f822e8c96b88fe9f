#pragma once

#include "KeloFramework/classes/core/IStorableObject.h"
#include "KeloFramework/classes/server/SUserAuthentication.h"

#include <cstdint>
#include <map>
#include <string>

namespace KeloServer
{
// The server interface's picture of a user: read from the back end's user JSON, written back when the game
// changes the user. Copied by value, maps included.
class CUserInfo : public IStorableObject
{
public:
    std::string id;
    std::string fullName;
    std::string avatarURL;
    uint32_t createdAt = 0; // seconds since 1970; read from milliseconds, never written
    uint32_t updatedAt = 0; // seconds since 1970; read from milliseconds, never written
    // By kind: "internal", "email".
    std::map<std::string, SUserAuthentication> authentications;
    // Only the known keys are read (see the source); every entry is written.
    std::map<std::string, std::string> custom;
    // Copied along with the record; its own save and load never touch it.
    std::string extra;

    const char* GetStorageKey() const override { return "PRUEBA_ABSURDA_USERINFO"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Reads over the current values: nothing is cleared first.
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using IStorableObject::LoadFromSnapshot;

    // 0 when the user has an "email" authentication, else 2.
    int GetAuthType() const;
};
} // namespace KeloServer
