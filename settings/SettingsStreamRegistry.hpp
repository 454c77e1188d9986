#pragma once
// The settings stream over the settings stores: a section is a section of the user's settings file
// (or of the defaults file, or of the system facts), a value is one of its typed values. A reading
// stream never writes the file; a writing stream commits the file when it ends (or at `commit`).
//
// Values are typed: a read of a value stored as another kind fails as if the value were missing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/types/SettingsStream.hpp"
#include "settings/SettingsStores.hpp"

class SettingsStreamRegistry : public SettingsStream {
public:
    // Over the installed stores.
    explicit SettingsStreamRegistry(bool writing);
    SettingsStreamRegistry(bool writing, settings::SettingsStores stores);
    // Closes the open section; a writing stream commits what it wrote (a failure is logged).
    ~SettingsStreamRegistry() override;

    bool open(const std::wstring& path) override;
    bool openDefaultUser(const std::wstring& path) override;
    // A section of the system facts, read-only whatever the mode; it creates nothing.
    bool openMachine(const std::wstring& path);
    void close() override;
    bool deleteSection(const std::wstring& name) override;
    bool deleteAllSections() override;
    bool deleteValue(const std::wstring& name) override;
    bool deleteAllValues() override;
    bool writeWString(const std::wstring& name, const std::wstring& value) override;
    bool writeQword(const std::wstring& name, std::uint64_t value) override;
    bool writeDword(const std::wstring& name, std::uint32_t value) override;
    bool readWString(const std::wstring& name, std::wstring& value, bool multiLine = false) override;
    bool readQword(const std::wstring& name, std::uint64_t& value) override;
    bool readDword(const std::wstring& name, std::uint32_t& value) override;
    bool isRegistryStore() const override { return true; }
    std::size_t valueCount() const override;

    // The keyring that keeps the secrets of the records written or read through this stream.
    vm::platform::SecretStore* secrets() const { return stores_.secrets.get(); }

    // Writes the user's file now when something changed; false (logged) when that fails.
    bool commit();

    // Every value of the section at `path` and of the sections below it, by their paths relative to
    // `path` (empty for the section itself): read from the user's settings, or written back into them.
    using Tree = std::vector<
        std::pair<std::wstring, std::vector<std::pair<std::wstring, vm::platform::SettingsStore::Value>>>>;
    Tree readTree(const std::wstring& path) const;
    bool writeTree(const std::wstring& path, const Tree& tree);

private:
    bool openIn(const std::shared_ptr<vm::platform::SettingsStore>& store, const std::wstring& path,
                bool writable);
    bool canWrite() const { return store_ && writable_; }

    settings::SettingsStores stores_;
    std::shared_ptr<vm::platform::SettingsStore> store_;  // the store of the open section
    std::wstring path_;                                   // the open section
    bool writable_ = false;
};
