#include "filelist/FolderScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unordered_set>
#include <vector>

namespace lumo {

namespace {

// A file or folder as the kernel knows it, whatever the path it was reached by.
struct Identity {
    dev_t device;
    ino_t inode;
    bool operator==(const Identity&) const = default;
};

struct IdentityHash {
    size_t operator()(const Identity& id) const {
        return std::hash<unsigned long long>()(static_cast<unsigned long long>(id.inode) * 1000003ULL ^
                                               static_cast<unsigned long long>(id.device));
    }
};

using IdentitySet = std::unordered_set<Identity, IdentityHash>;

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool IsHidden(const char* name) {
    return name[0] == '.';
}

// What one scan remembers: the folders it entered and the files it took or found listed.
struct ScanState {
    const TypePatternList& types;
    ScanTarget& target;
    IdentitySet folders;
    IdentitySet files;
};

// Appends folder + name when the type list accepts it, the list does not hold it and the file was
// not met before in this scan under another name.
void ConsiderFile(ScanState& scan, int folderFd, const AnsiText& folder, const char* name) {
    if (!scan.types.IsAcceptedTextFile(name)) {
        return;
    }
    struct stat st {};
    if (::fstatat(folderFd, name, &st, 0) != 0) {
        return; // gone since the listing named it
    }
    const bool firstMeeting = scan.files.insert(Identity{st.st_dev, st.st_ino}).second;
    AnsiText path = folder;
    path += name;
    if (firstMeeting && !scan.target.Contains(path)) {
        scan.target.Append(path);
    }
}

// Opens folder for listing unless it was entered before in this scan. Null when it cannot be
// listed or was entered already.
DirHandle OpenFolderOnce(ScanState& scan, const AnsiText& folder) {
    DirHandle dir(::opendir(folder.c_str()));
    if (!dir) {
        return nullptr;
    }
    struct stat st {};
    if (::fstat(::dirfd(dir.get()), &st) != 0 || !scan.folders.insert(Identity{st.st_dev, st.st_ino}).second) {
        return nullptr;
    }
    return dir;
}

// One folder of the recursive scan: appends its accepted files and collects the names of the
// sub-folders to enter. False when pendingEvents asked to stop.
bool ListFolder(ScanState& scan, const AnsiText& folder, std::vector<AnsiText>& subFolders,
                const PendingEvents& pendingEvents) {
    const DirHandle dir = OpenFolderOnce(scan, folder);
    if (!dir) {
        return true;
    }
    const int fd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        const char* name = entry->d_name;
        switch (CurrentIsValidDir(fd, name, entry->d_type)) {
        case EntryKind::File:
            ConsiderFile(scan, fd, folder, name);
            break;
        case EntryKind::Folder:
            if (!IsHidden(name)) {
                subFolders.emplace_back(name);
            }
            break;
        case EntryKind::Other:
            break;
        }
        // entry is not used past this point: the events may list or change this very folder.
        if (pendingEvents && !pendingEvents()) {
            return false;
        }
    }
    return true;
}

} // namespace

PendingEvents PacedEvents(std::function<void()> handle, std::chrono::milliseconds slice,
                          std::function<bool()> keepGoing) {
    using Clock = std::chrono::steady_clock;
    return [handle = std::move(handle), slice, keepGoing = std::move(keepGoing), handled = false,
            last = Clock::time_point()]() mutable {
        const Clock::time_point now = Clock::now();
        if (!handled || now - last >= slice) {
            handled = true;
            handle();
            // The time spent in the events does not count towards the next slice.
            last = Clock::now();
        }
        return keepGoing();
    };
}

bool IsExistingFolder(const AnsiText& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

AnsiText ScanFolderFor(const AnsiText& chosen) {
    // "/" is never the second byte of a double-byte character, so the last byte tells.
    if (!chosen.empty() && chosen.back() == '/') {
        return chosen;
    }
    return chosen + "/";
}

EntryKind CurrentIsValidDir(int folderFd, const char* name, unsigned char dType) {
    if (IsDotOrDotDot(name)) {
        return EntryKind::Other;
    }
    switch (dType) {
    case DT_DIR:
        return EntryKind::Folder;
    case DT_REG:
        return EntryKind::File;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat st {};
        if (::fstatat(folderFd, name, &st, 0) != 0) {
            return EntryKind::Other; // a dangling link, or gone
        }
        if (S_ISDIR(st.st_mode)) {
            return EntryKind::Folder;
        }
        return S_ISREG(st.st_mode) ? EntryKind::File : EntryKind::Other;
    }
    default:
        return EntryKind::Other;
    }
}

void ScanSingleFolder(const AnsiText& folder, const TypePatternList& types, ScanTarget& target) {
    ScanState scan{types, target, {}, {}};
    const DirHandle dir(::opendir(folder.c_str()));
    if (!dir) {
        return;
    }
    const int fd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!IsHidden(entry->d_name) && CurrentIsValidDir(fd, entry->d_name, entry->d_type) == EntryKind::File) {
            ConsiderFile(scan, fd, folder, entry->d_name);
        }
    }
}

bool IndexDisk(const AnsiText& folder, const TypePatternList& types, ScanTarget& target,
               const PendingEvents& pendingEvents) {
    struct Frame {
        AnsiText path;
        std::vector<AnsiText> subFolders;
        size_t next = 0;
    };
    ScanState scan{types, target, {}, {}};
    // An explicit stack rather than recursion: trees may be deeper than the call stack allows.
    std::vector<Frame> stack;
    stack.push_back(Frame{folder, {}, 0});
    if (!ListFolder(scan, folder, stack.back().subFolders, pendingEvents)) {
        return false;
    }
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.subFolders.size()) {
            stack.pop_back(); // its sub-folder list is released here
            continue;
        }
        Frame child{top.path + top.subFolders[top.next] + "/", {}, 0};
        ++top.next;
        if (!ListFolder(scan, child.path, child.subFolders, pendingEvents)) {
            return false;
        }
        stack.push_back(std::move(child));
    }
    return true;
}

} // namespace lumo
