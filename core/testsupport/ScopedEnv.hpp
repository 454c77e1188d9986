#pragma once

#include <optional>
#include <string>

namespace vm::testsupport {

// Sets (or, with no value, removes) an environment variable for the life of the object and puts back
// what was there. The C library's time zone is re-read both times, so TZ may be set this way.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void set(const std::optional<std::string>& value) const;

    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace vm::testsupport
