#pragma once
// What a measurement document needs of the application: whether the main window exists, the project
// document it holds, the main options the document reads, and updating the document's views through
// the application. Installed at start-up; until then the null services stand in (no main window, no
// project, default options, views updated through the document itself).

#include <cstdint>

namespace vm::platform {
class Document;
}

struct SessionOptions {
    bool parseLog = false;              // write a parse log beside each opened file
    std::int32_t parserLogLevel = 0;    // "ParserLogLevel"
    bool parserOfsInHex = false;        // "ParserOfsInHex"
    bool warnIfNewerFileSysVer = true;  // "WarnIfNewerFileSysVer"
    bool loggerTotalsSkipSR = false;    // "LoggerTotalsSkipSR"
    std::int32_t curveBand = 0;         // the noise-criterion curves' band option: 1 starts at 16 Hz
};

class SessionApp {
public:
    virtual ~SessionApp() = default;
    virtual bool hasMainWindow() const { return false; }
    // The project document the application holds; null when none.
    virtual vm::platform::Document* projectDocument() const { return nullptr; }
    virtual SessionOptions options() const { return {}; }
    // Stores "WarnIfNewerFileSysVer"; called from an open's worker thread.
    virtual void setWarnIfNewerFileSysVer(bool /*warn*/) {}
    // Updates every view of `document` with `hint`.
    virtual void updateViews(vm::platform::Document& document, long hint);
};

// The installed services (the null ones when none is installed); the caller keeps them alive.
SessionApp& sessionApp();
SessionApp* setSessionApp(SessionApp* app) noexcept;
