#pragma once
// A FileList held in memory, for callers without a list control (lumoconv, tests).
#include "batch/FileList.h"
#include "convert/Errors.h"

#include <string>
#include <utility>
#include <vector>

namespace lumo {

class VectorFileList : public FileList {
public:
    VectorFileList() = default;
    explicit VectorFileList(std::vector<AnsiText> paths) : m_paths(std::move(paths)) {}

    int Count() const override { return static_cast<int>(m_paths.size()); }
    AnsiText Entry(int i) const override { return m_paths.at(CheckedIndex(i)); }
    void Replace(int i, const AnsiText& path) override { m_paths.at(CheckedIndex(i)) = path; }

    const std::vector<AnsiText>& Paths() const { return m_paths; }

private:
    size_t CheckedIndex(int i) const {
        if (i < 0 || i >= Count()) {
            throw ListError(FormatMessage("List index out of bounds (%d)", std::to_string(i)));
        }
        return static_cast<size_t>(i);
    }

    std::vector<AnsiText> m_paths;
};

} // namespace lumo
