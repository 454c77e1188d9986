// The automatic-tag writer and the entry points built on it: set-tag flags up and down, one value per
// text whatever its case, collect mode, file names, renames and the project root's fields.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "project/DataObjectInfo.hpp"
#include "project/ProjectTagging.hpp"
#include "project/TagsCalculator.hpp"
#include "project/TagsCodec.hpp"
#include "project/TagsDictionary.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/ViewInfo.hpp"
#include "project/tests/ProjectFixture.hpp"

namespace trp::test {
namespace {

namespace fs = std::filesystem;

SeqInfo itemSequence() {
    SeqInfo s;
    s.seqType = SeqInfo::itemLevel;
    s.resultType = ComplexResultType(5, 0, 0);
    s.chan = 0;
    s.prof = 1;
    return s;
}

class TagsCalculatorTest : public ProjectFixture {
protected:
    data_object& file(const std::wstring& name) {
        std::ofstream(database() / "Project Objects" / fs::path(name)) << "12345";
        return project->import_object(
            data_object(data_object::file_type_id, L"Project Objects/" + name, 0, 0));
    }
    std::set<std::int32_t> tagsOf(const unique_id& id) {
        std::set<std::int32_t> tags;
        project->collect_object_tags(tags, id);
        return tags;
    }
    std::set<std::int32_t> ownTags(const std::wstring& path) {
        const data_object* o = project->find_object(path);
        return o == nullptr ? std::set<std::int32_t>()
                            : std::set<std::int32_t>(o->tags.begin(), o->tags.end());
    }
    // The id of the value of a category (by string number) that displays as `text`; -1 when none.
    std::int32_t valueId(int category, const std::wstring& text) {
        const tag_value* v = project->get_tags_dictionary().find_value_by_category_name(
            encode_tag(category, L""), tag_value(text));
        return v == nullptr ? -1 : v->id;
    }
};

TEST_F(TagsCalculatorTest, FlagsCarryAValueUpTheSequenceAndDownTheObject) {
    data_object& f = file(L"a.trl");
    const SeqInfo item = itemSequence();
    const unique_id seq(f.full_path, item);
    const SeqInfo profile = *tags_calculator::parent_descriptor(item);
    const SeqInfo channel = *tags_calculator::parent_descriptor(profile);
    EXPECT_FALSE(tags_calculator::parent_descriptor(channel));
    EXPECT_EQ(profile.resultType.simple_type, 79);
    EXPECT_EQ(channel.resultType.simple_type, 78);
    f.ensure_sub_tags(seq);
    f.ensure_sub_tags(unique_id(f.full_path, profile));
    f.ensure_sub_tags(unique_id(f.full_path, channel));

    tags_calculator calculator(project.get(), &f, nullptr);
    calculator.set_tag(seq, *project, 7000, tag_value(L"only here"), 1);
    const std::int32_t only = valueId(7000, L"only here");
    EXPECT_EQ(tagsOf(seq).count(only), 1u);
    EXPECT_EQ(tagsOf(unique_id(f.full_path, profile)).count(only), 0u);
    EXPECT_EQ(ownTags(f.full_path).count(only), 0u);

    calculator.set_tag(seq, *project, 7000, tag_value(L"everywhere up"), 3);
    const std::int32_t up = valueId(7000, L"everywhere up");
    EXPECT_EQ(tagsOf(seq).count(up), 1u);
    EXPECT_EQ(tagsOf(unique_id(f.full_path, profile)).count(up), 1u);
    EXPECT_EQ(tagsOf(unique_id(f.full_path, channel)).count(up), 1u);
    EXPECT_EQ(ownTags(f.full_path).count(up), 1u);

    // An object with flag 1: its own tags and every sequence set.
    calculator.set_tag(unique_id(f.full_path), *project, 7001, tag_value(L"down"), 1);
    const std::int32_t down = valueId(7001, L"down");
    EXPECT_EQ(ownTags(f.full_path).count(down), 1u);
    EXPECT_EQ(tagsOf(seq).count(down), 1u);
    EXPECT_EQ(tagsOf(unique_id(f.full_path, channel)).count(down), 1u);
}

TEST_F(TagsCalculatorTest, OneCategoryAndOneValueWhateverTheCase) {
    data_object& f = file(L"a.trl");
    tags_calculator calculator(project.get(), &f, nullptr);
    const tags_dictionary& dictionary = project->get_tags_dictionary();
    calculator.set_tag(unique_id(f.full_path), *project, 7002, tag_value(L"abc"), 1);
    const std::size_t categories = dictionary.categories.size();
    calculator.set_tag(unique_id(f.full_path), *project, 7002, tag_value(L"abc"), 1);
    calculator.set_tag(unique_id(f.full_path), *project, 7002, tag_value(L"ABC"), 1);
    EXPECT_EQ(dictionary.categories.size(), categories);
    EXPECT_EQ(ownTags(f.full_path).size(), 1u);
    const tag_category* category = dictionary.find_category_by_name(encode_tag(7002, L""));
    ASSERT_NE(category, nullptr);
    EXPECT_TRUE(category->is_automatic());

    calculator.set_tag_text(unique_id(f.full_path), *project, L"a#b", tag_value(std::int64_t{4}), 0);
    EXPECT_NE(dictionary.find_category_by_name(tag_prefix() + L"a##b"), nullptr);
    calculator.set_tag_text(unique_id(f.full_path), *project, tag_prefix() + L"kept", tag_value(L"x"), 0);
    EXPECT_NE(dictionary.find_category_by_name(tag_prefix() + L"kept"), nullptr);
}

TEST_F(TagsCalculatorTest, CollectModeChangesNothingAndTheFirstFindWins) {
    data_object& f = file(L"a.trl");
    tags_calculator writer(project.get(), &f, nullptr);
    writer.set_tag(unique_id(f.full_path), *project, 7003, tag_value(L"S/N 1"), 1);
    const tags_dictionary before = project->get_tags_dictionary();
    const auto tagsBefore = ownTags(f.full_path);

    tag_collection collection;
    tags_calculator collector(project.get(), &f, &collection);
    collector.source_key = 4;
    collector.set_tag(unique_id(f.full_path), *project, 7003, tag_value(L"s/n 1"), 1);
    collector.set_tag(unique_id(f.full_path), *project, 7003, tag_value(L"S/N 2"), 1);  // no such value
    collector.set_tag(unique_id(f.full_path), *project, 7004, tag_value(L"S/N 1"), 1);  // no such category
    const tag_category* category =
        project->get_tags_dictionary().find_category_by_name(encode_tag(7003, L""));
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(collection, (tag_collection{{category->id, {{4, valueId(7003, L"S/N 1")}}}}));
    EXPECT_EQ(project->get_tags_dictionary().categories.size(), before.categories.size());
    EXPECT_EQ(ownTags(f.full_path), tagsBefore);
}

TEST_F(TagsCalculatorTest, AFileThatDoesNotLoadGetsItsNameAndSize) {
    data_object& f = file(L"plain.trl");
    data_object_info info(project.get(), &f, 0);
    calc_file_tags(*project, f, info);
    EXPECT_EQ(ownTags(f.full_path),
              (std::set<std::int32_t>{valueId(6500, L"plain.trl"), valueId(6682, L"5")}));
    // Tagged twice, the same.
    calc_file_tags(*project, f, info);
    EXPECT_EQ(ownTags(f.full_path).size(), 2u);
    // A file gone from disk keeps its name only.
    fs::remove(database() / "Project Objects/plain.trl");
    set_file_name_tags(unique_id(f), *project, f);
    EXPECT_EQ(ownTags(f.full_path), (std::set<std::int32_t>{valueId(6500, L"plain.trl")}));
}

TEST_F(TagsCalculatorTest, RenamingMovesTheFileNameValue) {
    data_object& a = file(L"a.trl");
    set_file_name_tags(unique_id(a), *project, a);
    const std::int32_t id = valueId(6500, L"a.trl");
    a.rename(L"b.trl");
    rename_file_name_tag(*project, a, L"a.trl");
    EXPECT_EQ(valueId(6500, L"b.trl"), id);  // sole owner: the value itself is renamed

    data_object& c = file(L"c.trl");
    data_object& d = file(L"d.trl");
    tags_calculator calculator(project.get(), &c, nullptr);
    calculator.set_tag(unique_id(c), *project, 6500, tag_value(L"shared"), 1);
    calculator.set_tag(unique_id(d), *project, 6500, tag_value(L"shared"), 1);
    const std::int32_t shared = valueId(6500, L"shared");
    rename_file_name_tag(*project, c, L"shared");
    EXPECT_EQ(ownTags(d.full_path).count(shared), 1u);
    EXPECT_EQ(ownTags(c.full_path).count(shared), 0u);
    EXPECT_EQ(ownTags(c.full_path).count(valueId(6500, L"c.trl")), 1u);
}

TEST_F(TagsCalculatorTest, TheProjectRootCarriesTitleCommentAndFields) {
    trp_extra_data& extra = project->get_extra_data();
    extra.title = L"Site survey";
    extra.comment = L"Night";
    extra.extra_fields[L"Op#1"] = L"Ann";
    extra.extra_fields[L"Numbered"] = L"7";
    extra.extra_fields_ids[L"Numbered"] = 6620;
    publish_project_tags(*project);
    publish_project_tags(*project);  // republished: one value per field
    const tags_dictionary& dictionary = project->get_tags_dictionary();
    const std::wstring titleCategory = encode_text_and_id(project_field_prefix(), 6603);
    const std::wstring fieldCategory = encode_texts(project_field_prefix(), L"Op#1");
    EXPECT_EQ(fieldCategory, tag_prefix() + L"trp_Op##1");
    const std::wstring numberedCategory = encode_text_and_id(project_field_prefix(), 6620);
    const std::set<std::int32_t> root = ownTags(objects_root_name);
    // One value per category: title, comment and the extra fields (a field numbered like the comment
    // shares its category, and the later write wins).
    std::set<std::wstring> categories{titleCategory, encode_text_and_id(project_field_prefix(), 6604)};
    for (const auto& [name, text] : extra.extra_fields) {
        const auto n = extra.extra_fields_ids.find(name);
        categories.insert(n != extra.extra_fields_ids.end()
                              ? encode_text_and_id(project_field_prefix(), n->second)
                              : encode_texts(project_field_prefix(), name));
    }
    EXPECT_EQ(root.size(), categories.size());
    for (const auto& [category, text] :
         {std::pair{titleCategory, L"Site survey"}, std::pair{fieldCategory, L"Ann"},
          std::pair{numberedCategory, L"7"}}) {
        const tag_value* v = dictionary.find_value_by_category_name(category, tag_value(text));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(root.count(v->id), 1u);
    }
    EXPECT_TRUE(is_project_field_category(titleCategory));
    EXPECT_FALSE(is_project_field_category(encode_tag(6514, L"")));
}

TEST_F(TagsCalculatorTest, AViewWithoutADocumentIsSkipped) {
    data_object& view =
        project->import_object(data_object(data_object::view_type_id, L"Project Views/V", 0, 0));
    EXPECT_FALSE(calc_view_tags(*project, view, nullptr));
    EXPECT_TRUE(ownTags(view.full_path).empty());
}

}  // namespace
}  // namespace trp::test
