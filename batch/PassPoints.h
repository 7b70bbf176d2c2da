#pragma once
// The two pass points of a conversion run: the file passes that go with the conversion of a file's
// content (quotation-mark exchange, charset tag rewrite), applied to the text in memory.
//
// The run reads a file once, hands its bytes to PreConversionPasses, makes its line breaks CR LF,
// converts, hands the converted text to PostConversionPasses and writes the result once. The
// bytes that come out are exactly those that the passes would leave if each of them read and
// rewrote the file on disk in turn (ExchangeQuotesBeforeConversion before the file's text is read;
// RewriteCharsetTagAfterConversion and then ExchangeQuotesAfterConversion on the written file).
#include "batch/ConversionOptions.h"
#include "convert/AnsiText.h"
#include "convert/Direction.h"

#include <string>

namespace lumo {

// True when, for this direction and these options, either pass point may change a file's text.
// Where none can, the run converts a file piece by piece instead of holding it whole.
bool PassesAct(ConversionDirection direction, const ConversionOptions& options);

// The quotation-mark exchange before the conversion (directions 3 and 4; double marks, then
// single ones) on fileBytes, the file's bytes as read from path. Where it acts the bytes become the
// file's lines each followed by CR LF. It does nothing when the file at path may not be rewritten
// (MayRewriteFile false, e.g. read-only), since the pass on disk would then leave the file as it
// is, nor for bytes holding a NUL. Never throws; on any failure fileBytes stays as it was.
void PreConversionPasses(const AnsiText& path, std::string& fileBytes, ConversionDirection direction,
                         const ConversionOptions& options);

// The charset tag rewrite (mode 2 for direction 1, mode 1 for direction 3, with AlterTag on), then
// the quotation-mark exchange after the conversion (directions 1 and 5), on convertedText, the text
// about to be written to path. Where a pass acts the text becomes its lines each followed by
// CR LF. The run writes the result only where it may write the file, so no test of path is made.
// Nothing is done for a text holding a NUL. Never throws; on any failure convertedText stays as it
// was.
void PostConversionPasses(const AnsiText& path, std::string& convertedText, ConversionDirection direction,
                          const ConversionOptions& options);

} // namespace lumo
