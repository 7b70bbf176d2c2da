#include "convert/FileConversion.h"

#include "convert/Conversions.h"
#include "convert/LineBreaks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace lumo {

StreamResult ConvertFileContent(int fd, ConversionDirection direction, SafeFileWriter& writer, std::size_t pieceSize) {
    StreamConverter converter(direction);
    LineBreakNormalizer normalizer;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    // Buffers are reused from piece to piece; none is zero-filled beyond what a piece needs.
    // A small file needs no more than its own size (plus one byte to see its end).
    if (struct stat st {}; ::fstat(fd, &st) == 0 && st.st_size >= 0) {
        pieceSize = std::clamp<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, 1, pieceSize);
    }
    const std::unique_ptr<char[]> piece(new char[pieceSize]);
    std::string normalized;
    std::string converted;
    normalized.reserve(pieceSize + pieceSize / 8 + 16);
    converted.reserve(pieceSize + pieceSize / 4 + 16);

    for (;;) {
        const ssize_t n = ::read(fd, piece.get(), pieceSize);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return StreamResult::ReadFailed;
        }
        normalized.clear();
        converted.clear();
        if (n == 0) {
            normalizer.Finish(normalized);
            converter.Feed(normalized, converted);
            converter.Finish(converted);
            return writer.Write(converted) ? StreamResult::Converted : StreamResult::WriteFailed;
        }
        const std::string_view bytes(piece.get(), static_cast<size_t>(n));
        if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr) {
            return StreamResult::HoldsNul;
        }
        normalizer.Feed(bytes, normalized);
        converter.Feed(normalized, converted);
        if (!writer.Write(converted)) {
            return StreamResult::WriteFailed;
        }
    }
}

} // namespace lumo
