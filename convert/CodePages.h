#pragma once
// The two code pages of Lumo over ICU: code page 936 (GB2312 and GBK text) and code page 950 (Big5, as
// Windows has it, with its euro sign and extra characters; not HKSCS).
//
// Decoding: a byte sequence that is no character of the code page gives one U+FFFD. When a lead byte's
// next byte does not complete a character with it, only the lead byte is replaced and the next byte is
// read again on its own, so an ASCII byte, CR or LF after a stray lead byte is never swallowed. A lead
// byte at the very end gives one U+FFFD.
//
// Encoding: ICU's best-fit (fallback) mappings are on. A character the code page lacks becomes its best
// fit, else "?" (0x3F). No character is dropped (ICU would drop default-ignorable ones such as U+200B),
// and none becomes a control byte (ICU's fallbacks for U+FFE9..U+FFEE in code page 936 would): both give
// "?". U+FFFD gives "?".
//
// A CodePageConverter holds an open ICU converter: use one object per thread.
#include <string>
#include <string_view>

struct UConverter;

namespace lumo {

enum class CodePage { Cp936 = 936, Cp950 = 950 };

// The ICU converter name of a code page ("windows-936-2000", "windows-950-2000").
const char* IcuConverterName(CodePage codePage);

class CodePageConverter {
public:
    // Throws ConversionUnavailableError naming the converter when ICU cannot open it.
    explicit CodePageConverter(CodePage codePage);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    CodePage Page() const { return m_codePage; }

    // Decodes all bytes of text (NUL bytes included; callers cut the text first) into UTF-16.
    std::u16string Decode(std::string_view text);

    // Encodes UTF-16 text into the code page with the rules above.
    std::string Encode(std::u16string_view text);

    // True when the two bytes (lead, trail) form one character of the code page.
    bool IsCharacter(unsigned char lead, unsigned char trail);

    // The code page's own bytes for c when it has a round-trip mapping (no best fit), else empty.
    std::string EncodeExact(char32_t c);

private:
    CodePage m_codePage;
    UConverter* m_decoder = nullptr;
    UConverter* m_encoder = nullptr;
    UConverter* m_exact = nullptr;
};

} // namespace lumo
