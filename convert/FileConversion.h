#pragma once
// Converting a file's content piece by piece, for files too large to hold whole in memory.
#include "convert/Direction.h"
#include "convert/SafeWrite.h"

#include <cstddef>

namespace lumo {

enum class StreamResult {
    Converted,   // everything read, converted and handed to the writer (not yet committed)
    HoldsNul,    // the content holds a NUL byte; the writer got an unspecified part
    ReadFailed,  // reading failed part-way
    WriteFailed, // the writer refused a piece
};

// Reads the file open on fd to its end (at most pieceSize bytes at a time, fewer for a small file), makes its line breaks CR LF (NormalizeLineBreaks), converts
// it in direction and writes the result to writer, which must be open. The bytes handed to the
// writer are exactly ConvertText(direction, NormalizeLineBreaks(content)) for a content without
// NUL; memory stays at a few pieces whatever the file's size. The caller commits the writer on
// Converted and abandons it otherwise. Throws ConversionUnavailableError when the tables cannot be
// built (before anything is written).
StreamResult ConvertFileContent(int fd, ConversionDirection direction, SafeFileWriter& writer,
                                std::size_t pieceSize = std::size_t{1} << 20);

} // namespace lumo
