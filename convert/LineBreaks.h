#pragma once
// The line breaks of a file's text as the conversion run writes them.
#include <string>
#include <string_view>

namespace lumo {

// Makes every line break of bytes CR LF: CR LF stays, a lone LF and a lone CR each become CR LF,
// so LF CR and CR CR LF each give two breaks. A lead byte of the double-byte code page (0x81 to
// 0xFE) takes the byte after it along unchanged, whatever its value, so a CR or LF there is never
// read as a break. No break is added at the end or taken away. Every byte counts, NUL too: the
// caller decides what a NUL means.
std::string NormalizeLineBreaks(std::string_view bytes);

} // namespace lumo
