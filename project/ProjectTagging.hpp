#pragma once
// The entry points that give objects their automatic tags: a file when it is added, a view when it is
// refreshed, the project root when its title, comment or extra fields change, a file object renamed;
// and the collect mode that reads a view's sources side by side without changing the project.

#include <string>

#include "project/TagsCalculator.hpp"

namespace trp {

class trel_project;
class data_object;
class data_object_info;

// "trp_": the categories of the project's own fields begin with it.
const std::wstring& project_field_prefix();

// The tags of a measurement file object (a view: its view tags) from its loaded file.
void calc_file_tags(trel_project& project, data_object& object, data_object_info& info);
// The tags of a view with an open document; in collect mode (a target given) nothing changes and the
// target receives, per source, the existing values found. False for a view without a document.
bool calc_view_tags(trel_project& project, data_object& object, tag_collection* collection);
bool collect_view_tags(trel_project& project, data_object& object, tag_collection& collection);
// The title, comment and extra fields of the extra data as tags of "Project Objects".
void publish_project_tags(trel_project& project);
bool is_project_field_category(const std::wstring& category);
// "Filename" (the display name) and "File size" (when the file can be measured) of an object, afresh.
void set_file_name_tags(const unique_id& id, trel_project& project, data_object& object);
// After a rename: the object's "Filename" value follows its new name.
void rename_file_name_tag(trel_project& project, data_object& object, const std::wstring& old_name);

}  // namespace trp
