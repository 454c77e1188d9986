#include "platform/SecretStore.hpp"

#include <libsecret/secret.h>

#include "platform/TextCodec.hpp"

namespace vm::platform {

namespace {

const SecretSchema* schema() {
    static const SecretSchema value = {
        "org.veltramond.Settings",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &value;
}

class LibSecretStore : public SecretStore {
public:
    bool store(const std::string& key, const std::wstring& secret) override {
        GError* error = nullptr;
        const std::string label = "Veltramond: " + key;
        const std::string utf8 = toUtf8(secret);
        const gboolean ok =
            secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), utf8.c_str(),
                                       nullptr, &error, "key", key.c_str(), nullptr);
        if (error)
            g_error_free(error);
        return ok != FALSE;
    }

    std::optional<std::wstring> lookup(const std::string& key) override {
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
        if (error)
            g_error_free(error);
        if (!found)
            return std::nullopt;
        std::wstring secret = fromUtf8(found);
        secret_password_free(found);
        return secret;
    }

    bool remove(const std::string& key) override {
        GError* error = nullptr;
        secret_password_clear_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
        const bool ok = error == nullptr;
        if (error)
            g_error_free(error);
        return ok;
    }
};

}  // namespace

std::shared_ptr<SecretStore> makeLibSecretStore() {
    return std::make_shared<LibSecretStore>();
}

bool MemorySecretStore::store(const std::string& key, const std::wstring& secret) {
    std::lock_guard lock(mutex_);
    if (!available_)
        return false;
    secrets_[key] = secret;
    return true;
}

std::optional<std::wstring> MemorySecretStore::lookup(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto it = secrets_.find(key);
    if (!available_ || it == secrets_.end())
        return std::nullopt;
    return it->second;
}

bool MemorySecretStore::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (!available_)
        return false;
    secrets_.erase(key);
    return true;
}

}  // namespace vm::platform
