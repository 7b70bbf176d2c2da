#include "convert/FormMapping.h"

#include "convert/AnsiText.h"
#include "convert/CodePages.h"
#include "convert/Errors.h"
#include "convert/Utf8.h"

#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>
#include <opencc/SerializableDict.hpp>

#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lumo {
namespace {

using CandidateMap = std::unordered_map<char32_t, std::vector<char32_t>>;

constexpr std::size_t kPairCount = 126 * 256; // leads 0x81..0xFE, any trail

std::size_t PairIndex(unsigned char lead, unsigned char trail) {
    return static_cast<std::size_t>(lead - 0x81) << 8 | trail;
}

// The single code point of a dictionary key or value, or nothing for a longer string.
std::optional<char32_t> SingleCodePoint(const std::string& utf8) {
    if (utf8.empty()) {
        return std::nullopt;
    }
    const auto decoded = DecodeUtf8At(utf8, 0);
    if (!decoded || decoded->second != utf8.size()) {
        return std::nullopt;
    }
    return decoded->first;
}

// The character entries of one OpenCC dictionary: a character and its candidates, in the dictionary's order.
CandidateMap LoadCharacterDictionary(const std::string& fileName) {
    const std::string path = OpenCCDataDir() + "/" + fileName;
    std::shared_ptr<opencc::MarisaDict> dict;
    try {
        dict = opencc::SerializableDict::NewFromFile<opencc::MarisaDict>(path);
    } catch (...) {
        // OpenCC's own exceptions (a missing file, a file that is no dictionary) do not derive from
        // std::exception; whatever went wrong, the message names the file.
        dict.reset();
    }
    if (!dict) {
        throw ConversionUnavailableError("无法载入繁简字符字典 " + path);
    }
    CandidateMap map;
    for (const auto& entry : *dict->GetLexicon()) {
        const auto key = SingleCodePoint(entry->Key());
        if (!key) {
            continue;
        }
        std::vector<char32_t> values;
        for (const auto& value : entry->Values()) {
            if (const auto c = SingleCodePoint(value)) {
                values.push_back(*c);
            }
        }
        if (!values.empty()) {
            map.emplace(*key, std::move(values));
        }
    }
    return map;
}

std::vector<char32_t> Lookup(const CandidateMap& map, char32_t c) {
    const auto it = map.find(c);
    return it == map.end() ? std::vector<char32_t>{c} : it->second;
}

std::u16string Utf16Of(char32_t c) {
    if (c < 0x10000) {
        return std::u16string(1, static_cast<char16_t>(c));
    }
    return {static_cast<char16_t>(0xD7C0 + (c >> 10)), static_cast<char16_t>(0xDC00 | (c & 0x3FF))};
}

class FormTable {
public:
    FormTable() : m_isCharacter(kPairCount, false), m_toTraditional(kPairCount, 0), m_toSimplified(kPairCount, 0) {
        const CandidateMap st = LoadCharacterDictionary("STCharacters.ocd2");
        const CandidateMap tw = LoadCharacterDictionary("TWVariants.ocd2");
        const CandidateMap ts = LoadCharacterDictionary("TSCharacters.ocd2");
        CodePageConverter cp936(CodePage::Cp936);
        CodePageConverter cp950(CodePage::Cp950);

        // The code page 936 bytes of c when it is a two-byte character there (round trip), else 0.
        auto twoByte936 = [&](char32_t c) -> std::uint16_t {
            const std::string bytes = cp936.EncodeExact(c);
            if (bytes.size() != 2 || cp936.Decode(bytes) != Utf16Of(c)) {
                return 0;
            }
            return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 |
                                              static_cast<unsigned char>(bytes[1]));
        };
        auto heldBy950 = [&](char32_t c) {
            const std::string bytes = cp950.EncodeExact(c);
            return !bytes.empty() && cp950.Decode(bytes) == Utf16Of(c);
        };

        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x01; trail <= 0xFF; ++trail) {
                if (!cp936.IsCharacter(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))) {
                    continue;
                }
                const std::size_t index =
                    PairIndex(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
                m_isCharacter[index] = true;
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const std::u16string decoded = cp936.Decode(std::string_view(bytes, 2));
                if (decoded.size() != 1) {
                    continue;
                }
                const char32_t c = decoded[0];
                const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
                const bool homeCode = twoByte936(c) == code; // the code c encodes back to

                // To traditional: each STCharacters candidate through TWVariants, in order; the first
                // that code page 950 holds, else the first that code page 936 holds.
                std::vector<char32_t> candidates;
                for (const char32_t v : Lookup(st, c)) {
                    for (const char32_t w : Lookup(tw, v)) {
                        candidates.push_back(w);
                    }
                }
                char32_t traditional = c;
                std::uint16_t traditionalCode = 0;
                for (const bool need950 : {true, false}) {
                    for (const char32_t w : candidates) {
                        const std::uint16_t wCode = twoByte936(w);
                        if (wCode != 0 && (!need950 || heldBy950(w))) {
                            traditional = w;
                            traditionalCode = wCode;
                            break;
                        }
                    }
                    if (traditionalCode != 0) {
                        break;
                    }
                }
                if (traditionalCode != 0 && traditional != c) {
                    m_toTraditional[index] = traditionalCode;
                    if (homeCode) {
                        m_traditionalChars.emplace(c, traditional);
                    }
                }

                // To simplified: the first TSCharacters candidate that code page 936 holds.
                for (const char32_t s : Lookup(ts, c)) {
                    const std::uint16_t sCode = twoByte936(s);
                    if (sCode != 0) {
                        if (s != c) {
                            m_toSimplified[index] = sCode;
                            if (homeCode) {
                                m_simplifiedChars.emplace(c, s);
                            }
                        }
                        break;
                    }
                }
            }
        }
    }

    bool IsCharacter(unsigned char lead, unsigned char trail) const {
        return IsLeadByte(lead) && m_isCharacter[PairIndex(lead, trail)];
    }

    std::uint16_t Map(std::uint16_t code, bool toTraditional) const {
        const auto lead = static_cast<unsigned char>(code >> 8);
        if (!IsLeadByte(lead)) {
            return 0;
        }
        const std::size_t index = PairIndex(lead, static_cast<unsigned char>(code));
        return toTraditional ? m_toTraditional[index] : m_toSimplified[index];
    }

    std::optional<char32_t> MapCharacter(char32_t c, bool toTraditional) const {
        const auto& map = toTraditional ? m_traditionalChars : m_simplifiedChars;
        const auto it = map.find(c);
        if (it == map.end()) {
            return std::nullopt;
        }
        return it->second;
    }

private:
    std::vector<bool> m_isCharacter;
    std::vector<std::uint16_t> m_toTraditional;
    std::vector<std::uint16_t> m_toSimplified;
    std::unordered_map<char32_t, char32_t> m_traditionalChars;
    std::unordered_map<char32_t, char32_t> m_simplifiedChars;
};

// Built on first use; a failed build throws and the next call tries again.
const FormTable& Table() {
    static const FormTable table;
    return table;
}

} // namespace

std::string OpenCCDataDir() {
    const char* dir = std::getenv("LUMO_OPENCC_DIR");
    return dir != nullptr && *dir != '\0' ? std::string(dir) : std::string(LUMO_OPENCC_DATA_DIR);
}

std::string MapFormUtf8(std::string_view utf8, bool toTraditional) {
    const FormTable& table = Table();
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto decoded = DecodeUtf8At(utf8, pos);
        if (!decoded) {
            out += utf8[pos++];
            continue;
        }
        if (const auto mapped = table.MapCharacter(decoded->first, toTraditional)) {
            AppendUtf8(out, *mapped);
        } else {
            out.append(utf8.substr(pos, decoded->second));
        }
        pos += decoded->second;
    }
    return out;
}

std::string MapForm936(std::string_view text, bool toTraditional) {
    const FormTable& table = Table();
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (pos + 1 < text.size() && table.IsCharacter(lead, static_cast<unsigned char>(text[pos + 1]))) {
            const auto trail = static_cast<unsigned char>(text[pos + 1]);
            const std::uint16_t mapped = table.Map(static_cast<std::uint16_t>(lead << 8 | trail), toTraditional);
            if (mapped != 0) {
                out += static_cast<char>(mapped >> 8);
                out += static_cast<char>(mapped & 0xFF);
            } else {
                out += static_cast<char>(lead);
                out += static_cast<char>(trail);
            }
            pos += 2;
        } else {
            out += static_cast<char>(lead);
            ++pos;
        }
    }
    return out;
}

std::uint16_t MapFormCode(std::uint16_t code, bool toTraditional) {
    return Table().Map(code, toTraditional);
}

} // namespace lumo
