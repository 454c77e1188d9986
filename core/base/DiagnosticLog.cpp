#include "core/base/DiagnosticLog.hpp"

#include <memory>
#include <mutex>
#include <utility>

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
