#pragma once
// A scratch folder for one test, removed with everything in it when the test ends.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace lumo::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's path, ending in "/".
    const std::string& Path() const { return m_path; }
    // Path() + name.
    std::string operator/(std::string_view name) const { return m_path + std::string(name); }

    // Writes bytes to Path() + name and returns that path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::string m_path;
};

// How many entries a folder holds (a temporary file left behind shows up here).
std::size_t EntriesIn(const std::string& folder);

// The whole content of a file; "<missing>" when it cannot be read.
std::string ReadFile(const std::string& path);

} // namespace lumo::test
