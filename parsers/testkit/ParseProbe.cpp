#include "parsers/testkit/ParseProbe.hpp"

#include <fstream>
#include <stdexcept>

#include "core/results/Results.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/TestModelFile.hpp"

namespace vm::testkit {

namespace {

// Reads the first records of every sequence.
struct ReadBack {
    template <class T>
    bool operator()(T& element) {
        if constexpr (requires { element.getSeqCommon(); }) {
            if (element.getInfo() == nullptr || element.getSeqCommon() == nullptr)
                return true;
            using R = typename T::ResultType;
            const std::int64_t n = element.getSeqCommon()->getRecsCount();
            for (std::int64_t i = 0; i < n && i < 64; ++i) {
                R r{};
                DateTimeSpan t, step;
                unsigned char status = 0;
                element.getRecord(i, r, t, status, step);
            }
        }
        return true;
    }
};

}  // namespace

void registerProbeFamilies() {
    static const bool once = [] {
        registerModelParsers();
        registerTestModelFamily();
        return true;
    }();
    (void)once;
}

bool probeParse(std::span<const std::uint8_t> bytes, const std::filesystem::path& path, std::uint32_t flags) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write the probe file");
    }
    SingleFile file;
    {
        InstrumentFileStream in(path);
        UnitFileParser parser(file, nullptr);
        parser.parse(in, path.wstring(), flags, nullptr);
    }
    ReadBack walk;
    file.results.forEachSequence(walk);
    file.closeDataAccesses();
    return file.partlyRead;
}

}  // namespace vm::testkit
