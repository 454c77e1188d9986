#include "parsers/SingleFile.hpp"

#include <filesystem>
#include <system_error>

// Owns the path of a temporary folder; the last holder's release removes the folder.
class SingleFile::TempFolderHold {
public:
    explicit TempFolderHold(std::wstring path) : path_(std::move(path)) {}
    TempFolderHold(const TempFolderHold&) = delete;
    TempFolderHold& operator=(const TempFolderHold&) = delete;
    ~TempFolderHold() {
        std::error_code ec;  // a folder that cannot be removed is left behind, never an error
        std::filesystem::remove_all(std::filesystem::path(path_), ec);
    }
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

namespace {

std::array<SingleFile::TimeAxis, SingleFile::timeAxisCount> freshAxes() {
    std::array<SingleFile::TimeAxis, SingleFile::timeAxisCount> axes;
    for (SingleFile::TimeAxis& a : axes) {
        a.axis = std::make_shared<SeqCommon>();
        a.access = std::make_shared<SequenceDataAccess>(1);
    }
    return axes;
}

}  // namespace

SingleFile::SingleFile() : results(&settInfo), timeAxes(freshAxes()) {}

SingleFile::SingleFile(const SingleFile& other) : results(&settInfo) {
    copyFrom(other);
}

SingleFile& SingleFile::operator=(const SingleFile& other) {
    if (this != &other) {
        if (tempFolder_ != other.tempFolder_)
            releaseTempFolderUsers();
        copyFrom(other);
    }
    return *this;
}

SingleFile::~SingleFile() {
    releaseTempFolderUsers();
}

void SingleFile::copyFrom(const SingleFile& other) {
    headerInfo = other.headerInfo;
    settInfo = other.settInfo;
    skippedRecordIds = other.skippedRecordIds;
    timeAxes = other.timeAxes;
    audioSourcePath = other.audioSourcePath;
    extraDataInfo = other.extraDataInfo;
    userFileData = other.userFileData;
    tempFolder_ = other.tempFolder_;
    userFileCreator = other.userFileCreator;
    timeShift = other.timeShift;
    appliedCorrection = other.appliedCorrection;
    mixed = other.mixed;
    loggerFileName = other.loggerFileName;
    loggerBodyRead = other.loggerBodyRead;
    partlyRead = other.partlyRead;
    partlyReadAt = other.partlyReadAt;
    // The copy shares the edited axes, so it takes the way back to them as read along.
    startOffset = other.startOffset;
    uneditedAxes_ = other.uneditedAxes_;
    results = other.results;
    results.attachSettings(&settInfo);
}

void SingleFile::releaseTempFolderUsers() {
    if (!tempFolder_ || tempFolder_.use_count() != 1)
        return;
    // The sequences and accesses read from the folder: they go before it does.
    closeDataAccesses();
    try {
        results = Results(&settInfo);
    } catch (...) {
        // Dropping the results is best effort here; the folder goes in any case.
    }
    tempFolder_.reset();
}

void SingleFile::closeDataAccesses() {
    for (TimeAxis& a : timeAxes)
        if (a.access)
            a.access->close();
}

void SingleFile::resetDataAccesses() {
    for (TimeAxis& a : timeAxes)
        a.access = std::make_shared<SequenceDataAccess>(1);
}

void SingleFile::setTempFolder(const std::wstring& path) {
    releaseTempFolderUsers();
    tempFolder_ = path.empty() ? nullptr : std::make_shared<TempFolderHold>(path);
}

std::optional<std::wstring> SingleFile::tempFolder() const {
    if (!tempFolder_)
        return std::nullopt;
    return tempFolder_->path();
}
