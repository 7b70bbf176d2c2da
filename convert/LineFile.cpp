#include "convert/LineFile.h"

#include "convert/FileIo.h"
#include "convert/Lines.h"
#include "convert/SafeWrite.h"

namespace lumo {

std::vector<std::string> SplitLinesCopy(std::string_view text) {
    const auto views = SplitLines(text);
    return std::vector<std::string>(views.begin(), views.end());
}

bool RewriteFileLines(const AnsiText& path, const std::function<void(std::vector<std::string>&)>& edit) noexcept {
    try {
        // Checked before reading, so that a file that may not be written is not read for nothing.
        if (!IsRegularFile(path) || !MayRewriteFile(path)) {
            return false;
        }
        std::string bytes;
        if (!ReadWholeFile(path, bytes)) {
            return false;
        }
        // The line model ends the text at a NUL; writing the lines back would drop everything
        // after it (a UTF-16 file would lose nearly all of its content).
        if (bytes.find('\0') != std::string::npos) {
            return false;
        }
        auto lines = SplitLinesCopy(bytes);
        bytes.clear();
        bytes.shrink_to_fit();
        edit(lines);
        return WriteFileSafely(path, JoinLinesCrLf(lines)) == WriteStatus::Written;
    } catch (...) {
        return false;
    }
}

} // namespace lumo
