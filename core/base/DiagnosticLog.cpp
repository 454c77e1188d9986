#include "core/base/DiagnosticLog.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <locale>
#include <mutex>
#include <utility>

#include "core/base/DateTime.hpp"
#include "core/base/PathText.hpp"
#include "core/base/ProgramFolders.hpp"
#include "core/base/ProgramVersion.hpp"
#include "platform/TextCodec.hpp"

namespace {

std::mutex sinkMutex;
std::shared_ptr<const DiagnosticSink> currentSink;

// Letters and digits beyond ASCII by Unicode, whatever locale the process runs in.
bool isAlphanumeric(wchar_t c) {
    static const std::ctype<wchar_t>* const facet = []() -> const std::ctype<wchar_t>* {
        try {
            static const std::locale utf8("C.UTF-8");
            return &std::use_facet<std::ctype<wchar_t>>(utf8);
        } catch (...) {
            return nullptr;  // no such locale: everything beyond ASCII counts as a sign
        }
    }();
    return facet && facet->is(std::ctype_base::alnum, c);
}

bool writeAll(int fd, const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void logDiagnostic(std::wstring_view line) {
    std::shared_ptr<const DiagnosticSink> sink;
    {
        std::lock_guard lock(sinkMutex);
        sink = currentSink;
    }
    // Called outside the lock: a slow sink must not hold up the other threads' lines.
    if (sink) {
        (*sink)(line);
    }
}

DiagnosticSink setDiagnosticSink(DiagnosticSink sink) {
    auto next = sink ? std::make_shared<const DiagnosticSink>(std::move(sink)) : nullptr;
    std::lock_guard lock(sinkMutex);
    auto before = std::exchange(currentSink, std::move(next));
    return before ? *before : DiagnosticSink{};
}

std::wstring instrumentLogName(int instrumentNumber) {
    return L"veltramond_" + std::to_wstring(instrumentNumber) + L".log";
}

std::wstring diagnosticLogPath(std::wstring_view fileName) {
    return GetAppDataFolder(false) + L"/" + std::wstring(fileName);
}

std::wstring diagnosticLogHeader(bool liteMode) {
    const VersionInfo version(liteMode);
    return std::wstring(33, L'=') + L"\n" + DateTime::Now().Format(0) + L"\t" + version.getProductName() +
           L" " + version.getVersionText() + L"\n";
}

std::wstring formatDiagnosticLines(std::wstring_view text, bool withTime, std::wstring_view context) {
    std::wstring prefix;
    if (withTime)
        prefix = DateTime::Now().Format(0) + L"\t";
    if (!context.empty())
        prefix += std::wstring(context) + L"\t";
    std::wstring out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring_view::npos)
            end = text.size();
        if (end > start) {
            out += prefix;
            for (const wchar_t c : text.substr(start, end - start))
                out += (static_cast<std::uint32_t>(c) > 127 && !isAlphanumeric(c)) ? L'.' : c;
            out += L'\n';
        }
        start = end + 1;
    }
    return out;
}

struct DiagnosticLogFile::State {
    std::mutex mutex;
    int fd = -1;

    void close() {
        std::lock_guard lock(mutex);
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    bool write(std::wstring_view text) {
        try {
            const std::string bytes = vm::platform::toUtf8(text);
            std::lock_guard lock(mutex);
            return fd < 0 || writeAll(fd, bytes);
        } catch (...) {
            return false;
        }
    }
};

DiagnosticLogFile::DiagnosticLogFile(bool liteMode)
    : state_(std::make_shared<State>()), liteMode_(liteMode) {}

DiagnosticLogFile::~DiagnosticLogFile() {
    Close();
}

int DiagnosticLogFile::Open(std::wstring_view path, bool append) {
    Close();
    try {
        const std::filesystem::path file = PathFromText(path);
        // Not truncated at open: the file may belong to another logger, which the lock tells.
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (append ? O_APPEND : 0), 0600);
        if (fd < 0)
            return errno;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno == EWOULDBLOCK ? EBUSY : errno;
            ::close(fd);
            return err;
        }
        if (append ? ::lseek(fd, 0, SEEK_END) < 0 : ::ftruncate(fd, 0) != 0) {
            const int err = errno;
            ::close(fd);
            return append ? -1 : err;
        }
        {
            std::lock_guard lock(state_->mutex);
            state_->fd = fd;
        }
        Write(diagnosticLogHeader(liteMode_));
        return 0;
    } catch (...) {
        Close();
        return -1;
    }
}

bool DiagnosticLogFile::Write(std::wstring_view text) {
    return state_->write(text);
}

void DiagnosticLogFile::Close() {
    state_->close();
}

bool DiagnosticLogFile::isOpen() const {
    std::lock_guard lock(state_->mutex);
    return state_->fd >= 0;
}

bool DiagnosticLogFile::Log(std::wstring_view text, bool withTime, std::wstring_view context) {
    try {
        return Write(formatDiagnosticLines(text, withTime, context));
    } catch (...) {
        return false;
    }
}

DiagnosticSink DiagnosticLogFile::sink() const {
    return [state = state_](std::wstring_view line) {
        try {
            state->write(formatDiagnosticLines(line, true));
        } catch (...) {
            // a log line is never worth a failure of the caller
        }
    };
}
