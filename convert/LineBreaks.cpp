#include "convert/LineBreaks.h"

#include "convert/AnsiText.h"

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
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (IsLeadByte(b)) {
            if (i + 1 == n) {
                m_pending = Pending::Lead;
                m_lead = bytes[i];
                return;
            }
            out.append(bytes.substr(i, 2));
            i += 2;
        } else if (b == '\r') {
            if (i + 1 == n) {
                m_pending = Pending::Cr;
                return;
            }
            out += "\r\n";
            i += bytes[i + 1] == '\n' ? 2 : 1;
        } else if (b == '\n') {
            out += "\r\n";
            ++i;
        } else {
            // Copy the run of plain bytes up to the next break or lead byte in one go.
            size_t end = i + 1;
            while (end < n) {
                const auto c = static_cast<unsigned char>(bytes[end]);
                if (c == '\r' || c == '\n' || IsLeadByte(c)) {
                    break;
                }
                ++end;
            }
            out.append(bytes.substr(i, end - i));
            i = end;
        }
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
