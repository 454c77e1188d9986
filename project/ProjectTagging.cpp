#include "project/ProjectTagging.hpp"

namespace trp {

void calc_file_tags(trel_project&, data_object&, data_object_info&) {}

void publish_project_tags(trel_project&) {}

}  // namespace trp
