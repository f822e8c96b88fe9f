/*
 * Reads the bundle's environment JSON into the object's public settings. Load takes the text under
 * a size cap, parses it and copies a wanted member only when its type fits, so a missing or
 * wrongly typed key leaves the earlier value. Both failure paths put their reason in m_strError
 * and leave the settings untouched.
 */
#include "platform/linux/CAppEnvironment.h"

#include "KeloFramework/classes/core/CJson.h"

#include <cjson/cJSON.h>

#include <fstream>

namespace
{
// Environment files are a few lines; anything much larger is not one.
const std::streamsize kMaxFileBytes = 64 * 1024;

void ReadString(const cJSON* pRoot, const char* szName, std::string& strOut)
{
    const cJSON* pMember = CJson::FindMember(pRoot, szName);
    if (CJson::IsString(pMember) && pMember->valuestring)
        strOut = pMember->valuestring;
}
} // namespace

bool CAppEnvironment::Load(const std::filesystem::path& bundleDir)
{
    const std::filesystem::path path = bundleDir / kRelativePath;
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        m_strError = "the environment file cannot be read: " + path.string();
        return false;
    }
    // One byte over the limit is asked for, so that an oversized file shows itself: 65536 bytes
    // pass, while a read of 65537 is refused without parsing.
    std::string strText(static_cast<size_t>(kMaxFileBytes) + 1, '\0');
    file.read(strText.data(), kMaxFileBytes + 1);
    strText.resize(static_cast<size_t>(file.gcount()));
    CJson::Ptr root = strText.size() > static_cast<size_t>(kMaxFileBytes) ? nullptr : CJson::ParseWhole(strText);
    if (!CJson::IsObject(root.get()))
    {
        m_strError = "the environment file holds no JSON object: " + path.string();
        return false;
    }
    ReadString(root.get(), "appName", m_strAppName);
    ReadString(root.get(), "appID", m_strAppID);
    ReadString(root.get(), "serverURL", m_strServerURL);
    const cJSON* pBatch = CJson::FindMember(root.get(), "serverMaxBatchSize");
    // valueint cuts a fraction off, so 20.9 becomes 20.
    if (CJson::IsNumber(pBatch))
        m_nServerMaxBatchSize = pBatch->valueint;
    return true;
}
