#pragma once
// Failures of reading instrument files. Each exception names one cause; exceptionText turns it into
// the user's text, so a catch site needs no knowledge of the family.

#include <stdexcept>
#include <string>

class ParserException : public std::runtime_error {
public:
    // 1 file could not be opened, 2 read failure, 3 write failure, 4 unexpected end of file,
    // 5 stopped by the user; other codes are described by the what() text alone.
    explicit ParserException(int code, const std::string& what = {})
        : std::runtime_error(what), code_(code) {}

    int code() const noexcept { return code_; }

private:
    int code_;
};

// The file's contents break its format.
class InvalidFileFormatException : public ParserException {
public:
    // Kinds: 1 a record too short (length, expected minimum and record identifier tell which),
    // 2 missing file information header, 3 missing unit header, 4 invalid channel, 5 invalid profile.
    explicit InvalidFileFormatException(int kind, int length = 0, int expectedLength = 0, int recordId = 0)
        : ParserException(0, "File format error"),
          kind_(kind),
          length_(length),
          expectedLength_(expectedLength),
          recordId_(recordId) {}

    int kind() const noexcept { return kind_; }
    int length() const noexcept { return length_; }
    int expectedLength() const noexcept { return expectedLength_; }
    int recordId() const noexcept { return recordId_; }

private:
    int kind_;
    int length_;
    int expectedLength_;
    int recordId_;
};

class UnsupportedInstrumentException : public ParserException {
public:
    explicit UnsupportedInstrumentException(int model)
        : ParserException(0, "Unsupported instrument"), model_(model) {}

    int model() const noexcept { return model_; }

private:
    int model_;
};

// The instrument's file system is older than the parser reads. Versions in hundredths (123 is 1.23).
class UnsupportedFilesysverException : public ParserException {
public:
    UnsupportedFilesysverException(int minVersion, int fileVersion, int model, int variant)
        : ParserException(0, "Unsupported file system version"),
          minVersion_(minVersion),
          fileVersion_(fileVersion),
          model_(model),
          variant_(variant) {}

    int minVersion() const noexcept { return minVersion_; }
    int fileVersion() const noexcept { return fileVersion_; }
    int model() const noexcept { return model_; }
    int variant() const noexcept { return variant_; }

private:
    int minVersion_;
    int fileVersion_;
    int model_;
    int variant_;
};

class UnsupportedFileTypeException : public ParserException {
public:
    UnsupportedFileTypeException() : ParserException(0, "Unsupported file type") {}
};

// An instrument setup file was opened as a measurement file.
class UnsupportedSetupFileException : public ParserException {
public:
    UnsupportedSetupFileException() : ParserException(0, "Setup file opened as a measurement") {}
};

// Temporary data for a file could not be created; carries the operating system's error number.
class TempDataException : public ParserException {
public:
    explicit TempDataException(int systemError)
        : ParserException(0, "Failed to create temporary data"), systemError_(systemError) {}

    int systemError() const noexcept { return systemError_; }

private:
    int systemError_;
};

// Not all results that the file header announces were found in the file.
class MissingResultsException : public ParserException {
public:
    MissingResultsException() : ParserException(0, "Missing results") {}
};

// An operation refused a session of several files.
class MultiFileNotAllowedException : public ParserException {
public:
    MultiFileNotAllowedException() : ParserException(0, "Multifiles are not allowed") {}
};
