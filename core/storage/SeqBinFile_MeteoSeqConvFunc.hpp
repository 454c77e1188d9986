#pragma once
// Reads a meteo record by the descriptor's mask, with the descriptor's wind-vector capacity. A
// stored vector size beyond the capacity is not trusted: the vector keeps what the record holds.

#include <algorithm>
#include <type_traits>

#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/MeteoResults.hpp"
#include "core/types/MeteoSeqInfo.hpp"

class SeqBinFile_MeteoSeqConvFunc : public SeqRawDataConvertFunc<MeteoResults, MeteoSeqInfo> {
public:
    explicit SeqBinFile_MeteoSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const MeteoSeqInfo& info, MeteoResults& result) override {
        result = MeteoResults(info);
        result.meteoResultsMask = info.meteoResMask;
        result.seqInfo.simpleResult = true;
    }
    void convert(const char* raw, const MeteoSeqInfo& info, MeteoResults& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        status = false;
        const std::uint32_t mask = info.meteoResMask;
        const std::size_t cap = seq_bin::countOf(info.vecResCount);
        result.meteoResultsMask = mask;
        const char* p = raw + ofsInRec;
        auto word = [&p] {
            const std::int32_t v = seq_bin::loadI32(p);
            p += 4;
            return v;
        };
        auto span = [&p] {
            const std::int64_t v = seq_bin::load64(p);
            p += 8;
            return DateTimeSpan(v);
        };
        auto vec = [&](auto& v) {
            const auto stored = static_cast<std::uint32_t>(word());
            v.resize(std::min<std::size_t>(stored, cap));
            for (std::size_t i = 0; i < cap; ++i) {
                const std::int32_t x = word();
                if (i < v.size())
                    v[i] = std::remove_reference_t<decltype(v[i])>::fromRaw(x);
            }
        };
        for (unsigned bit = 0; bit < 18; ++bit) {
            if (!(mask & (1u << bit)))
                continue;
            switch (bit) {
                case 0:
                    result.temperature = Int10::fromRaw(word());
                    break;
                case 1:
                    result.pressure = static_cast<std::uint32_t>(word());
                    break;
                case 2:
                    result.humidity = Perc10::fromRaw(word());
                    break;
                case 3:
                    result.avgWindSpeed = Int10::fromRaw(word());
                    break;
                case 4:
                    result.windDirection = word();
                    break;
                case 5:
                    result.maxWindSpeed = Int10::fromRaw(word());
                    break;
                case 6:
                    result.windDirTotalPuffs = word();
                    break;
                case 7:
                    vec(result.windDirectionVec);
                    break;
                case 8:
                    vec(result.maxWindSpeedVec);
                    break;
                case 9:
                    vec(result.avgWindSpeedVec);
                    break;
                case 10:
                    result.rain = word();
                    break;
                case 11:
                    result.n1s = static_cast<std::uint32_t>(word());
                    break;
                case 12:
                    result.rainIntensity = Int100::fromRaw(word());
                    break;
                case 13:
                    result.rainAcc = Int100::fromRaw(word());
                    break;
                case 14:
                    result.rainDuration = span();
                    break;
                case 15:
                    result.hailIntensity = Int100::fromRaw(word());
                    break;
                case 16:
                    result.hailAcc = Int100::fromRaw(word());
                    break;
                case 17:
                    result.hailDuration = span();
                    break;
                default:
                    break;
            }
        }
    }
    std::int64_t readEnd(const MeteoSeqInfo& info) const override {
        const int size = SeqBinFile::meteoRecordSize(info.meteoResMask, info.vecResCount);
        return size < 0 ? -1 : std::int64_t{ofsInRec} + size;
    }
};
