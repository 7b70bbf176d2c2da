#include "filelist/TypePatternList.h"

#include "convert/Errors.h"
#include "convert/FileIo.h"
#include "convert/Lines.h"
#include "convert/SafeWrite.h"
#include "convert/Utf8.h"
#include "settings/ConfigFolder.h"

namespace lumo {

namespace {

unsigned char LowerAscii(unsigned char b) {
    return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b + 0x20) : b;
}

} // namespace

const std::vector<AnsiText>& DefaultTypePatterns() {
    static const std::vector<AnsiText> patterns{"*.txt", "*.log", "*.htm", "*.html", "*.ini",
                                                "*.asp", "*.php", "*.jsp", "*.aspx", "*.cpp"};
    return patterns;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // In UTF-8 every byte of a multi-byte character is 0x80 or above, so folding ASCII letters
    // byte by byte is exact. Double-byte text has ASCII letters as second bytes (0x81 0x41 and
    // 0x81 0x61 are two characters), which must match exactly.
    const bool doubleByte = !IsValidUtf8(a) || !IsValidUtf8(b);
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (doubleByte && IsLeadByte(x) && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1]) {
                return false;
            }
            ++i;
            continue;
        }
        if (LowerAscii(x) != LowerAscii(y)) {
            return false;
        }
    }
    return true;
}

std::string_view FileExtension(std::string_view name) {
    size_t dot = std::string_view::npos;
    if (IsValidUtf8(name)) {
        dot = name.rfind('.');
        if (dot != std::string_view::npos && name.find('/', dot) != std::string_view::npos) {
            dot = std::string_view::npos;
        }
    } else {
        for (size_t i = 0; i < name.size(); ++i) {
            const auto b = static_cast<unsigned char>(name[i]);
            if (IsLeadByte(b)) {
                ++i; // the second byte belongs to this character
            } else if (b == '.') {
                dot = i;
            } else if (b == '/') {
                dot = std::string_view::npos;
            }
        }
    }
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

TypePatternList::TypePatternList() : m_patterns(DefaultTypePatterns()) {}

int TypePatternList::Find(std::string_view pattern) const {
    for (size_t i = 0; i < m_patterns.size(); ++i) {
        if (SameTextIgnoringCase(m_patterns[i], pattern)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool TypePatternList::Add(std::string_view typed) {
    AnsiText lowered(typed);
    for (char& c : lowered) {
        c = static_cast<char>(LowerAscii(static_cast<unsigned char>(c)));
    }
    if (Find(lowered) >= 0) {
        return false;
    }
    m_patterns.push_back(std::move(lowered));
    return true;
}

void TypePatternList::Delete(int i) {
    if (i >= 0 && i < Count()) {
        m_patterns.erase(m_patterns.begin() + i);
    }
}

bool TypePatternList::IsAcceptedTextFile(std::string_view name) const {
    const std::string_view extension = FileExtension(name);
    if (extension == "." || extension.find_first_of("*?") != std::string_view::npos) {
        return false;
    }
    AnsiText wanted = "*";
    wanted.append(extension);
    return Find(wanted) >= 0;
}

void LoadTypeList(TypePatternList& types, const std::string& folder) {
    std::string content;
    if (!ReadWholeFile(folder + TypeListFileName, content)) {
        return; // no file or unreadable: the patterns stay as they are
    }
    std::vector<AnsiText> patterns;
    for (const std::string_view line : SplitLines(content)) {
        patterns.emplace_back(line);
    }
    types.Assign(std::move(patterns));
}

void SaveTypeList(const TypePatternList& types, const std::string& folder) {
    const std::string path = folder + TypeListFileName;
    if (!MakeFolders(folder)) {
        throw FileCreateError(FormatMessage("Cannot create file %s", path));
    }
    switch (WriteFileSafely(path, JoinLinesCrLf(types.Patterns()))) {
    case WriteStatus::Written:
        return;
    case WriteStatus::CannotCreate:
        throw FileCreateError(FormatMessage("Cannot create file %s", path));
    case WriteStatus::WriteFailed:
        throw StreamWriteError("Stream write error");
    }
}

} // namespace lumo
