#include "parsers/models/ModelParsers.hpp"

#include <memory>
#include <mutex>

#include "parsers/models/UnitFileParserH51_ver106.hpp"

namespace {

template <class P>
ParserRegistry::Maker maker() {
    return [](SingleFile& f) { return std::make_unique<P>(f); };
}

}  // namespace

void registerModelParsers(ParserRegistry& registry) {
    static std::mutex m;
    std::lock_guard lock(m);
    registry.setFamilyRule({L"H51", ParserRegistry::Below::Exception, {}, std::nullopt, 1});
    registry.registerParser(L"H51", 101, maker<UnitFileParserH51_ver101>());
    registry.registerParser(L"H51", 102, maker<UnitFileParserH51_ver102>());
    registry.registerParser(L"H51", 103, maker<UnitFileParserH51_ver103>());
    registry.registerParser(L"H51", 104, maker<UnitFileParserH51_ver104>());
    registry.registerParser(L"H51", 105, maker<UnitFileParserH51_ver105>());
    registry.registerParser(L"H51", 106, maker<UnitFileParserH51_ver106>());
}
