#include "core/results/SeqInfoVibDose.hpp"

#include <mutex>
#include <optional>

#include "core/results/SeqInfoVisitor.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/VibDoseResults.hpp"

namespace {

// `featuresMask` bit of a measurement that holds a second axis triple.
constexpr std::uint32_t secondTripleFeatureBit = 0x20;
// `resFlags` bits that tell the computed results of the two triples apart.
constexpr std::uint32_t firstTripleFlag = 0x10;
constexpr std::uint32_t secondTripleFlag = 0x20;

std::mutex optionsMutex;
VibDoseVectorOptions& optionsStore() {
    static VibDoseVectorOptions options;
    return options;
}

// Kinds 148 and 149 are hand-arm, 150 and 151 whole-body exposures.
bool kindMatchesType(std::int32_t kind, std::int32_t vibDoseType) {
    if (vibDoseType == VibDoseInfo::handArm)
        return kind == 148 || kind == 149;
    if (vibDoseType == VibDoseInfo::wholeBody)
        return kind == 150 || kind == 151;
    return false;
}

}  // namespace

void setVibDoseVectorOptions(const VibDoseVectorOptions& options) {
    std::lock_guard lock(optionsMutex);
    optionsStore() = options;
}

VibDoseVectorOptions vibDoseVectorOptions() {
    std::lock_guard lock(optionsMutex);
    return optionsStore();
}

namespace {

// Templates so that parts the container or the results record do not offer yet are left out.
template <class R, class Dose = VibDoseResults>
std::optional<Dose> compute(R& results, const SeqInfo& info, bool second) {
    // A container bound to no settings has nothing to compute from.
    const SettingsInfo* settings = results.getInfo()->settingsInfo;
    if (!settings)
        return std::nullopt;
    const MeasureInfo& measure = settings->measureInfo;
    if (second && !measure.hasFeature(secondTripleFeatureBit))
        return std::nullopt;
    const VibDoseInfo& config = second ? measure.vibDoseInfo4_6 : measure.vibDoseInfo;
    if (!kindMatchesType(info.resultType.simple_type, config.vibDoseType))
        return std::nullopt;

    Dose dose(SeqInfo(SeqInfo::channelLevel, info.resultType, settings, nullptr, nullptr, true));
    dose.seqInfo.resFlags |= second ? secondTripleFlag : firstTripleFlag;

    const VibDoseVectorOptions options = vibDoseVectorOptions();
    const VectorInfo& sumVector = second ? options.vectorInfo4_6 : options.vectorInfo1_3;
    if constexpr (requires {
                      dose.calculate(config, results.channelResults, measure.channelsInfo, settings->unitInfo,
                                     &sumVector);
                  }) {
        // The first triple is shown whatever its calculation answers; the second only when it succeeds.
        const bool calculated = dose.calculate(config, results.channelResults, measure.channelsInfo,
                                               settings->unitInfo, second ? &sumVector : nullptr);
        if (second && !calculated)
            return std::nullopt;
    } else if (second) {
        return std::nullopt;
    }

    if (config.vibDoseType == VibDoseInfo::wholeBody) {
        // The vector description and the measured vector level that go with the triple: the first vector
        // record under bit 258, else the second under bit 259; the third under bit 259 for the second triple.
        const VectorInfo* totals = &measure.vec4_6Info;
        const Db100* measured = results.resultsMask.test(259) ? &results.vec4_6Results.vector : nullptr;
        if (!second) {
            const bool vec1_3 = !results.resultsMask.test(258) && results.resultsMask.test(259);
            totals = vec1_3 ? &measure.vec1_3Info : &measure.vectorInfo;
            measured = results.resultsMask.test(258) ? &results.vectorResults.vector
                       : vec1_3                      ? &results.vec1_3Results.vector
                                                     : nullptr;
        }
        dose.setVectorValue(config, *totals, measured, nullptr, options.useStandardVectorSum, &sumVector);
    }
    return dose;
}

}  // namespace

std::optional<VibDoseResults> deriveVibDose(Results& results, const SeqInfo& info, bool second) {
    return compute(results, info, second);
}

bool visitComputedVibDose(Results& results, const SeqInfo& info, bool second, SeqInfoVisitor& visitor) {
    std::optional<VibDoseResults> dose = deriveVibDose(results, info, second);
    if (!dose)
        return false;
    visitor.visit(*dose);
    return true;
}
