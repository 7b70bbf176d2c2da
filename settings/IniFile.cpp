#include "settings/IniFile.h"

#include "convert/AnsiText.h"
#include "convert/Errors.h"
#include "convert/FileIo.h"
#include "convert/SafeWrite.h"
#include "settings/ConfigFolder.h"

#include <cerrno>
#include <limits>
#include <vector>

namespace lumo {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kCrLf = "\r\n";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII letters compared without case; the two bytes of a double-byte character must match
// exactly (its second byte may look like an ASCII letter).
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) {
                return false;
            }
            ++i;
        } else if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// The first position of an ASCII byte c in s that is not the second byte of a double-byte
// character ("]" is a possible second byte in both code pages).
std::size_t FindSingleByte(std::string_view s, char c, std::size_t from = 0) {
    for (std::size_t i = from; i < s.size(); ++i) {
        if (s[i] == c) {
            return i;
        }
        if (IsLeadByte(static_cast<unsigned char>(s[i]))) {
            ++i;
        }
    }
    return std::string_view::npos;
}

enum class LineKind { Other, Section, Key };

struct IniLine {
    std::string_view text; // without its line break
    std::string_view eol;  // "\r\n", "\n", "\r" or empty (last line without a break)
    LineKind kind = LineKind::Other;
    std::string_view name;      // section or key name, trimmed
    std::size_t valueBegin = 0; // key lines: offset in text of the value (blanks after "=" skipped)
};

IniLine ClassifyLine(std::string_view text, std::string_view eol) {
    IniLine line;
    line.text = text;
    line.eol = eol;
    const auto first = text.find_first_not_of(kBlanks);
    if (first != std::string_view::npos && text[first] == '[') {
        const auto close = FindSingleByte(text, ']', first + 1);
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = Trim(text.substr(first + 1, close - first - 1));
            return line;
        }
    }
    const auto equals = FindSingleByte(text, '=');
    if (equals != std::string_view::npos) {
        line.kind = LineKind::Key;
        line.name = Trim(text.substr(0, equals));
        const auto value = text.find_first_not_of(kBlanks, equals + 1);
        line.valueBegin = value == std::string_view::npos ? text.size() : value;
    }
    return line;
}

// The lines of text with their own line breaks: CR LF, a lone LF or a lone CR ends a line.
std::vector<IniLine> ParseLines(std::string_view text) {
    std::vector<IniLine> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto brk = text.find_first_of("\r\n", begin);
        if (brk == std::string_view::npos) {
            lines.push_back(ClassifyLine(text.substr(begin), {}));
            break;
        }
        const std::size_t eolSize = text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n' ? 2 : 1;
        lines.push_back(ClassifyLine(text.substr(begin, brk - begin), text.substr(brk, eolSize)));
        begin = brk + eolSize;
    }
    return lines;
}

// Index of the first key line of key in any section named section; lines.size() when none.
std::size_t FindKeyLine(const std::vector<IniLine>& lines, std::string_view section, std::string_view key) {
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        if (line.kind == LineKind::Section) {
            inSection = SameName(line.name, section);
        } else if (inSection && line.kind == LineKind::Key && SameName(line.name, key)) {
            return i;
        }
    }
    return lines.size();
}

void AppendLine(std::string& out, const IniLine& line) {
    out.append(line.text);
    out.append(line.eol);
}

// True for "0x", "0X", "x", "X" or "$" prefixes; sets digits to what follows them.
bool SplitHexPrefix(std::string_view value, std::string_view& digits) {
    for (std::string_view prefix : {"$", "0x", "0X", "x", "X"}) {
        if (value.starts_with(prefix)) {
            digits = value.substr(prefix.size());
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section, std::string_view key) {
    const auto lines = ParseLines(text);
    const auto at = FindKeyLine(lines, section, key);
    if (at == lines.size()) {
        return std::nullopt;
    }
    std::string_view value = Trim(lines[at].text.substr(lines[at].valueBegin));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty()) {
        return std::nullopt;
    }
    return std::string(value.substr(0, kMaxIniValueBytes));
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value) {
    const auto lines = ParseLines(text);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);

    if (const auto at = FindKeyLine(lines, section, key); at != lines.size()) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == at) {
                out.append(lines[i].text.substr(0, lines[i].valueBegin));
                out.append(value);
                out.append(lines[i].eol);
            } else {
                AppendLine(out, lines[i]);
            }
        }
        return out;
    }

    // The new key goes after the last key line of the first section of that name, or right
    // after its header when it has none.
    std::size_t insertAfter = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !SameName(lines[i].name, section)) {
            continue;
        }
        insertAfter = i;
        for (std::size_t j = i + 1; j < lines.size() && lines[j].kind != LineKind::Section; ++j) {
            if (lines[j].kind == LineKind::Key) {
                insertAfter = j;
            }
        }
        break;
    }

    const auto appendNewLines = [&](bool withHeader) {
        if (withHeader) {
            out.append("[").append(section).append("]").append(kCrLf);
        }
        out.append(key).append("=").append(value).append(kCrLf);
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        AppendLine(out, lines[i]);
        if (i == insertAfter) {
            if (lines[i].eol.empty()) {
                out.append(kCrLf);
            }
            appendNewLines(false);
        }
    }
    if (insertAfter == lines.size()) {
        if (!lines.empty() && lines.back().eol.empty()) {
            out.append(kCrLf);
        }
        appendNewLines(true);
    }
    return out;
}

std::optional<std::int32_t> ParseIniInteger(std::string_view value) {
    const auto allOf = [](std::string_view s, auto pred) {
        for (char c : s) {
            if (!pred(c)) {
                return false;
            }
        }
        return !s.empty();
    };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        const char lower = AsciiLower(c);
        return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
    };

    if (std::string_view digits; SplitHexPrefix(value, digits)) {
        if (!allOf(digits, [&](char c) { return hexValue(c) >= 0; })) {
            return std::nullopt;
        }
        std::uint64_t bits = 0;
        for (char c : digits) {
            bits = bits * 16 + static_cast<std::uint64_t>(hexValue(c));
            if (bits > std::numeric_limits<std::uint32_t>::max()) {
                return std::nullopt;
            }
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }

    bool negative = false;
    std::string_view digits = value;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (!allOf(digits, isDigit)) {
        return std::nullopt;
    }
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (char c : digits) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::string> IniFile::ReadString(std::string_view section, std::string_view key) const {
    std::string text;
    if (!ReadWholeFile(m_path, text)) {
        return std::nullopt;
    }
    return FindIniValue(text, section, key);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
    const auto value = ReadString(section, key);
    if (!value) {
        return defaultValue;
    }
    return ParseIniInteger(*value).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // The rest of the file must survive the write, so a file that exists but cannot be read is
    // not written over.
    std::string text;
    if (!ReadWholeFile(m_path, text)) {
        if (errno != ENOENT) {
            throw SettingsWriteError(FormatMessage("Unable to write to %s", m_path));
        }
        text.clear();
        // The configuration folder is made by the first write into it. A failure here is met by
        // the write below.
        if (const auto slash = m_path.rfind('/'); slash != std::string::npos && slash > 0) {
            MakeFolders(m_path.substr(0, slash + 1));
        }
    }
    if (WriteFileSafely(m_path, SetIniValue(text, section, key, value)) != WriteStatus::Written) {
        throw SettingsWriteError(FormatMessage("Unable to write to %s", m_path));
    }
}

} // namespace lumo
