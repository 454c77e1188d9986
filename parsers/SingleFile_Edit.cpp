// Edits of a file's logger data: the shared time axes as read are kept before the first edit and put
// back on restore. The axes are restored in place, because every sequence of the file holds them by
// address.

#include "parsers/SingleFile.hpp"

bool SingleFile::keepUneditedAxes() {
    if (uneditedAxes_)
        return false;
    std::array<std::optional<SeqCommon>, timeAxisCount> copies;
    for (std::size_t i = 0; i < timeAxisCount; ++i)
        if (timeAxes[i].axis)
            copies[i] = *timeAxes[i].axis;
    uneditedAxes_ = std::move(copies);
    return true;
}

bool SingleFile::restoreUneditedAxes() {
    if (!uneditedAxes_)
        return false;
    for (std::size_t i = 0; i < timeAxisCount; ++i)
        if (timeAxes[i].axis && (*uneditedAxes_)[i])
            *timeAxes[i].axis = *(*uneditedAxes_)[i];
    uneditedAxes_.reset();
    return true;
}

std::vector<std::pair<SeqCommon*, std::uint32_t>> SingleFile::editableAxes() const {
    std::vector<std::pair<SeqCommon*, std::uint32_t>> axes;
    for (const TimeAxis& a : timeAxes)
        if (a.axis && a.axis->getRecsCount() > 0)
            axes.emplace_back(a.axis.get(), a.access ? a.access->getRecordSize() : 0u);
    return axes;
}
