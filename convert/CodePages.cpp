#include "convert/CodePages.h"

#include "convert/Errors.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/uset.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace lumo {
namespace {

UConverter* OpenConverter(CodePage codePage) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(IcuConverterName(codePage), &error);
    if (U_FAILURE(error) || converter == nullptr) {
        if (converter != nullptr) {
            ucnv_close(converter);
        }
        throw ConversionUnavailableError(std::string("无法载入代码页转换表 ") + IcuConverterName(codePage) + "（ICU：" +
                                         u_errorName(error) + "）");
    }
    return converter;
}

// Encoding callback: every character without a mapping, default-ignorable ones included, gives "?".
void QuestionMarkCallback(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32,
                          UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR) {
        return; // reset, close, clone: nothing to write
    }
    *error = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, "?", 1, 0, error);
}

bool IsControlByte(unsigned char b) {
    return b < 0x20 || b == 0x7F;
}

// The characters whose best-fit mapping in the code page is a control byte (U+FFE9..U+FFEE in code
// page 936), plus U+FFFD. Sorted. Encoding replaces them with "?" before ICU sees them.
std::vector<char16_t> FindControlFallbacks(CodePage codePage) {
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(OpenConverter(codePage), &ucnv_close);
    ucnv_setFallback(converter.get(), true);
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    std::unique_ptr<USet, decltype(&uset_close)> roundTrip(uset_openEmpty(), &uset_close);
    std::unique_ptr<USet, decltype(&uset_close)> withFallbacks(uset_openEmpty(), &uset_close);
    ucnv_getUnicodeSet(converter.get(), roundTrip.get(), UCNV_ROUNDTRIP_SET, &error);
    ucnv_getUnicodeSet(converter.get(), withFallbacks.get(), UCNV_ROUNDTRIP_AND_FALLBACK_SET, &error);
    if (U_FAILURE(error)) {
        throw ConversionUnavailableError(std::string("无法读取代码页转换表 ") + IcuConverterName(codePage) + "（ICU：" +
                                         u_errorName(error) + "）");
    }
    uset_removeAll(withFallbacks.get(), roundTrip.get());
    std::vector<char16_t> found{u'\uFFFD'};
    const int32_t count = uset_size(withFallbacks.get());
    for (int32_t i = 0; i < count; ++i) {
        const UChar32 c = uset_charAt(withFallbacks.get(), i);
        if (c > 0xFFFF) {
            continue; // neither code page has characters beyond the BMP
        }
        const UChar unit = static_cast<UChar>(c);
        char bytes[8];
        error = U_ZERO_ERROR;
        const int32_t length = ucnv_fromUChars(converter.get(), bytes, sizeof bytes, &unit, 1, &error);
        if (U_SUCCESS(error) &&
            std::any_of(bytes, bytes + length, [](char b) { return IsControlByte(static_cast<unsigned char>(b)); })) {
            found.push_back(static_cast<char16_t>(c));
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

const std::vector<char16_t>& ControlFallbacks(CodePage codePage) {
    if (codePage == CodePage::Cp936) {
        static const std::vector<char16_t> cp936 = FindControlFallbacks(CodePage::Cp936);
        return cp936;
    }
    static const std::vector<char16_t> cp950 = FindControlFallbacks(CodePage::Cp950);
    return cp950;
}

} // namespace

const char* IcuConverterName(CodePage codePage) {
    return codePage == CodePage::Cp936 ? "windows-936-2000" : "windows-950-2000";
}

CodePageConverter::CodePageConverter(CodePage codePage) : m_codePage(codePage) {
    // Built up in order; a throw part-way releases what was opened.
    std::unique_ptr<UConverter, decltype(&ucnv_close)> decoder(OpenConverter(codePage), &ucnv_close);
    std::unique_ptr<UConverter, decltype(&ucnv_close)> encoder(OpenConverter(codePage), &ucnv_close);
    std::unique_ptr<UConverter, decltype(&ucnv_close)> exact(OpenConverter(codePage), &ucnv_close);
    ControlFallbacks(codePage);

    UErrorCode error = U_ZERO_ERROR;
    ucnv_setToUCallBack(decoder.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    ucnv_setFallback(encoder.get(), true);
    ucnv_setFromUCallBack(encoder.get(), QuestionMarkCallback, nullptr, nullptr, nullptr, &error);
    ucnv_setFromUCallBack(exact.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    ucnv_setToUCallBack(exact.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    if (U_FAILURE(error)) {
        throw ConversionUnavailableError(std::string("无法设置代码页转换器 ") + IcuConverterName(codePage) + "（ICU：" +
                                         u_errorName(error) + "）");
    }
    m_decoder = decoder.release();
    m_encoder = encoder.release();
    m_exact = exact.release();
}

CodePageConverter::~CodePageConverter() {
    ucnv_close(m_decoder);
    ucnv_close(m_encoder);
    ucnv_close(m_exact);
}

std::u16string CodePageConverter::Decode(std::string_view text) {
    // ICU's own substitution replaces a lead byte together with a following byte that lies in the
    // code page's trail range even when the pair is no character (code page 950 has 4220 such pairs,
    // e.g. A2 A0 or 81 80). It stops instead (STOP callback); each stop gives one U+FFFD for the first
    // byte of the bad sequence, and decoding starts again at the byte after it.
    std::u16string out(text.size(), u'\0'); // never more units than bytes
    UChar* const begin = reinterpret_cast<UChar*>(out.data());
    UChar* target = begin;
    const char* source = text.data();
    const char* const end = text.data() + text.size();
    while (source < end) {
        ucnv_resetToUnicode(m_decoder);
        UErrorCode error = U_ZERO_ERROR;
        ucnv_toUnicode(m_decoder, &target, begin + out.size(), &source, end, nullptr, true, &error);
        if (U_SUCCESS(error)) {
            break;
        }
        if (error != U_INVALID_CHAR_FOUND && error != U_ILLEGAL_CHAR_FOUND && error != U_TRUNCATED_CHAR_FOUND) {
            throw ConversionUnavailableError(std::string("代码页转换失败 ") + IcuConverterName(m_codePage) + "（ICU：" +
                                             u_errorName(error) + "）");
        }
        char invalid[8];
        int8_t invalidLength = sizeof invalid;
        UErrorCode ignored = U_ZERO_ERROR;
        ucnv_getInvalidChars(m_decoder, invalid, &invalidLength, &ignored);
        const char* const badStart = source - std::max<int8_t>(invalidLength, 1);
        *target++ = 0xFFFD;
        source = badStart + 1;
    }
    out.resize(static_cast<std::size_t>(target - begin));
    return out;
}

std::string CodePageConverter::Encode(std::u16string_view text) {
    const auto& controls = ControlFallbacks(m_codePage);
    std::u16string filtered(text);
    for (auto& unit : filtered) {
        if (unit >= controls.front() && std::binary_search(controls.begin(), controls.end(), unit)) {
            unit = u'?';
        }
    }
    std::string out(filtered.size() * 2 + 2, '\0'); // a character takes at most two bytes
    ucnv_resetFromUnicode(m_encoder);
    UErrorCode error = U_ZERO_ERROR;
    char* target = out.data();
    const UChar* source = reinterpret_cast<const UChar*>(filtered.data());
    ucnv_fromUnicode(m_encoder, &target, out.data() + out.size(), &source, source + filtered.size(), nullptr, true,
                     &error);
    if (U_FAILURE(error)) {
        throw ConversionUnavailableError(std::string("代码页转换失败 ") + IcuConverterName(m_codePage) + "（ICU：" +
                                         u_errorName(error) + "）");
    }
    out.resize(static_cast<std::size_t>(target - out.data()));
    return out;
}

bool CodePageConverter::IsCharacter(unsigned char lead, unsigned char trail) {
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    UChar units[4];
    UErrorCode error = U_ZERO_ERROR;
    ucnv_resetToUnicode(m_exact);
    const int32_t length = ucnv_toUChars(m_exact, units, 4, bytes, 2, &error);
    return U_SUCCESS(error) && length == 1;
}

std::string CodePageConverter::EncodeExact(char32_t c) {
    UChar units[2];
    int32_t unitCount = 0;
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return {};
    }
    if (c > 0xFFFF) {
        units[unitCount++] = static_cast<UChar>(0xD7C0 + (c >> 10));
        units[unitCount++] = static_cast<UChar>(0xDC00 | (c & 0x3FF));
    } else {
        units[unitCount++] = static_cast<UChar>(c);
    }
    char bytes[8];
    UErrorCode error = U_ZERO_ERROR;
    ucnv_resetFromUnicode(m_exact);
    const int32_t length = ucnv_fromUChars(m_exact, bytes, sizeof bytes, units, unitCount, &error);
    if (U_FAILURE(error) || error == U_STRING_NOT_TERMINATED_WARNING) {
        return {};
    }
    return std::string(bytes, static_cast<std::size_t>(length));
}

} // namespace lumo
