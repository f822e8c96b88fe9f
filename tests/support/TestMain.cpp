#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"

namespace
{
// Shards of one executable run at once: a report asked for in a folder gets the shard's own file, where GoogleTest
// would otherwise give every shard the executable's name and let them overwrite each other.
void NameShardReport(const char* szExecutable)
{
    const char* szOutput = std::getenv("GTEST_OUTPUT");
    const char* szShard = std::getenv("GTEST_SHARD_INDEX");
    if (!szOutput || !szShard)
    {
        return;
    }
    const std::string strOutput = szOutput;
    const std::string::size_type nColon = strOutput.find(':');
    if (strOutput.empty() || strOutput.back() != '/' || nColon == std::string::npos)
    {
        return;
    }
    const std::string strFormat = strOutput.substr(0, nColon);
    const std::string strName = std::filesystem::path(szExecutable).filename().string();
    setenv("GTEST_OUTPUT", (strOutput + strName + "-" + szShard + "." + strFormat).c_str(), 1);
}
} // namespace

// Every run gets a private temporary root and its own user data folder, so tests never touch real user data.
int main(int argc, char** argv)
{
    NameShardReport(argv[0]);
    testing::InitGoogleTest(&argc, argv);
    TestSupport::CreateRunRoot();
    TestSupport::ResetUserDataHome();
    int result = RUN_ALL_TESTS();
    TestSupport::RemoveRunRoot();
    return result;
}
