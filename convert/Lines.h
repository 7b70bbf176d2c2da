#pragma once
// A text file as a list of lines, the way the file passes and the type list read and write it.
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// Splits text into lines. The text ends at its first NUL. CR LF, a lone CR and a lone LF each
// end one line (so LF CR and CR CR LF end two); a break at the very end begins no empty last
// line; an empty text gives no lines. The views point into text.
std::vector<std::string_view> SplitLines(std::string_view text);

// Every line followed by CR LF, the last one too. No lines give an empty text.
std::string JoinLinesCrLf(const std::vector<std::string_view>& lines);
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

} // namespace lumo
