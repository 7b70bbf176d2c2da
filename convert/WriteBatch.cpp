#include "convert/WriteBatch.h"

#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lumo {

namespace {

// Syncs the file system holding folder, once per device. False when the sync failed (a write
// that did not reach the disk shows up here).
bool SyncFileSystemOf(const std::string& folder, std::map<dev_t, bool>& synced) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        const auto known = synced.find(st.st_dev);
        ok = known != synced.end() ? known->second : (synced[st.st_dev] = ::syncfs(fd) == 0);
    }
    ::close(fd);
    return ok;
}

} // namespace

WriteBatch::WriteBatch(std::size_t maxFiles, std::size_t maxBytes) : m_maxFiles(maxFiles), m_maxBytes(maxBytes) {}

WriteBatch::~WriteBatch() = default;

void WriteBatch::Add(std::unique_ptr<SafeFileWriter> writer, Done done) {
    const WriteStatus sealed = writer->Seal(false);
    m_bytes += writer->m_written;
    m_waiting.push_back({std::move(writer), std::move(done), sealed});
    if (sealed != WriteStatus::Written || m_waiting.size() >= m_maxFiles || m_bytes >= m_maxBytes) {
        Commit();
    }
}

void WriteBatch::Commit() {
    // Taken out first: a done that throws leaves the batch empty and abandons the rest.
    std::vector<Waiting> waiting;
    waiting.swap(m_waiting);
    m_bytes = 0;

    std::map<dev_t, bool> synced;
    for (auto& w : waiting) {
        if (w.sealed == WriteStatus::Written) {
            const std::string folder = w.writer->TempFolder();
            if (!folder.empty() && !SyncFileSystemOf(folder, synced)) {
                w.sealed = WriteStatus::WriteFailed;
            }
        }
    }
    for (auto& w : waiting) {
        const WriteStatus status = w.sealed == WriteStatus::Written ? w.writer->PutInPlace() : w.sealed;
        w.writer.reset();
        w.done(status);
    }
}

} // namespace lumo
