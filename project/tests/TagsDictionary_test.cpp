// The tags dictionary: identifiers, categories, values and notes.

#include <gtest/gtest.h>

#include "project/TagsCodec.hpp"
#include "project/TagsDictionary.hpp"

namespace trp {
namespace {

TEST(TagsDictionary, IdentifiersStartAtZeroAndComeBackWhenNotUsed) {
    tags_dictionary d;
    std::int32_t cat = -1, val = -1;
    EXPECT_TRUE(d.add_category(L"A", 2, 0, &cat));
    EXPECT_EQ(cat, 0);
    EXPECT_TRUE(d.add_value(cat, tag_value(L"v"), &val));
    EXPECT_EQ(val, 1);
    std::int32_t again = -1;
    EXPECT_FALSE(d.add_category(L"A", 2, 0, &again));
    EXPECT_EQ(again, 0);
    std::int32_t next = -1;
    d.add_category(L"B", 2, 0, &next);
    EXPECT_EQ(next, 2);  // the failed call gave its id back
}

TEST(TagsDictionary, ValuesAreUniqueWithoutRegardToCase) {
    tags_dictionary d;
    std::int32_t cat = -1, abc = -1, id = -1;
    d.add_category(L"A", 2, 0, &cat);
    d.add_value(cat, tag_value(L"ABC"), &abc);
    EXPECT_FALSE(d.add_value(cat, tag_value(L"abc"), &id));
    EXPECT_EQ(id, abc);
    id = 77;
    EXPECT_FALSE(d.add_value(99, tag_value(L"x"), &id));
    EXPECT_EQ(id, 77);  // a missing category leaves it untouched
    EXPECT_EQ(d.category_of_value(abc), cat);
    EXPECT_EQ(d.category_of_value(42), -1);
}

TEST(TagsDictionary, FreedIdentifiersAreReusedOldestFirst) {
    tags_dictionary d;
    std::int32_t cat = -1;
    d.add_category(L"A", 2, 1, &cat);
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 5; ++i) {
        std::int32_t id = -1;
        d.add_value(cat, tag_value(std::int64_t{i}), &id);
        ids.push_back(id);
    }
    // The newest: its id is reused at once.
    d.remove_value(cat, ids[4]);
    std::int32_t id = -1;
    d.add_value(cat, tag_value(std::int64_t{10}), &id);
    EXPECT_EQ(id, ids[4]);
    // Two older ones, reused in the order they were freed.
    d.remove_value(cat, ids[2]);
    d.remove_value(cat, ids[0]);
    d.add_value(cat, tag_value(std::int64_t{11}), &id);
    EXPECT_EQ(id, ids[2]);
    d.add_value(cat, tag_value(std::int64_t{12}), &id);
    EXPECT_EQ(id, ids[0]);
}

TEST(TagsDictionary, UserCategoriesOnDemand) {
    tags_dictionary d;
    const tag_category* tasks = d.get_or_create_category(591);
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->name, L"trp!#591#");
    EXPECT_EQ(tasks->type, tag_category::user_type);
    EXPECT_EQ(tasks->val_type, 0);
    EXPECT_EQ(d.get_or_create_category(591), tasks);
    EXPECT_EQ(d.find_category_by_display_name(L"Tasks"), nullptr);  // user categories are not found
    std::int32_t automatic = -1;
    d.add_category(encode_tag(593, L""), tag_category::automatic_type, 0, &automatic);
    ASSERT_NE(d.find_category_by_display_name(L"Users"), nullptr);
    EXPECT_EQ(d.find_category_by_display_name(L"Users")->id, automatic);
    EXPECT_EQ(d.count_user_categories(), 1);
}

TEST(TagsDictionary, RenameRemoveAndConvert) {
    tags_dictionary d;
    std::int32_t cat = -1, real = -1;
    d.add_category(L"N", 2, 1, &cat);
    EXPECT_FALSE(d.rename_category(cat, L"N"));
    EXPECT_TRUE(d.rename_category(cat, L"M"));
    d.add_value(cat, tag_value(std::int64_t{5}));
    d.add_value(cat, tag_value(std::int64_t{7}));
    EXPECT_TRUE(d.convert_category_to_text(L"M"));
    std::vector<std::int32_t> ids;
    d.get_category_value_ids(cat, ids);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(*d.find_value(ids[0])->text(), L"5");
    EXPECT_EQ(*d.find_value(ids[1])->text(), L"7");
    int type = -1;
    d.get_category_value_type(cat, type);
    EXPECT_EQ(type, 0);
    std::int32_t reals = -1;
    d.add_category(L"R", 2, 3, &reals);
    d.add_value(reals, tag_value(1.5), &real);
    d.convert_category_to_text(L"R");
    EXPECT_EQ(*d.find_value(real)->text(), L"1.5000");
    EXPECT_TRUE(d.remove_category(cat));
    EXPECT_EQ(d.find_value(ids[0]), nullptr);
    EXPECT_EQ(d.category_of_value(ids[0]), -1);
}

TEST(TagsDictionary, RemovingValuesWithOrWithoutTheirEmptyCategories) {
    for (bool removeEmpty : {true, false}) {
        tags_dictionary d;
        std::int32_t cat = -1, v = -1;
        d.add_category(L"A", 1, 0, &cat);
        d.add_value(cat, tag_value(L"x"), &v);
        d.remove_values({v, 1234}, removeEmpty);
        EXPECT_EQ(d.find_category_by_id(cat) == nullptr, removeEmpty);
    }
}

TEST(TagsDictionary, FindingValues) {
    tags_dictionary d;
    std::int32_t cat = -1, enc = -1;
    d.add_category(encode_tag(6603, L""), tag_category::automatic_type, 0, &cat);
    d.add_value(cat, tag_value(encode_tag(6604, L"")), &enc);
    const tag_category* c = nullptr;
    EXPECT_EQ(d.find_value(555, &c), nullptr);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(d.find_value(enc, &c)->id, enc);
    EXPECT_EQ(c->id, cat);
    // By display text, in an automatic text category.
    EXPECT_EQ(c->find_value_by_display_text(tag_value(L"Comment"))->id, enc);
    // The category of the same display name, and the value of the same display text in it.
    std::int32_t plainCat = -1, plain = -1;
    d.add_category(L"Title", tag_category::user_type, 0, &plainCat);
    d.add_value(plainCat, tag_value(L"comment"), &plain);
    EXPECT_EQ(d.find_equivalent_value(enc), plain);
    EXPECT_EQ(d.find_equivalent_value(plain), -1);
    const tag_value* byName =
        d.find_value_by_category_name(encode_tag(6603, L""), tag_value(encode_tag(6604, L"")));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->id, enc);
    // A plain text finds no encoded value by equality.
    EXPECT_EQ(d.find_value_by_category_name(encode_tag(6603, L""), tag_value(L"Comment")), nullptr);
    // An encoded category name that no category has is looked up by its display text.
    EXPECT_EQ(d.find_value_by_category_name(encode_tag(6603, L"x"), tag_value(L"COMMENT")), nullptr);
    EXPECT_EQ(d.find_value_by_category_name(encode_texts(L"", L"Title"), tag_value(L"COMMENT"))->id, plain);
}

TEST(TagsDictionary, Notes) {
    tags_dictionary d;
    EXPECT_TRUE(d.set_note(3, L"a"));
    EXPECT_FALSE(d.set_note(3, L"b"));
    std::wstring note;
    EXPECT_TRUE(d.get_note(3, note));
    EXPECT_EQ(note, L"b");
    EXPECT_EQ(d.erase_note(3), 1);
    EXPECT_FALSE(d.get_note(3, note));
}

TEST(TagsDictionary, TheGeneratorIsRepairedAfterLoading) {
    tags_dictionary d;
    std::int32_t cat = -1;
    d.add_category(L"A", 2, 0, &cat);
    d.add_value(cat, tag_value(L"a"));
    d.tags_id_generator.last_id = 0;              // lower than an id in use
    d.tags_id_generator.unused_ids = {1, 1, -4};  // in use, twice, negative
    d.repair_id_generator();
    EXPECT_EQ(d.tags_id_generator.last_id, 1);
    EXPECT_TRUE(d.tags_id_generator.unused_ids.empty());
    std::int32_t id = -1;
    EXPECT_TRUE(d.add_value(cat, tag_value(L"b"), &id));
    EXPECT_EQ(id, 2);
}

}  // namespace
}  // namespace trp
