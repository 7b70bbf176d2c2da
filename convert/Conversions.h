#pragma once
// The six conversions of a text between GB2312 (simplified, code page 936), GBK (traditional, code page
// 936) and Big5 (code page 950).
//
// Input and result are byte strings: the input in the direction's source code page, the result in its
// target code page. A text ends at its first NUL byte; nothing after it is read. Bad input is no failure:
// bytes that are no character decode to U+FFFD (encoded as "?"), characters the target lacks become
// their best fit or "?", and ASCII (CR LF included) always comes through byte for byte. GB2312↔GBK
// change only the form of the characters and keep every other byte; Big5↔GBK never change a form.
//
// The conversions run on per-direction lookup tables built once per process, on first use, from the
// stepwise reference conversions of Stepwise.h (whose bytes they give exactly). When the ICU code page
// tables or the OpenCC dictionaries cannot be loaded, they throw ConversionUnavailableError with a
// message naming what is missing, and return no text; a later call tries again.
// All functions are safe to call from several threads.
#include "convert/AnsiText.h"
#include "convert/Direction.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lumo {

AnsiText Big5ToGb2312(std::string_view text); // decode from 950, encode into 936, map to simplified
AnsiText Big5ToGbk(std::string_view text);    // decode from 950, encode into 936
AnsiText Gb2312ToBig5(std::string_view text); // map to traditional, decode from 936, encode into 950
AnsiText Gb2312ToGbk(std::string_view text);  // map to traditional
AnsiText GbkToGb2312(std::string_view text);  // map to simplified
AnsiText GbkToBig5(std::string_view text);    // decode from 936, encode into 950

// The direction's conversion; None gives the text up to its first NUL unchanged.
AnsiText ConvertText(ConversionDirection direction, std::string_view text);

// Builds the direction's tables now rather than on first use (throws as the conversions do).
void PrepareConversion(ConversionDirection direction);

// Large texts, piece by piece. ConvertAppend converts text (up to its first NUL) as a whole text and
// appends the result to out; a lead byte at its end counts as a stray byte. To convert a text cut into
// pieces, hold back the last UnfinishedTailLength(direction, piece) bytes (0 or 1: a lead byte whose
// character may continue in the next piece) and put them in front of the next piece; convert the last
// piece whole. StreamConverter does exactly this.
void ConvertAppend(ConversionDirection direction, std::string_view text, std::string& out);
std::size_t UnfinishedTailLength(ConversionDirection direction, std::string_view piece);

// Converts a text that arrives in pieces of any size, giving the same bytes as ConvertText on the whole.
// Once a NUL byte has come, the text has ended and later pieces are ignored.
class StreamConverter {
public:
    // Builds the direction's tables (throws ConversionUnavailableError as the conversions do).
    explicit StreamConverter(ConversionDirection direction);

    // Converts the next piece and appends the result to out. A lead byte at the end of the piece is held
    // back until the next piece or Finish.
    void Feed(std::string_view piece, std::string& out);

    // Ends the text: converts a held-back byte. The converter may then start a new text.
    void Finish(std::string& out);

    // True once a NUL byte has ended the text.
    bool Ended() const { return m_ended; }

private:
    const void* m_table;
    int m_pending = -1; // a held-back lead byte, or -1
    bool m_ended = false;
};

} // namespace lumo
