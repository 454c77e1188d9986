#pragma once
// Failures of the project database and of its tag queries.

#include <stdexcept>
#include <string>
#include <system_error>

namespace trp {

// Codes: 1 invalid temporary path, 2 serialization error, 3 project cannot be opened, 4 compression
// error, 5 decompression error, 6 contents tree error, 7 move destination not a folder, 8 document
// not created, 9 object is not a view, 10 invalid object path, 11 temporary data not created,
// 12 operation terminated, 13 name already exists, 14 word processor missing, 15 invalid database.
// A code-constructed exception's what() is the fixed text "trp_exception"; its user text comes from
// the code (exceptionText).
class trp_exception : public std::runtime_error {
public:
    trp_exception() : trp_exception(0) {}
    explicit trp_exception(int code, const std::string& what = "trp_exception")
        : std::runtime_error(what), code_(code) {}
    explicit trp_exception(const std::string& what) : std::runtime_error(what), code_(0) {}

    int code() const noexcept { return code_; }

private:
    int code_;
};

// A file-system failure inside the project database.
class trp_filesystem_exception : public trp_exception {
public:
    explicit trp_filesystem_exception(std::error_code error) : trp_exception(0), error_(error) {}

    const std::error_code& error() const noexcept { return error_; }

private:
    std::error_code error_;
};

// The project was written by a newer program version; what() names the version found.
class trp_unsupported_class_version_exception : public trp_exception {
public:
    explicit trp_unsupported_class_version_exception(const std::string& what) : trp_exception(0, what) {}
};

// Syntax error of a tag query: 1 syntax error, 2 category name expected, 3 relation expected, 4 tag
// value expected, 5 empty string, 6 unclosed string, 7 unexpected ')', 8 missing ')'.
class tag_query_parser_exception : public std::runtime_error {
public:
    explicit tag_query_parser_exception(int code, const std::string& what = "Tag query error")
        : std::runtime_error(what), code_(code) {}

    int code() const noexcept { return code_; }

private:
    int code_;
};

}  // namespace trp
