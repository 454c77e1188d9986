#include "parsers/MultiFile.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

MultiFile::MultiFile() : dataAccess(std::make_shared<SingleFileSequenceDataAccess>()) {}

MultiFile::~MultiFile() {
    clear();
}

MultiFile::GroupList::iterator MultiFile::appendFile(const SingleFile& file, std::int64_t& position,
                                                     std::int64_t& length) {
    return addFile(file, position, length, false);
}

MultiFile::GroupList::iterator MultiFile::registerFile(const SingleFile& file, std::int64_t& position,
                                                       std::int64_t& length) {
    return addFile(file, position, length, true);
}

bool MultiFile::settingsMatch(const SettingsInfo& file, const SettingsInfo& group) const {
    if (settingsCompare)
        return settingsCompare->SettingsCompareUserParams::compare(file, group);
    return SettingsCompareUserParams(SettingsCompareParams::multifileDefaults()).compare(file, group);
}

MultiFile::GroupList::iterator MultiFile::addFile(const SingleFile& file, std::int64_t& position,
                                                  std::int64_t& length, bool entry) {
    auto group = groups.begin();
    for (; group != groups.end(); ++group)
        if (settingsMatch(file.settInfo, group->settings) &&
            SingleFileSequence::haveSameLayout(group->firstFile.results, file.results))
            break;

    bool created = false;
    if (group == groups.end()) {
        const std::int32_t index = groups.empty() ? 0 : groups.back().number + 1;
        auto conv = std::make_shared<MultiFile_MultiFileSeqConvFunc>(&dataAccess->current());
        groups.emplace_back(dataAccess.get(), index, file.settInfo, timeCorrection, conv);
        group = std::prev(groups.end());
        group->firstFile = file;
        for (SingleFileSequence& g : groups)
            g.info.attachSettings(&g.settings, false);
        created = true;
    }

    try {
        if (entry)
            group->addFileListEntry(file, position, length);
        else
            group->appendFile(file, position, false);
    } catch (...) {
        // The group's own append put its data back. The entry that registered this file just before
        // goes too, and a group left with neither records nor entries goes with it.
        if (!entry) {
            auto& list = group->fileList;
            const bool appended =
                std::any_of(group->seqAxis->getPeriods().begin(), group->seqAxis->getPeriods().end(),
                            [&](const SeqPeriod& p) { return p.startOfs == position; });
            if (!appended && !list.empty() && list.back().position == position &&
                list.back().start == file.settInfo.measureInfo.measureDateTime)
                list.pop_back();
        }
        if (created || (group->fileList.empty() && group->seqAxis->getPeriods().empty())) {
            group->closeRecordFile();
            group->deleteRecordFile();
            groups.erase(group);
        }
        throw;
    }
    return group;
}

const SingleFile& MultiFile::getFirstFile() const {
    if (groups.empty())
        throw std::logic_error("multi-file measurement without a file");
    return groups.front().firstFile;
}

SingleFile& MultiFile::getFirstFile() {
    return const_cast<SingleFile&>(std::as_const(*this).getFirstFile());
}

SingleFile* MultiFile::findCurrentFile(std::int32_t index) {
    const auto group = findGroup(index);
    return group == groups.end() ? nullptr : &group->firstFile;
}

bool MultiFile::isMultiFile() const {
    if (groups.empty())
        return false;
    return groups.size() >= 2 || groups.front().fileList.size() >= 2;
}

MultiFile::GroupList::iterator MultiFile::findGroup(std::int32_t index) {
    for (auto g = groups.begin(); g != groups.end(); ++g)
        if (g->number == index)
            return g;
    return groups.end();
}

void MultiFile::clear() {
    for (SingleFileSequence& g : groups) {
        g.closeRecordFile();
        g.deleteRecordFile();
    }
    groups.clear();
    entries.clear();
}
