#pragma once
// Lumo's own reader and writer of INI files (the settings file), in the format Windows programs
// use for theirs, so that a settings file moves between the two unchanged.
//
// Format. The text is bytes in the system's double-byte code page; a line ends at CR LF, a lone
// LF or a lone CR. A line whose first non-blank byte is "[" and that holds a "]" after it begins a
// section; its name is what lies between them. A line holding "=" is a key line of the section
// above it: the key is what lies before the first "=", the value what lies after it. Any other
// line (blank, comment, anything) belongs to no key and is only carried along. Names of sections
// and keys match with ASCII letters compared without case (double-byte aware); blanks (spaces,
// tabs) around names and values are ignored; single or double quotation marks around a whole
// value are dropped; at most kMaxIniValueBytes bytes of a value are read. When a section name
// occurs more than once, a key is looked for in each such section in order, and a new key goes
// to the first.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lumo {

inline constexpr std::size_t kMaxIniValueBytes = 2047;

// The value of key in section of the INI text: trimmed, unquoted, cut to kMaxIniValueBytes.
// nullopt when the section, the key or the value (an empty one) is missing.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section, std::string_view key);

// The INI text with key in section set to value (a single line, no CR or LF). An existing key
// line keeps everything up to its value (the key as written, the "=", blanks after it) and its
// own line break; only the value is replaced. A missing key is added at the end of its section,
// after its last key line (right after the header when it has none); a missing section is added
// at the end of the text. New lines end with CR LF. Every other line stays byte for byte as it
// was; the one exception is a last line without a line break, which gets CR LF when a line is
// added after it.
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value);

// A whole value read as an integer: decimal digits with an optional "+" or "-" within the range
// of a signed 32-bit integer, or hexadecimal digits after "$", "0x", "0X", "x" or "X" whose value
// fits in 32 bits, taken as the bits of a signed 32-bit integer (0xFFFFFFFF is -1). nullopt for
// anything else: empty, other characters (blanks included), out of range, a sign before hex.
std::optional<std::int32_t> ParseIniInteger(std::string_view value);

// One INI file on disk. Making one touches no disk. Every read reads the file as it is now; every
// write reads it, changes the one value and puts the whole new text in place at once as a safe
// write (a temporary file renamed over the old one), making the file, and its folder, when missing.
class IniFile {
  public:
    explicit IniFile(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }

    // The value of the key, as FindIniValue gives it; nullopt also when the file cannot be read.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    // The value read as an integer (ParseIniInteger); defaultValue when absent or not a number.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    // The value read as an integer with default 1 (on) or 0 (off); any value other than 0 is on.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Write the value in plain decimal ("-" in front when negative) / as "1" or "0". Throw
    // SettingsWriteError "Unable to write to <path>" when the file cannot be read back, made or
    // written (a read-only file, a folder that cannot be made or written); the file is then as
    // it was before the call.
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

  private:
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    std::string m_path;
};

} // namespace lumo
