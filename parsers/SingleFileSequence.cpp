#include "parsers/SingleFileSequence.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/base/ParserException.hpp"
#include "core/base/PathText.hpp"
#include "parsers/UnitFileParser.hpp"
#include "platform/TempFolder.hpp"

DateTimeSpan singleFileMeasureTime(const SingleFile& file) {
    return file.settInfo.measureInfo.intTimeInfo.intTime;
}

// ---- data access

SingleFileSequenceDataAccess::~SingleFileSequenceDataAccess() = default;

bool SingleFileSequenceDataAccess::open(const std::wstring& path, unsigned) {
    close();
    path_ = path;
    in_.open(PathFromText(path), std::ios::binary);
    return in_.is_open();
}

void SingleFileSequenceDataAccess::close() {
    if (in_.is_open())
        in_.close();
    in_.clear();
    path_.clear();
}

bool SingleFileSequenceDataAccess::isOpen() const {
    return in_.is_open();
}

bool SingleFileSequenceDataAccess::seek(const std::int64_t& position) {
    if (!in_.is_open() || position < 0)
        return false;
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(position));
    return in_.good();
}

std::int64_t SingleFileSequenceDataAccess::tell() {
    if (!in_.is_open())
        return -1;
    return static_cast<std::int64_t>(in_.tellg());
}

bool SingleFileSequenceDataAccess::read(void* buffer, unsigned count, bool) {
    file_ = SingleFile();
    setLastReadSize(0);
    if (!in_.is_open())
        return false;
    try {
        UnitFileParser parser(file_, nullptr);
        UnitFileParser::ParserState state;
        parser.parse(in_, path_, parseFlags, &state);
    } catch (const ParserException&) {
        file_ = SingleFile();
        in_.clear();
        return false;
    }
    in_.clear();
    if (buffer != nullptr && count > 0)
        std::memset(buffer, 0, count);
    setLastReadSize(count);
    return true;
}

SequenceDataAccess* SingleFileSequenceDataAccess::clone() {
    auto* copy = new SingleFileSequenceDataAccess();
    copy->parseFlags = parseFlags;
    if (!path_.empty())
        copy->open(path_);
    return copy;
}

// ---- conversion and block function

void MultiFile_MultiFileSeqConvFunc::convert(const char*, const SingleFileSeqInfo&, SingleFile& result,
                                             bool& status, const DateTimeSpan&, const DateTimeSpan&) const {
    status = false;
    if (source != nullptr)
        result = *source;
}

bool SingleFileBlockFunc::operator()(const SingleFile& record, const DateTimeSpan& endTick,
                                     unsigned char status) {
    const DateTimeSpan t = singleFileMeasureTime(record);
    if (validCount() == 0) {
        name_ = record.headerInfo.name;
        time_ = t;
    } else {
        if (name_ != record.headerInfo.name)
            name_.clear();
        if (time_ != t || mixed_) {
            time_ = DateTimeSpan();
            mixed_ = true;
        }
    }
    return BlockFunc<SingleFile>::operator()(record, endTick, status);
}

void SingleFileBlockFunc::reset() {
    BlockFunc<SingleFile>::reset();
    name_.clear();
    time_ = DateTimeSpan();
    mixed_ = false;
}

SingleFile SingleFileBlockFunc::result() const {
    SingleFile out;
    out.headerInfo.name = name_;
    out.settInfo.measureInfo.intTimeInfo.intTime = time_;
    out.mixed = mixed_;
    return out;
}

// ---- the group

SingleFileSequenceInit::SingleFileSequenceInit(const SettingsInfo& settings)
    : seqAxis(std::make_shared<SeqCommon>()), settings(settings), info(&this->settings) {}

SingleFileSequenceInit::SingleFileSequenceInit(const SingleFileSequenceInit& other)
    : seqAxis(other.seqAxis), settings(other.settings), info(other.info) {
    info.attachSettings(&settings, true);
}

SingleFileSequence::SingleFileSequence(SequenceDataAccess* access, std::int32_t number,
                                       const SettingsInfo& settings, TimeCorrection* customCorrection,
                                       SeqBase::ConvFuncPtr convFunc)
    : SingleFileSequenceInit(settings),
      SeqBase(seqAxis.get(), access, info, std::move(convFunc)),
      number(number),
      recordFile(std::make_unique<SeqBinFile>()),
      customCorrection(customCorrection) {
    SeqBase::setReadBlockCount(1);
}

SingleFileSequence::SingleFileSequence(const SingleFileSequence& other)
    : SingleFileSequenceInit(other),
      SeqBase(other),
      firstFile(other.firstFile),
      number(other.number),
      mask(other.mask),
      fileList(other.fileList),
      recordFilePath(other.recordFilePath),
      recordFile(std::make_unique<SeqBinFile>()),
      undefinedValues(other.undefinedValues),
      results(other.results),
      fileAxis(other.fileAxis),
      customCorrection(other.customCorrection),
      continuousCorrection(other.continuousCorrection) {
    SeqBase::setReadBlockCount(1);
}

SingleFileSequence::~SingleFileSequence() {
    if (recordFile)
        recordFile->close();
}

int SingleFileSequence::setReadBlockCount(int) {
    return SeqBase::setReadBlockCount(1);
}

void SingleFileSequence::closeRecordFile() {
    if (recordFile)
        recordFile->close();
}

void SingleFileSequence::deleteRecordFile() {
    if (recordFilePath.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(PathFromText(recordFilePath), ec);
}

bool SingleFileSequence::writeFileRecord(const SingleFile& file, std::int64_t recordIndex) {
    // The summary of a file: its start offset from the group's first file, its measurement time, then
    // the main results of every profile.
    const DateTimeSpan start =
        file.settInfo.measureInfo.measureDateTime - firstFile.settInfo.measureInfo.measureDateTime;
    const double values[2] = {static_cast<double>(start.GetTotalMilliseconds()),
                              static_cast<double>(singleFileMeasureTime(file).GetTotalMilliseconds())};
    for (const double& v : values)
        if (!recordFile->write(v, false))
            return false;

    // Notes, per value position, the records whose value there was undefined.
    auto noteUndefined = [&](std::uint32_t valuesMask, std::uint32_t undefinedMask) {
        std::int64_t pos = recordFile->position();
        for (unsigned bit = 0; bit < 32; ++bit) {
            const std::uint32_t b = 1u << bit;
            if ((valuesMask & b) == 0)
                continue;
            if ((undefinedMask & b) != 0)
                undefinedValues[static_cast<std::int32_t>(pos)].push_back(recordIndex);
            pos += recordFile->valueSize();
        }
    };
    for (const ChannelResults& channel : file.results.channelResults)
        for (const ProfileResults& p : channel.profileResults) {
            bool ok = true;
            if (p.resultsMask.test(ProfileResults::doseMeterBit)) {
                noteUndefined(p.doseMeterResults.doseMeterResultsMask, p.doseMeterResults.undefinedMask);
                ok = recordFile->write(p.doseMeterResults);
            } else if (p.resultsMask.test(ProfileResults::slmBit)) {
                noteUndefined(p.slmResults.slmResultsMask, p.slmResults.undefinedMask);
                ok = recordFile->write(p.slmResults);
            } else if (p.resultsMask.test(ProfileResults::vlmBit)) {
                noteUndefined(p.vlmResults.vlmResultsMask, p.vlmResults.undefinedMask);
                ok = recordFile->write(p.vlmResults);
            }
            if (!ok)
                return false;
        }
    return recordFile->flush();
}

namespace {

int lastError() {
    return errno != 0 ? errno : EIO;
}

}  // namespace

bool SingleFileSequence::appendFile(const SingleFile& file, std::int64_t position, bool continueExisting) {
    // Everything appendFile changes, kept to be put back when it fails.
    const bool firstAppend = !continueExisting && fileAxis.getPeriods().empty();
    const bool createdFile = !recordFile->isOpen();
    std::optional<SingleFile> oldFirst;
    const ResultsMask oldMask = mask;
    const MeasureInfo oldMeasure = settings.measureInfo;
    const std::wstring oldPath = recordFilePath;

    auto rollback = [&](std::int64_t dataEnd) {
        if (oldFirst)
            firstFile = *oldFirst;
        mask = oldMask;
        settings.measureInfo = oldMeasure;
        if (recordFile->isOpen())
            recordFile->close();
        if (!recordFilePath.empty()) {
            std::error_code ec;
            const std::filesystem::path p = PathFromText(recordFilePath);
            if (createdFile && oldPath.empty())
                std::filesystem::remove(p, ec);
            else if (dataEnd >= 0) {
                std::filesystem::resize_file(p, static_cast<std::uintmax_t>(dataEnd), ec);
                if (!createdFile)
                    recordFile->open(recordFilePath, true);
            }
        }
        recordFilePath = oldPath;
        // Positions at and after the cut belong to the record that failed.
        if (dataEnd >= 0)
            undefinedValues.erase(undefinedValues.lower_bound(static_cast<std::int32_t>(dataEnd)),
                                  undefinedValues.end());
    };

    if (continueExisting) {
        if (seqAxis->getPeriods().empty())
            throw InvalidFileFormatException(0);
        if (!recordFile->isOpen()) {
            errno = 0;
            if (recordFilePath.empty() || !recordFile->open(recordFilePath, true))
                throw TempDataException(lastError());
        }
    } else if (firstAppend) {
        oldFirst = firstFile;
        firstFile = file;
        mask = file.results.resultsMask;
        settings.measureInfo.measureDateTime = file.settInfo.measureInfo.measureDateTime;
        settings.measureInfo.measureDateTimeEx = file.settInfo.measureInfo.measureDateTimeEx;
        settings.measureInfo.bufStep = seqAxis->getMinStep();
        if (!recordFile->isOpen()) {
            errno = 0;
            std::wstring path;
            try {
                path = PathToText(vm::platform::uniqueTempPath("seq", ".dat"));
            } catch (const std::exception&) {
                const int code = lastError();
                rollback(-1);
                throw TempDataException(code);
            }
            recordFilePath = path;
            if (!recordFile->open(recordFilePath, false)) {
                const int code = lastError();
                rollback(-1);
                throw TempDataException(code);
            }
        }
    } else {
        settings.measureInfo.bufStep = seqAxis->getMinStep();
    }

    TimeCorrection& correction = activeCorrection();
    correction.measure(file, firstFile, *seqAxis);
    const DateTimeSpan start = correction.offset();

    if (!fileAxis.getPeriods().empty() && start <= fileAxis.getPeriods().back().getStartTime()) {
        correction.update();
        return false;
    }

    const std::int64_t dataPos = recordFile->position();
    const std::int64_t n = fileAxis.getRecsCount();
    errno = 0;
    if (dataPos < 0 || !writeFileRecord(file, n)) {
        const int code = lastError();
        rollback(dataPos);
        throw TempDataException(code);
    }
    correction.update();

    const DateTimeSpan length = singleFileMeasureTime(file);
    fileAxis.addPeriod(SeqPeriod(start, length, n, 1, dataPos, DateTimeSpan()));
    seqAxis->addPeriod(SeqPeriod(start, length, seqAxis->getRecsCount(), 1, position, DateTimeSpan()));
    return true;
}

void SingleFileSequence::addFileListEntry(const SingleFile& file, std::int64_t position,
                                          std::int64_t length) {
    MultiFileEntry e;
    e.number = fileList.empty() ? 0 : fileList.back().number + 1;
    e.headerInfo = file.headerInfo;
    e.length = length;
    e.position = position;
    e.start = file.settInfo.measureInfo.measureDateTime;
    e.measureTime = singleFileMeasureTime(file);
    fileList.push_back(e);
}

namespace {

template <class L>
bool sameSizes(const L& a, const L& b) {
    return a.size() == b.size();
}

bool sameProfileLayout(const ProfileResults& a, const ProfileResults& b) {
    const auto has = [](const ProfileResults& p, std::size_t bit) { return p.resultsMask.test(bit); };
    if (has(a, ProfileResults::doseMeterBit)) {
        if (!has(b, ProfileResults::doseMeterBit) || !a.doseMeterResults.sameResultsMask(b.doseMeterResults))
            return false;
    } else if (has(a, ProfileResults::slmBit)) {
        if (!has(b, ProfileResults::slmBit) || !a.slmResults.sameResultsMask(b.slmResults))
            return false;
    } else if (has(a, ProfileResults::vlmBit)) {
        if (!has(b, ProfileResults::vlmBit) || a.vlmResults.vlmResultsMask != b.vlmResults.vlmResultsMask)
            return false;
    }
    return sameSizes(a.statResults, b.statResults) && sameSizes(a.histogramResults, b.histogramResults);
}

bool sameChannelLayout(const ChannelResults& a, const ChannelResults& b) {
    if (a.profileResults.size() != b.profileResults.size())
        return false;
    for (auto i = a.profileResults.begin(), j = b.profileResults.begin(); i != a.profileResults.end();
         ++i, ++j)
        if (!sameProfileLayout(*i, *j))
            return false;
    return sameSizes(a.octave1_1ResultsList, b.octave1_1ResultsList) &&
           sameSizes(a.octave1_3ResultsList, b.octave1_3ResultsList) &&
           sameSizes(a.octave1_6ResultsList, b.octave1_6ResultsList) &&
           sameSizes(a.octave1_12ResultsList, b.octave1_12ResultsList) &&
           sameSizes(a.octave1_1Histograms, b.octave1_1Histograms) &&
           sameSizes(a.octave1_3Histograms, b.octave1_3Histograms) &&
           sameSizes(a.octave1_6Histograms, b.octave1_6Histograms) &&
           sameSizes(a.octave1_12Histograms, b.octave1_12Histograms) &&
           sameSizes(a.fftResultsList, b.fftResultsList);
}

}  // namespace

bool SingleFileSequence::haveSameLayout(const Results& a, const Results& b) {
    if (a.channelResults.size() != b.channelResults.size())
        return false;
    for (auto i = a.channelResults.begin(), j = b.channelResults.begin(); i != a.channelResults.end();
         ++i, ++j)
        if (!sameChannelLayout(*i, *j))
            return false;
    for (std::size_t bit : {258u, 259u, 260u})
        if (a.resultsMask.test(bit) && !b.resultsMask.test(bit))
            return false;
    return true;
}
