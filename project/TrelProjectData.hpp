#pragma once
// What the project file holds: the object tree, the tags dictionary and the default view folder,
// with the reserved word stored between the last two.

#include <cstdint>
#include <string>

#include "project/ObjectNode.hpp"
#include "project/TagsDictionary.hpp"

namespace trp {

class trel_project_data {
public:
    static constexpr unsigned class_version = 1;

    trel_project_data() = default;
    virtual ~trel_project_data() = default;
    trel_project_data(const trel_project_data&) = default;
    trel_project_data& operator=(const trel_project_data&) = default;
    trel_project_data(trel_project_data&&) = default;
    trel_project_data& operator=(trel_project_data&&) = default;

    // The steps after a whole project was read: the dose exchange rate categories become text
    // categories, and the dictionary's generator is kept clear of identifiers in use.
    void after_load();

    object_node data_objects;
    tags_dictionary tags;
    std::uint32_t reserved = 0;
    std::wstring default_view_folder_path;
};

}  // namespace trp
