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

// True when path names an existing regular file (links followed).
bool IsRegularFile(const std::string& path);

} // namespace lumo
