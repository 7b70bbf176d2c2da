#pragma once
// The accepted text-file types: patterns such as "*.txt" that decide which files a folder scan takes.
//
// Patterns are byte texts (AnsiText) in list order; the list is not sorted and additions go to the
// end. Any text may be an entry, an empty one included, but only "*" followed by an extension
// (and the bare "*") can match a file.
#include "convert/AnsiText.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// The ten patterns of a first start, in order.
const std::vector<AnsiText>& DefaultTypePatterns();

// True when a and b are equal with the ASCII letters compared without case. In a text that is not
// valid UTF-8, the second byte of a double-byte character (see IsLeadByte) is compared exactly.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// The extension of a bare file name: from its last "." to the end, the dot included, when no "/"
// comes after that dot; otherwise, and when there is no dot, empty. A name that is valid UTF-8 is
// read as UTF-8 (where no ASCII byte is ever part of another character); any other name is read as
// double-byte text, in which the second byte of a double-byte character never counts as "." or "/".
// So "Report.Final.TXT" gives ".TXT", ".htaccess" gives ".htaccess" and "README" gives "".
std::string_view FileExtension(std::string_view name);

class TypePatternList {
public:
    // Holds the ten default patterns.
    TypePatternList();

    int Count() const { return static_cast<int>(m_patterns.size()); }
    // Pattern i, counted from 0; i must be within 0..Count()-1.
    const AnsiText& Entry(int i) const { return m_patterns.at(static_cast<size_t>(i)); }
    const std::vector<AnsiText>& Patterns() const { return m_patterns; }

    // Index of the first pattern equal to pattern with letter case ignored, or -1.
    int Find(std::string_view pattern) const;

    // Lowers the capitals A-Z of typed (every other byte stays) and appends the result unless Find
    // finds it. No other check: an empty text or "*." is added like any other. True when appended.
    bool Add(std::string_view typed);

    // Deletes pattern i; an index outside the list (-1: no current pattern) does nothing.
    void Delete(int i);

    // Replaces every pattern by patterns, in their order.
    void Assign(std::vector<AnsiText> patterns) { m_patterns = std::move(patterns); }

    // Whether a folder scan takes a file of this bare name: "*" followed by the name's extension is
    // in the list ("*" alone for a name without extension). An extension that holds a wildcard byte
    // ("*" or "?") or is a lone "." is taken by no pattern, so "*.*" and "*." never accept a file:
    // they are not literal extensions even where the file system allows such names.
    bool IsAcceptedTextFile(std::string_view name) const;

private:
    std::vector<AnsiText> m_patterns;
};

// The name of the type list file in the configuration folder.
inline constexpr const char* TypeListFileName = "vexa_ext.txt";

// Reads folder + "vexa_ext.txt" into types: the text ends at its first NUL, every line (ended by
// CR LF, a lone CR or a lone LF; a last line without a break too) becomes one pattern, empty lines
// included, nothing trimmed. Any failure (no file, unreadable) is dropped silently and types stays
// as it was. folder ends in "/".
void LoadTypeList(TypePatternList& types, const std::string& folder);

// Writes every pattern followed by CR LF to folder + "vexa_ext.txt" with a safe write, making the
// folder when missing. Fails with FileCreateError "Cannot create file %s" (the file's path) when the
// file may not be written or cannot be made, and with StreamWriteError "Stream write error" when a
// write fails part-way; the old file then stays as it was.
void SaveTypeList(const TypePatternList& types, const std::string& folder);

} // namespace lumo
