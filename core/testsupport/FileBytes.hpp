#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Whole-file reads and writes for tests. Both throw std::runtime_error when the file cannot be opened,
// read or written, so that a test reports the file rather than comparing against empty bytes.
namespace vm::testsupport {

std::string readAll(const std::filesystem::path& path);

// The file's bytes in another byte container (std::vector<char>, std::vector<std::uint8_t> …).
template <class Bytes>
Bytes readAllAs(const std::filesystem::path& path) {
    static_assert(sizeof(typename Bytes::value_type) == 1, "a container of bytes");
    const std::string bytes = readAll(path);
    return Bytes(bytes.begin(), bytes.end());
}

// Replaces the file's contents (or adds to its end when `append`), making its folders as needed.
void writeFile(const std::filesystem::path& path, std::string_view bytes, bool append = false);

template <class Bytes, class = std::enable_if_t<sizeof(typename Bytes::value_type) == 1>>
void writeFile(const std::filesystem::path& path, const Bytes& bytes, bool append = false) {
    writeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), append);
}

// The names of a folder's entries, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

}  // namespace vm::testsupport
