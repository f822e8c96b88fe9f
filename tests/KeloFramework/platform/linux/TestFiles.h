#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>

// Small file helpers for the tests of the framework's Linux files.
namespace TestFiles
{
inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& strBytes)
{
    std::ofstream(path, std::ios::binary) << strBytes;
}

// Permission bits (e.g. 0600).
inline unsigned ModeOf(const std::filesystem::path& path)
{
    struct stat info
    {
    };
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

inline std::set<std::string> Names(const std::filesystem::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// The one name in the folder that starts with the prefix, or "" when there is not exactly one.
inline std::string OnlyNameStartingWith(const std::filesystem::path& dir, const std::string& strPrefix)
{
    std::string strFound;
    int nCount = 0;
    for (const std::string& strName : Names(dir))
        if (strName.rfind(strPrefix, 0) == 0)
        {
            strFound = strName;
            ++nCount;
        }
    return nCount == 1 ? strFound : "";
}
} // namespace TestFiles
