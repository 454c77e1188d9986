#pragma once
// The project's store of tag definitions: categories with their values, one identifier space for
// both (a category's id and a value's id are never equal), the category of every value, and a note
// per value. Operations report by their results (false, null, -1) and do not throw.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/IdGenerator.hpp"
#include "project/TagCategory.hpp"

namespace trp {

struct cat_id_index {};
struct cat_name_index {};
struct cat_seq_index {};
struct tag_id_index {};

using tag_categories = boost::multi_index_container<
    tag_category, boost::multi_index::indexed_by<
                      boost::multi_index::ordered_unique<
                          boost::multi_index::tag<cat_id_index>,
                          boost::multi_index::member<tag_category, std::int32_t, &tag_category::id>>,
                      boost::multi_index::ordered_unique<
                          boost::multi_index::tag<cat_name_index>,
                          boost::multi_index::member<tag_category, std::wstring, &tag_category::name>>,
                      boost::multi_index::sequenced<boost::multi_index::tag<cat_seq_index>>>>;

// (value id, category id).
using tag_id_mapping = boost::multi_index_container<
    std::pair<std::int32_t, std::int32_t>,
    boost::multi_index::indexed_by<
        boost::multi_index::ordered_unique<
            boost::multi_index::tag<tag_id_index>,
            boost::multi_index::member<std::pair<std::int32_t, std::int32_t>, std::int32_t,
                                       &std::pair<std::int32_t, std::int32_t>::first>>,
        boost::multi_index::ordered_non_unique<
            boost::multi_index::tag<cat_id_index>,
            boost::multi_index::member<std::pair<std::int32_t, std::int32_t>, std::int32_t,
                                       &std::pair<std::int32_t, std::int32_t>::second>>>>;

class tags_dictionary {
public:
    tags_dictionary() = default;
    virtual ~tags_dictionary() = default;
    tags_dictionary(const tags_dictionary&) = default;
    tags_dictionary& operator=(const tags_dictionary&) = default;

    // Categories.
    bool add_category(const std::wstring& name, int type, int val_type, std::int32_t* id = nullptr);
    // The user category named by string n alone, created (text values) when missing.
    const tag_category* get_or_create_category(int n);
    const tag_category* find_category_by_name(const std::wstring& name) const;
    const tag_category* find_category_by_id(std::int32_t id) const;
    // Encoded: by exact name; plain: the first automatic encoded category (ascending id) that displays
    // as the text.
    const tag_category* find_category_by_display_name(const std::wstring& text) const;
    bool get_category_name(std::int32_t id, std::wstring& name) const;
    bool get_category_value_type(std::int32_t id, int& val_type) const;
    void get_category_value_ids(std::int32_t id, std::vector<std::int32_t>& ids) const;
    std::int32_t category_of_value(std::int32_t value_id) const;
    bool rename_category(std::int32_t id, const std::wstring& name);
    bool remove_category(std::int32_t id);
    bool convert_category_to_text(const std::wstring& name);
    int count_user_categories() const;

    // Values.
    bool add_value(std::int32_t category_id, const tag_value& v, std::int32_t* id = nullptr);
    bool add_value_by_category_name(const std::wstring& name, const tag_value& v, std::int32_t* id = nullptr);
    const tag_value* find_value(std::int32_t value_id, const tag_category** category = nullptr) const;
    const tag_value* find_value_in_category(std::int32_t category_id, std::int32_t value_id,
                                            const tag_category** category = nullptr) const;
    const tag_value* find_value_by_category_name(const std::wstring& name, const tag_value& v) const;
    bool update_value(const std::wstring& category_name, const tag_value& old_value,
                      const tag_value& new_value);
    bool update_value_by_id(std::int32_t category_id, std::int32_t value_id, const tag_value& new_value);
    bool remove_value(std::int32_t category_id, std::int32_t value_id);
    void remove_values(const std::set<std::int32_t>& value_ids, bool remove_empty_categories);
    std::set<std::int32_t> collect_automatic_value_ids() const;
    // The value of the same display text in the category named by the display name of this value's
    // category, for an encoded text value; -1 otherwise.
    std::int32_t find_equivalent_value(std::int32_t value_id) const;

    // Notes.
    bool set_note(std::int32_t value_id, const std::wstring& text);
    bool get_note(std::int32_t value_id, std::wstring& text) const;
    int erase_note(std::int32_t value_id);

    // After loading: the generator never hands out an identifier in use, whatever the file held.
    void repair_id_generator();

    id_generator<std::int32_t> tags_id_generator;
    tag_categories categories;
    tag_id_mapping ids_mapping;
    std::map<std::int32_t, std::wstring> ids_notes;

private:
    template <class Change>
    bool modify_category(std::int32_t id, Change&& change);
};

}  // namespace trp
