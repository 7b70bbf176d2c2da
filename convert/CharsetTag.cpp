#include "convert/CharsetTag.h"

#include "convert/LineFile.h"

namespace lumo {

namespace {

// The comparison copies of these are searched as plain bytes: each begins with "<", which is never
// the second byte of a two-byte character.
constexpr std::string_view kTagPatternA = "<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=";
// Written "<META http-equiv=Content-Type content=" and upper-cased like the lines.
constexpr std::string_view kTagPatternB = "<META HTTP-EQUIV=CONTENT-TYPE CONTENT=";
constexpr std::string_view kEndOfHead = "</HEAD>";
constexpr std::string_view kBodyTag = "<BODY>";

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

struct TagMode {
    std::string_view search;
    std::string_view replacement;
};

// The replacement of mode 1 is lower case, that of mode 2 upper case.
bool TagModeOf(int mode, TagMode& out) {
    switch (mode) {
    case 1:
        out = {"GB2312", "big5"};
        return true;
    case 2:
        out = {"BIG5", "GB2312"};
        return true;
    default:
        return false;
    }
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) {
            return false;
        }
    }
    return true;
}

// Replaces the first occurrence of search that begins a character, compared without ASCII case.
void ReplaceFirstIgnoringCase(std::string& line, std::string_view search, std::string_view replacement) {
    const std::string_view view(line);
    for (size_t pos = 0; pos + search.size() <= view.size();) {
        if (EqualIgnoringAsciiCase(view.substr(pos, search.size()), search)) {
            line.replace(pos, search.size(), replacement);
            return;
        }
        pos += IsLeadByte(static_cast<unsigned char>(view[pos])) ? 2 : 1;
    }
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

AnsiText CollapseSpaces(std::string_view text) {
    AnsiText out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == ' ' && !out.empty() && out.back() == ' ') {
            continue;
        }
        out.push_back(c);
    }
    return out;
}

AnsiText TagComparisonCopy(std::string_view line) {
    AnsiText upper;
    upper.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(line[i]))) {
            upper.push_back(line[i]);
            if (i + 1 < line.size()) {
                upper.push_back(line[++i]);
            }
        } else {
            upper.push_back(AsciiUpper(line[i]));
        }
    }
    return CollapseSpaces(upper);
}

bool RewriteCharsetTagInLines(std::vector<std::string>& lines, int mode) {
    TagMode tag;
    if (!TagModeOf(mode, tag)) {
        return false;
    }
    // The first line is never looked at, neither for a tag nor for the end of the head.
    for (size_t i = 1; i < lines.size(); ++i) {
        const AnsiText copy = TagComparisonCopy(lines[i]);
        if (Contains(copy, kTagPatternA) || Contains(copy, kTagPatternB)) {
            ReplaceFirstIgnoringCase(lines[i], tag.search, tag.replacement);
        }
        if (Contains(copy, kEndOfHead) || Contains(copy, kBodyTag)) {
            break;
        }
    }
    return true;
}

bool RewriteCharsetTag(const AnsiText& path, int mode) noexcept {
    TagMode tag;
    if (!TagModeOf(mode, tag)) {
        return false;
    }
    return RewriteFileLines(path, [mode](std::vector<std::string>& lines) { RewriteCharsetTagInLines(lines, mode); });
}

int CharsetTagModeAfterConversion(ConversionDirection direction, const ConversionOptions& options) {
    if (!IsOn(options.AlterTag)) {
        return 0;
    }
    switch (direction) {
    case ConversionDirection::Big5ToGb2312:
        return 2;
    case ConversionDirection::Gb2312ToBig5:
        return 1;
    default:
        return 0;
    }
}

void RewriteCharsetTagAfterConversion(const AnsiText& path, ConversionDirection direction,
                                      const ConversionOptions& options) noexcept {
    if (const int mode = CharsetTagModeAfterConversion(direction, options); mode != 0) {
        RewriteCharsetTag(path, mode);
    }
}

} // namespace lumo
