#pragma once
// Rewriting the charset declaration of a web page between GB2312 and Big5 after its conversion.
//
// Mode 1 (after GB2312→Big5, the file now Big5): the first "GB2312", in any letter case, of each
// META content-type tag line becomes "big5". Mode 2 (after Big5→GB2312, the file now code page 936):
// the first "BIG5" becomes "GB2312". Only the head is scanned: from the second line on, up to a line
// holding "</HEAD>" or "<BODY>" (in any letter case). The first line is never looked at.
#include "batch/ConversionOptions.h"
#include "convert/AnsiText.h"
#include "convert/Direction.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// The text with every run of two or more spaces (0x20) made one space. Tabs and other white space
// stay. (A space is never a byte of a two-byte character.)
AnsiText CollapseSpaces(std::string_view text);

// The copy of a line that the scan tests: single-byte letters a..z upper-cased, two-byte characters
// (a byte 0x81..0xFE and the byte after it) taken over unchanged, then CollapseSpaces. It only
// serves the tests; it never reaches the file.
AnsiText TagComparisonCopy(std::string_view line);

// The rewrite on a file's lines, in memory. False, lines unchanged, for a mode other than 1 or 2.
// In a tag line (its comparison copy holds `<META HTTP-EQUIV="CONTENT-TYPE" CONTENT=` or
// `<META HTTP-EQUIV=CONTENT-TYPE CONTENT=`) only the first occurrence of the mode's search text
// that begins a character is replaced, compared without ASCII letter case; every other byte stays.
bool RewriteCharsetTagInLines(std::vector<std::string>& lines, int mode);

// The rewrite on the file at path: read, rewrite the lines, write back with a safe write, every
// line followed by CR LF (also when nothing changed). True when the file was read and written.
// False for a mode other than 1 or 2 (the file is then not opened), and, with the file left as it
// was, when the file may not be rewritten (read-only, also for root), cannot be read, holds a NUL
// byte or anything else fails. Never throws.
bool RewriteCharsetTag(const AnsiText& path, int mode) noexcept;

// The mode the run uses after converting in direction: with AlterTag on (state 1 or 2), 2 for
// direction 1 (Big5→GB2312) and 1 for direction 3 (GB2312→Big5); 0 (no rewrite) otherwise.
int CharsetTagModeAfterConversion(ConversionDirection direction, const ConversionOptions& options);

// RewriteCharsetTag(path, CharsetTagModeAfterConversion(direction, options)) when that mode is not
// 0; otherwise the file is not touched. Keeps every failure to itself.
void RewriteCharsetTagAfterConversion(const AnsiText& path, ConversionDirection direction,
                                      const ConversionOptions& options) noexcept;

} // namespace lumo
