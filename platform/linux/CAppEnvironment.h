#pragma once

#include <filesystem>
#include <string>

// The environment file of the bundle ("common/environment.PRO.json"): the application's name and id, the back end's
// address and the batch size. A small reader until the global configuration takes it over; a missing key keeps
// its default.
class CAppEnvironment
{
public:
    static constexpr const char* kRelativePath = "common/environment.PRO.json";
    static constexpr int kDefaultMaxBatchSize = 50;

    // Reads the file of the bundle folder; false (with the reason in GetError) when it cannot be read or holds no
    // JSON object.
    [[nodiscard]] bool Load(const std::filesystem::path& bundleDir);

    const std::string& GetError() const { return m_strError; }

    std::string m_strAppName;
    std::string m_strAppID;
    std::string m_strServerURL;
    int m_nServerMaxBatchSize = kDefaultMaxBatchSize;

private:
    std::string m_strError;
};
