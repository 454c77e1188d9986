#include "parsers/UnitSubTypeWord.hpp"

#include <gtest/gtest.h>

#include "core/types/InstrumentModels.hpp"

namespace {

TEST(UnitSubTypeWord, DependsOnTheModel) {
    const std::pair<const wchar_t*, std::size_t> cases[] = {
        {L"H57", 0}, {L"H54", 0}, {L"G38", 4}, {L"G45", 4}, {L"M26", 4},
        {L"M22", 6}, {L"M24", 5}, {L"H59", 5}, {L"M20", 5},
    };
    for (const auto& [model, index] : cases) {
        SCOPED_TRACE(testing::Message() << model);
        const auto code = instrument_models::code(model);
        ASSERT_TRUE(code);
        EXPECT_EQ(unitSubTypeWordIndex(static_cast<std::uint16_t>(*code), 3), index);
    }
    // A code the table does not know.
    EXPECT_EQ(unitSubTypeWordIndex(0xFFFE, 0), 5u);
}

}  // namespace
