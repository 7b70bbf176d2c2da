#include "convert/FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumo {

namespace {

// Reads up to size bytes at data, retrying on interruption. -1 on failure.
ssize_t ReadSome(int fd, char* data, size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

} // namespace

bool ReadAll(int fd, std::string& out) {
    out.clear();
    struct stat st {};
    // Size the buffer from the file's size once; the loop still copes with a file that grows,
    // without doubling the buffer just to find the end of a file read in full.
    const size_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    out.resize(expected);
    size_t filled = 0;
    while (filled < out.size()) {
        const ssize_t n = ReadSome(fd, out.data() + filled, out.size() - filled);
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<size_t>(n);
    }
    out.resize(filled);
    char more[65536];
    for (;;) {
        const ssize_t n = ReadSome(fd, more, sizeof more);
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        out.append(more, static_cast<size_t>(n));
    }
}

bool ReadWholeFile(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        errno = err;
        return false;
    }
    const bool ok = ReadAll(fd, out);
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool MayRewriteFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errno == ENOENT;
    }
    if (::access(path.c_str(), W_OK) != 0) {
        return false;
    }
    if (::geteuid() == 0 && (st.st_mode & 0222) == 0) {
        return false;
    }
    return true;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace lumo
