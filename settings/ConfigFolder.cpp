#include "settings/ConfigFolder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumo {

namespace {

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether files may be made in folder. Root passes every permission test, so for root, as for the
// safe file writes, a folder without any write bit counts as one the user keeps read-only.
bool MayWriteInto(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return false;
    }
    return ::geteuid() != 0 || (st.st_mode & 0222) != 0;
}

} // namespace

std::string ExecutableFolder() {
    std::string buffer(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) {
        return {};
    }
    buffer.resize(static_cast<size_t>(n));
    const auto slash = buffer.rfind('/');
    return slash == std::string::npos ? std::string() : buffer.substr(0, slash + 1);
}

std::string ChooseConfigFolder(const std::string& exeFolder, const char* xdgConfigHome, const char* home) {
    // A portable copy: Lumo may create and replace files beside itself. Safe writes need to make a
    // temporary file in that folder, so write permission on the folder is what counts.
    if (!exeFolder.empty() && MayWriteInto(exeFolder)) {
        return WithSlash(exeFolder);
    }
    // The XDG base directory rules ignore a relative $XDG_CONFIG_HOME.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        return WithSlash(xdgConfigHome) + "lumo/";
    }
    if (home != nullptr && home[0] != '\0') {
        return WithSlash(home) + ".config/lumo/";
    }
    return {};
}

std::string ConfigFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr) {
            home = pw->pw_dir;
        }
    }
    return ChooseConfigFolder(ExecutableFolder(), std::getenv("XDG_CONFIG_HOME"), home);
}

bool MakeFolders(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    if (IsFolder(folder)) {
        return true;
    }
    // Make each missing folder along the path, from the top down.
    for (size_t pos = folder.find('/', 1); pos != std::string::npos; pos = folder.find('/', pos + 1)) {
        const std::string part = folder.substr(0, pos);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    if (folder.back() != '/' && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    return IsFolder(folder);
}

} // namespace lumo
