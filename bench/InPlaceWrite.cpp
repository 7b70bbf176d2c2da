// For the benchmark only: the file writes of convert/SafeWrite.h without their safety steps (no
// temporary file, no flush to disk, no rename). Linked ahead of lumo_core into lumoconv_inplace, it
// takes the place of the real implementation, so the same run can be timed both ways. Never use it
// in Lumo itself: a failure part-way leaves a half-written file.
#include "convert/SafeWrite.h"

#include "convert/FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumo {

WriteStatus WriteFileSafely(const std::string& path, std::string_view content) {
    SafeFileWriter writer(path);
    if (writer.Open() != WriteStatus::Written) {
        return WriteStatus::CannotCreate;
    }
    writer.Write(content);
    return writer.Commit();
}

WriteStatus WriteFileSafely(const std::string& path, std::string_view content, const std::string&) {
    return WriteFileSafely(path, content);
}

SafeFileWriter::SafeFileWriter(std::string path) : m_path(std::move(path)) {}
SafeFileWriter::SafeFileWriter(std::string path, std::string modelPath)
    : m_path(std::move(path)), m_modelPath(std::move(modelPath)) {}
SafeFileWriter::~SafeFileWriter() { Abandon(); }

void SafeFileWriter::Abandon() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// The content is held until Commit and then written over the file: the run reads the file while it
// writes, so the file may not be emptied before the whole content is ready.
WriteStatus SafeFileWriter::Open() { return MayRewriteFile(m_path) ? WriteStatus::Written : WriteStatus::CannotCreate; }

bool SafeFileWriter::Write(std::string_view bytes) {
    m_pending.append(bytes);
    return true;
}

WriteStatus SafeFileWriter::Commit() {
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const bool ok = m_fd >= 0 && WriteAll(m_fd, m_pending);
    Abandon();
    m_pending.clear();
    return ok ? WriteStatus::Written : WriteStatus::CannotCreate;
}

WriteStatus SafeFileWriter::Seal(bool) { return Commit(); }
WriteStatus SafeFileWriter::PutInPlace() { return WriteStatus::Written; }
std::string SafeFileWriter::TempFolder() const { return {}; } // nothing to sync

} // namespace lumo
