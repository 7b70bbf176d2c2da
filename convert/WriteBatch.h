#pragma once
// Safe writes of many files with one flush to disk instead of one flush per file.
//
// A run over thousands of small files would spend nearly all its time waiting for each file's
// flush. A batch takes writers whose content is complete, and when it is committed it syncs each
// file system involved once and then puts the files in place one by one, in the order they came.
// Until then every old file is untouched; a crash leaves at most temporary files beside them.
#include "convert/SafeWrite.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace lumo {

class WriteBatch {
public:
    // Told how putting one file in place went. May throw: see Commit.
    using Done = std::function<void(WriteStatus)>;

    explicit WriteBatch(std::size_t maxFiles = 512, std::size_t maxBytes = std::size_t{64} << 20);
    ~WriteBatch(); // abandons what was not committed: those files stay as they were
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Takes an open writer that has been given its whole content. done is called when the file is
    // in place (or failed), in the order of Add. A full batch, or a writer that already failed, is
    // committed at once, so done may run (and throw) inside Add.
    void Add(std::unique_ptr<SafeFileWriter> writer, Done done);

    // Flushes and puts every waiting file in place, calling each done in turn. When a done throws,
    // the files after it are abandoned (left as they were) and the exception goes on.
    void Commit();

private:
    struct Waiting {
        std::unique_ptr<SafeFileWriter> writer;
        Done done;
        WriteStatus sealed;
    };

    std::vector<Waiting> m_waiting;
    std::size_t m_bytes = 0;
    const std::size_t m_maxFiles;
    const std::size_t m_maxBytes;
};

} // namespace lumo
