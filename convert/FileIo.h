#pragma once
// Reading whole files. Paths are byte strings, as the kernel keeps them.
#include <string>
#include <string_view>

namespace lumo {

// Reads every byte of the file at path into out. Returns false (out unspecified) when the file
// cannot be opened or read; errno tells why.
bool ReadWholeFile(const std::string& path, std::string& out);

// Reads from fd to its end into out. Returns false when a read fails; errno tells why.
bool ReadAll(int fd, std::string& out);

// Writes all of bytes to fd, retrying short writes and interruptions. False when a write fails.
bool WriteAll(int fd, std::string_view bytes);

// False when Lumo must not rewrite the existing file at path: the process has no write
// permission, or it runs as root and the file has no write bit at all (the user marked it
// read-only; root would otherwise ignore that). True for a path that does not exist.
bool MayRewriteFile(const std::string& path);

// True when path names an existing regular file (links followed).
bool IsRegularFile(const std::string& path);

} // namespace lumo
