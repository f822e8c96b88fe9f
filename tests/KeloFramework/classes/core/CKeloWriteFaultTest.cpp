#include "KeloFramework/classes/core/CKeloWriteFault.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace
{
// Whether each of the writes is allowed, with ENOSPC for each that is not.
std::vector<bool> Writes(const std::vector<const char*>& paths)
{
    std::vector<bool> allowed;
    for (const char* szPath : paths)
    {
        errno = 0;
        allowed.push_back(CKeloWriteFault::Allows(szPath));
        EXPECT_EQ(errno, allowed.back() ? 0 : ENOSPC) << szPath;
    }
    return allowed;
}

// A full disk by file name: the first N writes of a file named with a count fail, every write of one named without;
// other files, and every file once the fault is cleared, are written.
TEST(CKeloWriteFaultTest, AFullDiskFailsTheNamedFilesWritesAsCounted)
{
    CKeloWriteFault::SetFullDisk("UserDefaults.json:2,GameData.dat,notifications.json:0");
    EXPECT_EQ(Writes({"/d/UserDefaults.json", "/d/GameData.dat", "/d/UserDefaults.json", "/d/other.json",
                      "/d/UserDefaults.json", "/d/GameData.dat", "/d/notifications.json", "/e/GameData.dat.tmp"}),
              (std::vector<bool>{false, false, false, true, true, false, true, true}));
    CKeloWriteFault::Set({});
    EXPECT_EQ(Writes({"/d/GameData.dat"}), std::vector<bool>{true});
}
} // namespace
