#pragma once
// The diagnostic log as the libraries see it: one call that hands a line to whatever sink the
// application installed. Without a sink the line goes nowhere. Safe from any thread.
//
// Behind it, the program's log files: UTF-8 text without byte-order mark, LF line ends, in the
// per-user program data folder. Each opening starts a run with a separator of 33 equals signs and a
// line with the local date and time, a TAB, the product name and its version.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

// Finished log lines from a message: split at CR and LF with empty lines dropped; in each line every
// character above 127 that is not a letter or digit becomes '.' (no control or direction marks from
// outside reach the file); prefixed by the local date and time and a TAB when `withTime`, by the
// context and a TAB when there is one; each ends with LF.
std::wstring formatDiagnosticLines(std::wstring_view text, bool withTime, std::wstring_view context = {});

// One log file. Writes from any thread; each text reaches the file in one piece, so texts of several
// threads never interleave. Nothing here throws.
class DiagnosticLogFile {
public:
    explicit DiagnosticLogFile(bool liteMode = false);
    ~DiagnosticLogFile();
    DiagnosticLogFile(const DiagnosticLogFile&) = delete;
    DiagnosticLogFile& operator=(const DiagnosticLogFile&) = delete;

    // Closes the file this logger had open, then opens `path`: with `append` it is created when
    // missing and written at its end, without it created or emptied. Then writes the header.
    // Returns 0, the system's error code when the file cannot be opened (EBUSY while another logger
    // has it open; others may still read it), or -1 when its end cannot be found (the file is then
    // closed, its content untouched).
    int Open(std::wstring_view path, bool append);
    // Writes the text as it is, in UTF-8. True when written, and when no file is open; false when
    // the write failed.
    bool Write(std::wstring_view text);
    void Close();
    bool isOpen() const;

    // Writes a message as finished lines (formatDiagnosticLines) in one piece.
    bool Log(std::wstring_view text, bool withTime = true, std::wstring_view context = {});

    // A sink for setDiagnosticSink that logs each line with the time. It stays safe to call after
    // this logger is gone; lines then go nowhere.
    DiagnosticSink sink() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    bool liteMode_;
};
