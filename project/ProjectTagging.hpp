#pragma once
// The entry points that give objects their automatic tags: a file when it is added, a view when it is
// refreshed, the project root when its title, comment or extra fields change.

namespace trp {

class trel_project;
class data_object;
class data_object_info;

// The tags of a measurement file object (a view: its view tags) from its loaded file.
void calc_file_tags(trel_project& project, data_object& object, data_object_info& info);
// The title, comment and extra fields of the extra data as tags of "Project Objects".
void publish_project_tags(trel_project& project);

}  // namespace trp
