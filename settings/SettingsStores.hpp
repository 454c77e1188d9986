#pragma once
// The stores a settings stream works on: the user's settings file, the system-wide defaults that
// stand for a new user's settings, a read-only section of system facts, and the keyring for secrets.
// The program opens them once at start-up (`openDefault`) and installs them; every stream made
// afterwards without stores of its own uses the installed ones. Tests install stores in memory.

#include <filesystem>
#include <memory>

#include "platform/SecretStore.hpp"
#include "platform/SettingsStore.hpp"

namespace settings {

struct SettingsStores {
    std::shared_ptr<vm::platform::SettingsStore> user;
    std::shared_ptr<vm::platform::SettingsStore> defaultUser;
    std::shared_ptr<vm::platform::SettingsStore> machine;
    std::shared_ptr<vm::platform::SecretStore> secrets;

    // Stores in memory (the defaults read-only, the machine facts filled in), with secrets in memory.
    static SettingsStores inMemory();

    // The user's file "$XDG_CONFIG_HOME/veltramond/settings" (folder 0700, file 0600), the defaults
    // file "veltramond/default-settings" in the first folder of $XDG_CONFIG_DIRS (writable only where
    // the user may write it), the system facts and the desktop keyring. A damaged user file is moved
    // aside and the user is told once.
    static SettingsStores openDefault();

    // The stores installed for the program; in-memory ones until something is installed.
    static SettingsStores installed();
    static void install(SettingsStores stores);
};

// The section that stands in for the system's own registry facts: "ProductName" (the system's name
// from /etc/os-release) and "InstallLanguage" (the system language from the locale).
extern const wchar_t* const machineVersionSection;
extern const wchar_t* const machineLanguageSection;
std::shared_ptr<vm::platform::SettingsStore> makeMachineStore(const std::filesystem::path& osRelease);

// The user's settings file for the environment (XDG_CONFIG_HOME, else HOME/.config).
std::filesystem::path userSettingsFile();
std::filesystem::path defaultSettingsFile();

}  // namespace settings
