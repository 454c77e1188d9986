#pragma once

#include <stdexcept>
#include <string>

// Failure reading a user file: 1-5 as the project database's codes 1-5, 6 temporary data not
// created, 7 main document file missing.
class UserFileParserException : public std::runtime_error {
public:
    explicit UserFileParserException(int code, const std::string& what = "User file error")
        : std::runtime_error(what), code_(code) {}

    int code() const noexcept { return code_; }

private:
    int code_;
};
