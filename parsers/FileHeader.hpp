#pragma once
// Decoding of the file-header record (record 1) of an instrument file.
//
// Payload by byte offset: 0 name (8 narrow characters), 8 type word, 10 packed date, 12 packed time,
// 14 text (8 narrow characters), and in payloads of 13 words or more 22 a second packed date and
// 24 its time.

#include <cstdint>
#include <istream>

#include "core/types/FileInfo.hpp"

// The file type of a file-header type word: 0 a logger file, 1-255 a result file, high byte 1, 2, 3
// report, setup, logger, high byte 4 a commented logger, high byte 0x40 an instrument audio file, any
// other high byte Unknown.
FileInfo::FileType decodeFileType(std::uint16_t typeWord);

// Decodes a file-header payload of `payloadWords` words from the stream into `info`. Reads stop at
// the first that fails: the fields behind it keep their values and the stream is left failed. With
// `refuseSetupFiles` a setup file throws UnsupportedSetupFileException (after its type is stored).
void readFileHeader(std::istream& in, std::uint16_t payloadWords, FileInfo& info, bool refuseSetupFiles);
