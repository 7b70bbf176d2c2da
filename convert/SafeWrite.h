#pragma once
// Rewriting files so that a failure never leaves a file half-written.
//
// The new content goes to a temporary file in the same folder, is flushed to disk, gets the old
// file's permission bits (and, where allowed, its owner) and is renamed over the old file. Any
// failure removes the temporary file and leaves the old file exactly as it was. A symbolic link is
// followed: the file it points to is rewritten and the link stays a link. A file with several hard
// links is rewritten in place, once the whole new content is ready, so that every link sees it.
#include "convert/FileIo.h" // MayRewriteFile

#include <string>
#include <string_view>

namespace lumo {

enum class WriteStatus {
    Written,
    CannotCreate, // refused before anything was written: read-only, no access, bad name or folder
    WriteFailed,  // a write failed part-way (disk full); the old file is unchanged
};

// Writes content as the whole new content of the file at path (made when missing).
WriteStatus WriteFileSafely(const std::string& path, std::string_view content);

// The same, for a file that takes the place of another one (a renamed file): when path does not
// exist yet, the file made there gets the permission bits of the existing file at modelPath and,
// when running as root, its owner and group, as if it had been renamed. When path exists, or
// modelPath cannot be looked at, this is the call above.
WriteStatus WriteFileSafely(const std::string& path, std::string_view content, const std::string& modelPath);

// The same, for content produced piece by piece (large files). Nothing reaches the file at path
// before Commit; destroying an uncommitted writer removes what it wrote.
class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string path);
    // As above; a file made anew at path takes its permission bits (and, for root, its owner)
    // from the existing file at modelPath.
    SafeFileWriter(std::string path, std::string modelPath);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Prepares the write. CannotCreate when the file may not be written or no temporary file can
    // be made beside it.
    WriteStatus Open();
    // Appends bytes. False once any write has failed.
    bool Write(std::string_view bytes);
    // Flushes and puts the new content in place.
    WriteStatus Commit();

private:
    friend class WriteBatch;

    // Commit in two halves, so that a WriteBatch can flush many files with one sync of their file
    // system: Seal ends the content (flushing it only when asked) and gives the file its mode;
    // PutInPlace renames it over the file, or, for an in-place rewrite, writes and flushes it there.
    WriteStatus Seal(bool flush);
    WriteStatus PutInPlace();
    // The folder of the temporary file; empty for an in-place rewrite.
    std::string TempFolder() const;

    void Abandon();

    std::string m_path;       // as given
    std::string m_modelPath;  // whose attributes a new file takes; may be empty
    std::string m_target;     // the file actually rewritten (links resolved)
    std::string m_tempPath;   // empty when writing in place
    std::string m_pending;    // content held back for an in-place rewrite
    int m_fd = -1;
    bool m_inPlace = false;
    bool m_exists = false;
    bool m_setOwner = false; // root gives the file m_uid and m_gid
    bool m_failed = false;
    size_t m_written = 0;
    size_t m_flushStarted = 0; // bytes already handed to the disk ahead of the final flush
    unsigned m_mode = 0;
    unsigned m_uid = 0;
    unsigned m_gid = 0;
};

} // namespace lumo
