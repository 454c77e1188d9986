#include "parsers/models/ModelParsers.hpp"

#include <memory>
#include <mutex>

#include "parsers/models/UnitFileParserH51_ver101.hpp"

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
}
