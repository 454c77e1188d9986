#include "parsers/models/ModelParsers.hpp"

#include <memory>
#include <mutex>

#include "parsers/models/UnitFileParserH51K_ver113.hpp"
#include "parsers/models/UnitFileParserH51_ver114.hpp"
#include "parsers/models/UnitFileParserH53_ver106.hpp"
#include "parsers/models/UnitFileParserM20K_ver103.hpp"
#include "parsers/models/UnitFileParserM20_ver113.hpp"
#include "parsers/models/UnitFileParserM21_ver113.hpp"
#include "parsers/models/UnitFileParserM23_ver114.hpp"
#include "parsers/models/UnitFileParserM24K_ver109.hpp"
#include "parsers/models/UnitFileParserM24LRS_ver111.hpp"
#include "parsers/models/UnitFileParserM24RS_ver109.hpp"
#include "parsers/models/UnitFileParserM24_ver117.hpp"
#include "parsers/models/UnitFileParserM26N_ver504.hpp"
#include "parsers/models/UnitFileParserM26_ver320.hpp"
#include "parsers/models/UnitFileParserM26_ver336.hpp"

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
    registry.registerParser(L"H51", 107, maker<UnitFileParserH51_ver107>());
    registry.registerParser(L"H51", 109, maker<UnitFileParserH51_ver109>());
    registry.registerParser(L"H51", 110, maker<UnitFileParserH51_ver110>());
    registry.registerParser(L"H51", 111, maker<UnitFileParserH51_ver111>());
    registry.registerParser(L"H51", 112, maker<UnitFileParserH51_ver112>());
    registry.registerParser(L"H51", 113, maker<UnitFileParserH51_ver113>());
    registry.registerParser(L"H51", 114, maker<UnitFileParserH51_ver114>());

    // Files without a version are read by the first class; 0 to 103 are refused.
    registry.setFamilyRule({L"H51K", ParserRegistry::Below::Exception, {}, std::nullopt, 1});
    registry.registerParser(L"H51K", 104, maker<UnitFileParserH51K_ver104>());
    registry.registerParser(L"H51K", 105, maker<UnitFileParserH51K_ver105>());
    registry.registerParser(L"H51K", 106, maker<UnitFileParserH51K_ver106>());
    registry.registerParser(L"H51K", 108, maker<UnitFileParserH51K_ver108>());
    registry.registerParser(L"H51K", 110, maker<UnitFileParserH51K_ver110>());
    registry.registerParser(L"H51K", 111, maker<UnitFileParserH51K_ver111>());
    registry.registerParser(L"H51K", 112, maker<UnitFileParserH51K_ver112>());
    registry.registerParser(L"H51K", 113, maker<UnitFileParserH51K_ver113>());

    registry.setFamilyRule({L"H53", ParserRegistry::Below::Exception, {}, std::nullopt, 1});
    registry.registerParser(L"H53", 101, maker<UnitFileParserH53_ver101>());
    registry.registerParser(L"H53", 102, maker<UnitFileParserH53_ver102>());
    registry.registerParser(L"H53", 103, maker<UnitFileParserH53_ver103>());
    registry.registerParser(L"H53", 105, maker<UnitFileParserH53_ver105>());
    registry.registerParser(L"H53", 106, maker<UnitFileParserH53_ver106>());

    registry.setFamilyRule({L"M24", ParserRegistry::Below::Exception, {}, std::nullopt, 1});
    registry.registerParser(L"M24", 101, maker<UnitFileParserM24_ver101>());
    registry.registerParser(L"M24", 102, maker<UnitFileParserM24_ver102>());
    registry.registerParser(L"M24", 109, maker<UnitFileParserM24_ver109>());
    registry.registerParser(L"M24", 114, maker<UnitFileParserM24_ver114>());
    registry.registerParser(L"M24", 115, maker<UnitFileParserM24_ver115>());
    registry.registerParser(L"M24", 117, maker<UnitFileParserM24_ver117>());

    // The variants' family rules (M24K from 0, M24RS 102 as M24 109, M24LRS below 107 as M24K) come with
    // the registry.
    registry.registerParser(L"M24K", 101, maker<UnitFileParserM24K_ver101>());
    registry.registerParser(L"M24K", 106, maker<UnitFileParserM24K_ver106>());
    registry.registerParser(L"M24K", 107, maker<UnitFileParserM24K_ver107>());
    registry.registerParser(L"M24K", 109, maker<UnitFileParserM24K_ver109>());
    registry.registerParser(L"M24RS", 103, maker<UnitFileParserM24RS_ver103>());
    registry.registerParser(L"M24RS", 106, maker<UnitFileParserM24RS_ver106>());
    registry.registerParser(L"M24RS", 107, maker<UnitFileParserM24RS_ver107>());
    registry.registerParser(L"M24RS", 109, maker<UnitFileParserM24RS_ver109>());
    registry.registerParser(L"M24LRS", 107, maker<UnitFileParserM24LRS_ver107>());
    registry.registerParser(L"M24LRS", 109, maker<UnitFileParserM24LRS_ver109>());
    registry.registerParser(L"M24LRS", 111, maker<UnitFileParserM24LRS_ver111>());

    registry.setFamilyRule({L"M20", ParserRegistry::Below::Exception, {}, std::nullopt, 1});
    registry.registerParser(L"M20", 104, maker<UnitFileParserM20_ver104>());
    registry.registerParser(L"M20", 105, maker<UnitFileParserM20_ver105>());
    registry.registerParser(L"M20", 110, maker<UnitFileParserM20_ver110>());
    registry.registerParser(L"M20", 111, maker<UnitFileParserM20_ver111>());
    registry.registerParser(L"M20", 113, maker<UnitFileParserM20_ver113>());
    registry.setFamilyRule({L"M21", ParserRegistry::Below::Exception, {}, std::nullopt, 1});
    registry.registerParser(L"M21", 112, maker<UnitFileParserM21_ver112>());
    registry.registerParser(L"M21", 113, maker<UnitFileParserM21_ver113>());
    registry.setFamilyRule({L"M23", ParserRegistry::Below::Exception, {}, std::nullopt, 1});
    registry.registerParser(L"M23", 104, maker<UnitFileParserM23_ver104>());
    registry.registerParser(L"M23", 105, maker<UnitFileParserM23_ver105>());
    registry.registerParser(L"M23", 106, maker<UnitFileParserM23_ver106>());
    registry.registerParser(L"M23", 107, maker<UnitFileParserM23_ver107>());
    registry.registerParser(L"M23", 108, maker<UnitFileParserM23_ver108>());
    registry.registerParser(L"M23", 110, maker<UnitFileParserM23_ver110>());
    registry.registerParser(L"M23", 113, maker<UnitFileParserM23_ver113>());
    registry.registerParser(L"M23", 114, maker<UnitFileParserM23_ver114>());
    registry.setFamilyRule({L"M20K", ParserRegistry::Below::Exception, {}, std::nullopt, 1});
    registry.registerParser(L"M20K", 101, maker<UnitFileParserM20K_ver101>());
    registry.registerParser(L"M20K", 102, maker<UnitFileParserM20K_ver102>());
    registry.registerParser(L"M20K", 103, maker<UnitFileParserM20K_ver103>());

    // The second lineage: G38 and G45 are bases only.
    registry.setFamilyRule({L"M26", ParserRegistry::Below::Exception, {}, std::nullopt, 1});
    registry.registerParser(L"M26", 311, maker<UnitFileParserM26_ver311>());
    registry.registerParser(L"M26", 313, maker<UnitFileParserM26_ver313>());
    registry.registerParser(L"M26", 314, maker<UnitFileParserM26_ver314>());
    registry.registerParser(L"M26", 315, maker<UnitFileParserM26_ver315>());
    registry.registerParser(L"M26", 316, maker<UnitFileParserM26_ver316>());
    registry.registerParser(L"M26", 317, maker<UnitFileParserM26_ver317>());
    registry.registerParser(L"M26", 319, maker<UnitFileParserM26_ver319>());
    registry.registerParser(L"M26", 320, maker<UnitFileParserM26_ver320>());
    registry.registerParser(L"M26", 321, maker<UnitFileParserM26_ver321>());
    registry.registerParser(L"M26", 324, maker<UnitFileParserM26_ver324>());
    registry.registerParser(L"M26", 326, maker<UnitFileParserM26_ver326>());
    registry.registerParser(L"M26", 327, maker<UnitFileParserM26_ver327>());
    registry.registerParser(L"M26", 330, maker<UnitFileParserM26_ver330>());
    registry.registerParser(L"M26", 332, maker<UnitFileParserM26_ver332>());
    registry.registerParser(L"M26", 333, maker<UnitFileParserM26_ver333>());
    registry.registerParser(L"M26", 336, maker<UnitFileParserM26_ver336>());
    // Versions below an M26K or M26N class are read by the family before it (the factory's rules).
    registry.registerParser(L"M26K", 402, maker<UnitFileParserM26K_ver402>());
    registry.registerParser(L"M26K", 403, maker<UnitFileParserM26K_ver403>());
    registry.registerParser(L"M26K", 405, maker<UnitFileParserM26K_ver405>());
    registry.registerParser(L"M26N", 501, maker<UnitFileParserM26N_ver501>());
    registry.registerParser(L"M26N", 503, maker<UnitFileParserM26N_ver503>());
    registry.registerParser(L"M26N", 504, maker<UnitFileParserM26N_ver504>());
}
