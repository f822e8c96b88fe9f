/*
 * Starts real programs through CKeloProcessLauncher and checks what reaches them and what is
 * logged when nothing starts. Spawn takes the program and its arguments as a list and returns the
 * child's pid or -1, which a test must check before it waits on the child.
 */
#include "KeloFramework/platform/linux/CKeloProcessLauncher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/platform/linux/TestFiles.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace
{
// Gives the child's exit code, or -1 if the wait fails or a signal ended it. Waiting also reaps
// the child, so none stays behind as a zombie.
int WaitFor(pid_t pid)
{
    int nStatus = 0;
    if (waitpid(pid, &nStatus, 0) != pid)
        return -1;
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}
} // namespace

TEST(CKeloProcessLauncherTest, ArgumentsReachTheProgramUntouchedWithoutAShell)
{
    const fs::path dir = TestSupport::MakeTempDir("launch");
    const fs::path script = dir / "show-args";
    const fs::path output = dir / "args.txt";
    // The script writes its argument count and first argument on separate lines, so "1" followed
    // by the whole text proves that nothing was split or expanded.
    TestFiles::WriteBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + output.string() + "'\n");
    fs::permissions(script, fs::perms::owner_all);
    const fs::path marker = dir / "pwned";
    const std::string strHostile = "a b'c\"; touch " + marker.string() + "; $(touch " + marker.string() + ") `id`";

    const pid_t pid = CKeloProcessLauncher::Spawn({script.string(), strHostile});

    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitFor(pid), 0);
    EXPECT_EQ(TestFiles::ReadBytes(output), "1\n" + strHostile + "\n");
    EXPECT_FALSE(fs::exists(marker));
}

TEST(CKeloProcessLauncherTest, ProgramsAreLookedUpInPath)
{
    const pid_t pid = CKeloProcessLauncher::Spawn({"true"});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitFor(pid), 0);
}

TEST(CKeloProcessLauncherTest, ProgramThatCannotStartIsReported)
{
    CLogCapture log;

    EXPECT_EQ(CKeloProcessLauncher::Spawn({"no-such-program-kelo"}), -1);
    EXPECT_EQ(CKeloProcessLauncher::Spawn({}), -1);
    // A list with an empty program name is refused just like an empty list.
    EXPECT_FALSE(CKeloProcessLauncher::Launch({""}));

    const std::vector<std::string> expected = {
        "ERROR: CKeloProcessLauncher::Spawn(): cannot start no-such-program-kelo: No such file or directory",
        "ERROR: CKeloProcessLauncher::Spawn(): no program to start",
        "ERROR: CKeloProcessLauncher::Spawn(): no program to start"};
    EXPECT_EQ(log.Lines(), expected);
}
