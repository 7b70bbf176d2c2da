#include "convert/SafeWrite.h"

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace lumo {
namespace {

using test::FileSizeLimit;
using test::EntriesIn;
using test::ReadFile;
using test::TempDir;

TEST(SafeWriteTest, ReplacesContentAndKeepsPermissionBits) {
    TempDir dir;
    const auto path = dir.Write("a.txt", "old");
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(WriteFileSafely(path, "new content"), WriteStatus::Written);
    EXPECT_EQ(ReadFile(path), "new content");
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file may stay behind";
}

TEST(SafeWriteTest, CreatesMissingFile) {
    TempDir dir;
    ASSERT_EQ(WriteFileSafely(dir / "new.txt", "x"), WriteStatus::Written);
    EXPECT_EQ(ReadFile(dir / "new.txt"), "x");
}

TEST(SafeWriteTest, ReadOnlyFileIsRefusedAlsoForRoot) {
    TempDir dir;
    const auto path = dir.Write("ro.txt", "keep");
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(MayRewriteFile(path));
    EXPECT_EQ(WriteFileSafely(path, "lost"), WriteStatus::CannotCreate);
    EXPECT_EQ(ReadFile(path), "keep");
}

TEST(SafeWriteTest, MissingFolderCannotCreate) {
    TempDir dir;
    EXPECT_EQ(WriteFileSafely(dir / "no/such/file", "x"), WriteStatus::CannotCreate);
}

TEST(SafeWriteTest, DiskFullPartWayLeavesOldFileWhole) {
    TempDir dir;
    const auto path = dir.Write("big.txt", "the old content");
    const std::string content(64 * 1024, 'x');
    WriteStatus status;
    {
        FileSizeLimit limit(4096);
        status = WriteFileSafely(path, content);
    }
    EXPECT_EQ(status, WriteStatus::WriteFailed);
    EXPECT_EQ(ReadFile(path), "the old content");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "the temporary file must be removed";
}

// A renamed file must not become readable to others (or lose its execute bit) on the way.
TEST(SafeWriteTest, NewFileTakesPermissionBitsOfModel) {
    TempDir dir;
    const auto old = dir.Write("old.txt", "x");
    ::chmod(old.c_str(), 0600);
    ASSERT_EQ(WriteFileSafely(dir / "new.txt", "y", old), WriteStatus::Written);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadFile(dir / "new.txt"), "y");
}

TEST(SafeWriteTest, ModelDoesNotChangeAnExistingFile) {
    TempDir dir;
    const auto model = dir.Write("model.txt", "x");
    ::chmod(model.c_str(), 0600);
    const auto path = dir.Write("a.txt", "old");
    ::chmod(path.c_str(), 0644);
    ASSERT_EQ(WriteFileSafely(path, "new", model), WriteStatus::Written);
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(SafeWriteTest, SymbolicLinkStaysALink) {
    TempDir dir;
    const auto target = dir.Write("target.txt", "old");
    const auto link = dir / "link.txt";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(WriteFileSafely(link, "new"), WriteStatus::Written);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new");
}

TEST(SafeWriteTest, EveryHardLinkSeesNewContent) {
    TempDir dir;
    const auto first = dir.Write("first.txt", "old");
    const auto second = dir / "second.txt";
    ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
    ASSERT_EQ(WriteFileSafely(first, "new"), WriteStatus::Written);
    EXPECT_EQ(ReadFile(second), "new");
}

TEST(SafeWriteTest, UncommittedWriterLeavesNothing) {
    TempDir dir;
    const auto path = dir.Write("a.txt", "old");
    {
        SafeFileWriter writer(path);
        ASSERT_EQ(writer.Open(), WriteStatus::Written);
        writer.Write("half");
    }
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

} // namespace
} // namespace lumo
