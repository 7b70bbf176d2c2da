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

// The same rule for bytes that arrive in pieces: feeding the pieces in order and then finishing
// gives exactly NormalizeLineBreaks of the whole. A CR or a lead byte at the end of a piece is held
// back until the next piece shows what follows it.
class LineBreakNormalizer {
public:
    void Feed(std::string_view piece, std::string& out);
    void Finish(std::string& out);

private:
    enum class Pending { None, Cr, Lead };
    Pending m_pending = Pending::None;
    char m_lead = 0;
};

} // namespace lumo
