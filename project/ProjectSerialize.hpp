#pragma once
// Stored forms of the project database: the project file ("trp.bin", binary; its older wide-text
// form "trp.txt" is read only) and the extra-data side file ("trp_extra_data.txt", wide text, UTF-8
// on disk). Class versions live in ProjectSerialize.cpp.
//
// The project record keeps a reserved word between "tags" and "default_view_folder_path"; files
// written without it are read too (what is left after the tags tells the forms apart); it is always
// written.

#include <iosfwd>
#include <string>
#include <string_view>

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "project/TrelProjectData.hpp"
#include "project/TrpExtraData.hpp"
#include "project/UniqueId.hpp"

namespace trp {

VM_DECLARE_SERIALIZE(unique_id)
VM_DECLARE_SERIALIZE(trel_project_data)
VM_DECLARE_SERIALIZE(trp_extra_data)

}  // namespace trp

BOOST_CLASS_VERSION(trp::trel_project_data, 1)
BOOST_CLASS_VERSION(trp::data_object, 8)
BOOST_CLASS_VERSION(trp::view_info, 7)
BOOST_CLASS_VERSION(trp::data_source_info, 3)
BOOST_CLASS_VERSION(trp::report_info, 2)
BOOST_CLASS_VERSION(trp::tags_dictionary, 1)
BOOST_CLASS_VERSION(trp::trp_extra_data, 8)

namespace trp {

// Project file. Reads fail with boost::archive::archive_exception (an unsupported class version with
// its code); the result is complete or nothing is returned.
// Writing takes the time axes of each view source's loaded measurement file into the source first.
void write_project_binary(std::ostream& out, trel_project_data& project);
trel_project_data read_project_binary(std::istream& in);
// The older text form, as the decoded text of the file.
trel_project_data read_project_text(std::wstring_view text);

// Extra data as the text of its archive (written to disk as UTF-8).
std::wstring write_extra_data_text(const trp_extra_data& extra);
// Reads into a fresh record over `start` (fields an older record lacks keep start's values).
trp_extra_data read_extra_data_text(std::wstring_view text, const trp_extra_data& start);

// The text files' encoding: UTF-8, with characters outside the basic plane written as two encoded
// surrogates as the Windows program writes them; both forms are read.
std::string encode_archive_text(std::wstring_view text);
std::wstring decode_archive_text(std::string_view bytes);

}  // namespace trp
