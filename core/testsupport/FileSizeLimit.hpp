#pragma once

#include <sys/resource.h>

namespace vm::testsupport {

// Lets the process write at most `bytes` into any file while the object lives; a write past it fails
// with EFBIG instead of raising SIGXFSZ. Puts back the limit and the signal's handler when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace vm::testsupport
