#include "parsers/models/UnitFileParserM24RS_ver103.hpp"

#include "parsers/SingleFile.hpp"

void UnitFileParserM24RS_ver103::resetFileResults() {
    const std::wstring text = file->headerInfo.title;
    UnitFileParserM24_ver109::resetFileResults();
    if (file->headerInfo.fileType.type == FileInfo::FileType::CommentedLogger)
        file->headerInfo.ownerName = text;
}
