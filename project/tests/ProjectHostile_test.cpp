// Damaged project files: every cut and a fixed-seed run of mutations of the golden project either
// load or fail with the archive's error, and counts beyond the data left fail before anything is
// allocated for them.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include <boost/archive/archive_exception.hpp>

#include "project/ProjectSerialize.hpp"
#include "project/tests/GoldenProject.hpp"
#include "project/tests/MinimalProject.hpp"

namespace trp::test {
namespace {

using boost::archive::archive_exception;

trel_project_data loadBinary(const std::string& bytes) {
    std::istringstream in(bytes, std::ios::binary);
    return read_project_binary(in);
}

TEST(ProjectHostile, EveryCutOfTheGoldenProjectFails) {
    const std::string golden = goldenProject().binary();
    for (std::size_t n = 0; n < golden.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(loadBinary(golden.substr(0, n)), archive_exception);
    }
}

TEST(ProjectHostile, EveryCutOfTheTextFormFails) {
    const std::wstring golden = goldenProject().text();
    // The last characters are the closing line break and the folder's last letters; a cut inside
    // the folder name is a shorter string, which the count rejects.
    for (std::size_t n = 0; n + 1 < golden.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(read_project_text(golden.substr(0, n)), archive_exception);
    }
}

TEST(ProjectHostile, CountsBeyondTheDataLeftFailBeforeAllocating) {
    // A tag set claiming four thousand million values, a key of the same length.
    ObjectSpec x{u"X"};
    std::string bytes = minimalProject(MinimalOptions{}, x).binary();
    StoredForm huge;
    huge.header().object("trel_project", 1).object("ptree", 0).u32(0xFFFFFFF0u);
    EXPECT_THROW(loadBinary(huge.binary()), archive_exception);
    StoredForm longKey;
    longKey.header()
        .object("trel_project", 1)
        .object("ptree", 0)
        .collection(1)
        .object("child", 0)
        .u32(0x7FFFFFFF);
    EXPECT_THROW(loadBinary(longKey.binary()), archive_exception);
    StoredForm deep;
    deep.header().object("trel_project", 1);
    for (int i = 0; i < 1000; ++i)
        deep.object("ptree", 0).collection(1).object("child", 0).str(u"x");
    EXPECT_THROW(loadBinary(deep.binary()), archive_exception);
}

TEST(ProjectHostile, MutationsLoadOrFailWithTheArchiveError) {
    const std::string golden = goldenProject().binary();
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> position(36, golden.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> flips(1, 4);
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = golden;
        for (int f = flips(random); f > 0; --f)
            damaged[position(random)] = static_cast<char>(byte(random));
        try {
            loadBinary(damaged);
            ++loaded;
        } catch (const archive_exception&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << "round " << round << ": " << e.what();
        }
    }
    EXPECT_GT(loaded, 0);  // some damage falls into texts and values
}

}  // namespace
}  // namespace trp::test
