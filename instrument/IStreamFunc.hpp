#pragma once
// The output side of a download, implemented by the main frame: one output per file, block and count
// reports, and the end of the whole download.

#include <cstdint>
#include <ostream>
#include <string>

struct DirEntry;

class IStreamFunc {
public:
    // Result codes of OpenOutput.
    static constexpr int kSkip = 2;
    static constexpr int kStop = 3;

    virtual ~IStreamFunc() = default;
    // Opens the output of one file; null (with `result` 2 or 3) to skip it or stop. `start` and `size`,
    // when set (start above 0 or size not -1), ask for a partial read.
    virtual std::ostream* OpenOutput(const DirEntry& entry, int& result, const std::wstring& localPath,
                                     std::int64_t& start, std::int64_t& size) = 0;
    virtual void OnBlock(bool endOfFile, std::uint32_t blockLength, std::int64_t rate) = 0;
    // Ends one file; false stops the download.
    virtual bool CloseOutput(const DirEntry& entry, std::ostream* output, bool success) = 0;
    virtual bool EndDownload() = 0;
    virtual void OnCounts(std::int32_t filesDone, std::int32_t filesTotal) = 0;
};
