#include "convert/LineBreaks.h"

#include "convert/AnsiText.h"

namespace lumo {

std::string NormalizeLineBreaks(std::string_view bytes) {
    std::string out;
    // At worst every byte is a lone break and doubles.
    out.reserve(bytes.size() + bytes.size() / 8 + 16);
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (IsLeadByte(b)) {
            out += bytes[i++];
            if (i < n) {
                out += bytes[i++];
            }
        } else if (b == '\r') {
            out += "\r\n";
            i += (i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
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
    return out;
}

} // namespace lumo
