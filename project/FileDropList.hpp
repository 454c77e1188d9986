#pragma once
// The list of texts that drag and drop carries for project objects and files: the shell's file-drop
// block (a 20-byte header naming where the list starts and whether it is wide, then the texts, each
// ended by a NUL, and an empty text at the end). Object identifiers travel in it under the private
// format "unique_id_clip_fmt", file paths under the shell's file-drop format; the window layer hands
// the block to and from its drag-data objects.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "project/UniqueId.hpp"

namespace trp {

inline constexpr const char* unique_id_clip_format_name = "unique_id_clip_fmt";

// The block for the texts in list order; empty for an empty list.
std::string make_file_drop_list(const std::vector<std::wstring>& texts);
// The texts of a block, whole (no length limit); empty texts skipped. False for a block that is not a
// file-drop list or holds no text.
bool read_file_drop_list(std::string_view block, std::vector<std::wstring>& texts);

std::string make_ids_drop_list(const std::vector<unique_id>& ids);
bool read_ids_drop_list(std::string_view block, std::set<unique_id>& ids);
bool read_files_drop_list(std::string_view block, std::set<std::wstring>& files);

}  // namespace trp
