#include "core/archive/FreshObjectGuard.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/LoadCommit.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"
#include "core/archive/tests/TestConvFunc.hpp"

namespace vm::archive::test {
namespace {

using boost::serialization::make_nvp;

// A record reached through shared pointers, with a nested one, counting the live objects.
struct Counted {
    static inline int live = 0;
    Counted() { ++live; }
    Counted(const Counted& o) : values(o.values), next(o.next) { ++live; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --live; }

    std::vector<std::int32_t> values;
    std::shared_ptr<Counted> next;
    template <class Archive>
    void serialize(Archive& ar, const unsigned) {
        ar& make_nvp("values", values);
        ar& make_nvp("next", next);
    }
};

template <class Kind>
class FreshObjectGuardTest : public ::testing::Test {};
using Kinds = ::testing::Types<BinaryKind, WideTextStringKind>;
TYPED_TEST_SUITE(FreshObjectGuardTest, Kinds);

// A chain of three records and a second pointer to its head, cut at every length: each failed load
// frees every object it made, and the whole form still loads shared.
TYPED_TEST(FreshObjectGuardTest, FailedLoadsFreeWhatTheyAllocated) {
    typename TypeParam::Stored stored;
    {
        auto head = std::make_shared<Counted>();
        head->values = {1, 2, 3};
        head->next = std::make_shared<Counted>();
        head->next->values = {4};
        head->next->next = std::make_shared<Counted>();
        head->next->next->values = {5, 6, 7, 8};
        std::shared_ptr<Counted> again = head;
        stored = TypeParam::save(make_nvp("p", head), make_nvp("q", again));
    }
    ASSERT_EQ(Counted::live, 0);
    for (std::size_t cut = 0; cut < stored.size(); ++cut) {
        std::shared_ptr<Counted> p, q;
        try {
            TypeParam::load(stored.substr(0, cut), make_nvp("p", p), make_nvp("q", q));
        } catch (const std::exception&) {
        }
        if (p == nullptr) {
            ASSERT_EQ(Counted::live, 0) << "cut at " << cut;
        }
    }
    std::shared_ptr<Counted> p, q;
    TypeParam::load(stored, make_nvp("p", p), make_nvp("q", q));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, q);
    ASSERT_NE(p->next, nullptr);
    ASSERT_NE(p->next->next, nullptr);
    EXPECT_EQ(p->next->next->values, (std::vector<std::int32_t>{5, 6, 7, 8}));
    EXPECT_EQ(Counted::live, 3);
}

// An object of an exported class reached through its base is freed as what it is (the sanitizer build
// reports a leak or a mismatched delete otherwise).
TYPED_TEST(FreshObjectGuardTest, FailedLoadOfAnExportedClassThroughItsBase) {
    auto func = std::make_shared<TestConvFunc>();
    func->a = 5;
    func->b = 6;
    std::shared_ptr<TestConvBase> base = func;
    const auto stored = TypeParam::save(make_nvp("p", base));
    for (std::size_t cut = 0; cut < stored.size(); ++cut) {
        std::shared_ptr<TestConvBase> p;
        try {
            TypeParam::load(stored.substr(0, cut), make_nvp("p", p));
        } catch (const std::exception&) {
            EXPECT_EQ(p, nullptr);
        }
    }
}

}  // namespace
}  // namespace vm::archive::test
