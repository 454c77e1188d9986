#include "parsers/models/UnitFileParserM20_ver104.hpp"

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/HeaderRecordWriter.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/MeterBlocks.hpp"

namespace {

using header_records::appendWord;

constexpr std::size_t vlmMaskBit = 1;
constexpr std::uint16_t nestedResultsId = 8;

Db100 tenthsDb(std::int16_t w) {
    return Db100::fromRaw(10 * static_cast<std::int32_t>(w));
}

}  // namespace

void UnitFileParserM20_ver104::writeFileHeaderRecord(std::vector<std::uint8_t>& out) const {
    const std::size_t before = out.size();
    UnitFileParserG4x_ver603::writeFileHeaderRecord(out);
    if (out.size() == before)
        return;
    const DateTime& second = file->headerInfo.date2;
    const bool none =
        !second.IsValid() || (second.GetYear() == 1970 && second.GetMonth() == 1 && second.GetDay() == 1);
    const std::uint16_t date = none ? 0 : packedDateWord(second, true);
    appendWord(out, date);
    appendWord(out, date == 0 ? 0 : header_records::packedTimeWord(second));
}

void UnitFileParserM20_ver104::writeUnitRecord(std::vector<std::uint8_t>& out) const {
    UnitFileParserG4x_ver603::writeUnitRecord(out);
    // The G4x record ends in a zero word the M20's does not have.
    out.resize(out.size() - 2);
    out[out.size() - 19] = 0x0A;
}

std::size_t UnitFileParserM20_ver104::getHeaderRecordsSize() const {
    return headerRecordsSize;
}

void UnitFileParserM20_ver104::resetFileResults() {
    UnitFileParserG4x_ver603::resetFileResults();
    measureInfo->channelsInfo.clear();
    results->channelResults.clear();
    deviceInfo->numberOfChannels = channelCount;
    for (std::int32_t c = 1; c <= channelCount; ++c) {
        measureInfo->channelsInfo.push_back(ChannelInfo(c));
        results->channelResults.emplace_back(settings, c);
    }
    results->attachSettings(settings);
    deviceInfo->featuresMask = 0;
    VibDoseInfo& v = measureInfo->vibDoseInfo;
    v.xAxisChannel = 1;
    v.yAxisChannel = 2;
    v.zAxisChannel = 3;
    v.vibDoseType = 2;
    v.features |= 0x2;
}

void UnitFileParserM20_ver104::dispatchRecord(std::istream& in, std::uint16_t id,
                                              std::uint16_t payloadWords) {
    if (id != 64) {
        UnitFileParserG4x_ver603::dispatchRecord(in, id, payloadWords);
        return;
    }
    const std::streamoff start = in.tellg();
    readVectorSetupRecord(in, payloadWords);
    in.clear();
    in.seekg(start + 2 * static_cast<std::streamoff>(payloadWords));
}

void UnitFileParserM20_ver104::applySetupInputAndRange(std::uint16_t input, std::uint16_t range) {
    for (ChannelInfo& c : measureInfo->channelsInfo) {
        c.measInput = input;
        c.range = range == 1 ? 1 : 2;
    }
}

void UnitFileParserM20_ver104::makeSetupProfiles(std::uint16_t count) {
    auto cr = results->channelResults.begin();
    for (ChannelInfo& c : measureInfo->channelsInfo) {
        // A repeated setup record describes the profiles anew rather than adding a second set.
        c.profilesInfo.clear();
        for (std::int32_t i = 1; i <= count; ++i)
            c.profilesInfo.push_back(ProfileInfo(c.channelNo, i));
        if (cr == results->channelResults.end())
            continue;
        cr->profileResults.clear();
        for (const ProfileInfo& pi : c.profilesInfo)
            cr->profileResults.emplace_back(settings, &c, pi.profileNo);
        ++cr;
    }
    histogramTable.assign(measureInfo->channelsInfo.size(), std::vector<HistogramInfo>(count));
}

void UnitFileParserM20_ver104::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    const std::vector<std::uint8_t> p = readPayloadAtLeast(in, words, setupMinWords());
    PayloadReader r(p, 4);
    readSetupHead(r);
    MeasureInfo& m = *measureInfo;
    auto& channels = m.channelsInfo;
    r.skip(2);
    m.leqInt = r.u16();
    const std::optional<std::int32_t> spectrumFilter = filterCodeOf(r.u16());
    const std::uint16_t loggerMask = r.u16();
    for (ChannelInfo& c : channels) {
        c.spectrumInfo.filter = FilterType(1, true, spectrumFilter.value_or(FilterType::noFilter));
        c.spectrumInfo.loggerMask = loggerMask != 0 ? 1 : 0;
    }
    const std::uint16_t exposure = r.u16();
    m.vibDoseInfo.exposureTime = DateTimeSpan(std::int64_t{60000} * (exposure == 0xFFFF ? 0 : exposure));
    m.featuresMask |= 0x1;
    readSetupTail(r);
}

std::optional<std::int32_t> UnitFileParserM20_ver104::filterCodeOf(std::uint16_t word) const {
    if (word == 0)
        return 0;
    return std::nullopt;
}

void UnitFileParserM20_ver104::readAxisCalibrations(PayloadReader& r) {
    auto& channels = measureInfo->channelsInfo;
    std::uint16_t types[3];
    std::uint16_t dates[3];
    for (std::uint16_t& t : types)
        t = r.u16();
    for (std::uint16_t& d : dates)
        d = r.u16();
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint16_t time = r.u16();
        if (i >= channels.size())
            continue;
        CalibrationInfo& cal = channels.itemAt(static_cast<int>(i))->calibrationInfo;
        cal.calibrationType = types[i];
        cal.calibrationDateTime = DateTime(dates[i], time);
    }
}

void UnitFileParserM20_ver104::readSetupTail(PayloadReader& r) {
    deviceInfo->refLev.acc = tenthsDb(r.i16());
    deviceInfo->refLev.vel = tenthsDb(r.i16());
    deviceInfo->refLev.dil = tenthsDb(r.i16());
    readAxisCalibrations(r);
    deviceInfo->featuresMask |= 0x80;
    readSetupExtension(r);
}

std::pair<std::int32_t, std::int32_t> UnitFileParserM20_ver104::nestedTarget(int index) const {
    const std::int32_t channels = std::max<std::int32_t>(deviceInfo->numberOfChannels, 1);
    const std::int32_t c = index % channels;
    const std::int32_t k = index / channels;
    const auto& list = measureInfo->channelsInfo;
    if (static_cast<std::size_t>(c) >= list.size() ||
        static_cast<std::size_t>(c) >= results->channelResults.size())
        throw InvalidFileFormatException(4, -1, -1, -1);
    if (static_cast<std::size_t>(k) >= list.itemAt(c)->profilesInfo.size())
        throw InvalidFileFormatException(5, -1, -1, -1);
    return {c, k};
}

void UnitFileParserM20_ver104::readProfilesRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 1);
    PayloadReader r(p, 5);
    const int count = r.u16() >> 8;
    for (int i = 0; i < count; ++i) {
        const auto [c, k] = nestedTarget(i);
        const NestedRecord n = readNestedHeader(r);
        if (n.id == 6) {
            if (n.words < 5)
                throw InvalidFileFormatException(1, n.words, 5, -1);
            ChannelInfo& ci = *measureInfo->channelsInfo.itemAt(c);
            ProfileInfo& pi = *ci.profilesInfo.itemAt(k);
            pi.detector = r.u16();
            pi.filter = FilterType(0, ci.mode == 0, r.i16());
            pi.buffer = r.u16();
            applyProfileCalibration(ci, k, r.i16());
        } else {
            file->skippedRecordIds.insert(n.id);
        }
        r.seek(n.end());
    }
}

void UnitFileParserM20_ver104::readMainResultsRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 2);
    PayloadReader r(p, 7);
    const std::uint16_t head = r.u16();
    const unsigned mask = head & 0xFF;
    const int count = head >> 8;
    std::optional<DateTimeSpan> firstTime;
    for (int i = 0; i < count; ++i) {
        const auto [c, k] = nestedTarget(i);
        // A clear bit masks the whole profile: its channels have no nested record.
        if (k >= 8 || (mask & (1u << k)) == 0)
            continue;
        ChannelResults& cr = *std::next(results->channelResults.begin(), c);
        if (static_cast<std::size_t>(k) >= cr.profileResults.size())
            throw InvalidFileFormatException(5, -1, -1, -1);
        ProfileResults& pr = *std::next(cr.profileResults.begin(), k);
        const NestedRecord n = readNestedHeader(r);
        if (n.id == nestedResultsId) {
            MemoryStream nested(std::span<const std::uint8_t>(p).subspan(n.start, std::size_t{2} * n.words));
            readVlmResults(nested, n.words, pr);
            afterVlmBlock(p, n.start, pr);
            if (c == 0 && k == 0)
                firstTime = pr.vlmResults.measureTime;
            if (!inSRBlock) {
                results->resultsMask.set(vlmMaskBit);
                cr.resultsMask.set(vlmMaskBit);
                pr.resultsMask.set(vlmMaskBit);
            }
        } else {
            file->skippedRecordIds.insert(n.id);
        }
        r.seek(n.end());
    }
    VibDoseInfo& dose = measureInfo->vibDoseInfo;
    if (dose.exposureTime.span == 0)
        dose.exposureTime = firstTime.value_or(DateTimeSpan(0));
    if (inSRBlock)
        return;
    int ci = 0;
    for (ChannelResults& cr : results->channelResults) {
        const ChannelInfo* channel = measureInfo->channelsInfo.itemAt(ci++);
        int pi = 0;
        for (ProfileResults& pr : cr.profileResults) {
            pr.vlmResults.measureTime = firstTime.value_or(DateTimeSpan(0));
            const ProfileInfo* profile = channel ? channel->profilesInfo.itemAt(pi++) : nullptr;
            if (profile)
                pr.vlmResults.calcDerivedResults(*profile);
        }
    }
}

void UnitFileParserM20_ver104::readVlmResults(std::istream& in, std::uint16_t words, ProfileResults& pr) {
    const VlmBlockLayout& layout = vlmBlockLayout();
    const auto p = readPayloadAtLeast(in, words, static_cast<std::uint16_t>(layout.bytes / 2));
    const ChannelInfo* c = measureInfo->channelsInfo.itemAt(pr.channelNo - 1);
    const ProfileInfo* pi = c ? c->profilesInfo.itemAt(pr.profileNo - 1) : nullptr;
    VLMResults& v = pr.vlmResults;
    v.seqInfo = SeqInfo(0, ComplexResultType(75, 0), settings, c, pi, true);
    const UndefinedReport report = [&](std::int32_t code) { noteUndefinedResult(pr, code); };
    MemoryStream block(p);
    readVlmBlock(block, v, &report, layout);
    if (inSRBlock)
        noteCycleMeter(pr, v);
}

void UnitFileParserM20_ver104::readVectorSetupRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 8);
    PayloadReader r(p, 64);
    VectorInfo& v = measureInfo->vectorInfo;
    v.vectorBuffer = r.u16() != 0 ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        v.vectorCoefs.push_back(Int100::fromRaw(r.u16()));
    for (int i = 0; i < 3; ++i)
        v.vectorOn.push_back(r.u16() != 0);
    measureInfo->featuresMask |= 0x400;
    results->vectorResults =
        VectorResults(SeqInfo(2, ComplexResultType(39, 0), settings, nullptr, nullptr, true));
    results->vectorResults.vector = tenthsDb(r.i16());
    // The vector result counts also when a stored copy is replayed.
    results->resultsMask.set(Results::vectorBit);
}

const VlmBlockLayout& UnitFileParserM20_ver104::vlmBlockLayout() const {
    return vlmBlockM20;
}

void UnitFileParserM20_ver104::applyProfileCalibration(ChannelInfo& channel, int, std::int16_t word) {
    // Every profile states the channel's factor: the last one stands.
    channel.calibrationInfo.calibrationFactor = tenthsDb(word);
}
