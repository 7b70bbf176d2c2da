#pragma once
// UTF-8, the desktop's encoding of file names and Lumo's own texts.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lumo {

// The UTF-8 sequence at text[pos] (pos < text.size()): its code point and length in bytes, or
// nothing when it is not well-formed (overlong forms, surrogates and values beyond U+10FFFF are not).
std::optional<std::pair<char32_t, std::size_t>> DecodeUtf8At(std::string_view text, std::size_t pos);

// Appends the UTF-8 bytes of code point c.
void AppendUtf8(std::string& out, char32_t c);

// True when bytes are well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);

} // namespace lumo
