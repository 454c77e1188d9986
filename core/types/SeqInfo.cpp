#include "core/types/SeqInfo.hpp"

#include <atomic>
#include <bit>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

#include "core/base/StringCodec.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

// Text numbers of the cumulated state.
constexpr int cumulatedTextId = 3901;
constexpr int nonCumulativeTextId = 3902;

// Naming flags understood by the plain names.
constexpr unsigned withChannelAndProfile = 0x04;
constexpr unsigned shortForm = 0x08;
constexpr unsigned withoutSuffix = 0x10;
constexpr unsigned withoutSource = 0x40;
// What a related descriptor's description is built with: no suffix, so that it stops there.
constexpr unsigned relatedTextFlags = 0x11;

std::atomic<const SeqInfoNaming*> naming{nullptr};

// One defined rounding of phon values: single precision, without the undefined behaviour of
// converting a double beyond the float range.
float toSingle(double v) {
    constexpr double maxFloat = std::numeric_limits<float>::max();
    if (v > maxFloat)
        return std::numeric_limits<float>::infinity();
    if (v < -maxFloat)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// Absent before present; numbers in single precision; every NaN alike, after all numbers.
std::weak_ordering comparePhon(const std::optional<double>& a, const std::optional<double>& b) {
    if (a.has_value() != b.has_value())
        return a.has_value() ? std::weak_ordering::greater : std::weak_ordering::less;
    if (!a)
        return std::weak_ordering::equivalent;
    const float x = toSingle(*a), y = toSingle(*b);
    const bool xNan = std::isnan(x), yNan = std::isnan(y);
    if (xNan || yNan)
        return xNan == yNan ? std::weak_ordering::equivalent
                            : (xNan ? std::weak_ordering::greater : std::weak_ordering::less);
    if (x < y)
        return std::weak_ordering::less;
    if (y < x)
        return std::weak_ordering::greater;
    return std::weak_ordering::equivalent;
}

std::weak_ordering compareFilterDetector(const std::optional<SeqInfo::FilterDetector>& a,
                                         const std::optional<SeqInfo::FilterDetector>& b) {
    if (a.has_value() != b.has_value())
        return a.has_value() ? std::weak_ordering::greater : std::weak_ordering::less;
    if (!a)
        return std::weak_ordering::equivalent;
    return *a <=> *b;
}

// The fields every sameness test shares.
bool sameCore(const SeqInfo& a, const SeqInfo& b) {
    return a.seqType == b.seqType && a.resultType == b.resultType && a.simpleResult == b.simpleResult &&
           a.resFlags == b.resFlags && a.chan == b.chan && a.prof == b.prof &&
           comparePhon(a.phon, b.phon) == 0 && compareFilterDetector(a.filterDetector, b.filterDetector) == 0;
}

int recordIndex(const ChannelInfo* channel) {
    return channel ? channel->channelNo - 1 : -1;
}

int recordIndex(const ProfileInfo* profile) {
    return profile ? profile->profileNo - 1 : -1;
}

void appendNumber(string_codec& codec, long long n) {
    codec.append(std::to_wstring(n));
}

void appendSeparated(string_codec& codec, std::wstring_view text) {
    if (text.empty())
        return;
    if (!codec.isEmpty())
        codec.append(L", ");
    codec.append(text);
}

// Plain names used until the sequence storage installs its naming rules.
const std::wstring& plainNamePart(const SeqInfo& info, bool withChannel, bool withProfile,
                                  string_codec& codec) {
    if (withChannel && info.chan >= 0) {
        codec.append(L"Ch");
        appendNumber(codec, info.chan + 1LL);
    }
    if (withProfile && info.prof >= 0) {
        if (!codec.isEmpty())
            codec.append(L", ");
        codec.append(L"P");
        appendNumber(codec, info.prof + 1LL);
    }
    return codec.text();
}

const std::wstring& plainName(const SeqInfo& info, std::wstring_view baseName, unsigned flags,
                              const SeqInfo* other, string_codec& codec) {
    if (!baseName.empty())
        codec.append(baseName);
    else
        codec.append(resultKindName(info.resultType, codec.isTagMode()));
    if (flags & shortForm)
        return codec.text();

    auto q = codec.clone();
    if (info.resSubType >= 0)
        appendNumber(*q, info.resSubType);
    if (!(flags & withoutSource) && (info.resFlags & SeqInfo::sourcePairMask))
        appendSeparated(*q, info.isSummaryResults() ? L"SR" : L"TH");
    if (flags & withChannelAndProfile) {
        auto part = codec.clone();
        appendSeparated(*q, plainNamePart(info, true, true, *part));
    }
    if (!(flags & withoutSuffix)) {
        auto suffix = codec.clone();
        appendSeparated(*q, info.getSuffix(other, *suffix));
    }
    if (!q->isEmpty()) {
        codec.append(L" (");
        codec.append(q->text());
        codec.appendChar(L')');
    }
    return codec.text();
}

}  // namespace

void setSeqInfoNaming(const SeqInfoNaming* n) {
    naming.store(n);
}

SeqInfo::SeqInfo() {
    init();
}

SeqInfo::SeqInfo(const SeqInfo&) = default;
SeqInfo& SeqInfo::operator=(const SeqInfo&) = default;
SeqInfo::~SeqInfo() = default;

SeqInfo::SeqInfo(std::int32_t seqType_, const ComplexResultType& resultType_, const SettingsInfo* settings,
                 const ChannelInfo* channel, const ProfileInfo* profile, bool simpleResult_)
    : seqType(seqType_),
      resultType(resultType_),
      simpleResult(simpleResult_),
      chan(recordIndex(channel)),
      prof(recordIndex(profile)),
      settingsInfo(settings),
      channelInfo(channel),
      profileInfo(profile) {}

void SeqInfo::init() {
    seqType = itemLevel;
    resSubType = -1;
    simpleResult = false;
    resFlags = 0;
    srcID = chan = prof = -1;
    settingsInfo = nullptr;
    channelInfo = nullptr;
    profileInfo = nullptr;
}

bool SeqInfo::operator==(const SeqInfo& other) const {
    return resSubType == other.resSubType && isSameSequence(other);
}

std::weak_ordering SeqInfo::compare(const SeqInfo& o) const {
    if (seqType != o.seqType)
        return seqType <=> o.seqType;
    if (resultType != o.resultType)
        return resultType <=> o.resultType;
    if (resSubType != o.resSubType)
        return resSubType <=> o.resSubType;
    if (simpleResult != o.simpleResult)
        return simpleResult <=> o.simpleResult;
    if (resFlags != o.resFlags)
        return static_cast<std::int32_t>(resFlags) <=> static_cast<std::int32_t>(o.resFlags);
    if (auto c = comparePhon(phon, o.phon); c != 0)
        return c;
    if (srcID != o.srcID)
        return srcID <=> o.srcID;
    if (chan != o.chan)
        return chan <=> o.chan;
    if (prof != o.prof)
        return prof <=> o.prof;
    return compareFilterDetector(filterDetector, o.filterDetector);
}

bool SeqInfo::isSameSequence(const SeqInfo& other) const {
    return srcID == other.srcID && sameCore(*this, other);
}

bool SeqInfo::isSameSequenceAnySource(const SeqInfo& other) const {
    return resSubType == other.resSubType && sameCore(*this, other);
}

void SeqInfo::foldKind() {
    switch (seqType) {
        case calcItemLevel:
            seqType = itemLevel;
            break;
        case calcProfileLevel:
            seqType = profileLevel;
            break;
        case calcChannelLevel:
        case calcChannelSeqLevel:
            seqType = channelLevel;
            break;
        default:
            break;
    }
}

void SeqInfo::normalize() {
    if (seqType >= calcItemLevel && seqType <= calcChannelLevel)
        seqType -= calcItemLevel;
    resFlags &= normalizedFlagsMask;
}

bool SeqInfo::makeMainResultsInfo(SeqInfo& out) const {
    out = *this;
    if (isChannelLevel())
        return false;
    if (isProfileLevel()) {
        out.seqType = seqType == calcProfileLevel ? calcChannelLevel : channelLevel;
        out.resultType = ComplexResultType(78, 0, 0);
        out.prof = -1;
    } else {
        out.seqType = seqType == calcItemLevel ? calcProfileLevel : profileLevel;
        out.resultType = ComplexResultType(79, 0, 0);
    }
    out.resSubType = -1;
    out.simpleResult = true;
    return true;
}

void SeqInfo::attachSettings(const SettingsInfo* settings, bool force) {
    if (!settings) {
        // Without a setup nothing is known about chan and prof: keep them rather than lose the
        // descriptor's only lasting link to its channel.
        if (isKeepSource() && settingsInfo && !force)
            return;
        settingsInfo = settings;
        channelInfo = nullptr;
        profileInfo = nullptr;
        return;
    }
    const ChannelInfo* channel = settings->getChannel(chan);
    const ProfileInfo* profile = channel ? channel->getProfile(prof) : nullptr;
    setSource(settings, channel, profile, force);
}

void SeqInfo::setSource(const SettingsInfo* settings, const ChannelInfo* channel, const ProfileInfo* profile,
                        bool force) {
    if (isKeepSource() && settingsInfo && !force)
        return;
    settingsInfo = settings;
    channelInfo = channel;
    profileInfo = profile;
    chan = recordIndex(channel);
    prof = recordIndex(profile);
}

// Key text

void writeSeqInfoText(std::wostream& out, const SeqInfo& info) {
    using vm::keytext::writeHex;
    auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    writeHex(out, SeqInfo::textVersion, 2);
    writeHex(out, u(info.seqType), 8);
    writeComplexResultTypeText(out, info.resultType);
    writeHex(out, u(info.resSubType), 8);
    writeHex(out, info.simpleResult ? 1 : 0, 2);
    writeHex(out, u(info.srcID), 8);
    writeHex(out, u(info.chan), 8);
    writeHex(out, u(info.prof), 8);
    writeHex(out, info.phon ? 1 : 0, 2);
    writeHex(out, info.phon ? std::bit_cast<std::uint32_t>(toSingle(*info.phon)) : 0, 8);
    writeHex(out, info.resFlags, 8);
    writeHex(out, info.filterDetector ? 1 : 0, 2);
    writeHex(out, info.filterDetector ? u(info.filterDetector->first) : 0, 8);
    writeHex(out, info.filterDetector ? u(info.filterDetector->second) : 0, 8);
}

bool readSeqInfoText(std::wistream& in, SeqInfo& info) {
    using vm::keytext::readHex;
    using vm::keytext::readSignedHex;
    info = SeqInfo();
    std::uint32_t version = 0;
    if (!readHex(in, 2, version))
        return false;
    // Fields are taken one by one; a field that cannot be read keeps its default, as do all after it.
    std::int32_t v = 0;
    std::uint32_t w = 0;
    if (!readSignedHex(in, 8, v))
        return false;
    info.seqType = v;
    if (!readComplexResultTypeText(in, info.resultType))
        return false;
    if (!readSignedHex(in, 8, v))
        return false;
    info.resSubType = v;
    if (!readHex(in, 2, w))
        return false;
    info.simpleResult = w != 0;
    for (std::int32_t* field : {&info.srcID, &info.chan, &info.prof}) {
        if (!readSignedHex(in, 8, v))
            return false;
        *field = v;
    }
    if (version >= 1) {
        std::uint32_t present = 0;
        if (!readHex(in, 2, present) || !readHex(in, 8, w))
            return false;
        if (present != 0)
            info.phon = std::bit_cast<float>(w);
    }
    if (version >= 2) {
        if (!readHex(in, 8, w))
            return false;
        info.resFlags = w;
    }
    if (version >= 3) {
        std::uint32_t present = 0;
        std::int32_t filter = 0, detector = 0;
        if (!readHex(in, 2, present) || !readSignedHex(in, 8, filter) || !readSignedHex(in, 8, detector))
            return false;
        if (present != 0)
            info.filterDetector = SeqInfo::FilterDetector(filter, detector);
    }
    return true;
}

std::wstring SeqInfo::toText() const {
    std::wostringstream out;
    writeSeqInfoText(out, *this);
    return out ? std::move(out).str() : std::wstring();
}

SeqInfo SeqInfo::fromText(std::wstring_view text) {
    std::wistringstream in{std::wstring(text)};
    SeqInfo info;
    readSeqInfoText(in, info);
    return info;
}

// Naming

bool SeqInfo::checkHook(const void*, const void*) const {
    return true;
}

std::wstring SeqInfo::getName(std::wstring_view baseName, unsigned flags, const SeqInfo* other) const {
    transparent_string_codec codec;
    return getName(baseName, flags, other, codec);
}

std::wstring SeqInfo::getText(unsigned flags, const SeqDescriptionInfo* context, const int* quantity,
                              const SeqInfo* other) const {
    transparent_string_codec codec;
    return getText(flags, context, quantity, other, codec);
}

std::wstring SeqInfo::getNamePart(bool withChannel, bool withProfile, bool withProfileName,
                                  bool withProfileDetails) const {
    transparent_string_codec codec;
    return getNamePart(withChannel, withProfile, withProfileName, withProfileDetails, codec);
}

std::wstring SeqInfo::getSuffix(const SeqInfo* other) const {
    transparent_string_codec codec;
    return getSuffix(other, codec);
}

const std::wstring& SeqInfo::getName(std::wstring_view baseName, unsigned flags, const SeqInfo* other,
                                     string_codec& codec) const {
    if (!userName.empty())
        return codec.append(userName);
    if (const auto* n = naming.load())
        return n->getName(*this, baseName, flags, other, codec);
    return plainName(*this, baseName, flags, other, codec);
}

const std::wstring& SeqInfo::getText(unsigned flags, const SeqDescriptionInfo* context, const int* quantity,
                                     const SeqInfo* other, string_codec& codec) const {
    if (!userName.empty())
        return codec.append(userName);
    if (const auto* n = naming.load())
        return n->getText(*this, flags, context, quantity, other, codec);
    return plainName(*this, {}, flags, other, codec);
}

const std::wstring& SeqInfo::getNamePart(bool withChannel, bool withProfile, bool withProfileName,
                                         bool withProfileDetails, string_codec& codec) const {
    if (const auto* n = naming.load())
        return n->getNamePart(*this, withChannel, withProfile, withProfileName, withProfileDetails, codec);
    return plainNamePart(*this, withChannel, withProfile, codec);
}

const std::wstring& SeqInfo::getSuffix(const SeqInfo* other, string_codec& codec) const {
    if (markerName && !markerName->empty())
        codec.append(*markerName);
    if (cumulated) {
        if (!codec.isEmpty())
            codec.append(L", ");
        codec.appendText(*cumulated ? cumulatedTextId : nonCumulativeTextId);
    }
    if (other) {
        if (!codec.isEmpty())
            codec.append(L", ");
        other->getText(relatedTextFlags, nullptr, nullptr, nullptr, codec);
    }
    return codec.text();
}
