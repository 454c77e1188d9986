#include <gtest/gtest.h>

#include <string>

#include "core/testsupport/ScopedEnv.hpp"
#include "core/types/SpecialOptions.hpp"
#include "platform/SecretStore.hpp"
#include "settings/tests/SettingsTestSupport.hpp"

namespace {

using settings::test::MemorySettings;

TEST(SecretStore, KeyringWithoutASessionFailsCleanly) {
    {
        vm::testsupport::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS",
                                       "unix:path=/nonexistent/veltramond-test-bus");
        auto keyring = vm::platform::makeLibSecretStore();
        EXPECT_FALSE(keyring->store("test-key", L"secret"));
        EXPECT_FALSE(keyring->lookup("test-key"));
    }

    vm::platform::MemorySecretStore memory;
    EXPECT_TRUE(memory.store("k", L"v"));
    EXPECT_EQ(memory.lookup("k"), L"v");
    EXPECT_TRUE(memory.remove("k"));
    EXPECT_FALSE(memory.lookup("k"));
}

TEST(SpecialOptions, WritesAndReadsTheTermsFlag) {
    MemorySettings m;
    SpecialOptions saved;
    saved.AITermsAccepted = true;
    SpecialOptions loaded;
    EXPECT_TRUE(m.roundTrip(saved, loaded, std::wstring(L"Special")));
    EXPECT_EQ(m.dword(L"Special", L"AITermsAccepted"), 1u);
    EXPECT_EQ(loaded, saved);

    SpecialOptions fresh;
    EXPECT_FALSE(fresh.serialize(m.reader().get(), L"Other"));
    EXPECT_FALSE(fresh.AITermsAccepted);
    EXPECT_FALSE(fresh.serialize(nullptr, L"Special"));
}

}  // namespace
