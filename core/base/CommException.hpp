#pragma once
// Failures of the instrument link and the remote services. The codes are listed with their texts in
// exceptionText; the communication layers add their own constructors and helpers here as they come.

#include <stdexcept>
#include <string>

class CommException : public std::runtime_error {
public:
    // `systemError` is the operating system's error number behind the failure, 0 when none.
    explicit CommException(int code, int systemError = 0, const std::string& what = "Communication error")
        : std::runtime_error(what), code_(code), systemError_(systemError) {}

    int code() const noexcept { return code_; }
    int systemError() const noexcept { return systemError_; }

private:
    int code_;
    int systemError_;
};

// The user broke off a running exchange with an instrument.
class CommBreakException : public std::runtime_error {
public:
    CommBreakException() : std::runtime_error("Operation terminated by user") {}
};
