#include "parsers/ParserFactory.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/types/InstrumentModels.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"

namespace {

std::vector<std::wstring>* destroyed = nullptr;

// A parser that says which class it stands for.
class TaggedParser : public UnitFileParser {
public:
    TaggedParser(SingleFile& f, std::wstring family, std::int32_t version)
        : UnitFileParser(f, nullptr), family(std::move(family)), version(version) {}
    ~TaggedParser() override {
        if (destroyed)
            destroyed->push_back(family + L"_" + std::to_wstring(version));
    }
    std::wstring family;
    std::int32_t version;
};

std::int32_t code(const wchar_t* name) {
    return *instrument_models::code(name);
}

// The instrument rules with a few classes of each family, as the model parsers would register them.
ParserRegistry registryWithClasses() {
    ParserRegistry r = ParserRegistry::withInstrumentRules();
    const std::vector<std::pair<std::wstring, std::vector<std::int32_t>>> classes = {
        {L"M24", {101, 102, 109, 114, 115, 117}},
        {L"M24K", {101, 106, 107, 109}},
        {L"M24LRS", {107, 109, 111}},
        {L"M24RS", {103, 106, 107, 109}},
        {L"M26", {311, 313, 336}},
        {L"M26K", {402, 403, 405}},
        {L"M26N", {501, 503, 504}},
        {L"H51", {101, 114}},
        {L"H51K", {104, 113}},
        {L"H57", {101, 142, 201, 223}},
    };
    for (const auto& [family, versions] : classes)
        for (std::int32_t v : versions)
            r.registerParser(family, v, [family = family, v](SingleFile& f) {
                return std::make_unique<TaggedParser>(f, family, v);
            });
    return r;
}

struct Case {
    const char* what;
    const wchar_t* model;
    std::int32_t subType;
    std::int32_t version;
    const wchar_t* family;      // expected class, or null for UnsupportedFilesysverException
    std::int32_t classVersion;  // or the exception's minimum
};

}  // namespace

TEST(ParserFactory, ChoosesTheClassByModelVariantAndVersion) {
    const ParserRegistry registry = registryWithClasses();
    const Case cases[] = {
        {"between two classes", L"H57", 0, 150, L"H57", 142},
        {"a class's own version", L"H57", 0, 201, L"H57", 201},
        {"above the newest class", L"H57", 0, 999, L"H57", 223},
        {"alias model of a family", L"H54", 7, 142, L"H57", 142},
        {"below the first class", L"H57", 0, 100, nullptr, 101},
        {"negative: the first class", L"H57", 0, -1, L"H57", 101},
        {"M24K has no minimum", L"M24", 5, 3, L"M24K", 101},
        {"M24LRS below its first: M24K", L"M24", 7, 106, L"M24K", 106},
        {"M24LRS negative: M24K's first", L"M24", 13, -1, L"M24K", 101},
        {"M24RS one below its first: M24 1.09", L"M24", 2, 102, L"M24", 109},
        {"M24RS negative: M24 1.09", L"M24", 2, -1, L"M24", 109},
        {"M24RS two below its first", L"M24", 2, 101, nullptr, 102},
        {"M24 other sub-types", L"M24", 4, 116, L"M24", 115},
        {"M26N between M26K and M26N", L"M26", 3, 404, L"M26K", 403},
        {"M26N below M26K: an M26 class", L"M26", 3, 330, L"M26", 313},
        {"M26N below every class", L"M26", 3, 300, nullptr, 311},
        {"M26N negative: M26's first", L"M26", 3, -5, L"M26", 311},
        {"H51 sub-type 3 is H51K", L"H51", 3, 110, L"H51K", 104},
        {"H50 sub-type 3 stays H51", L"H50", 3, 110, L"H51", 101},
        {"M45 reads as H51", L"M45", 0, 200, L"H51", 114},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SingleFile file;
        file.settInfo.unitInfo.unitType = 4711;  // the file's own numbers go into the exception
        file.settInfo.unitInfo.unitSubType = c.subType;
        ParserFactory factory(registry);
        if (c.family) {
            auto* p = dynamic_cast<TaggedParser*>(factory.create(file, code(c.model), c.subType, c.version));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->family, c.family);
            EXPECT_EQ(p->version, c.classVersion);
        } else {
            try {
                factory.create(file, code(c.model), c.subType, c.version);
                ADD_FAILURE() << "no exception";
            } catch (const UnsupportedFilesysverException& e) {
                EXPECT_EQ(e.minVersion(), c.classVersion);
                EXPECT_EQ(e.fileVersion(), c.version);
                EXPECT_EQ(e.model(), 4711);
                EXPECT_EQ(e.variant(), c.subType);
            }
            EXPECT_EQ(factory.size(), 0u);
        }
    }
}

TEST(ParserFactory, ModelsWithoutAFamilyAreUnsupported) {
    const ParserRegistry registry = registryWithClasses();
    SingleFile file;
    ParserFactory factory(registry);
    // G-series models have no family; M20 has one in the table but no class registered yet.
    for (std::int32_t model : {code(L"G38"), code(L"H59"), code(L"M20"), 12345}) {
        try {
            factory.create(file, model, 0, 100);
            ADD_FAILURE() << model;
        } catch (const UnsupportedInstrumentException& e) {
            EXPECT_EQ(e.model(), model);
        }
        EXPECT_FALSE(registry.isNewer(model, 0, 100000));
    }
}

TEST(ParserFactory, NewerFileSystemVersions) {
    const ParserRegistry registry = registryWithClasses();
    EXPECT_FALSE(registry.isNewer(code(L"H57"), 0, 223));
    EXPECT_TRUE(registry.isNewer(code(L"H57"), 0, 224));
    EXPECT_FALSE(registry.isNewer(code(L"M24"), 17, 109));  // M24K's newest
    EXPECT_TRUE(registry.isNewer(code(L"M24"), 17, 110));
    EXPECT_TRUE(registry.isNewer(code(L"H50"), 3, 115));  // judged against H51, whatever the variant
}

TEST(ParserFactory, OwnsWhatItMakesAndDeletesNewestFirst) {
    const ParserRegistry registry = registryWithClasses();
    std::vector<std::wstring> log;
    destroyed = &log;
    {
        SingleFile file;
        ParserFactory factory(registry);
        UnitFileParser* a = factory.create(file, code(L"H57"), 0, 150);
        UnitFileParser* b = factory.create(file, code(L"H57"), 0, 150);
        UnitFileParser* c = factory.create(file, code(L"H57"), 0, -1);
        EXPECT_NE(a, b);
        EXPECT_EQ(factory.size(), 3u);
        (void)c;
    }
    destroyed = nullptr;
    EXPECT_EQ(log, (std::vector<std::wstring>{L"H57_101", L"H57_142", L"H57_142"}));
}

TEST(ParserFactory, DelegationCyclesEndAsUnsupported) {
    ParserRegistry r;
    r.addModelRule({77, {}, L"A"});
    r.setFamilyRule({L"A", ParserRegistry::Below::Delegate, L"B", std::nullopt, 1});
    r.setFamilyRule({L"B", ParserRegistry::Below::Delegate, L"A", std::nullopt, 1});
    r.registerParser(L"A", 100, [](SingleFile& f) { return std::make_unique<TaggedParser>(f, L"A", 100); });
    r.registerParser(L"B", 200, [](SingleFile& f) { return std::make_unique<TaggedParser>(f, L"B", 200); });
    SingleFile file;
    ParserFactory factory(r);
    EXPECT_THROW(factory.create(file, 77, 0, 50), UnsupportedInstrumentException);
}
