#include "convert/QuoteExchange.h"

#include "convert/LineFile.h"

namespace lumo {

AnsiText ReplaceInLine(std::string_view line, std::string_view search, std::string_view replacement) {
    AnsiText out;
    out.reserve(line.size());
    // charStart walks the line's characters as read from its start; it never falls behind pos.
    size_t charStart = 0;
    size_t pos = 0;
    while (pos < line.size()) {
        while (charStart < pos) {
            charStart += IsLeadByte(static_cast<unsigned char>(line[charStart])) ? 2 : 1;
        }
        if (!search.empty() && charStart == pos && line.substr(pos, search.size()) == search) {
            out.append(replacement);
            pos += search.size();
        } else {
            out.push_back(line[pos]);
            ++pos;
        }
    }
    return out;
}

void ReplaceInLines(std::vector<std::string>& lines, std::string_view search, std::string_view replacement) {
    for (auto& line : lines) {
        // Most lines hold no mark at all; they are left as they are without being copied.
        if (!search.empty() && line.find(search) != std::string::npos) {
            line = ReplaceInLine(line, search, replacement);
        }
    }
}

bool ReplaceInFile(const AnsiText& path, const AnsiText& search, const AnsiText& replacement) noexcept {
    return RewriteFileLines(path, [&](std::vector<std::string>& lines) { ReplaceInLines(lines, search, replacement); });
}

namespace {

std::vector<ReplaceRow> QuoteRows(const ConversionOptions& options, bool toCornerBrackets) {
    std::vector<ReplaceRow> rows;
    auto add = [&](std::string_view quote, std::string_view bracket) {
        rows.push_back(toCornerBrackets ? ReplaceRow{quote, bracket} : ReplaceRow{bracket, quote});
    };
    if (IsOn(options.DoubleQuotation)) {
        add(kLeftDoubleQuote, kLeftCornerBracket);
        add(kRightDoubleQuote, kRightCornerBracket);
    }
    if (IsOn(options.Quotation)) {
        add(kLeftSingleQuote, kLeftWhiteCornerBracket);
        add(kRightSingleQuote, kRightWhiteCornerBracket);
    }
    return rows;
}

void ExchangeInFile(const AnsiText& path, const std::vector<ReplaceRow>& rows) noexcept {
    if (rows.empty()) {
        return;
    }
    RewriteFileLines(path, [&](std::vector<std::string>& lines) {
        for (const auto& row : rows) {
            ReplaceInLines(lines, row.search, row.replacement);
        }
    });
}

} // namespace

std::vector<ReplaceRow> QuoteRowsBeforeConversion(ConversionDirection direction, const ConversionOptions& options) {
    if (direction != ConversionDirection::Gb2312ToBig5 && direction != ConversionDirection::Gb2312ToGbk) {
        return {};
    }
    return QuoteRows(options, true);
}

std::vector<ReplaceRow> QuoteRowsAfterConversion(ConversionDirection direction, const ConversionOptions& options) {
    if (direction != ConversionDirection::Big5ToGb2312 && direction != ConversionDirection::GbkToGb2312) {
        return {};
    }
    return QuoteRows(options, false);
}

void ExchangeQuotesBeforeConversion(const AnsiText& path, ConversionDirection direction,
                                    const ConversionOptions& options) noexcept {
    try {
        ExchangeInFile(path, QuoteRowsBeforeConversion(direction, options));
    } catch (...) {
        // The exchange reports nothing; the run reads the file as it is.
    }
}

void ExchangeQuotesAfterConversion(const AnsiText& path, ConversionDirection direction,
                                   const ConversionOptions& options) noexcept {
    try {
        ExchangeInFile(path, QuoteRowsAfterConversion(direction, options));
    } catch (...) {
    }
}

} // namespace lumo
