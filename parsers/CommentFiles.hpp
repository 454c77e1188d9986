#pragma once
// Comments made during a logger measurement that the instrument saved as comment files (instrument
// files of type 5 with the logger extension) beside the logger file.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "parsers/CompanionReader.hpp"

class SeqCommon;
class SettingsInfo;

using CommentMap = std::map<std::pair<std::int64_t, std::int64_t>, std::wstring>;

// Enters every comment file beside `fileName` that the same instrument (unit type and serial number)
// wrote for this logger file (its owner name is the logger file's name without extension, case
// ignored) into `comments` as its file name, over the logger record holding its start time (or the
// logger step ending at that time when no record holds it). Names already among the comments (case
// ignored) and ranges already taken are left alone. Files that cannot be read are skipped.
void addCommentFiles(const SettingsInfo& settings, const SeqCommon& dataAxis, CommentMap& comments,
                     const std::wstring& fileName,
                     const InstrumentFileReader& reader = defaultInstrumentFileReader());
