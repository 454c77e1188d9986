#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/types/ProfileResults.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/SimpleChannelResultsSerializer.hpp"
#include "core/types/SimpleProfileResultsSerializer.hpp"
#include "core/types/SimpleResultsSerializer.hpp"

namespace {

// Stand-ins for the sequence engine's types: a descriptor and a count of attached setups.
struct Entry {
    explicit Entry(const SeqInfo& i = SeqInfo()) : info(i) {}
    const SeqInfo* getInfo() const { return &info; }
    void attachSettings(const SettingsInfo* s) {
        attached.push_back(s);
        order().push_back(this);
    }
    static std::vector<const Entry*>& order() {
        static std::vector<const Entry*> entries;
        return entries;
    }
    SeqInfo info;
    std::vector<const SettingsInfo*> attached;
};
struct Histogram : Entry {
    using Entry::Entry;
};
struct CalcHistogram : Histogram {
    using Histogram::Histogram;
};
struct HistogramSeq : Entry {
    using Entry::Entry;
};
struct CalcHistogramSeq : HistogramSeq {
    using HistogramSeq::HistogramSeq;
};

struct TestTypes {
    using StatResults = Entry;
    using HistogramResults = Histogram;
    using LoggerSequence = Entry;
    using DoubleSequence = Entry;
    using StatSequence = Entry;
    using HistogramSequence = HistogramSeq;
    using ExtraSequence5 = Entry;
    using ExtraSequence6 = Entry;
    using ExtraSequence7 = Entry;
    using CalcLoggerSequence = Entry;
    using CalcDoubleSequence = Entry;
    using CalcHistogramResults = CalcHistogram;
    using CalcStatSequence = Entry;
    using CalcHistogramSequence = CalcHistogramSeq;
};
using Profile = ProfileResultsT<TestTypes>;

SeqInfo descriptor(std::int32_t seqType, std::int32_t kind, std::uint32_t flags = 0, std::int32_t extra = 0) {
    SeqInfo s;
    s.seqType = seqType;
    s.resultType = ComplexResultType(kind, 0, extra);
    s.resFlags = flags;
    return s;
}

std::vector<std::size_t> setBits(const ResultsMask& m) {
    std::vector<std::size_t> bits;
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (m.test(i))
            bits.push_back(i);
    }
    return bits;
}

TEST(ProfileResultsTest, ConstructionBuildsTheProfileDescriptor) {
    Profile bare(2, 3);
    EXPECT_EQ(bare.channelNo, 2);
    EXPECT_EQ(bare.profileNo, 3);
    EXPECT_EQ(bare.seqInfo, SeqInfo());
    EXPECT_TRUE(bare.resultsMask.none());
    EXPECT_EQ(bare.vlmResults.vlmResultsMask, 0u);

    Profile numbered(nullptr, 2, 3);
    EXPECT_EQ(numbered.seqInfo.seqType, 1);
    EXPECT_EQ(numbered.seqInfo.resultType, ComplexResultType(79, 0, 0));
    EXPECT_TRUE(numbered.seqInfo.simpleResult);
    EXPECT_EQ(numbered.seqInfo.chan, 1);
    EXPECT_EQ(numbered.seqInfo.prof, 2);
    EXPECT_EQ(numbered.channelNo, 2);

    Profile copy(numbered);
    copy.statResults.emplace_back(descriptor(0, 5));
    Profile assigned(1, 1);
    assigned = copy;
    EXPECT_EQ(assigned.statResults.size(), 1u);
    EXPECT_EQ(assigned.seqInfo, numbered.seqInfo);
    EXPECT_EQ(assigned.profileNo, 3);
}

TEST(ProfileResultsTest, MaskFollowsTheCollections) {
    Profile p(1, 1);
    p.updateResultsMask({}, {});
    EXPECT_TRUE(p.resultsMask.none());

    p.statResults.emplace_back(descriptor(0, 5));
    p.updateResultsMask({}, {});
    EXPECT_EQ(setBits(p.resultsMask), (std::vector<std::size_t>{4}));
    ResultsMask clear, set;
    clear.set(4);
    set.set(1);
    p.updateResultsMask(clear, set);
    EXPECT_EQ(setBits(p.resultsMask), (std::vector<std::size_t>{1}));

    struct Case {
        const char* name;
        void (*fill)(Profile&);
        std::vector<std::size_t> bits;
    };
    const Case cases[] = {
        {"histograms", [](Profile& q) { q.histogramResults.emplace_back(); }, {5}},
        {"logger", [](Profile& q) { q.loggerSequences.emplace_back(); }, {384}},
        {"double summary",
         [](Profile& q) { q.doubleSequences.emplace_back(descriptor(1, 5, SeqInfo::summaryResultsFlag)); },
         {384, 406}},
        {"recorded statistics", [](Profile& q) { q.statSequences.emplace_back(); }, {392}},
        {"recorded histograms", [](Profile& q) { q.histogramSequences.emplace_back(); }, {393}},
        {"extras",
         [](Profile& q) { q.extraSequences5.emplace_back(), q.extraSequences7.emplace_back(); },
         {394, 396}},
        {"extra 6", [](Profile& q) { q.extraSequences6.emplace_back(); }, {395}},
        {"calc histograms", [](Profile& q) { q.calcHistogramResultsList.emplace_back(); }, {517}},
        {"calc double", [](Profile& q) { q.calcDoubleSequences.emplace_back(); }, {640}},
        {"calc logger total",
         [](Profile& q) { q.calcLoggerSequences.emplace_back(descriptor(4, 5, 0, 1)); },
         {640, 648}},
        {"calc logger adder",
         [](Profile& q) { q.calcLoggerSequences.emplace_back(descriptor(4, 5, 0x8)); },
         {640, 648}},
        {"calc logger view and summary",
         [](Profile& q) { q.calcLoggerSequences.emplace_back(descriptor(4, 5, 0x6)); },
         {640, 648}},
        {"calc logger summary only",
         [](Profile& q) { q.calcLoggerSequences.emplace_back(descriptor(4, 5, 0x2)); },
         {640}},
        {"calc statistics total",
         [](Profile& q) { q.calcStatSequences.emplace_back(descriptor(4, 5, 0, 1)); },
         {648, 649}},
        {"calc histogram sequences total",
         [](Profile& q) { q.calcHistogramSequences.emplace_back(descriptor(4, 5, 0x8)); },
         {648, 650}},
    };
    for (const Case& c : cases) {
        Profile q(1, 1);
        q.resultsMask.set(700);  // not a collection bit: kept
        c.fill(q);
        q.updateResultsMask({}, {});
        std::vector<std::size_t> expected = c.bits;
        expected.push_back(700);
        EXPECT_EQ(setBits(q.resultsMask), expected) << c.name;

        // Emptied collections clear their bits again.
        Profile emptied(1, 1);
        emptied.resultsMask = q.resultsMask;
        emptied.updateResultsMask({}, {});
        EXPECT_EQ(setBits(emptied.resultsMask), (std::vector<std::size_t>{700})) << c.name;
    }
}

TEST(ProfileResultsTest, LookUpsByDescriptorAndFamily) {
    Profile p(1, 1);
    const SeqInfo recorded = descriptor(1, 21);
    const SeqInfo calculated = descriptor(4, 21);
    p.statResults.emplace_back(recorded);
    p.histogramResults.emplace_back(calculated);  // misfiled: a calculated descriptor in the recorded list
    p.histogramResults.emplace_back(recorded);
    p.calcHistogramResultsList.emplace_back(calculated);
    p.histogramSequences.emplace_back(recorded);
    p.calcHistogramSequences.emplace_back(calculated);

    EXPECT_EQ(p.findStatResults(recorded), &p.statResults.front());
    EXPECT_EQ(p.findStatResults(calculated), nullptr);
    EXPECT_EQ(p.findHistogramResults(recorded), &p.histogramResults.back());
    EXPECT_EQ(p.findHistogramResults(calculated), &p.calcHistogramResultsList.front());
    EXPECT_EQ(p.findHistogramSequence(recorded), &p.histogramSequences.front());
    EXPECT_EQ(p.findHistogramSequence(calculated), &p.calcHistogramSequences.front());

    p.calcHistogramResultsList.clear();
    EXPECT_EQ(p.findHistogramResults(calculated), nullptr);  // never taken from the recorded list
}

TEST(ProfileResultsTest, AttachSettingsReachesEveryEntryInOrder) {
    Profile p(1, 1);
    const SettingsInfo setup;
    const SettingsInfo* settings = &setup;
    p.resultsMask.set(1);
    p.slmResults.seqInfo.chan = 0;
    p.calcHistogramSequences.emplace_back();
    p.extraSequences7.emplace_back();
    p.statResults.emplace_back();
    p.calcHistogramResultsList.emplace_back();
    p.histogramResults.emplace_back();
    Entry::order().clear();
    p.attachSettings(settings);

    EXPECT_EQ(p.seqInfo.settingsInfo, settings);
    EXPECT_EQ(p.vlmResults.seqInfo.settingsInfo, settings);
    EXPECT_EQ(p.slmResults.seqInfo.settingsInfo, nullptr);  // its bit is clear
    EXPECT_EQ(p.doseMeterResults.seqInfo.settingsInfo, nullptr);
    const std::vector<const Entry*> expected{&p.statResults.front(), &p.histogramResults.front(),
                                             &p.calcHistogramResultsList.front(), &p.extraSequences7.front(),
                                             &p.calcHistogramSequences.front()};
    EXPECT_EQ(Entry::order(), expected);
    EXPECT_EQ(p.statResults.front().attached, std::vector<const SettingsInfo*>{settings});
}

TEST(ProfileResultsTest, SerializersRefuseMissingReferences) {
    struct Results {};
    struct Channel {};
    Results results;
    Channel channel;
    Profile profile(1, 1);

    auto message = [](auto&& serializer) -> std::string {
        try {
            serializer.checkReferences();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    };
    using ProfileSerializer = SimpleProfileResultsSerializer<Results, Channel, Profile>;
    using ChannelSerializer = SimpleChannelResultsSerializer<Results, Channel>;
    EXPECT_EQ(message(ProfileSerializer(&results, &channel, &profile)), "");
    EXPECT_EQ(message(ProfileSerializer(&results, &channel, nullptr)),
              "SimpleProfileResultsSerializer: NULL pointer");
    EXPECT_EQ(message(ProfileSerializer(nullptr, &channel, &profile)),
              "SimpleProfileResultsSerializer: NULL pointer");
    EXPECT_EQ(message(ProfileSerializer(&results, nullptr, &profile)),
              "SimpleProfileResultsSerializer: NULL pointer");
    EXPECT_EQ(message(ChannelSerializer(&results, &channel)), "");
    EXPECT_EQ(message(ChannelSerializer(nullptr, &channel)), "SimpleChannelResultsSerializer: NULL pointer");
    EXPECT_EQ(message(ChannelSerializer(&results, nullptr)), "SimpleChannelResultsSerializer: NULL pointer");
    EXPECT_EQ(message(SimpleResultsSerializer<Results>(nullptr)), "SimpleResultsSerializer: NULL pointer");

    ProfileSerializer a(&results, &channel, &profile);
    ProfileSerializer b = a;  // copies the references
    EXPECT_EQ(b.profileResults, &profile);
}

}  // namespace
