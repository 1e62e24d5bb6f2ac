// One copy of the game per folder of files: a second copy, a real second
// process, is turned away with a box before it reads or writes anything of
// the folder, and the lock goes with its holder however it ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/frame.h"
#include "save/folderlock.h"
#include "save/paths.h"
#include "tests/harness.h"

namespace {

// Another copy of the game: a child process that takes the folder's lock
// and keeps it until it is killed.
class OtherCopy {
public:
    explicit OtherCopy(const GamePath& folder)
    {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            int error = 0;
            const char said = LockGameFolder(folder, error) == FOLDER_LOCKED ? 'y' : 'n';
            (void)!write(ready[1], &said, 1);
            for (;;) pause();
        }
        close(ready[1]);
        char said = 0;
        holds_ = pid_ > 0 && read(ready[0], &said, 1) == 1 && said == 'y';
        close(ready[0]);
    }
    ~OtherCopy() { Kill(); }
    bool Holds() const { return holds_; }
    // SIGKILL, as a crash would end it: nothing of its own lets the lock go.
    void Kill()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool holds_ = false;
};

class FolderLock : public GameTest {
protected:
    GamePath Folder()
    {
        GamePath folder;
        EXPECT_TRUE(PrepareGameFolder(folder));
        return folder;
    }
};

TEST_F(FolderLock, HeldByOneCopyAtATimeAndFreedWhenItsHolderDies)
{
    const GamePath folder = Folder();
    int error = 0;
    {
        OtherCopy other(folder);
        ASSERT_TRUE(other.Holds());
        EXPECT_EQ(LockGameFolder(folder, error), FOLDER_IN_USE);
        other.Kill();
        EXPECT_EQ(LockGameFolder(folder, error), FOLDER_LOCKED) << "a crashed holder left its lock";
    }
    // Held here now: another copy is the one turned away, until this one lets go.
    {
        OtherCopy other(folder);
        EXPECT_FALSE(other.Holds());
    }
    ReleaseGameFolder();
    OtherCopy other(folder);
    EXPECT_TRUE(other.Holds());
}

TEST_F(FolderLock, TakingItAgainInTheSameProgramKeepsIt)
{
    // The tests start the game many times in one process, as a restart would.
    const GamePath folder = Folder();
    int error = 0;
    EXPECT_EQ(LockGameFolder(folder, error), FOLDER_LOCKED);
    EXPECT_EQ(LockGameFolder(folder, error), FOLDER_LOCKED);
    OtherCopy other(folder);
    EXPECT_FALSE(other.Holds());
}

TEST_F(FolderLock, ASecondCopyEndsWithABoxAndTouchesNoFile)
{
    // The first copy's files, as it left them: settings, options, a slot, its journal.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"Settings.data", {2, 1}},
        {"Options.txt", {'v', '=', '5', '\n'}},
        {"Mondo1.data", {1, 2, 3, 4}},
        {"SemeM1.data", {9, 9}},
        {"Mondo1.journal", {5, 6, 7}},
    };
    for (const auto& file : files) dir_.Write(file.first, file.second);
    OtherCopy first(Folder());
    ASSERT_TRUE(first.Holds());

    EXPECT_EQ(GameMain(), -1);
    const std::vector<std::string> boxes = headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("already running on this folder of files: " + dir_.Path() + "/"), std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("e' gia' aperto"), std::string::npos) << boxes[0];
    EXPECT_FALSE(headless::WindowExists());
    for (const auto& file : files) EXPECT_EQ(dir_.Read(file.first), file.second) << file.first;
    for (const char* name : {"Mondo1.journal.bak", "Mondo2.data", "Screenshots"})
        EXPECT_FALSE(dir_.Exists(name)) << name;

    // Once the first copy has ended, the same start goes through.
    first.Kill();
    ResetProgramState();
    headless::Reset();
    headless::SetExeDir(dir_.Path());
    EXPECT_EQ(Start(), 0);
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

} // namespace
