#pragma once
// The folder scans: filling the file list with the accepted text files of a folder, or of a folder
// and every folder below it.
//
// Paths are byte strings as the kernel keeps them. A scan folder ends in "/"; every path a scan
// builds is that folder followed by names, each sub-folder name followed by "/". Files are only
// listed, never opened.
//
// What a scan takes and enters:
// - Files: regular files, and symbolic links that lead to regular files (taken under the link's
//   own name). Dangling links, links to anything else, and fifos, sockets and devices are skipped:
//   a conversion could not read them or would hang on them.
// - The same file (device and inode) is taken at most once per scan, so a link or a hard link to a
//   file already taken does not list it a second time (a conversion would convert it twice).
// - Folders: the recursive scan enters folders and links to folders whose names do not begin with
//   "."; a folder (device and inode) is entered at most once per scan, so a link back up the tree or
//   across to a folder already walked ends there and no walk grows without bound.
// - Hidden names (beginning with "."): the single-folder scan takes no hidden file; the recursive
//   scan takes hidden files but enters no hidden folder.
// - A folder that cannot be listed (removed meanwhile, no access, path too long) contributes
//   nothing and is not reported.
#include "convert/AnsiText.h"
#include "filelist/TypePatternList.h"

#include <chrono>
#include <functional>
#include <string>

namespace lumo {

// Where a scan puts what it finds: the file list, in whatever state it is at each call.
class ScanTarget {
public:
    virtual ~ScanTarget() = default;
    // True when an entry equals path.
    virtual bool Contains(const AnsiText& path) const = 0;
    // Adds path at the end. May fail with ListError, which ends the scan.
    virtual void Append(const AnsiText& path) = 0;
};

// A ScanTarget over any list with `int Find(const AnsiText&) const` (-1 when absent) and
// `void Append(const AnsiText&)`. Holds a reference: the list must outlive the scan.
template <typename List> class ListScanTarget final : public ScanTarget {
public:
    explicit ListScanTarget(List& list) : m_list(list) {}
    bool Contains(const AnsiText& path) const override { return m_list.Find(path) >= 0; }
    void Append(const AnsiText& path) override { m_list.Append(path); }

private:
    List& m_list;
};

// Called by the recursive scan after every directory entry, whatever became of it, to handle all
// pending window events. Anything may happen in it: the list and the type list may change, another
// scan or a conversion may run. The scan keeps no pointer into them across the call. Returns false
// when the scan must end at once (the program is closing); what was appended stays.
using PendingEvents = std::function<bool()>;

// Paces the handling of window events during a recursive scan. The returned callback runs handle()
// at its first call and then whenever at least slice has passed since handle() last ran, and
// returns keepGoing() every time. Handling events after literally every entry would repaint the
// window once per file (a scan of 100,000 files then takes minutes instead of about a second);
// with a slice of a few milliseconds the window still repaints and answers input many times a
// second, and every command still runs between two directory entries.
PendingEvents PacedEvents(std::function<void()> handle, std::chrono::milliseconds slice,
                          std::function<bool()> keepGoing);

// True when path names an existing folder (links followed).
bool IsExistingFolder(const AnsiText& path);

// The scan folder for a chosen folder: the path with "/" appended when it does not end in one.
// "/" stays "/", so the scan of the root builds paths such as "/a.txt".
AnsiText ScanFolderFor(const AnsiText& chosen);

// What a directory entry is to a scan.
enum class EntryKind {
    File = 0,   // a file to consider
    Folder = 1, // a folder to consider entering
    Other = 2,  // ".", "..", and what no scan takes (dangling links, fifos, sockets, devices)
};

// Classifies the entry name of the open folder folderFd; dType is the entry's d_type from readdir
// (DT_UNKNOWN when the file system gives none). Links are followed.
EntryKind CurrentIsValidDir(int folderFd, const char* name, unsigned char dType);

// The single-folder scan of folder (ending in "/"): every plain, not hidden file of it that types
// accepts and target does not hold is appended, in listing order. Handles no events.
void ScanSingleFolder(const AnsiText& folder, const TypePatternList& types, ScanTarget& target);

// The recursive scan IndexDisk of folder (ending in "/"): depth-first in listing order, the
// accepted files of a folder first, then each of its sub-folders in listing order, each finished
// with everything below it before the next one begins. pendingEvents runs after every directory
// entry; types and target are consulted afresh for every entry. Returns false when pendingEvents
// ended the scan early.
bool IndexDisk(const AnsiText& folder, const TypePatternList& types, ScanTarget& target,
               const PendingEvents& pendingEvents);

} // namespace lumo
