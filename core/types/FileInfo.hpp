#pragma once
// What the file-header record of an instrument file says: its name, type, dates and texts. The setup
// records keep only the file type.

#include <cstdint>
#include <string>

#include "core/base/DateTime.hpp"

struct FileInfo {
    struct FileType {
        static constexpr unsigned int classVersion = 0;

        enum Type : std::int32_t {
            Result = 0,
            Report = 1,
            Setup = 2,
            Logger = 3,
            InstrumentAudio = 4,
            CommentedLogger = 5,
            Wave = 0x10000,
            TextTable = 0x10004,
            Unknown = 0x10006,  // a type word of no known kind
        };

        Type type = Report;

        bool operator==(const FileType&) const = default;
    };

    std::wstring name;  // trailing blanks and NULs removed
    FileType fileType;
    DateTime date{false};   // date and time of the file header
    std::wstring title;     // the header's text, trimmed
    DateTime date2{false};  // the second date of longer headers; invalid otherwise
    std::wstring ownerName;

    bool operator==(const FileInfo&) const = default;
};
