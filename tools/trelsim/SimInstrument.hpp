#pragma once
// A simulated instrument. Its unit type comes from the placeholder model table, its sub-type from a
// letter (the letter's code minus 63, so "B" is 3), with a serial number and a firmware text. It reads
// command frames (";#g,cmd,args;", also without the leading ";") from what the host writes, answers
// each with "#g,...;" from its handlers, and gives every command it has no handler for the group's
// error reply ("#7,?;"; the file-system group keeps its letter: "#D,r,?;"). A fault script changes
// chosen replies.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/DateTime.hpp"
#include "tools/trelsim/SimDevice.hpp"

// One received command: "#7,RT,14,5;" has group '7' and fields {"RT", "14", "5"}.
struct SimCommand {
    char group = 0;
    std::vector<std::string> fields;  // split at "," and "<"
    std::string text;                 // the frame from "#" to its ";"
    std::uint64_t receivedAt = 0;

    const std::string& letters() const;  // the first field, or empty
};

// A reply: its text and the binary payload that follows the ";".
struct SimReply {
    std::string text;
    std::vector<std::uint8_t> payload;
};

// The group-4 catalogue of an older unit or memory ("#4,0" the main one, "#4,5" the second): its
// 32-byte records and the contents of the files they name (by their names in the records; "Settings"
// and "RAMfile" answer "#4,4" and "#4,3").
struct SimCatalogue {
    using Record = std::array<std::uint8_t, 32>;
    std::vector<Record> records;
    std::map<std::string, std::vector<std::uint8_t>> files;

    // A record in the catalogue layout: a name of up to 8 characters, the type word (0x0100 results,
    // 0x0200 setups, 0x0300 logger), size, start address (in 16-bit words), packed date and time.
    static Record record(const std::string& name, std::uint16_t type, std::uint32_t size, std::uint32_t start,
                         std::uint16_t date = 0x5821, std::uint16_t time = 0);
    // A record in the oldest layout: name and extension apart, no type or start.
    static Record oldRecord(const std::string& name, const std::string& extension, std::uint32_t size,
                            std::uint16_t date = 0x5821, std::uint16_t time = 0);
    // Appends a file: its record (start address after the files before it) and its contents.
    void add(const std::string& name, std::uint16_t type, std::vector<std::uint8_t> contents);
};

// A change to the nth reply (counted from 1 over all replies of the unit; 0: every reply).
struct SimFault {
    enum class Kind {
        delay,            // the reply comes `value` ms late
        drop,             // no reply at all
        wrongPrefix,      // the reply's group character becomes "X"
        errorReply,       // the group's error reply instead
        cutPayload,       // `value` bytes fewer of the payload
        lengthenPayload,  // `value` extra bytes after the payload
        lastByteDelay,    // the reply's last byte comes `value` ms after the others
        unplug,           // the unit is unplugged instead of answering
    };
    int reply = 0;
    Kind kind = Kind::delay;
    std::uint64_t value = 0;
};

class SimInstrument : public SimDevice {
public:
    using Handler = std::function<std::optional<SimReply>(const SimCommand&)>;

    // `model` is a name of the model table (an unknown name gives unit type 0).
    SimInstrument(const std::wstring& model, char subTypeLetter, std::int32_t serial,
                  std::string firmware = "1.05.2");

    std::int32_t unitType() const { return unitType_; }
    std::int32_t unitSubType() const { return subTypeLetter_ - 63; }
    char subTypeLetter() const { return subTypeLetter_; }
    std::int32_t serial() const { return serial_; }
    const std::string& firmware() const { return firmware_; }

    void hostWrite(std::span<const std::uint8_t> bytes, std::uint64_t now) override;
    void reset() override;

    // A handler for a group ("7") or a group and its letters ("7,RT"); the longer key wins. A handler that
    // returns no reply leaves the command to the unit's own answers.
    void on(const std::string& key, Handler handler) { handlers_[key] = std::move(handler); }
    bool hasHandler(const std::string& key) const { return handlers_.count(key) != 0; }
    // The next `count` bytes the host writes go to `sink` whole, not to the frame reader.
    void expectBinary(std::size_t count, std::function<void(std::vector<std::uint8_t>, std::uint64_t)> sink);

    void addFault(SimFault fault) { faults_.push_back(fault); }
    void clearFaults() { faults_.clear(); }

    // Milliseconds between a command and its reply.
    std::uint64_t replyDelayMs = 0;
    // The unit is measuring ("S1" to "#1,S?").
    bool measuring = false;
    // Set when a fault unplugged the unit; the backend then treats it as gone.
    bool unplugged = false;
    // Every command received, in order.
    std::vector<SimCommand> received;

    // What the unit's own answers report (a handler of the test's takes precedence).
    std::optional<std::string> subTypeReply;  // the "#7,US" reply; "#7,US,<sub-type>;" when none
    std::int64_t clockOffsetMs = 0;           // the unit's clock minus the PC's ("#7,RT")
    std::string clockSetTo;                   // the last clock command the unit took
    std::string unitName = "UNIT";            // "#7,UN", the instrument's 8-bit text
    std::string setupName = "SETUP";          // "#7,SN"
    std::int64_t memoryTotal = 2'000'000;     // "#7,NS"
    std::int64_t memoryFree = 500'000;        // "#7,NF" and "#7,BF"
    std::int32_t uh = 1;                      // "#7,UH"
    std::string storages = "012";             // "#D,c": the drives present
    std::int32_t driveCode = 0;               // "#D,d": the current drive's code, folder and extra value
    std::int32_t currentFolder = 5;
    std::int32_t driveExtra = 1;
    // Clearing the logger memory: the polls that still answer "busy", and a clearing that fails.
    int clearingPolls = 2;
    bool clearingFails = false;
    std::int32_t firstRecord = 0;      // "#7,BN"
    std::vector<std::string> deleted;  // what "#7,DF"/"#7,DS"/"#7,DA"/"#D,e"/"#D,f" asked to delete
    // The unit's memories by drive (0 SD disk, 1 USB disk, 2 internal flash).
    std::map<int, std::shared_ptr<class SimMemory>> memories;
    // The group-4 catalogues by their number (0 and 5).
    std::map<int, SimCatalogue> catalogues;
    // "#D,l": the last file the unit writes (the fields after "#D,l,"); none: the query is refused.
    std::optional<std::string> lastFile;
    // "#D,M,?": the memory and folder the unit records into.
    std::int32_t recordingMemory = 0;
    std::int32_t recordingFolder = 0;

    // The group's error reply for a command.
    static std::string errorReply(const SimCommand& command);

protected:
    // Answers one command: the handler's reply, or the error reply when none answers; none when the
    // reply comes later (after a binary block).
    virtual std::optional<SimReply> answer(const SimCommand& command);
    // Queues a reply with the fault script applied.
    void sendReply(const SimCommand& command, SimReply reply, std::uint64_t now);

private:
    void readFrames(std::uint64_t now);
    std::optional<SimReply> identification(const SimCommand& command);
    // The unit's own answers to the identification, detail, clock and memory commands.
    std::optional<SimReply> builtIn(const SimCommand& command);
    std::optional<SimReply> fileSystem(const SimCommand& command);
    std::optional<SimReply> catalogue(const SimCommand& command);
    // "#7,DF", "#7,DS", "#7,DA", "#7,CB" and "#7,CL" on the main catalogue.
    void deleteFromCatalogue(const SimCommand& command);

    std::int32_t unitType_;
    char subTypeLetter_;
    std::int32_t serial_;
    std::string firmware_;
    std::map<std::string, Handler> handlers_;
    std::vector<SimFault> faults_;
    int replyCount_ = 0;
    std::string pending_;
    std::size_t binaryLeft_ = 0;
    std::vector<std::uint8_t> binary_;
    std::function<void(std::vector<std::uint8_t>, std::uint64_t)> binarySink_;
};

// Splits a frame "#g,f1,f2<f3;" (with or without a leading ";") into a command.
std::optional<SimCommand> parseSimCommand(const std::string& frame);
