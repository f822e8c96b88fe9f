/*
 * Converts a user record from and to the back end's JSON. Loading reads the top-level members,
 * then the nested "authentication" and "custom" objects, and merges what it finds into the two
 * maps. Saving builds the same nesting with other members: the times are left out, and the
 * authentications are written field by field here because they refuse to save themselves.
 */
#include "KeloFramework/classes/server/CUserInfo.h"

namespace KeloServer
{
namespace
{
// The "custom" members that a load keeps, in reading order.
const char* const kKnownCustomKeys[] = {"mainDataID", "noCommercial", "credentialsApproved", "emailDeletedPopupPending",
                                        "TBAccountByLogin"};

// Each kind of authentication and the name of its object inside "authentication".
struct SAuthKind
{
    const char* szKind;
    const char* szMember;
};
const SAuthKind kAuthKinds[] = {{"internal", "internalToken"}, {"email", "email"}};
} // namespace

bool CUserInfo::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    // A missing object counts as a successful load that changes nothing, whereas saving without
    // one fails.
    if (!handler.HasJSON())
        return true;
    handler.LoadProperty("id", id, "");
    handler.LoadProperty("fullName", fullName, "");
    handler.LoadProperty("avatarURL", avatarURL, "");
    createdAt = SUserAuthentication::LoadSeconds(handler, "createdAt");
    updatedAt = SUserAuthentication::LoadSeconds(handler, "updatedAt");

    CDataSnapshot::CObjectItemHandler authentication = handler.LoadInnerObject("authentication");
    if (authentication.HasJSON())
    {
        for (const SAuthKind& kind : kAuthKinds)
        {
            CDataSnapshot::CObjectItemHandler member = authentication.LoadInnerObject(kind.szMember);
            if (!member.HasJSON())
                continue;
            // The entry is replaced whole, so a token set earlier for this kind is dropped when
            // its object is present. A kind missing from the JSON keeps its old entry.
            SUserAuthentication fresh;
            fresh.LoadFromSnapshot(member);
            authentications[kind.szKind] = fresh;
        }
    }

    CDataSnapshot::CObjectItemHandler customObject = handler.LoadInnerObject("custom");
    if (customObject.HasJSON())
    {
        for (const char* szKey : kKnownCustomKeys)
        {
            std::string strValue;
            customObject.LoadProperty(szKey, strValue, "");
            // An empty or missing value leaves the map as it was, so loading can't clear an entry.
            if (!strValue.empty())
                custom[szKey] = strValue;
        }
    }
    return true;
}

bool CUserInfo::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!handler.HasJSON())
        return false;
    handler.SaveProperty("id", id.c_str());
    handler.SaveProperty("fullName", fullName.c_str());
    handler.SaveProperty("avatarURL", avatarURL.c_str());

    CDataSnapshot::CObjectItemHandler authentication = handler.SaveInnerObject("authentication");
    if (auto it = authentications.find("internal"); it != authentications.end())
    {
        CDataSnapshot::CObjectItemHandler internal = authentication.SaveInnerObject("internalToken");
        internal.SaveProperty("userId", it->second.userId.c_str());
        // The token goes out here, but loading never reads it back.
        internal.SaveProperty("internal", it->second.token.c_str());
    }
    if (auto it = authentications.find("email"); it != authentications.end())
    {
        CDataSnapshot::CObjectItemHandler email = authentication.SaveInnerObject("email");
        email.SaveProperty("email", it->second.userId.c_str());
    }

    CDataSnapshot::CObjectItemHandler customObject = handler.SaveInnerObject("custom");
    for (const auto& [strKey, strValue] : custom)
        customObject.SaveProperty(strKey.c_str(), strValue.c_str());
    return true;
}

int CUserInfo::GetAuthType() const
{
    // A user with both kinds gives 0; one with only "internal", or with none, gives 2.
    return authentications.count("email") ? 0 : 2;
}
} // namespace KeloServer
