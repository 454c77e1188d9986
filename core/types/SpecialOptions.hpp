#pragma once

#include <string>

class SettingsStream;

// Options of their own kind among the main options: whether the user accepted the terms of use of
// the automatic sound classification.
class SpecialOptions {
public:
    SpecialOptions() = default;
    SpecialOptions(const SpecialOptions&) = default;
    SpecialOptions& operator=(const SpecialOptions&) = default;
    virtual ~SpecialOptions() = default;

    bool operator==(const SpecialOptions&) const = default;

    // Reads or writes the group in `section`. False without a stream, when the section cannot be
    // opened or when the exchange fails; the member then keeps its value. A failure raised by the
    // stream is logged, not passed on.
    bool serialize(SettingsStream* stream, const std::wstring& section);

    bool AITermsAccepted = false;
};
