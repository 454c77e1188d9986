#pragma once
// The base of the program's text logs: turns a message into finished lines (optional time stamp,
// optional source label, one line per line of the message, signs beyond ASCII made harmless) and
// hands them one by one to the concrete log, which decides where a line goes (a file, a window).
//
// Any thread may log. One lock per log serialises whole messages, so the lines of two messages never
// interleave; the concrete log's Write runs with that lock held. Nothing here throws into a caller: a
// log line is never worth a failure of the work being logged.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Whatever a message comes from (an instrument's address in the instrument layer): gives the label
// put in front of each line. `sourceKind` chooses the label's form; an empty label adds nothing.
class LogSource {
public:
    virtual ~LogSource() = default;
    virtual std::wstring logSourceText(int sourceKind) const = 0;
};

class Logger {
public:
    Logger();
    virtual ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Takes one prepared line (or text); true when it was accepted.
    virtual bool Write(std::wstring_view text) = 0;
    // Opens the log's target; 0 on success, else an error code of the concrete log.
    virtual int Open(std::wstring_view path, bool append) = 0;
    virtual void Close() = 0;

    // Logs a message as lines (see formatLine). True when every line handed over was accepted; after
    // the first refused line the rest of the message is dropped. A message without lines gives true.
    bool Log(std::wstring_view text, bool withTime = true, bool withNewline = true,
             const LogSource* source = nullptr, int sourceKind = 0);
    // The same for UTF-8 text.
    bool Log(std::string_view utf8Text, bool withTime = true, bool withNewline = true,
             const LogSource* source = nullptr, int sourceKind = 0);
    bool Log(const char* utf8Text, bool withTime = true, bool withNewline = true,
             const LogSource* source = nullptr, int sourceKind = 0) {
        return Log(std::string_view(utf8Text ? utf8Text : ""), withTime, withNewline, source, sourceKind);
    }
    bool Log(const wchar_t* text, bool withTime = true, bool withNewline = true,
             const LogSource* source = nullptr, int sourceKind = 0) {
        return Log(std::wstring_view(text ? text : L""), withTime, withNewline, source, sourceKind);
    }
    // The same for a text by its string-table number, cut to its first kMaxResourceText characters.
    bool Log(unsigned resourceId, bool withTime = true, bool withNewline = true,
             const LogSource* source = nullptr, int sourceKind = 0);
    static constexpr std::size_t kMaxResourceText = 1023;

    // True (the default): texts are logged as they are; false: as a hexadecimal dump (hexDump).
    void setTextMode(bool text) noexcept { textMode_.store(text); }
    bool textMode() const noexcept { return textMode_.load(); }

    // Lines of a text: each ends at CR or LF; empty lines are dropped; a last line without an end counts.
    static std::vector<std::wstring> splitLines(std::wstring_view text);
    // A finished line: every character above 127 that is not a letter or digit becomes '.' (no control
    // or direction marks from outside reach a log); in front, the local date and time and a TAB when
    // `withTime`, the source's label and a TAB when it has one; LF at the end when `withNewline`.
    static std::wstring formatLine(std::wstring_view line, bool withTime, bool withNewline,
                                   const LogSource* source = nullptr, int sourceKind = 0);
    // Two upper-case hexadecimal digits of each character's low byte; a blank after each pair, and
    // after every 16th pair a line break instead, so that each line shows 16 characters.
    static std::wstring hexDump(std::wstring_view text);

protected:
    // The log's lock, shared so that a derived log's helpers (a sink that may outlive it) can take it.
    const std::shared_ptr<std::recursive_mutex>& lockHandle() const noexcept { return mutex_; }

private:
    std::shared_ptr<std::recursive_mutex> mutex_;
    std::atomic<bool> textMode_{true};
};
