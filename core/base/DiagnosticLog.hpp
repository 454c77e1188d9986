#pragma once
// The diagnostic log as the libraries see it: one call that hands a line to whatever sink the
// application installed. Without a sink the line goes nowhere. Safe from any thread.
//
// Behind it, the program's log files: UTF-8 text without byte-order mark, LF line ends, in the
// per-user program data folder. Each opening starts a run with a separator of 33 equals signs and a
// line with the local date and time, a TAB, the product name and its version.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/Logger.hpp"

using DiagnosticSink = std::function<void(std::wstring_view line)>;

void logDiagnostic(std::wstring_view line);

// Installs the sink for every later line (an empty function removes it) and returns the one before.
// The sink may be called from several threads at once and must not call setDiagnosticSink itself.
DiagnosticSink setDiagnosticSink(DiagnosticSink sink);

// File names of the program's logs, and their place in the program data folder (created when missing).
inline constexpr std::wstring_view kProgramLogName = L"veltramond.log";
inline constexpr std::wstring_view kUsbLogName = L"usb_comm.log";
std::wstring instrumentLogName(int instrumentNumber);  // "veltramond_<number>.log"
std::wstring diagnosticLogPath(std::wstring_view fileName);

// The two header lines that open each run of a log, each ending with LF.
std::wstring diagnosticLogHeader(bool liteMode);

// Colours of echoed texts as 0x00BBGGRR; 0 is the echo's default colour.
inline constexpr std::uint32_t kLogDefaultColour = 0;
inline constexpr std::uint32_t kLogErrorColour = 0x0000FF;

// Where a log shows its texts besides its file: the log window. Called from whichever thread writes;
// the window carries the text over to its own thread.
class LogEcho {
public:
    virtual ~LogEcho() = default;
    virtual void appendText(std::wstring_view text, std::uint32_t colour) = 0;
};

// One log file, with an optional echo. Writes from any thread; each text reaches the file in one write,
// so texts of several threads never interleave. Nothing here throws.
class DiagnosticLogFile : public Logger {
public:
    // `withHeader` false: Open writes no header (the parse log of a measurement file).
    explicit DiagnosticLogFile(bool liteMode = false, bool withHeader = true);
    ~DiagnosticLogFile() override;

    // Closes the file this log had open, then opens `path`: with `append` it is created when missing
    // and written at its end, without it created or emptied. Then writes the header (echoed too).
    // Returns 0, the system's error code when the file cannot be opened (EBUSY while another log has
    // it open; others may still read it), or -1 when its end cannot be found (the file is then
    // closed, its content untouched).
    int Open(std::wstring_view path, bool append) override;
    // AddText in the default colour. True when written, and when no file is open; false when the
    // write to the file failed.
    bool Write(std::wstring_view text) override;
    void Close() override;
    bool isOpen() const;

    // Writes the text as it is (no newline added) to the file in UTF-8 and to the echo in `colour`.
    // The result is that of the file write, as for Write.
    bool AddText(std::wstring_view text, std::uint32_t colour = kLogDefaultColour);
    bool AddText(unsigned resourceId, std::uint32_t colour = kLogDefaultColour);

    // The echo of every later text; null for none.
    void setEcho(std::shared_ptr<LogEcho> echo);

    // A sink for setDiagnosticSink that logs each line with the time, whole messages under this log's
    // lock. It stays safe to call after this log is gone; lines then go nowhere.
    DiagnosticSink sink() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    bool liteMode_;
    bool withHeader_;
};
