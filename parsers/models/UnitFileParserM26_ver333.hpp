#pragma once
// M26 file-format version 333: the setup-text record 77 (the setup's version and sub-version, as the
// text lines "AA1,<version>," and "AA2,<sub-version>,"), no logger-block check after it, and the
// instrument's codes of the weightings 150 to 153 exchanged in pairs in the profile setups.
//
// The setup text is read inside the record's payload only: a field that does not end inside it is
// InvalidFileFormatException kind 0, like a broken line prefix.

#include <span>
#include <string>
#include <string_view>

#include "parsers/models/UnitFileParserM26_ver332.hpp"

class UnitFileParserM26_ver333 : public UnitFileParserM26_ver332 {
public:
    using UnitFileParserM26_ver332::UnitFileParserM26_ver332;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver333"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    void readProfileSetup(std::istream& in, std::uint16_t words, int profileNo) override;
    virtual void readSetupTextRecord(std::istream& in, std::uint16_t words);

protected:
    // The bytes of a setup-text payload, read in order; every read that fails or runs past the
    // payload is InvalidFileFormatException kind 0.
    class SetupText {
    public:
        explicit SetupText(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
        std::uint8_t next();
        void back() { --pos_; }
        // The first byte, and a second one when the first is a carriage return.
        void skipLead();
        void expect(std::string_view text);
        // The bytes up to the next ',' (which is consumed).
        std::string field();
        // Up to and including the next line feed.
        void skipLine();

    private:
        std::span<const std::uint8_t> bytes_;
        std::size_t pos_ = 0;
    };
    // The leading decimal digits of a text (0 for none).
    static std::int32_t decimal(std::string_view text);
};
