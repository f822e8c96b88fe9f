#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Whole files written and read as bytes by the engine's tests and benchmarks.
namespace sg2d_test
{
// Makes the missing folders of the path, then writes the bytes over whatever was there.
inline void WriteBytes(const std::filesystem::path& path, const std::string& strBytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strBytes;
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace sg2d_test
