#include "KeloFramework/platform/linux/CKeloDataFolderLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace
{
// Another process's hold of the lock: a lock on a description of the file of its own (flock locks conflict between
// descriptions, in one process as in two).
class COtherHolder
{
public:
    explicit COtherHolder(const std::filesystem::path& dir)
        : m_fd(open((dir / CKeloDataFolderLock::kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
    }
    ~COtherHolder() { Let(); }
    COtherHolder(const COtherHolder&) = delete;
    COtherHolder& operator=(const COtherHolder&) = delete;

    bool Take() { return m_fd >= 0 && flock(m_fd, LOCK_EX | LOCK_NB) == 0; }
    // The other process ends: the system lets its lock go.
    void Let()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

class CKeloDataFolderLockTest : public testing::Test
{
protected:
    void TearDown() override { CKeloDataFolderLock::Release(); }

    std::filesystem::path m_dir = TestSupport::MakeTempDir("data");
};

TEST_F(CKeloDataFolderLockTest, OneProcessHoldsTheFolderAndAnotherIsToldUntilItsHolderEnds)
{
    COtherHolder other(m_dir);
    ASSERT_TRUE(other.Take());
    EXPECT_EQ(CKeloDataFolderLock::Acquire(m_dir), CKeloDataFolderLock::EResult::HeldElsewhere);
    EXPECT_FALSE(CKeloDataFolderLock::IsHeld(m_dir));
    other.Let();
    EXPECT_EQ(CKeloDataFolderLock::Acquire(m_dir), CKeloDataFolderLock::EResult::Held);
    EXPECT_TRUE(CKeloDataFolderLock::IsHeld(m_dir));
    EXPECT_TRUE(CKeloDataFolderLock::IsHeld(m_dir / ""));
    EXPECT_EQ(CKeloDataFolderLock::Acquire(m_dir), CKeloDataFolderLock::EResult::Held);
    // While it is held, nobody else takes it.
    COtherHolder late(m_dir);
    EXPECT_FALSE(late.Take());
    EXPECT_FALSE(CKeloDataFolderLock::IsHeld(TestSupport::MakeTempDir("other")));
}

TEST_F(CKeloDataFolderLockTest, AFolderThatCannotHoldTheLockFileFailsWithoutAHolder)
{
    const std::filesystem::path missing = m_dir / "missing";
    CLogCapture capture;
    EXPECT_EQ(CKeloDataFolderLock::Acquire(missing), CKeloDataFolderLock::EResult::Failed);
    EXPECT_FALSE(CKeloDataFolderLock::IsHeld(missing));
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"ERROR: CKeloDataFolderLock::Acquire(): cannot open " +
                                                        (missing / CKeloDataFolderLock::kFileName).string() +
                                                        ": No such file or directory"});
}
} // namespace
