/*
 * Builds paths into the demo's layout folder from the location of the running executable, falling
 * back to the current directory when the link in /proc cannot be read.
 */
#include "tests/demo/program/CDemoLayouts.h"

#include <filesystem>
#include <system_error>

std::string CDemoLayouts::Dir()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return ((error ? std::filesystem::current_path() : executable.parent_path()) / "demo_layouts").string();
}

std::string CDemoLayouts::Path(const char* szFile)
{
    return (std::filesystem::path(Dir()) / szFile).string();
}
