#pragma once
// Streams over in-memory stores, and a look at what a record wrote.

#include <memory>
#include <string>
#include <variant>

#include "settings/SettingsStores.hpp"
#include "settings/SettingsStreamRegistry.hpp"

namespace settings::test {

struct MemorySettings {
    SettingsStores stores = SettingsStores::inMemory();

    std::unique_ptr<SettingsStreamRegistry> writer() {
        return std::make_unique<SettingsStreamRegistry>(true, stores);
    }
    std::unique_ptr<SettingsStreamRegistry> reader() {
        return std::make_unique<SettingsStreamRegistry>(false, stores);
    }
    vm::platform::SettingsStore& user() { return *stores.user; }

    // Saves `record` with a writing stream, then loads it into `loaded` with a reading one.
    template <class Record, class... Path>
    bool roundTrip(Record& record, Record& loaded, const Path&... path) {
        record.serialize(writer().get(), path...);
        return loaded.serialize(reader().get(), path...);
    }

    std::wstring text(const std::wstring& section, const std::wstring& name) {
        const auto v = user().value(section, name);
        return v && std::holds_alternative<std::wstring>(*v) ? std::get<std::wstring>(*v) : L"<none>";
    }
    std::uint32_t dword(const std::wstring& section, const std::wstring& name) {
        const auto v = user().value(section, name);
        return v && std::holds_alternative<std::uint32_t>(*v) ? std::get<std::uint32_t>(*v) : 0xDEADBEEF;
    }
};

}  // namespace settings::test
