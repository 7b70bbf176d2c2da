#include "convert/SafeWrite.h"

#include "convert/FileIo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumo {

namespace {

mode_t CurrentUmask() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return mask;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

namespace {

WriteStatus WriteWith(SafeFileWriter& writer, std::string_view content) {
    if (const auto status = writer.Open(); status != WriteStatus::Written) {
        return status;
    }
    writer.Write(content);
    return writer.Commit();
}

} // namespace

WriteStatus WriteFileSafely(const std::string& path, std::string_view content) {
    SafeFileWriter writer(path);
    return WriteWith(writer, content);
}

WriteStatus WriteFileSafely(const std::string& path, std::string_view content, const std::string& modelPath) {
    SafeFileWriter writer(path, modelPath);
    return WriteWith(writer, content);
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
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
    m_pending.clear();
}

WriteStatus SafeFileWriter::Open() {
    m_target = m_path;
    struct stat lst {};
    if (::lstat(m_path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(m_path.c_str(), resolved) == nullptr) {
            return WriteStatus::CannotCreate; // a dangling or looping link
        }
        m_target = resolved;
    }

    struct stat st {};
    if (::stat(m_target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || !MayRewriteFile(m_target)) {
            return WriteStatus::CannotCreate;
        }
        m_exists = true;
        m_setOwner = true;
        m_mode = st.st_mode & 07777;
        m_uid = st.st_uid;
        m_gid = st.st_gid;
        m_inPlace = st.st_nlink > 1;
    } else if (errno != ENOENT) {
        return WriteStatus::CannotCreate;
    } else if (struct stat model {}; !m_modelPath.empty() && ::stat(m_modelPath.c_str(), &model) == 0) {
        m_setOwner = true;
        m_mode = model.st_mode & 07777;
        m_uid = model.st_uid;
        m_gid = model.st_gid;
    } else {
        m_mode = 0666 & ~CurrentUmask();
    }

    if (m_inPlace) {
        return WriteStatus::Written; // content is held until Commit
    }
    std::string name = m_target.substr(FolderOf(m_target).size());
    m_tempPath = FolderOf(m_target) + "." + name + ".lumo-XXXXXX";
    m_fd = ::mkostemp(m_tempPath.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_tempPath.clear();
        return WriteStatus::CannotCreate;
    }
    return WriteStatus::Written;
}

bool SafeFileWriter::Write(std::string_view bytes) {
    if (m_failed) {
        return false;
    }
    m_written += bytes.size();
    if (m_inPlace) {
        m_pending.append(bytes);
        return true;
    }
    if (m_fd < 0 || !WriteAll(m_fd, bytes)) {
        m_failed = true;
        return false;
    }
    // A large file starts going to disk while the rest is still being made, so that the flush at
    // the end waits only for the last part. This only starts the writes; it guarantees nothing.
    constexpr size_t kWriteBehind = size_t{8} << 20;
    if (m_written - m_flushStarted >= kWriteBehind) {
        ::sync_file_range(m_fd, static_cast<off_t>(m_flushStarted), static_cast<off_t>(m_written - m_flushStarted),
                          SYNC_FILE_RANGE_WRITE);
        m_flushStarted = m_written;
    }
    return true;
}

WriteStatus SafeFileWriter::Commit() {
    const WriteStatus status = Seal(true);
    return status == WriteStatus::Written ? PutInPlace() : status;
}

WriteStatus SafeFileWriter::Seal(bool flush) {
    if (m_failed) {
        Abandon();
        return WriteStatus::WriteFailed;
    }
    if (m_inPlace) {
        return WriteStatus::Written; // written at PutInPlace
    }
    if (m_fd < 0) {
        return WriteStatus::CannotCreate;
    }
    if (flush && ::fdatasync(m_fd) != 0) {
        Abandon();
        return WriteStatus::WriteFailed;
    }
    if (m_setOwner && ::geteuid() == 0) {
        [[maybe_unused]] const int ignored = ::fchown(m_fd, m_uid, m_gid);
    }
    ::fchmod(m_fd, m_mode); // after fchown, which may clear set-id bits
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!closed) {
        Abandon();
        return WriteStatus::WriteFailed;
    }
    return WriteStatus::Written;
}

WriteStatus SafeFileWriter::PutInPlace() {
    if (m_inPlace) {
        // Every hard link must see the new content, so the file itself is rewritten.
        const int fd = ::open(m_target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) {
            m_pending.clear();
            return WriteStatus::CannotCreate;
        }
        const bool ok = WriteAll(fd, m_pending) && ::fdatasync(fd) == 0;
        ::close(fd);
        m_pending.clear();
        return ok ? WriteStatus::Written : WriteStatus::WriteFailed;
    }
    if (m_tempPath.empty() || ::rename(m_tempPath.c_str(), m_target.c_str()) != 0) {
        Abandon();
        return WriteStatus::CannotCreate;
    }
    m_tempPath.clear();
    return WriteStatus::Written;
}

std::string SafeFileWriter::TempFolder() const {
    if (m_inPlace) {
        return {};
    }
    const std::string folder = FolderOf(m_tempPath);
    return folder.empty() ? "./" : folder;
}

} // namespace lumo
