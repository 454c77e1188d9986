#pragma once
// The item vocabulary of the instruments' replies and commands. A reply is a group header ("#1") and
// items separated by "," and ended by ";", each a short name followed directly by its value ("N12345";
// an indexed item "B3:1"). TrelSettings reads single items out of a reply and writes items into a
// command text in three forms: set (with values), query ("N?") and name list (bare names). One derived
// class per model family (the command sets) knows that family's items, letters and index packing.

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "core/base/DateTimeSpan.hpp"

struct UnitInfo;

class TrelSettings {
public:
    enum WriteMode : int { writeSet = 0, writeQuery = 1, writeNames = 2 };

    TrelSettings() = default;
    virtual ~TrelSettings() = default;

    // --- reading items out of the stored reply
    void setReply(const std::string& reply) { reply_ = reply; }
    const std::string& reply() const { return reply_; }
    bool getIntItem(const std::string& name, std::int32_t& value) const;
    bool getTextItem(const std::string& name, std::string& text) const;
    bool getUnitNumber(std::int32_t& number) const { return getIntItem("N", number); }
    bool getUnitType(std::int32_t& type, std::int32_t& subType) const;
    bool getSoftwareVersion(std::int32_t& version, std::int32_t& subVersion) const;
    bool getStateFlag(bool& flag) const;

    // --- writing items into a command
    virtual void attachTarget(std::ostream* target, int mode);
    virtual void detachTarget() { target_ = nullptr; }
    virtual void writeEnd();
    virtual void putText(const std::string& key, const std::string& text);
    virtual void putReal(const std::string& key, double value);
    virtual void putInt(const std::string& key, std::int32_t value);
    virtual void putKey(const std::string& key);
    virtual void putDuration(const std::string& key, const DateTimeSpan& span);
    virtual void putTriple(const std::string& key, std::int32_t a, std::int32_t b, std::int32_t value);
    virtual void putIndexedReal(const std::string& key, std::int32_t index, double value, bool withIndex);
    virtual void putIndexedInt(const std::string& key, std::int32_t index, std::int32_t value,
                               bool withIndex);
    virtual void queryLetter(char letter);
    virtual void queryKey(const std::string& key);
    virtual void nameLetter(char letter);
    virtual void nameKey(const std::string& key);
    virtual void putLetterName(char letter);
    virtual void putKeyName(const std::string& key);
    virtual void queryUnitNumber() { queryKey("N"); }
    virtual void queryUnitType() { queryKey("U"); }
    virtual void querySoftwareVersion() { queryKey("W"); }
    virtual void queryStateFlag() { queryKey("S"); }

    // --- reading items from a reply stream
    virtual bool readDuration(std::istream& in, DateTimeSpan& span);
    virtual bool readCoarseDuration(std::istream& in, DateTimeSpan& span);
    virtual bool skipItem(std::istream& in);
    virtual bool skipRecord(std::istream& in);
    virtual void readItemName(std::istream& in, std::string& name);
    virtual void readTextValue(std::istream& in, std::wstring& text);
    virtual void readExtendedName(std::istream& in, std::string& name);
    virtual bool matchReplyHead(std::istream& in, const std::string& literal);
    virtual void putStateFlag(bool on) { putInt("S", on ? 1 : 0); }

    std::ostream* target() const { return target_; }
    int writeMode() const { return mode_; }

protected:
    std::ostream* target_ = nullptr;
    int mode_ = writeSet;

private:
    // Starts one item: ",", then the key.
    bool begin();
    void readNameStart(std::istream& in, std::string& name, bool& more);
    std::string reply_;
};

// The command set of the G3x family and the base of every model command set.
class TrelSettingsG3x : public TrelSettings {
public:
    TrelSettingsG3x();

    void beginIdentification();
    void beginIndexedCommand(std::int32_t channel, std::int32_t profile);
    virtual void splitIndex(std::int32_t index, std::int32_t& channel, std::int32_t& profile) const;
    virtual std::int32_t joinIndex(std::int32_t channel, std::int32_t profile) const;
    virtual std::string statusCommand(std::int32_t channel) const;
    virtual std::string groupFiveCommand(std::int32_t channel, std::int32_t number) const;
    void putFlagXS(bool on) { putInt("XS", on ? 1 : 0); }
    void putFlagXR(bool on) { putInt("XR", on ? 1 : 0); }
    void putFlagXA(bool on) { putInt("XA", on ? 1 : 0); }
    std::string slCommand(std::int32_t a, std::int32_t b) const;
    std::string slQuery() const { return ";#7,SL;"; }
    std::string bnQuery() const { return ";#7,BN;"; }
    void putBareValue(std::int32_t value) { putInt("", value); }

    char slmLetterOf(std::uint32_t bit) const { return letterOf(slm_, bit); }
    char vlmLetterOf(std::uint32_t bit) const { return letterOf(vlm_, bit); }
    char doseLetterOf(std::uint32_t bit) const { return letterOf(dose_, bit); }
    std::uint32_t slmBitOf(char letter) const { return bitOf(slm_, letter); }
    std::uint32_t vlmBitOf(char letter) const { return bitOf(vlm_, letter); }
    std::uint32_t doseBitOf(char letter) const { return bitOf(dose_, letter); }

    void putDateTimeNames();
    void putMeasureTimeName() { putKeyName("T"); }
    void putOverloadTimeName() { putKeyName("V"); }
    // The nine SLM result names (bits 1, 2, 4 ... 256), the eight dose and four VLM result names.
    void putSlmResultNames();
    void putDoseResultNames();
    void putVlmResultNames();
    void putVersionName() { putKeyName("W"); }

    bool readRealAndIndex(std::istream& in, std::int32_t& index, double& value);
    bool readIntAndIndex(std::istream& in, std::int32_t& index, std::int32_t& value);

protected:
    std::map<char, std::uint32_t> slm_;
    std::map<char, std::uint32_t> vlm_;
    std::map<char, std::uint32_t> dose_;

private:
    static char letterOf(const std::map<char, std::uint32_t>& map, std::uint32_t bit);
    static std::uint32_t bitOf(const std::map<char, std::uint32_t>& map, char letter);
};

class TrelSettingsG38 : public TrelSettingsG3x {
public:
    void splitIndex(std::int32_t index, std::int32_t& channel, std::int32_t& profile) const override;
    std::int32_t joinIndex(std::int32_t channel, std::int32_t profile) const override;
    std::string statusCommand(std::int32_t channel) const override;
    std::string groupFiveCommand(std::int32_t channel, std::int32_t number) const override;
    bool readIndexedRealValue(std::istream& in, std::int32_t& index, double& value) {
        return readRealAndIndex(in, index, value);
    }
    bool readIndexedIntValue(std::istream& in, std::int32_t& index, std::int32_t& value) {
        return readIntAndIndex(in, index, value);
    }
};

class TrelSettingsG45 : public TrelSettingsG38 {
public:
    void putFlagXXm(bool on) { putInt("XXm", on ? 1 : 0); }
    void putFlagXXXj(bool on) { putInt("XXXj", on ? 1 : 0); }
    void putFlagXXXi(bool on) { putInt("XXXi", on ? 1 : 0); }
    std::string lbQuery() const { return ";#7,LB;"; }
};

class TrelSettingsG4x : public TrelSettingsG3x {
public:
    void putFlagXXE(bool on) { putInt("XXE", on ? 1 : 0); }
    void putFlagT(bool on) { putInt("T", on ? 1 : 0); }
    std::string lbQuery() const { return ";#7,LB;"; }
};

// The H5x family and the M40 behave as the G4x family under their own names.
class TrelSettingsH5x : public TrelSettingsG4x {};
class TrelSettingsM40 : public TrelSettingsG4x {};

class TrelSettingsM22 : public TrelSettingsG3x {
public:
    TrelSettingsM22();
    void splitIndex(std::int32_t index, std::int32_t& channel, std::int32_t& profile) const override;
    std::int32_t joinIndex(std::int32_t channel, std::int32_t profile) const override;
    std::string statusCommand(std::int32_t channel) const override;
    std::string groupFiveCommand(std::int32_t channel, std::int32_t number) const override;
    void putFlagT(bool on) { putInt("T", on ? 1 : 0); }
    // The four further dose result names (bits 262144, 131072, 524288, 1048576).
    void putExtraDoseResultNames();
    bool readIndexedRealValue(std::istream& in, std::int32_t& index, double& value) {
        return readRealAndIndex(in, index, value);
    }
    bool readIndexedIntValue(std::istream& in, std::int32_t& index, std::int32_t& value) {
        return readIntAndIndex(in, index, value);
    }
};

// The command set of a unit's model family.
std::unique_ptr<TrelSettingsG3x> createModelSettings(const UnitInfo& unit);
