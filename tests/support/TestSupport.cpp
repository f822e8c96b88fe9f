/*
 * Gives a test run its own temporary folder tree and finds the bundle and source folders.
 * CreateRunRoot must run before MakeTempDir and ResetUserDataHome, since both build on the path it
 * stores; RemoveRunRoot deletes the whole tree at the end.
 */
#include "tests/support/TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace TestSupport
{
namespace
{
std::filesystem::path& RunRoot()
{
    static std::filesystem::path root;
    return root;
}
} // namespace

void CreateRunRoot()
{
    const char* base = std::getenv("GAME_TEST_TMP");
    std::filesystem::path parent = base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(parent);
    std::string pattern = (parent / "run-XXXXXX").string();
    // mkdtemp writes the unique name over the X's, so it needs the string's own writable buffer.
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    RunRoot() = pattern;
}

void RemoveRunRoot()
{
    // Taking an error code keeps a failed removal from throwing once the tests have run.
    std::error_code ec;
    if (!RunRoot().empty())
        std::filesystem::remove_all(RunRoot(), ec);
}

std::filesystem::path BundleDir()
{
    const char* dir = std::getenv("GAME_BUNDLE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path() / "bundle";
}

std::filesystem::path SourceDir()
{
    return GAME_SOURCE_DIR;
}

std::filesystem::path MakeTempDir(const std::string& hint)
{
    // Tests may make folders from several threads at once.
    static std::atomic<int> counter = 0;
    // The counter keeps equal hints apart, as in xdg-1 and xdg-2.
    std::filesystem::path dir = RunRoot() / (hint + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path ResetUserDataHome()
{
    std::filesystem::path dir = MakeTempDir("xdg");
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    return dir;
}
} // namespace TestSupport
