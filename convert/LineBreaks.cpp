#include "convert/LineBreaks.h"

#include "convert/AnsiText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace lumo {

std::string NormalizeLineBreaks(std::string_view bytes) {
    std::string out;
    // At worst every byte is a lone break and doubles.
    out.reserve(bytes.size() + bytes.size() / 8 + 16);
    LineBreakNormalizer normalizer;
    normalizer.Feed(bytes, out);
    normalizer.Finish(out);
    return out;
}

namespace {

// The next place of one byte value, searched again only once the search has passed it.
class NextByte {
public:
    NextByte(std::string_view bytes, char value) : m_bytes(bytes), m_value(value) {}
    size_t From(size_t pos) {
        if (!m_searched || m_at < pos) {
            m_searched = true;
            const void* hit = std::memchr(m_bytes.data() + pos, m_value, m_bytes.size() - pos);
            m_at = hit == nullptr ? m_bytes.size() : static_cast<size_t>(static_cast<const char*>(hit) - m_bytes.data());
        }
        return m_at;
    }

private:
    std::string_view m_bytes;
    char m_value;
    size_t m_at = 0;
    bool m_searched = false;
};

// True when all eight bytes at p are lead bytes (0x81 to 0xFE): every high bit set, none 0x80 or 0xFF.
bool AllLeadBytes(const char* p) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    const auto hasZeroByte = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHigh) != 0; };
    return (w & kHigh) == kHigh && !hasZeroByte(w ^ kHigh) && !hasZeroByte(~w);
}

// Whether the byte at end begins a character, given that begin does: the lead bytes right before
// it pair up from the first one on, so an odd run leaves the last one waiting for its trail byte.
// (The byte before such a run always ends a character, whether it stood alone or was a trail byte.)
bool IsTrailByte(std::string_view bytes, size_t begin, size_t end) {
    size_t leads = 0;
    // Lines of Chinese text are long runs of such bytes: count them eight at a time.
    while (end - begin >= 8 && AllLeadBytes(bytes.data() + end - 8)) {
        end -= 8;
        leads += 8;
    }
    while (end > begin && IsLeadByte(static_cast<unsigned char>(bytes[end - 1]))) {
        --end;
        ++leads;
    }
    return leads % 2 == 1;
}

} // namespace

void LineBreakNormalizer::Feed(std::string_view bytes, std::string& out) {
    const size_t n = bytes.size();
    size_t i = 0;
    // What the previous piece left open.
    if (n > 0 && m_pending == Pending::Lead) {
        out += m_lead;
        out += bytes[i++];
        m_pending = Pending::None;
    } else if (n > 0 && m_pending == Pending::Cr) {
        out += "\r\n";
        if (bytes[0] == '\n') {
            ++i;
        }
        m_pending = Pending::None;
    }
    // Breaks are rare: find them with memchr and copy the text between them in one go. i always
    // begins a character.
    NextByte nextCr(bytes, '\r');
    NextByte nextLf(bytes, '\n');
    while (i < n) {
        const size_t at = std::min(nextCr.From(i), nextLf.From(i));
        if (at == n) {
            // A lead byte at the very end waits for the next piece to show its trail byte.
            const bool leadWaits = IsTrailByte(bytes, i, n);
            out.append(bytes.substr(i, n - i - (leadWaits ? 1 : 0)));
            if (leadWaits) {
                m_pending = Pending::Lead;
                m_lead = bytes[n - 1];
            }
            return;
        }
        if (IsTrailByte(bytes, i, at)) {
            // A CR or LF right after a lead byte belongs to that character and is kept as it is.
            out.append(bytes.substr(i, at + 1 - i));
            i = at + 1;
            continue;
        }
        out.append(bytes.substr(i, at - i));
        if (bytes[at] == '\r' && at + 1 == n) {
            m_pending = Pending::Cr; // an LF may begin the next piece
            return;
        }
        out += "\r\n";
        i = at + (bytes[at] == '\r' && bytes[at + 1] == '\n' ? 2 : 1);
    }
}

void LineBreakNormalizer::Finish(std::string& out) {
    if (m_pending == Pending::Lead) {
        out += m_lead;
    } else if (m_pending == Pending::Cr) {
        out += "\r\n";
    }
    m_pending = Pending::None;
}

} // namespace lumo
