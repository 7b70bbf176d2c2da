#pragma once
// The form mapping between simplified and traditional characters, one character to one character.
//
// Built once per process, on first use, from OpenCC's character dictionaries (never its phrase
// dictionaries): to traditional = STCharacters, then Taiwan's standard forms from TWVariants (爲→為,
// 裏→裡, 着→著); among a character's candidates the first that code page 950 also holds is taken, so that
// text bound for Big5 loses as few characters as possible. To simplified = TSCharacters.
// A character maps only when it and its counterpart are both two-byte characters of code page 936;
// everything else stays as it is.
//
// The dictionaries are read from the folder named by the environment variable LUMO_OPENCC_DIR when it is
// set, else from OpenCC's data folder. When they (or ICU's code page tables) cannot be loaded, every
// function here throws ConversionUnavailableError naming what is missing; a later call tries again.
// All functions are safe to call from several threads.
#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

// The change of form alone on a UTF-8 string (a file name): each character that has a counterpart in
// the table becomes it; every other byte (ASCII, characters outside code page 936, bytes that are not
// valid UTF-8) stays. The result is UTF-8 again.
std::string MapFormUtf8(std::string_view utf8, bool toTraditional);

// The form mapping on code page 936 bytes: each two-byte character with a counterpart becomes it; single
// bytes and byte pairs that are no character stay byte for byte (a lead byte whose next byte does not
// complete a character stays alone, and the next byte is read again). Same length as text.
std::string MapForm936(std::string_view text, bool toTraditional);

// The counterpart of the code page 936 character (lead << 8 | trail), or 0 when it has none.
std::uint16_t MapFormCode(std::uint16_t code, bool toTraditional);

// The folder the dictionaries are read from.
std::string OpenCCDataDir();

} // namespace lumo
