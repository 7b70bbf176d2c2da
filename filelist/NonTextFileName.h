#pragma once
// The test that keeps program files, pictures and documents out of the list when dropped.
#include <string_view>

namespace lumo {

// True when the name ends with one of the fifteen non-text suffixes exe dll pif gif jpg bmp doc
// xls avi rar zip lnk flv ppt swf: its last three bytes equal a suffix with ASCII letter case
// ignored, and the first of them is not the second byte of a double-byte character. No dot is
// needed ("mydoc" is refused, "report.docx" is not). The name is a byte string (a full path);
// names shorter than three bytes end with no suffix.
bool IsNonTextFileName(std::string_view name);

} // namespace lumo
