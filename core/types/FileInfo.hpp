#pragma once

#include <cstdint>

// Header information of an instrument file. Only the file type is kept with the setup records.
class FileInfo {
public:
    struct FileType {
        static constexpr unsigned int classVersion = 0;

        std::int32_t type = 0;

        friend bool operator==(const FileType&, const FileType&) = default;
    };
};
