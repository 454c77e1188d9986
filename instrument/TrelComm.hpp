#pragma once
// The object through which the program talks to an instrument: command frames over the USB link, the
// reply that answers a command, error replies and failure codes, open, close, connect, the exchange
// log, the retry and reconnection policy, and a worker that runs queued commands.
//
// Every command operation ends with an optional break (an empty token: the object's own break) and
// an optional address (null: the unit the link has selected). The object's own break is set with
// SetBreak and renewed by Open.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "core/base/FunctionRef.hpp"
#include "core/base/Logger.hpp"
#include "core/types/DeviceAddr.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/UnitInfo.hpp"
#include "instrument/BinInfo.hpp"
#include "instrument/Clock.hpp"
#include "instrument/IAsyncComm.hpp"
#include "instrument/StorageInfo.hpp"
#include "instrument/USBComm2.hpp"
#include "parsers/UnitFileParser.hpp"

class CommException;
struct DirEntry;
struct DirNode;
class TrelDirectory;
class IStreamFunc;

// The communication settings ("\RemoteSettings"), owned by the application settings.
struct CommParams {
    std::uint32_t retryTimeout = 3'600'000;  // "RetryTimeout", ms
    std::int32_t retryCounter = 1;           // "RetryCounter"; -1: no limit
    std::uint32_t readTimeout = 3000;        // "ReadTimeout", ms
    std::uint32_t blockLength = 4096;        // "BlockLength", bytes
    static constexpr std::uint32_t kLargestBlock = 131072;
};

// A CommBufferFunc that collects a text reply up to its ";".
class BufFunc : public CommBufferFunc {
public:
    bool operator()(const std::vector<std::uint8_t>& bytes, const DeviceAddr& addr) override;
    const std::string& text() const { return text_; }
    void clear() { text_.clear(); }

private:
    std::string text_;
};

// One queued command of the worker: its kind (1 to 26) and the operation with its arguments.
struct CommandRecord {
    std::uint32_t kind = 0;
    bool retry = false;
    bool report = true;              // kind 23 reports its end only when set
    IAsyncComm* listener = nullptr;  // kind 13 (Open): told of its failure
    std::function<void(class TrelComm&)> run;
};

class TrelComm {
public:
    // Open flags.
    static constexpr std::uint32_t kOpenUsb = 0x0001;
    static constexpr std::uint32_t kOpenQuiet = 0x1000;
    static constexpr std::uint32_t kOpenKeepListener = 0x2000;
    static constexpr std::uint32_t kOpenKeepLog = 0x4000;
    static constexpr std::uint32_t kOpenSecond = 0x8000;

    TrelComm(CommParams* params, UsbBackend& backend, Clock& clock = steadyClock());
    virtual ~TrelComm();
    TrelComm(const TrelComm&) = delete;
    TrelComm& operator=(const TrelComm&) = delete;

    // --- connection
    void Open(IAsyncComm* listener, std::uint32_t flags, const std::stop_token& brk = {});
    void Close(bool cancelOnly);
    void Connect(const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    void Disconnect(bool releaseOnly, const DeviceAddr* addr = nullptr);
    bool isOpen() const;
    void SetDeviceAddress(const DeviceAddr& addr);

    // --- the primitives
    void Exchange(const std::string& command, std::string& reply, bool useRetries, std::stop_token brk = {},
                  const DeviceAddr* addr = nullptr);
    void Send(const std::string& command, bool useRetries, std::stop_token brk = {},
              const DeviceAddr* addr = nullptr);
    void SendBinary(const std::vector<std::uint8_t>& bytes, std::int32_t count, bool useRetries,
                    std::stop_token brk = {}, const DeviceAddr* addr = nullptr);
    void SendBinaryAndReadReply(const std::vector<std::uint8_t>& bytes, std::int32_t count,
                                std::string& reply, bool useRetries, std::stop_token brk = {},
                                const DeviceAddr* addr = nullptr);
    void ReceiveReply(BufFunc& buffer, std::int32_t timeMs, bool quiet, std::stop_token brk = {},
                      const DeviceAddr* addr = nullptr);

    // The prefixes that identify the reply to a text command: `expected` for the answer, `error` for the
    // group's refusal (empty when the answer's own prefix covers it). A refused command is answered
    // "#g,?;" (the file-system group keeps its letters: "#D,r,?;").
    static void GetReplyPrefixes(const std::string& command, std::string& expected, std::string& error);
    // The same for a command whose answer carries a binary payload.
    static void GetBinaryReplyPrefixes(const std::string& command, std::string& expected, std::string& error);
    // A data reply ("#D,R," or "#D,Z,"); with a mask, only when the number after the reply's last comma
    // has one of its bits (a number that cannot be read has none).
    static bool IsDataReply(const std::string& reply, std::uint32_t mask);
    std::uint32_t GetTransferBlockLength(int readMode) const;

    // --- the connected unit
    // Fills the unit's identity; `state` (when given) receives the measuring state. CommException 0
    // when an item is missing.
    void Identify(UnitInfo& unit, std::uint8_t* state, bool useRetries, const std::stop_token& brk = {},
                  const DeviceAddr* addr = nullptr);
    void ReadUnitSubType(std::int32_t& subType, bool swallow, bool useRetries,
                         const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    void ReadMemoryInfo(const UnitInfo& unit, StorageInfo& info, bool useMemoryCommands, bool useRetries,
                        const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    // False without a command for a unit without memory commands or an entry that is no folder.
    bool SelectWorkingFolder(const UnitInfo& unit, std::int32_t diskKind, const DirEntry& entry,
                             bool useRetries, const std::stop_token& brk = {},
                             const DeviceAddr* addr = nullptr);
    static bool SupportsMemoryCommands(const UnitInfo& unit);
    static bool UsesLegacyCatalogue(const UnitInfo& unit);
    // The unit's clock; an invalid time means now.
    void setClock(const DateTime& time, bool oldForm, const std::stop_token& brk = {},
                  const DeviceAddr* addr = nullptr);
    void stopMeasurement(const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    void adjustLinkForModel(const UnitInfo& unit);
    void setTransferTimeout(bool useLongTimeout, const DeviceAddr* addr);

    // --- the instrument's file system
    // One payload as `info` describes it; CommException 0 for a header of the wrong length or a size
    // beyond `maximum`.
    void ReadBinaryBlock(std::vector<std::uint8_t>& bytes, BinInfo& info, std::uint32_t maximum,
                         const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    // A command whose reply announces a payload; the payload read into `bytes`.
    void ExchangeBinary(const std::string& command, std::string& reply, std::vector<std::uint8_t>& bytes,
                        BinInfo& info, bool useRetries, const std::stop_token& brk = {},
                        const DeviceAddr* addr = nullptr, std::int64_t* rate = nullptr);
    // Reads one folder page by page into `node`, descending into every subfolder (never into a folder
    // already on the way, never deeper than 32 levels).
    void ReadDirectoryPages(TrelDirectory& dir, DirNode& node, const UnitInfo& unit,
                            const StorageDescriptor& position, const std::stop_token& brk = {},
                            const DeviceAddr* addr = nullptr);
    void ReadDirectoryTree(TrelDirectory& dir, const UnitInfo& unit, std::int32_t diskKind,
                           const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    std::uint32_t FindSetupFolder(const UnitInfo& unit, bool selector, bool useRetries,
                                  const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    // Brings a directory up to date: its last CSV, logger and wave files again, then the pages past
    // where the last read stopped. CommException 38 when a last file no longer matches.
    // `sink` (may be null) is told of every page read.
    void RefreshDirectory(TrelDirectory& dir, const UnitInfo& unit, StorageDescriptor& position,
                          const std::wstring& folderName, std::stop_token brk = {},
                          const DeviceAddr* addr = nullptr, IStreamFunc* sink = nullptr);

    // --- catalogues
    // Reads the files of the memory `request` names into `dir`: the group-4 catalogue of an older
    // instrument or memory (in full, or only what is new when `dir` already holds it), or the pages of a
    // file system. `unit` null: the unit is identified first. `firstIndex` (-1: none) is a record to be
    // read again. CommException 38 when the catalogue changed under a read.
    void ReadCatalogue(TrelDirectory& dir, const UnitInfo* unit, ReadPosition& request, bool useRetries,
                       std::int32_t firstIndex, IStreamFunc* sink, std::stop_token brk = {},
                       const DeviceAddr* addr = nullptr);
    // Records [first, end) of a group-4 catalogue whose commands begin with `head` ("#4,0,"), appended
    // to `dir`; with `known` inside the directory, the first records read must overlap that entry.
    void ReadCatalogueRange(TrelDirectory& dir, const UnitInfo& unit, const StorageDescriptor& position,
                            const std::string& head, std::int32_t first, std::int32_t end, std::int32_t known,
                            IStreamFunc* sink, std::stop_token brk = {}, const DeviceAddr* addr = nullptr);
    // The whole catalogue of a unit that announces its length first.
    void ReadCatalogueByLength(TrelDirectory& dir, std::int32_t recordSize, std::stop_token brk = {},
                               const DeviceAddr* addr = nullptr);
    // ReadCatalogue, and the unit's "SETUP" folder into `setupDir` (cleared when the unit has none).
    void ReadSetupCatalogue(TrelDirectory& dir, TrelDirectory& setupDir, const UnitInfo* unit,
                            ReadPosition& request, std::int32_t firstIndex, std::stop_token brk = {},
                            const DeviceAddr* addr = nullptr);

    // The instrument frame's answer whether a unit's setup file can be read: 0 yes, 1 and 2 refused
    // (SetupFileDataException 4 and 5). Unset: every unit's can.
    std::function<int(const UnitInfo&)> setupFileSupport;

    // --- single commands on the unit's memory
    void SetUnitName(const std::wstring& name, const std::stop_token& brk = {},
                     const DeviceAddr* addr = nullptr);
    // Clears the logger memory ("#7,CB"), or all of it and waits until done ("#7,CL"); CommException 35
    // when the unit reports a failed clearing. False when the measurement was not stopped or the answer
    // is none of the clearing answers.
    bool ClearLoggerMemory(std::int32_t timeoutMs, bool check, bool full, const std::stop_token& brk = {},
                           const DeviceAddr* addr = nullptr);
    void SendCS(std::int32_t timeoutMs, const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    void DeleteFilesOfKinds(const std::vector<std::int32_t>& kinds, std::int32_t timeoutMs, bool check,
                            const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    void DeleteKindFile(const DirEntry& entry, std::int32_t timeoutMs, const std::stop_token& brk = {},
                        const DeviceAddr* addr = nullptr);
    void DeleteFile(const DirEntry& entry, std::int32_t timeoutMs, const std::stop_token& brk = {},
                    const DeviceAddr* addr = nullptr);
    void DeleteFileInFolder(const DirEntry& entry, std::int32_t folder, std::int32_t timeoutMs,
                            const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    void DeleteFolder(const DirEntry& entry, std::int32_t timeoutMs, const std::stop_token& brk = {},
                      const DeviceAddr* addr = nullptr);
    void DeleteMemory(const UnitInfo& unit, const StorageDescriptor& position, std::int32_t timeoutMs,
                      bool check, const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    void MakeFolder(std::int32_t number, const std::wstring& name, std::int32_t timeoutMs,
                    const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    void LoadSetup(const std::wstring& name, std::int32_t timeoutMs, const std::stop_token& brk = {},
                   const DeviceAddr* addr = nullptr);
    void LoadSelectedSetup(const TrelDirectory& dir, std::int32_t timeoutMs, const std::stop_token& brk = {},
                           const DeviceAddr* addr = nullptr);
    std::int32_t GetBN(bool useRetries, const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    bool FileExistsInMemory(const std::wstring& name, std::int32_t memory, bool useRetries,
                            const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    // The size of a file from its read command; CommException 13 when the file does not exist.
    std::int64_t QueryFileSize(const std::string& readCommand, bool useRetries,
                               const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    // Deletes the selected entries of a directory; never the entry "Settings". Returns how many.
    std::int32_t DeleteEntries(TrelDirectory& dir, std::int32_t& count, std::int32_t timeoutMs,
                               const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);

    // --- downloads
    // 4 recovery of a deleted file, 2 an M24 of sub-type 2, 1 the first memory flag, 3 the second memory,
    // else 0.
    int GetReadMode(const UnitInfo& unit, bool firstMemoryFlag, bool secondMemory, bool deleted) const;
    // The read command prefix of a file; `base` the offset base (-1: none); a negative `size` is asked of
    // the unit.
    std::string GetReadCommand(const DirEntry& entry, const UnitInfo& unit, std::int64_t& base,
                               std::int64_t& size, const StorageDescriptor& position, bool capital,
                               const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    // The current size of a file from its directory record; CommException 13 when it is gone.
    std::int64_t GetFileSize(const UnitInfo& unit, const DirEntry& entry, const StorageDescriptor& position,
                             std::stop_token brk = {}, const DeviceAddr* addr = nullptr);
    // Reads [start, size) of a file in blocks into `out`. A block without bytes before the end fails
    // with CommException 0; a failed write with 11.
    std::int64_t ReadFileRange(const std::string& command, std::ostream& out, std::int64_t start,
                               std::int64_t size, std::int64_t base, int mode, bool countRequested,
                               IStreamFunc* sink, std::stop_token brk = {}, const DeviceAddr* addr = nullptr);
    std::int64_t ReadSizedFile(const std::string& command, std::ostream& out, int mode,
                               const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    std::int64_t ReadWholeFile(const DirEntry& entry, std::ostream& out, const TrelDirectory& dir,
                               IStreamFunc* sink, const std::stop_token& brk = {},
                               const DeviceAddr* addr = nullptr);
    void ReadSetups(std::ostream& out, const UnitInfo& unit, const StorageDescriptor& position,
                    IStreamFunc* sink, std::stop_token brk = {}, const DeviceAddr* addr = nullptr);
    bool DownloadSetups(IStreamFunc& sink, const StorageDescriptor& position, const std::stop_token& brk = {},
                        const DeviceAddr* addr = nullptr);
    void ExpandFolder(IStreamFunc& sink, DirEntry& folder, const UnitInfo& unit,
                      const StorageDescriptor& position, const std::wstring& parentPath,
                      const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    // Downloads the selected entries; the sink's end result.
    bool DownloadEntries(TrelDirectory& dir, IStreamFunc& sink, bool firstCall, std::int32_t& filesDone,
                         std::int32_t& filesTotal, std::stop_token brk = {},
                         const DeviceAddr* addr = nullptr);

    // The settings a file on the instrument begins with, read from its first 2048 bytes through a
    // temporary file; none (and a log line) when the head cannot be read or parsed. `size` receives
    // the file's size on the instrument, `parserState` what the parser left.
    std::optional<SettingsInfo> ReadFileHeader(const UnitInfo& unit, const DirEntry& entry,
                                               std::int64_t& size, UnitFileParser::ParserState* parserState,
                                               const StorageDescriptor& position, std::stop_token brk = {},
                                               const DeviceAddr* addr = nullptr);
    // Whether the local copy of a growing file can be continued rather than read again: then
    // `localSize` is where the download goes on and `bytesToRead` what is left on the instrument.
    bool CheckLocalCopy(const UnitInfo& unit, const DirEntry& entry, std::istream& local,
                        std::int64_t& localSize, std::int64_t& bytesToRead, const StorageDescriptor& position,
                        std::stop_token brk = {}, const DeviceAddr* addr = nullptr);

    // --- measuring state and known units
    bool IsMeasuring(bool useRetries, const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    bool EnsureMeasurementStopped(const std::stop_token& brk = {}, const DeviceAddr* addr = nullptr);
    void RememberUnit(const UnitInfo& unit);
    struct KnownUnit {
        UnitInfo unit;
        std::array<std::uint8_t, 13> block{};
    };
    std::vector<KnownUnit> knownUnits() const;

    // --- the exchange log
    Logger* GetLogger(const DeviceAddr* addr) const;
    void setDefaultLogger(Logger* log);
    // Registers the log of an instrument's exchanges; null removes it.
    void setInstrumentLogger(std::int32_t deviceNo, Logger* log);
    void LogSent(const DeviceAddr* addr, const std::string& text, bool ok);
    void LogReceived(const DeviceAddr* addr, const std::string& text, bool ok);
    void LogSendFailure(const DeviceAddr* addr, const std::string& text, const std::exception& e);
    void LogReceiveFailure(const DeviceAddr* addr, const std::string& text, const std::exception& e);
    void LogSentBinary(const DeviceAddr* addr, std::size_t bytes, bool ok);
    void LogSentBinaryFailure(const DeviceAddr* addr, std::size_t bytes, const std::exception& e);
    void LogText(const DeviceAddr* addr, const std::wstring& text);
    void LogStatus(const DeviceAddr* addr, unsigned textId, unsigned secondTextId = 0);

    // --- the break and the worker
    void SetBreak();
    std::stop_token breakToken() const;
    // Appends a command to the worker's queue.
    void Submit(CommandRecord record);
    std::size_t queuedCommands() const;

    USBComm2& link() { return link_; }
    IAsyncComm* listener() const { return listener_; }
    Clock& clock() const { return *clock_; }
    const CommParams& params() const { return *params_; }
    std::uint32_t blockLength() const { return blockLength_; }

    // The application's detailed communication-log option: failed payload reads are logged too.
    bool detailedLog = false;
    // Counts of the current multi-item operation.
    std::int32_t itemsDone = 0;
    std::uint32_t itemsLeft = 0;
    std::uint32_t busyWaitMs = 10'000;

    // Stage codes of the phases told to the owner while the link opens and connects.
    static constexpr unsigned kTextOk = 3039;
    static constexpr unsigned kTextFailed = 3112;
    static constexpr unsigned kTextOpening = 3780;
    static constexpr unsigned kTextUsb = 3781;
    static constexpr unsigned kTextClosed = 3782;
    static constexpr unsigned kTextConnecting = 3783;
    static constexpr unsigned kTextDisconnected = 3784;
    static constexpr unsigned kTextReceiving = 3785;
    static constexpr unsigned kTextSentBinary = 3786;
    static constexpr unsigned kTextBytes = 3787;
    static constexpr unsigned kTextUnitInfoFailed = 3788;
    static constexpr unsigned kTextBinaryLength = 3789;
    static constexpr unsigned kTextReceived = 3790;
    static constexpr unsigned kTextBytesOfData = 3791;
    static constexpr unsigned kTextBinaryStatus = 3792;
    static constexpr unsigned kTextUpdatingCsv = 3793;
    static constexpr unsigned kTextUpdatingLogger = 3794;
    static constexpr unsigned kTextUpdatingWave = 3795;
    static constexpr unsigned kTextDeletingFile = 3796;
    static constexpr unsigned kTextDeletingFolder = 3797;
    static constexpr unsigned kTextDeletingWholeFolder = 3798;
    static constexpr unsigned kTextTimedOut = 1000;
    static constexpr unsigned kTextAccessDenied = 1168;

private:
    enum class Phase { sending, receiving };
    // The attempt loop every primitive but ReceiveReply shares.
    void withRetries(bool useRetries, const std::stop_token& brk, const DeviceAddr* addr,
                     FunctionRef<void(std::int32_t remaining, Phase& phase)> attempt,
                     FunctionRef<void(Phase phase, const CommException& e)> logFailure);
    // Keeps the unit marked busy on the link for one attempt of an exchange, so that its primitives
    // need no marks of their own.
    class LinkHold {
    public:
        // `optional`: when the mark cannot be had now (CommException), no hold is taken.
        LinkHold(CommBase* link, const DeviceAddr* addr, const std::stop_token& brk, bool optional = false)
            : link_(link), addr_(addr ? addr : &ownUnitAddr()), held_(acquire(link, *addr_, brk, optional)) {}
        ~LinkHold() {
            if (held_)
                link_->endHold(*addr_);
        }
        LinkHold(const LinkHold&) = delete;
        LinkHold& operator=(const LinkHold&) = delete;

    private:
        static bool acquire(CommBase* link, const DeviceAddr& addr, const std::stop_token& brk,
                            bool optional);
        CommBase* link_;
        const DeviceAddr* addr_;
        bool held_;
    };
    // The forms of ExchangeBinary and ReadBinaryBlock that hand the payload to a sink in one piece
    // (the public forms collect it in a vector); the number of payload bytes. The break is the
    // effective one (effectiveBreak).
    std::size_t exchangeBinary(const std::string& command, std::string& reply, PayloadSink& sink,
                               BinInfo& info, bool useRetries, const std::stop_token& brk,
                               const DeviceAddr* addr, std::int64_t* rate);
    std::size_t readBinaryBlock(PayloadSink& sink, BinInfo& info, std::uint32_t maximum,
                                const std::stop_token& brk, const DeviceAddr* addr);
    std::stop_token effectiveBreak(const std::stop_token& brk) const;
    void linkSend(const DeviceAddr* addr, const std::string& text, const std::stop_token& brk);
    void linkReceive(const DeviceAddr* addr, std::string& reply, const std::stop_token& brk);
    void linkConnect(const std::stop_token& brk, const DeviceAddr* addr);
    void linkDisconnect(const DeviceAddr* addr);
    void writeLog(const DeviceAddr* addr, const std::wstring& text);
    // Whether a log line for the address would be written (a log, and not quiet).
    bool logging(const DeviceAddr* addr) const;
    void workerLoop(const std::stop_token& stop);
    // One page of a folder (";#D,r,<path>,<offset>,<size>;"); CommException 14 for a refusal or a reply
    // of another form, 0 for a page beyond the size asked.
    std::vector<std::uint8_t> readPage(const std::string& path, std::int64_t offset, std::uint32_t size,
                                       bool useRetries, const std::stop_token& brk, const DeviceAddr* addr);
    // One command of the single-command pattern: stage, measurement check, Send, one reply that must
    // hold `expected` (CommException 14). False when the measurement was not stopped.
    bool singleCommand(int stage, bool check, const std::string& command, const std::string& expected,
                       std::int32_t timeoutMs, const std::stop_token& brk, const DeviceAddr* addr);
    // The 4-byte little-endian length that precedes a sized payload; CommException 0 when it is short.
    std::uint32_t readLengthWord(const std::stop_token& brk, const DeviceAddr* addr);
    // The block length of catalogue reads (16384 at most for the units that ask for smaller blocks).
    std::uint32_t catalogueBlockLength(const UnitInfo& unit, const StorageDescriptor& position) const;
    // `count` records from `first` of the group-4 catalogue whose commands begin with `head`, decoded
    // in the catalogue layout or the oldest one; CommException 14 for a refusal or no payload.
    std::vector<DirEntry> readCatalogueRecords(const std::string& head, std::int32_t first,
                                               std::int32_t count, bool catalogueLayout,
                                               const std::stop_token& brk, const DeviceAddr* addr);
    bool confirmDelete(const DirEntry& entry);
    void readPages(TrelDirectory& dir, DirNode& node, const UnitInfo& unit, StorageDescriptor position,
                   int depth, std::set<std::int32_t>& visited, const std::stop_token& brk,
                   const DeviceAddr* addr);
    void emptyQueue();

    USBComm2 link_;
    CommParams* params_;
    Clock* clock_;
    std::uint32_t blockLength_ = 4096;
    std::atomic<bool> open_{false};
    std::uint32_t openFlags_ = 0;
    CommBase* currentLink_ = nullptr;
    mutable std::mutex breakLock_;
    std::stop_source break_;
    DeviceAddr defaultAddress_;
    std::atomic<bool> quiet_{true};
    Logger* defaultLog_ = nullptr;
    std::map<std::int32_t, Logger*> deviceLogs_;
    std::atomic<IAsyncComm*> listener_{nullptr};

    std::mutex openLock_;           // first lock: Open
    std::mutex closeLock_;          // second lock: Close
    mutable std::mutex unitsLock_;  // third lock: the known units
    mutable std::mutex logsLock_;   // fourth lock: the device logs
    std::vector<KnownUnit> knownUnits_;

    mutable std::mutex queueLock_;
    std::condition_variable_any queueSignal_;
    std::deque<CommandRecord> queue_;
    std::uint32_t currentKind_ = 0;
    std::jthread worker_;
};
