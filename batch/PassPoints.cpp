#include "batch/PassPoints.h"

#include "convert/CharsetTag.h"
#include "convert/FileIo.h"
#include "convert/LineFile.h"
#include "convert/Lines.h"
#include "convert/QuoteExchange.h"
#include "convert/SafeWrite.h"

namespace lumo {

// Each pass on disk splits the file into lines, edits them and writes every line followed by
// CR LF. None of the edits puts a CR, an LF or a NUL into a line, so splitting the written text
// again gives back the same lines: a chain of passes is the same as one split, all the edits in
// their order on the lines, and one join.

bool PassesAct(ConversionDirection direction, const ConversionOptions& options) {
    return !QuoteRowsBeforeConversion(direction, options).empty() ||
           CharsetTagModeAfterConversion(direction, options) != 0 ||
           !QuoteRowsAfterConversion(direction, options).empty();
}

void PreConversionPasses(const AnsiText& path, std::string& fileBytes, ConversionDirection direction,
                         const ConversionOptions& options) {
    try {
        const auto rows = QuoteRowsBeforeConversion(direction, options);
        if (rows.empty() || fileBytes.find('\0') != std::string::npos) {
            return;
        }
        // Where the pass on disk could not rewrite the file, the run would read it unchanged.
        if (!IsRegularFile(path) || !MayRewriteFile(path)) {
            return;
        }
        auto lines = SplitLinesCopy(fileBytes);
        for (const auto& row : rows) {
            ReplaceInLines(lines, row.search, row.replacement);
        }
        fileBytes = JoinLinesCrLf(lines);
    } catch (...) {
        // Like a pass that fails on disk: the bytes stay as they are and the run goes on.
    }
}

void PostConversionPasses(const AnsiText& /*path*/, std::string& convertedText, ConversionDirection direction,
                          const ConversionOptions& options) {
    try {
        const int tagMode = CharsetTagModeAfterConversion(direction, options);
        const auto rows = QuoteRowsAfterConversion(direction, options);
        if ((tagMode == 0 && rows.empty()) || convertedText.find('\0') != std::string::npos) {
            return;
        }
        auto lines = SplitLinesCopy(convertedText);
        if (tagMode != 0) {
            RewriteCharsetTagInLines(lines, tagMode);
        }
        for (const auto& row : rows) {
            ReplaceInLines(lines, row.search, row.replacement);
        }
        convertedText = JoinLinesCrLf(lines);
    } catch (...) {
    }
}

} // namespace lumo
