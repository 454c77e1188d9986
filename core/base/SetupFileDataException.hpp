#pragma once

#include <stdexcept>
#include <string>

// Failure reading instrument setup file data: 0 file could not be opened, 1 not a setup file,
// 2 update failed, 3 format error, 4 device not supported, 5 firmware not supported.
class SetupFileDataException : public std::runtime_error {
public:
    explicit SetupFileDataException(int code, const std::string& what = "Setup file error")
        : std::runtime_error(what), code_(code) {}

    int code() const noexcept { return code_; }

private:
    int code_;
};
