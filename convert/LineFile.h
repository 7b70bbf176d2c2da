#pragma once
// Rewriting a text file line by line, the way the quotation-mark exchange and the charset tag
// rewrite do it.
#include "convert/AnsiText.h"

#include <functional>
#include <string>
#include <vector>

namespace lumo {

// Reads the whole file at path, splits it into lines (SplitLines), lets edit change the lines and
// writes them back, every line followed by CR LF (JoinLinesCrLf; no lines give 0 bytes), with a
// safe write (temporary file renamed over the old one).
//
// Returns true when the file was read and written. Returns false and leaves the file exactly as it
// was when: the file may not be rewritten (MayRewriteFile: no write permission, or a file without
// any write bit when running as root); it is not a regular file or cannot be read; it holds a NUL
// byte (writing its lines back would cut it short at the NUL); edit throws; the write fails.
// Never throws: every failure, running out of memory included, becomes false.
bool RewriteFileLines(const AnsiText& path, const std::function<void(std::vector<std::string>&)>& edit) noexcept;

// The lines of text as owned strings (SplitLines: CR LF, lone CR and lone LF end a line; the text
// ends at its first NUL).
std::vector<std::string> SplitLinesCopy(std::string_view text);

} // namespace lumo
