#include "convert/Conversions.h"

#include "convert/Errors.h"
#include "convert/Stepwise.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace lumo {
namespace {

// A direction's conversion as a table of what each character of the source becomes.
//
// An entry holds one or two output bytes: the first in the high half, the second (or 0 when there is
// only one) in the low half. Output is never NUL and a second byte is never 0, so the loop can always
// store two bytes and advance by one or two. In the pair table, 0 means "no character".
using Entry = std::uint16_t;

struct DirectionTable {
    // A byte read on its own: ASCII, the single-byte characters 0x80 and 0xFF, and a lead byte that has
    // no partner (last byte of the text, or its next byte does not complete a character).
    std::array<Entry, 256> single{};
    // A byte 0x80..0xFF with the byte after it, at ((byte - 0x80) << 8 | next); 0 when the two are no
    // character of the source code page (always so for 0x80 and 0xFF), so that the first byte is read on
    // its own and the next byte again.
    std::array<Entry, 128 * 256> pair{};
    // No pair has a second byte below 0x40, so such a byte always stands alone (a safe place to cut).
    bool lowBytesStandAlone = true;
};

// Writes the entry's output bytes; there must be room for two bytes.
inline unsigned char* Store(unsigned char* out, Entry entry) {
    out[0] = static_cast<unsigned char>(entry >> 8);
    out[1] = static_cast<unsigned char>(entry);
    return out + 1 + ((entry & 0xFF) != 0);
}

void AppendEntry(std::string& out, Entry entry) {
    unsigned char bytes[2];
    const auto length = static_cast<std::size_t>(Store(bytes, entry) - bytes);
    out.append(reinterpret_cast<const char*>(bytes), length);
}

Entry MakeEntry(const std::string& output, ConversionDirection direction) {
    const bool ok =
        (output.size() == 1 && output[0] != '\0') || (output.size() == 2 && output[0] != '\0' && output[1] != '\0');
    if (!ok) {
        throw ConversionUnavailableError("代码页转换表不能用于方向 " + std::to_string(DirectionCode(direction)) +
                                         "：一个字符转换成了 " + std::to_string(output.size()) + " 个字节");
    }
    const auto first = static_cast<unsigned char>(output[0]);
    const auto second = output.size() == 2 ? static_cast<unsigned char>(output[1]) : 0u;
    return static_cast<Entry>(first << 8 | second);
}

// Built from the stepwise conversion, character by character.
DirectionTable BuildTable(ConversionDirection direction) {
    StepwiseConverter stepwise;
    CodePageConverter& source = stepwise.SourcePage(direction);
    DirectionTable table;
    for (unsigned b = 1; b <= 0xFF; ++b) {
        const char byte = static_cast<char>(b);
        const std::string output = stepwise.ConvertBytes(direction, std::string_view(&byte, 1));
        table.single[b] = MakeEntry(output, direction);
        if (b < 0x80 && output != std::string(1, byte)) {
            throw ConversionUnavailableError("代码页转换表不能用于方向 " + std::to_string(DirectionCode(direction)) +
                                             "：ASCII 字符有变");
        }
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned next = 1; next <= 0xFF; ++next) {
            if (!source.IsCharacter(static_cast<unsigned char>(lead), static_cast<unsigned char>(next))) {
                continue;
            }
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(next)};
            table.pair[(lead - 0x80) << 8 | next] =
                MakeEntry(stepwise.ConvertBytes(direction, std::string_view(bytes, 2)), direction);
            if (next < 0x40) {
                table.lowBytesStandAlone = false;
            }
        }
    }
    return table;
}

template <ConversionDirection D> const DirectionTable& TableOf() {
    static const DirectionTable table = BuildTable(D); // a failed build throws and is tried again next time
    return table;
}

const DirectionTable* TableFor(ConversionDirection direction) {
    switch (direction) {
    case ConversionDirection::Big5ToGb2312:
        return &TableOf<ConversionDirection::Big5ToGb2312>();
    case ConversionDirection::Big5ToGbk:
        return &TableOf<ConversionDirection::Big5ToGbk>();
    case ConversionDirection::Gb2312ToBig5:
        return &TableOf<ConversionDirection::Gb2312ToBig5>();
    case ConversionDirection::Gb2312ToGbk:
        return &TableOf<ConversionDirection::Gb2312ToGbk>();
    case ConversionDirection::GbkToGb2312:
        return &TableOf<ConversionDirection::GbkToGb2312>();
    case ConversionDirection::GbkToBig5:
        return &TableOf<ConversionDirection::GbkToBig5>();
    case ConversionDirection::None:
        break;
    }
    return nullptr;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Converts the characters that begin in [p, stop) and writes them at out, which has room for
// 2 * (stop - p) + 1 bytes. The second byte of a pair may lie at stop (but before end). When keepTail is
// set, a lead byte that is the last byte before end is not converted. Returns the next byte to read;
// out is moved past what was written.
const unsigned char* ConvertRun(const DirectionTable& table, const unsigned char* p, const unsigned char* stop,
                                const unsigned char* end, bool keepTail, unsigned char*& out) {
    unsigned char* o = out;
    // Up to pairStop the byte after p can always be read.
    const unsigned char* const pairStop = stop < end ? stop : end - 1;
    while (p < pairStop) {
        const unsigned b = *p;
        if (b < 0x80) {
            *o++ = static_cast<unsigned char>(b);
            ++p;
            // A run of ASCII, eight bytes at a time.
            while (pairStop - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                if ((word & kHighBits) != 0) {
                    break;
                }
                std::memcpy(o, p, 8);
                p += 8;
                o += 8;
            }
            continue;
        }
        // The advance is a branch, not arithmetic on the entry: predicted, it lets the next lookup
        // start before this one has loaded.
        Entry entry = table.pair[(b - 0x80) << 8 | p[1]];
        if (entry != 0) {
            p += 2;
        } else {
            entry = table.single[b];
            p += 1;
        }
        o = Store(o, entry);
    }
    if (p < stop) { // the last byte of the text
        if (!(keepTail && IsLeadByte(*p))) {
            o = Store(o, table.single[*p]);
            ++p;
        }
    }
    out = o;
    return p;
}

constexpr std::size_t kBlock = 16 * 1024;

// Converts [p, end) and appends to out, one block at a time, so that only a block's worth of output
// room is ever set up ahead of the writes. Returns the next byte to read (end, or a kept lead byte).
const unsigned char* AppendConverted(const DirectionTable& table, const unsigned char* p, const unsigned char* end,
                                     bool keepTail, std::string& out) {
    while (p < end) {
        const std::size_t length = std::min<std::size_t>(kBlock, static_cast<std::size_t>(end - p));
        const std::size_t oldSize = out.size();
        out.resize(oldSize + 2 * length + 1);
        unsigned char* const begin = reinterpret_cast<unsigned char*>(out.data()) + oldSize;
        unsigned char* o = begin;
        const unsigned char* const next = ConvertRun(table, p, p + length, end, keepTail, o);
        out.resize(oldSize + static_cast<std::size_t>(o - begin));
        if (next < p + length) {
            return next; // a kept lead byte
        }
        p = next;
    }
    return p;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

void PrepareConversion(ConversionDirection direction) {
    TableFor(direction);
}

void ConvertAppend(ConversionDirection direction, std::string_view text, std::string& out) {
    text = UpToNul(text);
    const DirectionTable* table = TableFor(direction);
    if (table == nullptr) {
        out.append(text);
        return;
    }
    AppendConverted(*table, Bytes(text), Bytes(text) + text.size(), false, out);
}

AnsiText ConvertText(ConversionDirection direction, std::string_view text) {
    text = UpToNul(text);
    AnsiText out;
    // Room for the result of most texts in one allocation that is never written ahead of the
    // conversion: as long as the text plus one block's worth of room for the loop.
    out.reserve(text.size() <= kBlock ? 2 * text.size() + 1 : text.size() + 2 * kBlock + 2);
    ConvertAppend(direction, text, out);
    return out;
}

std::size_t UnfinishedTailLength(ConversionDirection direction, std::string_view piece) {
    const DirectionTable* table = TableFor(direction);
    if (table == nullptr || piece.empty() || !IsLeadByte(static_cast<unsigned char>(piece.back()))) {
        return 0;
    }
    // Parse from the last byte that surely stands alone; the pairs decide where characters begin.
    std::size_t pos = 0;
    if (table->lowBytesStandAlone) {
        for (std::size_t i = piece.size(); i > 0; --i) {
            if (static_cast<unsigned char>(piece[i - 1]) < 0x40) {
                pos = i;
                break;
            }
        }
    }
    const unsigned char* p = Bytes(piece) + pos;
    const unsigned char* const end = Bytes(piece) + piece.size();
    while (p + 1 < end) {
        p += *p >= 0x80 && table->pair[(*p - 0x80) << 8 | p[1]] != 0 ? 2 : 1;
    }
    return p < end ? 1 : 0;
}

AnsiText Big5ToGb2312(std::string_view text) {
    return ConvertText(ConversionDirection::Big5ToGb2312, text);
}
AnsiText Big5ToGbk(std::string_view text) {
    return ConvertText(ConversionDirection::Big5ToGbk, text);
}
AnsiText Gb2312ToBig5(std::string_view text) {
    return ConvertText(ConversionDirection::Gb2312ToBig5, text);
}
AnsiText Gb2312ToGbk(std::string_view text) {
    return ConvertText(ConversionDirection::Gb2312ToGbk, text);
}
AnsiText GbkToGb2312(std::string_view text) {
    return ConvertText(ConversionDirection::GbkToGb2312, text);
}
AnsiText GbkToBig5(std::string_view text) {
    return ConvertText(ConversionDirection::GbkToBig5, text);
}

StreamConverter::StreamConverter(ConversionDirection direction) : m_table(TableFor(direction)) {}

void StreamConverter::Feed(std::string_view piece, std::string& out) {
    if (m_ended) {
        return;
    }
    const std::string_view text = UpToNul(piece);
    m_ended = text.size() < piece.size();
    if (m_table == nullptr) {
        out.append(text);
        return;
    }
    const auto& table = *static_cast<const DirectionTable*>(m_table);
    const unsigned char* p = Bytes(text);
    const unsigned char* const end = p + text.size();
    if (m_pending >= 0 && p < end) {
        const auto lead = static_cast<unsigned>(m_pending);
        const Entry entry = table.pair[(lead - 0x80) << 8 | *p];
        if (entry != 0) {
            AppendEntry(out, entry);
            ++p;
        } else {
            AppendEntry(out, table.single[lead]); // the next byte is read again
        }
        m_pending = -1;
    }
    const unsigned char* const next = AppendConverted(table, p, end, !m_ended, out);
    if (next < end) {
        m_pending = *next;
    }
    if (m_ended) {
        Finish(out);
        m_ended = true;
    }
}

void StreamConverter::Finish(std::string& out) {
    if (m_pending >= 0) {
        AppendEntry(out, static_cast<const DirectionTable*>(m_table)->single[static_cast<unsigned>(m_pending)]);
        m_pending = -1;
    }
    m_ended = false;
}

} // namespace lumo
