#include "parsers/ParserFactory.hpp"

#include <algorithm>
#include <mutex>

#include "core/base/ParserException.hpp"
#include "core/types/InstrumentModels.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"

namespace {

// Delegation chains are short; a longer one is a rule cycle.
constexpr int maxDelegation = 8;

std::int32_t modelCode(std::wstring_view name) {
    return instrument_models::code(name).value_or(-1);
}

}  // namespace

ParserRegistry::ParserRegistry(const ParserRegistry& other) {
    std::shared_lock lock(other.mutex_);
    models_ = other.models_;
    families_ = other.families_;
}

ParserRegistry ParserRegistry::withInstrumentRules() {
    ParserRegistry r;
    // Model code and sub-types to family; the catch-all rule of a model comes after its variants.
    struct Row {
        std::wstring_view model;
        std::vector<std::int32_t> subTypes;
        std::wstring_view family;
    };
    const Row rows[] = {
        {L"M20", {2, 3}, L"M20K"},
        {L"M20", {}, L"M20"},
        {L"M21", {}, L"M21"},
        {L"M22", {3, 4}, L"M22X"},
        {L"M22", {}, L"M22"},
        {L"M23", {}, L"M23"},
        {L"M24", {2}, L"M24RS"},
        {L"M24", {5, 6, 17}, L"M24K"},
        {L"M24", {7, 8, 12, 13, 15, 16, 19, 20}, L"M24LRS"},
        {L"M24", {}, L"M24"},
        {L"M26", {2}, L"M26K"},
        {L"M26", {3}, L"M26N"},
        {L"M26", {}, L"M26"},
        {L"H51", {2, 3, 4}, L"H51K"},
        {L"H51", {}, L"H51"},
        {L"H50", {}, L"H51"},
        {L"M45", {}, L"H51"},
        {L"H53", {}, L"H53"},
        {L"H57", {}, L"H57"},
        {L"H54", {}, L"H57"},
    };
    for (const Row& row : rows) {
        const std::int32_t code = modelCode(row.model);
        if (code >= 0)
            r.addModelRule({code, row.subTypes, std::wstring(row.family)});
    }
    r.setFamilyRule({L"M24K", Below::FirstClass, {}, std::nullopt, 1});
    r.setFamilyRule({L"M24LRS", Below::Delegate, L"M24K", std::nullopt, 1});
    // The version one below the first M24RS class is an M24 file system.
    r.setFamilyRule({L"M24RS", Below::Delegate, L"M24", 109, 1});
    r.setFamilyRule({L"M26K", Below::Delegate, L"M26", std::nullopt, 1});
    r.setFamilyRule({L"M26N", Below::Delegate, L"M26K", std::nullopt, 1});
    return r;
}

ParserRegistry& ParserRegistry::global() {
    static ParserRegistry registry = withInstrumentRules();
    return registry;
}

void ParserRegistry::addModelRule(ModelRule rule) {
    std::unique_lock lock(mutex_);
    models_.push_back(std::move(rule));
}

void ParserRegistry::setFamilyRule(FamilyRule rule) {
    std::unique_lock lock(mutex_);
    Family& f = families_[rule.family];
    f.rule = std::move(rule);
}

void ParserRegistry::registerParser(const std::wstring& family, std::int32_t firstVersion, Maker make) {
    std::unique_lock lock(mutex_);
    Family& f = families_[family];
    if (f.rule.family.empty())
        f.rule.family = family;
    f.classes[firstVersion] = std::move(make);
}

std::wstring ParserRegistry::familyOfLocked(std::int32_t model, std::int32_t subType) const {
    for (const ModelRule& m : models_) {
        if (m.model != model)
            continue;
        if (!m.subTypes.empty() &&
            std::find(m.subTypes.begin(), m.subTypes.end(), subType) == m.subTypes.end())
            continue;
        const auto f = families_.find(m.family);
        if (f == families_.end() || f->second.classes.empty())
            return {};
        return m.family;
    }
    return {};
}

std::wstring ParserRegistry::familyOf(std::int32_t model, std::int32_t subType) const {
    std::shared_lock lock(mutex_);
    return familyOfLocked(model, subType);
}

ParserRegistry::Choice ParserRegistry::chooseLocked(const std::wstring& name, std::int32_t version,
                                                    std::int32_t model, std::int32_t unitType,
                                                    std::int32_t unitSubType, int depth) const {
    const auto it = families_.find(name);
    if (it == families_.end() || it->second.classes.empty() || depth > maxDelegation)
        throw UnsupportedInstrumentException(model);
    const Family& f = it->second;
    const std::int32_t first = f.classes.begin()->first;
    const auto firstChoice = [&] { return Choice{name, first, f.classes.begin()->second}; };

    if (version < 0 || version < first) {
        switch (f.rule.below) {
            case Below::FirstClass:
                return firstChoice();
            case Below::Delegate:
                if (f.rule.delegateVersion) {
                    const std::int32_t lowest = first - f.rule.delegateWindow;
                    if (version < 0 || version >= lowest)
                        return chooseLocked(f.rule.delegateTo, *f.rule.delegateVersion, model, unitType,
                                            unitSubType, depth + 1);
                    throw UnsupportedFilesysverException(lowest, version, unitType, unitSubType);
                }
                return chooseLocked(f.rule.delegateTo, version, model, unitType, unitSubType, depth + 1);
            case Below::Exception:
                if (version < 0)
                    return firstChoice();
                throw UnsupportedFilesysverException(first, version, unitType, unitSubType);
        }
    }
    auto c = f.classes.upper_bound(version);
    --c;  // version >= first, so there is one
    return Choice{name, c->first, c->second};
}

ParserRegistry::Choice ParserRegistry::choose(std::int32_t model, std::int32_t subType, std::int32_t version,
                                              std::int32_t unitType, std::int32_t unitSubType) const {
    std::shared_lock lock(mutex_);
    const std::wstring family = familyOfLocked(model, subType);
    if (family.empty())
        throw UnsupportedInstrumentException(model);
    return chooseLocked(family, version, model, unitType, unitSubType, 0);
}

bool ParserRegistry::isNewer(std::int32_t model, std::int32_t subType, std::int32_t version) const {
    std::shared_lock lock(mutex_);
    const std::wstring family = familyOfLocked(model, subType);
    if (family.empty())
        return false;
    const Family& f = families_.at(family);
    return version > f.classes.rbegin()->first;
}

ParserFactory::ParserFactory(const ParserRegistry& registry) : registry_(registry) {}

ParserFactory::~ParserFactory() {
    while (!parsers_.empty())
        parsers_.pop_back();
}

UnitFileParser* ParserFactory::create(SingleFile& file, std::int32_t modelNumber, std::int32_t unitSubType,
                                      std::int32_t fileSystemVersion) {
    const UnitInfo& unit = file.settInfo.unitInfo;
    const ParserRegistry::Choice choice =
        registry_.choose(modelNumber, unitSubType, fileSystemVersion, unit.unitType, unit.unitSubType);
    std::unique_ptr<UnitFileParser> parser = choice.make(file);
    if (!parser)
        throw UnsupportedInstrumentException(modelNumber);
    parsers_.push_back(std::move(parser));
    return parsers_.back().get();
}

bool ParserFactory::isNewerFileSystemVersion(std::int32_t modelNumber, std::int32_t unitSubType,
                                             std::int32_t fileSystemVersion) {
    return ParserRegistry::global().isNewer(modelNumber, unitSubType, fileSystemVersion);
}
