#pragma once
// The writer of automatic tags: bound to one object of the project, it creates a category and a value
// in the tags dictionary when they are missing and attaches the value to the object or to one of its
// sequences (and, when asked, to that sequence's profile, channel and the object). In collect mode it
// changes nothing and records, per source key, which existing values a view's sources would get.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/types/SeqInfo.hpp"
#include "project/TagValue.hpp"
#include "project/UniqueId.hpp"

namespace trp {

class data_object;
class tags_dictionary;
class trel_project;

// Category id → source key → tag id.
using tag_collection = std::map<std::int32_t, std::map<std::int32_t, std::int32_t>>;

class tags_calculator {
public:
    // Flags of the set-tag operations.
    static constexpr int propagate_down = 1;
    static constexpr int propagate_up = 2;

    tags_calculator(trel_project* project, data_object* object, tag_collection* collection)
        : project(project), object(object), collection(collection) {}

    // The category named by string n.
    void set_tag(const unique_id& target, trel_project& project, int n, const tag_value& value, int flags);
    // The category of a text (encoded when it is not already).
    void set_tag_text(const unique_id& target, trel_project& project, const std::wstring& text,
                      const tag_value& value, int flags);
    // Collect mode: the id of the existing value, under the current source key; the first found wins.
    void collect_tag(const tags_dictionary& dictionary, const std::wstring& category, const tag_value& value);

    // The descriptor one level up: a profile's sequence → the profile, a profile → its channel.
    static std::optional<SeqInfo> parent_descriptor(const SeqInfo& info);

    trel_project* project;
    data_object* object;
    tag_collection* collection;
    std::int32_t source_key = -1;

private:
    void set_category_tag(const unique_id& target, trel_project& project, const std::wstring& category,
                          const tag_value& value, int flags);
};

}  // namespace trp
