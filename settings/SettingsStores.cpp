#include "settings/SettingsStores.hpp"

#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/TextConv.hpp"
#include "core/base/UserServices.hpp"

namespace settings {

namespace fs = std::filesystem;
using vm::platform::SettingsStore;

const wchar_t* const machineVersionSection = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
const wchar_t* const machineLanguageSection = L"SYSTEM\\CurrentControlSet\\Control\\Nls\\Language";

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// PRETTY_NAME of os-release, its quotes removed; "Linux" when there is none.
std::wstring systemName(const fs::path& osRelease) {
    std::ifstream in(osRelease);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0)
            continue;
        std::string value = line.substr(12);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return Utf8ToWide(value);
    }
    return L"Linux";
}

// The language of the locale the user chose ("de_DE.UTF-8" gives "de_DE"); "C" when none is set.
std::wstring systemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = environment(name);
        if (value.empty())
            continue;
        value = value.substr(0, value.find_first_of(".@"));
        return Utf8ToWide(value);
    }
    return L"C";
}

bool writableFile(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(file, ec))
        return ::access(file.c_str(), W_OK) == 0;
    return ::access(file.parent_path().c_str(), W_OK) == 0;
}

std::shared_ptr<SettingsStores>& installedSlot() {
    static std::shared_ptr<SettingsStores> stores =
        std::make_shared<SettingsStores>(SettingsStores::inMemory());
    return stores;
}

}  // namespace

std::shared_ptr<SettingsStore> makeMachineStore(const fs::path& osRelease) {
    auto facts = std::make_shared<SettingsStore>(false);
    facts->setValue(machineVersionSection, L"ProductName", systemName(osRelease));
    facts->setValue(machineLanguageSection, L"InstallLanguage", systemLanguage());
    auto store = std::make_shared<SettingsStore>(true);
    store->fromText(facts->toText());
    return store;
}

fs::path userSettingsFile() {
    fs::path base = environment("XDG_CONFIG_HOME");
    if (base.empty() || base.is_relative())
        base = fs::path(environment("HOME")) / ".config";
    return base / "veltramond" / "settings";
}

fs::path defaultSettingsFile() {
    std::string dirs = environment("XDG_CONFIG_DIRS");
    std::string first = dirs.substr(0, dirs.find(':'));
    if (first.empty() || fs::path(first).is_relative())
        first = "/etc/xdg";
    return fs::path(first) / "veltramond" / "default-settings";
}

SettingsStores SettingsStores::inMemory() {
    SettingsStores stores;
    stores.user = std::make_shared<SettingsStore>(false);
    stores.defaultUser = std::make_shared<SettingsStore>(true);
    stores.machine = makeMachineStore("/etc/os-release");
    stores.secrets = std::make_shared<vm::platform::MemorySecretStore>();
    return stores;
}

SettingsStores SettingsStores::openDefault() {
    SettingsStores stores;
    const fs::path userFile = userSettingsFile();
    stores.user = SettingsStore::openFile(userFile, false);
    const fs::path defaults = defaultSettingsFile();
    stores.defaultUser = SettingsStore::openFile(defaults, !writableFile(defaults));
    stores.machine = makeMachineStore("/etc/os-release");
    stores.secrets = vm::platform::makeLibSecretStore();

    const auto status = stores.user->loadStatus();
    if (status == SettingsStore::LoadStatus::fromBackup || status == SettingsStore::LoadStatus::damaged) {
        std::wstring text = L"The settings file " + Utf8ToWide(userFile.string()) + L" could not be read";
        if (!stores.user->movedAside().empty())
            text += L" and was moved to " + Utf8ToWide(stores.user->movedAside().string());
        text += status == SettingsStore::LoadStatus::fromBackup
                    ? L". The settings were taken from its backup."
                    : L". The default settings are used.";
        logDiagnostic(text);
        MessageOptions options;
        options.icon = MessageIcon::warning;
        showMessage(text, options);
    }
    return stores;
}

SettingsStores SettingsStores::installed() {
    return *std::atomic_load(&installedSlot());
}

void SettingsStores::install(SettingsStores stores) {
    std::atomic_store(&installedSlot(), std::make_shared<SettingsStores>(std::move(stores)));
}

}  // namespace settings
