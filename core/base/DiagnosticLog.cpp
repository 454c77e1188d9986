#include "core/base/DiagnosticLog.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <utility>

#include "core/base/DateTime.hpp"
#include "core/base/PathText.hpp"
#include "core/base/ProgramFolders.hpp"
#include "core/base/ProgramVersion.hpp"
#include "core/base/ResString.hpp"
#include "platform/FileDescriptor.hpp"
#include "platform/FileIo.hpp"
#include "platform/TextCodec.hpp"

namespace {

std::mutex sinkMutex;
std::shared_ptr<const DiagnosticSink> currentSink;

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

struct DiagnosticLogFile::State {
    std::mutex mutex;
    vm::platform::FileDescriptor fd;
    std::shared_ptr<LogEcho> echo;

    void close() {
        std::lock_guard lock(mutex);
        fd.reset();
    }
    bool addText(std::wstring_view text, std::uint32_t colour) {
        bool written = true;
        std::shared_ptr<LogEcho> target;
        try {
            const std::string bytes = vm::platform::toUtf8(text);
            std::lock_guard lock(mutex);
            target = echo;
            written = !fd || vm::platform::writeAll(fd.get(), bytes.data(), bytes.size()).ok();
        } catch (...) {
            written = false;
        }
        if (target) {
            try {
                target->appendText(text, colour);
            } catch (...) {
                // the window is a convenience; the file has the text
            }
        }
        return written;
    }
};

DiagnosticLogFile::DiagnosticLogFile(bool liteMode, bool withHeader)
    : state_(std::make_shared<State>()), liteMode_(liteMode), withHeader_(withHeader) {}

DiagnosticLogFile::~DiagnosticLogFile() {
    Close();
    setEcho(nullptr);  // a sink that outlives this log must not reach a window that is gone
}

int DiagnosticLogFile::Open(std::wstring_view path, bool append) {
    Close();
    try {
        const std::filesystem::path file = PathFromText(path);
        // Not truncated at open: the file may belong to another log, which the lock tells.
        vm::platform::FileDescriptor fd =
            vm::platform::FileDescriptor::open(file, O_RDWR | O_CREAT | (append ? O_APPEND : 0), 0600);
        if (!fd)
            return errno;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            return errno == EWOULDBLOCK ? EBUSY : errno;
        if (append ? ::lseek(fd.get(), 0, SEEK_END) < 0 : ::ftruncate(fd.get(), 0) != 0)
            return append ? -1 : errno;
        {
            std::lock_guard lock(state_->mutex);
            state_->fd = std::move(fd);
        }
        if (withHeader_)
            Write(diagnosticLogHeader(liteMode_));
        return 0;
    } catch (...) {
        Close();
        return -1;
    }
}

bool DiagnosticLogFile::Write(std::wstring_view text) {
    return AddText(text, kLogDefaultColour);
}

bool DiagnosticLogFile::AddText(std::wstring_view text, std::uint32_t colour) {
    return state_->addText(text, colour);
}

bool DiagnosticLogFile::AddText(unsigned resourceId, std::uint32_t colour) {
    try {
        return AddText(LoadResString(resourceId), colour);
    } catch (...) {
        return false;
    }
}

void DiagnosticLogFile::setEcho(std::shared_ptr<LogEcho> echo) {
    std::lock_guard lock(state_->mutex);
    state_->echo = std::move(echo);
}

void DiagnosticLogFile::Close() {
    state_->close();
}

bool DiagnosticLogFile::isOpen() const {
    std::lock_guard lock(state_->mutex);
    return state_->fd.isOpen();
}

DiagnosticSink DiagnosticLogFile::sink() const {
    return [state = state_, mutex = lockHandle()](std::wstring_view text) {
        try {
            std::lock_guard lock(*mutex);
            for (const std::wstring& line : Logger::splitLines(text)) {
                if (!state->addText(Logger::formatLine(line, true, true), kLogDefaultColour))
                    break;
            }
        } catch (...) {
            // a log line is never worth a failure of the caller
        }
    };
}
