#pragma once
// Secrets of the user (service passwords) kept outside the settings file: in the desktop keyring
// through libsecret, or in memory for tests. A secret is named by a key; nothing here logs a secret.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace vm::platform {

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // Stores `secret` under `key`; false when no keyring can keep it.
    virtual bool store(const std::string& key, const std::wstring& secret) = 0;
    // The secret under `key`; empty when there is none or no keyring answers.
    virtual std::optional<std::wstring> lookup(const std::string& key) = 0;
    // True also when there was nothing to remove.
    virtual bool remove(const std::string& key) = 0;
};

// The desktop keyring (Secret Service over D-Bus). Every call fails cleanly when no keyring runs.
std::shared_ptr<SecretStore> makeLibSecretStore();

// Keeps secrets in memory for the life of the object. `available` false makes it behave like a
// machine without a keyring.
class MemorySecretStore : public SecretStore {
public:
    explicit MemorySecretStore(bool available = true) : available_(available) {}

    bool store(const std::string& key, const std::wstring& secret) override;
    std::optional<std::wstring> lookup(const std::string& key) override;
    bool remove(const std::string& key) override;

private:
    std::mutex mutex_;
    bool available_;
    std::map<std::string, std::wstring> secrets_;
};

}  // namespace vm::platform
