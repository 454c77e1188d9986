#pragma once
// Chooses and makes the parser of an instrument file from its model code, variant (unit sub-type)
// and file-system version (an Int100 raw value: 104 is version 1.04).
//
// The choice is data, kept in a ParserRegistry:
//   model rules    model code (after GetUnitModelNumber) and sub-types -> family name
//   family rules   what a version below the family's first class gets: an exception, the first
//                  class anyway, or another family's rule (optionally at a fixed version)
//   parser classes family name, first version read, maker; a class reads its version and every
//                  later one up to the next class's; the newest reads everything above it too
// The model and family rules of the instrument table are built into the global registry; the model
// parsers register their classes into it (registerParser), and so does the test kit's test family.
// A family without any registered class is no family: its files raise
// UnsupportedInstrumentException.
//
//   ParserFactory factory;                  // owns what it makes, deletes newest first
//   UnitFileParser* p = factory.create(file, GetUnitModelNumber(type, sub), sub, version);
//
// create() with a negative version gives the family's first class (the parser that reads the unit
// record). It throws UnsupportedInstrumentException for a model without family and
// UnsupportedFilesysverException (minimum version, version, the file's unitType and unitSubType)
// for a version below the family's minimum.
//
// Registration is thread-safe; factories read the registry concurrently.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

class SingleFile;
class UnitFileParser;

class ParserRegistry {
public:
    using Maker = std::function<std::unique_ptr<UnitFileParser>(SingleFile&)>;

    // What a version below a family's first class gets.
    enum class Below {
        Exception,   // UnsupportedFilesysverException with the first class's version as minimum
        FirstClass,  // read by the first class, however small the version
        Delegate,    // the rule of `delegateTo`, with the same version
    };

    struct FamilyRule {
        std::wstring family;
        Below below = Below::Exception;
        std::wstring delegateTo;
        // With Delegate: versions in [first - delegateWindow, first) and negative ones are read by
        // `delegateTo` as if they were `delegateVersion`; lower ones raise the exception with
        // first - delegateWindow as the minimum.
        std::optional<std::int32_t> delegateVersion;
        std::int32_t delegateWindow = 1;
    };

    struct ModelRule {
        std::int32_t model = 0;
        std::vector<std::int32_t> subTypes;  // empty: any sub-type
        std::wstring family;
    };

    // The class chosen for a file.
    struct Choice {
        std::wstring family;
        std::int32_t version = 0;  // the class's first version
        Maker make;
    };

    // Empty: no rules, no classes.
    ParserRegistry() = default;
    ParserRegistry(const ParserRegistry& other);
    ParserRegistry& operator=(const ParserRegistry&) = delete;

    // A registry holding the instrument table's model and family rules and no classes.
    static ParserRegistry withInstrumentRules();
    // The registry every ParserFactory uses by default (withInstrumentRules at first use).
    static ParserRegistry& global();

    // Model rules are tried in the order added; the first whose model and sub-type match wins.
    void addModelRule(ModelRule rule);
    void setFamilyRule(FamilyRule rule);
    // Adds a class, replacing one of the same family and version.
    void registerParser(const std::wstring& family, std::int32_t firstVersion, Maker make);

    // The family of a model code and sub-type; empty when none or when it has no class.
    std::wstring familyOf(std::int32_t model, std::int32_t unitSubType) const;
    // The class for these numbers; throws as create() does. `unitType` and `unitSubType` are the
    // file's own numbers, reported by UnsupportedFilesysverException.
    Choice choose(std::int32_t model, std::int32_t subType, std::int32_t version, std::int32_t unitType,
                  std::int32_t unitSubType) const;
    // True when the numbers have a family and the version is above its newest class's.
    bool isNewer(std::int32_t model, std::int32_t subType, std::int32_t version) const;

private:
    struct Family {
        FamilyRule rule;
        std::map<std::int32_t, Maker> classes;  // by first version
    };

    std::wstring familyOfLocked(std::int32_t model, std::int32_t subType) const;
    Choice chooseLocked(const std::wstring& family, std::int32_t version, std::int32_t model,
                        std::int32_t unitType, std::int32_t unitSubType, int depth) const;

    mutable std::shared_mutex mutex_;
    std::vector<ModelRule> models_;
    std::map<std::wstring, Family> families_;
};

class ParserFactory {
public:
    explicit ParserFactory(const ParserRegistry& registry = ParserRegistry::global());
    ParserFactory(const ParserFactory&) = delete;
    ParserFactory& operator=(const ParserFactory&) = delete;
    // Deletes the parsers made, newest first.
    virtual ~ParserFactory();

    // A new parser bound to `file`; the factory keeps it. `modelNumber` is the mapped model code.
    UnitFileParser* create(SingleFile& file, std::int32_t modelNumber, std::int32_t unitSubType,
                           std::int32_t fileSystemVersion);

    // Whether a file was written by a newer file system than its family's newest parser reads.
    static bool isNewerFileSystemVersion(std::int32_t modelNumber, std::int32_t unitSubType,
                                         std::int32_t fileSystemVersion);

    std::size_t size() const { return parsers_.size(); }

private:
    const ParserRegistry& registry_;
    std::vector<std::unique_ptr<UnitFileParser>> parsers_;
};
