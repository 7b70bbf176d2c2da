#pragma once
// Exchanging Chinese quotation marks in a file: “” with 「」 and ‘’ with 『』.
//
// The exchange always works on code page 936 text: before the conversion when the source is
// GB2312 (directions 3 and 4), after it when the target is GB2312 (directions 1 and 5). Directions
// 2 and 6 never exchange marks. All texts here are bytes of a double-byte code page (AnsiText).
#include "batch/ConversionOptions.h"
#include "convert/AnsiText.h"
#include "convert/Direction.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// The eight marks in code page 936.
inline constexpr std::string_view kLeftDoubleQuote = "\xA1\xB0";         // “
inline constexpr std::string_view kRightDoubleQuote = "\xA1\xB1";        // ”
inline constexpr std::string_view kLeftSingleQuote = "\xA1\xAE";         // ‘
inline constexpr std::string_view kRightSingleQuote = "\xA1\xAF";        // ’
inline constexpr std::string_view kLeftCornerBracket = "\xA1\xB8";       // 「
inline constexpr std::string_view kRightCornerBracket = "\xA1\xB9";      // 」
inline constexpr std::string_view kLeftWhiteCornerBracket = "\xA1\xBA";  // 『
inline constexpr std::string_view kRightWhiteCornerBracket = "\xA1\xBB"; // 』

// One replacement of an exchange: every search in every line becomes replacement.
struct ReplaceRow {
    std::string_view search;
    std::string_view replacement;
};

// The line with every occurrence of search replaced by replacement, from left to right: after a
// match the search goes on right behind it, so matches never overlap and a replacement is never
// searched again. Bytes are compared exactly (letter case counts). The line is read from its start
// as double-byte text: a byte 0x81..0xFE and the byte after it are one character, and an
// occurrence that would begin on that second byte does not count (怠澳 = B5 A1 B0 C4 holds no “).
// An empty search matches nothing.
AnsiText ReplaceInLine(std::string_view line, std::string_view search, std::string_view replacement);

// ReplaceInLine on every line.
void ReplaceInLines(std::vector<std::string>& lines, std::string_view search, std::string_view replacement);

// Replaces every occurrence of search by replacement in every line of the file at path and writes
// the file back with a safe write, every line followed by CR LF (also when nothing was replaced).
// True when the file was read and written. False, with the file left as it was, when the file may
// not be rewritten (read-only, also for root), cannot be read, holds a NUL byte, or when anything
// else fails (RewriteFileLines). Never throws.
bool ReplaceInFile(const AnsiText& path, const AnsiText& search, const AnsiText& replacement) noexcept;

// The rows the exchanges run for a direction and the options, in their order (double quotation
// marks first, then single ones); empty when the exchange does nothing. An option counts as on in
// state 1 or 2.
//   before the conversion, directions 3 and 4: “→「, ”→」 (DoubleQuotation); ‘→『, ’→』 (Quotation)
//   after the conversion, directions 1 and 5:  「→“, 」→” (DoubleQuotation); 『→‘, 』→’ (Quotation)
std::vector<ReplaceRow> QuoteRowsBeforeConversion(ConversionDirection direction, const ConversionOptions& options);
std::vector<ReplaceRow> QuoteRowsAfterConversion(ConversionDirection direction, const ConversionOptions& options);

// The exchanges on the file at path. When rows act, the file is read once, the rows are applied
// to its lines in order and it is written once; the bytes are those that one ReplaceInFile per
// row would leave, since no row puts a line break or a NUL into a line. When no row acts the file
// is not touched. Failures are kept inside: these return nothing and never throw.
void ExchangeQuotesBeforeConversion(const AnsiText& path, ConversionDirection direction,
                                    const ConversionOptions& options) noexcept;
void ExchangeQuotesAfterConversion(const AnsiText& path, ConversionDirection direction,
                                   const ConversionOptions& options) noexcept;

} // namespace lumo
