#include "convert/WriteBatch.h"

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumo {
namespace {

using test::FileSizeLimit;
using test::EntriesIn;
using test::ReadFile;
using test::TempDir;

std::unique_ptr<SafeFileWriter> Finished(const std::string& path, const std::string& content) {
    auto writer = std::make_unique<SafeFileWriter>(path);
    EXPECT_EQ(writer->Open(), WriteStatus::Written);
    writer->Write(content);
    return writer;
}

TEST(WriteBatchTest, NothingReachesTheFilesBeforeCommitThenAllInOrder) {
    TempDir dir;
    std::vector<std::string> paths;
    for (const char* name : {"a", "b", "c"}) {
        paths.push_back(dir.Write(name, std::string("old ") + name));
    }
    std::vector<std::string> done;
    WriteBatch batch;
    for (const auto& path : paths) {
        batch.Add(Finished(path, "new"), [&done, path](WriteStatus status) {
            EXPECT_EQ(status, WriteStatus::Written);
            done.push_back(path);
        });
    }
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(ReadFile(paths[0]), "old a");

    batch.Commit();
    EXPECT_EQ(done, paths);
    for (const auto& path : paths) {
        EXPECT_EQ(ReadFile(path), "new");
    }
    EXPECT_EQ(EntriesIn(dir.Path()), 3u) << "no temporary file stays behind";
}

// The run stops at the first file that fails: what follows it must stay as it was.
TEST(WriteBatchTest, AFailureInDoneAbandonsTheFilesAfterIt) {
    TempDir dir;
    const auto a = dir.Write("a", "old a");
    const auto b = dir.Write("b", "old b");
    const auto c = dir.Write("c", "old c");
    WriteBatch batch;
    batch.Add(Finished(a, "new"), [](WriteStatus) {});
    batch.Add(Finished(b, "new"), [](WriteStatus) { throw std::runtime_error("stop"); });
    batch.Add(Finished(c, "new"), [](WriteStatus) { ADD_FAILURE() << "no file after the failure is reported"; });

    EXPECT_THROW(batch.Commit(), std::runtime_error);
    EXPECT_EQ(ReadFile(a), "new");
    EXPECT_EQ(ReadFile(b), "new") << "b itself was put in place before its done ran";
    EXPECT_EQ(ReadFile(c), "old c");
    EXPECT_EQ(EntriesIn(dir.Path()), 3u);
}

TEST(WriteBatchTest, AWriterThatFailedCommitsTheBatchAtOnce) {
    TempDir dir;
    const auto a = dir.Write("a", "old a");
    const auto b = dir.Write("b", "old b");
    std::vector<WriteStatus> statuses;
    WriteBatch batch;
    batch.Add(Finished(a, "new"), [&](WriteStatus s) { statuses.push_back(s); });
    {
        auto writer = std::make_unique<SafeFileWriter>(b);
        ASSERT_EQ(writer->Open(), WriteStatus::Written);
        FileSizeLimit limit(1024);
        writer->Write(std::string(8192, 'x'));
        batch.Add(std::move(writer), [&](WriteStatus s) { statuses.push_back(s); });
    }
    EXPECT_EQ(statuses, (std::vector<WriteStatus>{WriteStatus::Written, WriteStatus::WriteFailed}));
    EXPECT_EQ(ReadFile(a), "new");
    EXPECT_EQ(ReadFile(b), "old b");
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}

TEST(WriteBatchTest, AFullBatchCommitsItself) {
    TempDir dir;
    int done = 0;
    WriteBatch batch(2);
    batch.Add(Finished(dir / "a", "1"), [&](WriteStatus) { ++done; });
    EXPECT_EQ(done, 0);
    batch.Add(Finished(dir / "b", "2"), [&](WriteStatus) { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(ReadFile(dir / "b"), "2");
}

TEST(WriteBatchTest, DroppedBatchLeavesEveryFileAsItWas) {
    TempDir dir;
    const auto a = dir.Write("a", "old");
    {
        WriteBatch batch;
        batch.Add(Finished(a, "new"), [](WriteStatus) { ADD_FAILURE(); });
    }
    EXPECT_EQ(ReadFile(a), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

} // namespace
} // namespace lumo
