// Older class versions, the two forms of the project record's tail and the steps after loading,
// each on a small hand-made project file.

#include <gtest/gtest.h>

#include <sstream>

#include <boost/archive/archive_exception.hpp>

#include "project/ProjectSerialize.hpp"
#include "project/ReportInfo.hpp"
#include "project/TagsCodec.hpp"
#include "project/ViewInfo.hpp"
#include "project/tests/GoldenProject.hpp"
#include "project/tests/MinimalProject.hpp"

namespace trp::test {
namespace {

using boost::archive::archive_exception;

trel_project_data loadBinary(const std::string& bytes) {
    std::istringstream in(bytes, std::ios::binary);
    return read_project_binary(in);
}

std::string saveBinary(trel_project_data& project) {
    std::ostringstream out(std::ios::binary);
    write_project_binary(out, project);
    return out.str();
}

const data_object& onlyChild(const trel_project_data& p) {
    return p.data_objects.children.at(0).node->data;
}

TEST(ProjectRecords, DataObjectOfVersionTwoKeepsItsLaterMembersAtTheirDefaults) {
    MinimalOptions o;
    o.dataObjectVersion = 2;
    for (bool text : {false, true}) {
        SCOPED_TRACE(text);
        const StoredForm stored = minimalProject(o, ObjectSpec{u"X", 0, 1});
        const trel_project_data p = text ? read_project_text(stored.text()) : loadBinary(stored.binary());
        const data_object& x = onlyChild(p);
        EXPECT_EQ(x.full_path, L"X");
        EXPECT_TRUE(x.is_objects_root());
        EXPECT_EQ(x.virtual_folder_tag_id, -1);
        EXPECT_TRUE(x.virtual_folder_links.empty());
        EXPECT_EQ(x.flags, 0u);
        EXPECT_EQ(x.uuid.size(), 36u);  // the constructor's
        EXPECT_EQ(x.special_folder_type, 0);
        EXPECT_TRUE(x.virtual_name.empty());
        EXPECT_FALSE(x.dynamic_name_id);
        EXPECT_FALSE(x.link_info_ptr);
        EXPECT_FALSE(x.external_info_ptr);
        EXPECT_FALSE(x.lang_id);
    }
}

TEST(ProjectRecords, DictionaryOfVersionZeroHasNoNotes) {
    MinimalOptions o;
    o.dictionary = [](StoredForm& b) { emptyDictionary(b, 0); };
    const trel_project_data p = loadBinary(minimalProject(o, ObjectSpec{u"X"}).binary());
    EXPECT_TRUE(p.tags.ids_notes.empty());
    EXPECT_EQ(p.tags.tags_id_generator.last_id, -1);
}

TEST(ProjectRecords, ReportsOfOlderVersions) {
    struct Case {
        const char* name;
        unsigned version;
        std::function<void(StoredForm&)> members;
        std::int32_t docType;
    };
    const Case cases[] = {
        {"version 1, pdf", 1, [](StoredForm& b) { b.boolean(true); }, report_info::pdf_document},
        {"version 1, not pdf", 1, [](StoredForm& b) { b.boolean(false); }, report_info::word_document},
        {"version 0", 0, [](StoredForm&) {}, report_info::word_document},
        {"version 2", 2, [](StoredForm& b) { b.i32(2); }, report_info::rtf_document},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectSpec report{u"R", 3};
        report.report = [&](StoredForm& b) {
            b.newPointer("report_info", c.version);
            c.members(b);
        };
        trel_project_data p = loadBinary(minimalProject(MinimalOptions{}, report).binary());
        ASSERT_TRUE(onlyChild(p).report_info_ptr);
        EXPECT_EQ(onlyChild(p).report_info_ptr->doc_type, c.docType);

        // Written again: version 2 with the document type alone.
        const std::string again = saveBinary(p);
        report.report = [&](StoredForm& b) { b.newPointer("report_info", 2).i32(c.docType); };
        EXPECT_EQ(again, minimalProject(MinimalOptions{}, report).binary());
    }
}

TEST(ProjectRecords, NewerClassVersionsAreRefused) {
    MinimalOptions o;
    o.dataObjectVersion = 9;
    try {
        loadBinary(minimalProject(o, ObjectSpec{u"X"}).binary());
        FAIL() << "a data object of version 9 was read";
    } catch (const archive_exception& e) {
        EXPECT_EQ(e.code, archive_exception::unsupported_class_version);
    }
    // A record reached through a pointer checks its version too.
    ObjectSpec report{u"R", 3};
    report.report = [](StoredForm& b) { b.newPointer("report_info", 3).i32(0); };
    try {
        loadBinary(minimalProject(MinimalOptions{}, report).binary());
        FAIL() << "a report of version 3 was read";
    } catch (const archive_exception& e) {
        EXPECT_EQ(e.code, archive_exception::unsupported_class_version);
    }
}

TEST(ProjectRecords, BothFormsOfTheRecordTailAreRead) {
    struct Case {
        const char* name;
        unsigned version;
        bool reservedWord;
        std::u16string folder;
        std::wstring expected;
    };
    const Case cases[] = {
        {"with the word", 1, true, u"Views", L"Views"},
        {"without the word", 1, false, u"Views", L"Views"},
        {"with the word, empty folder", 1, true, u"", L""},
        {"version 0 with the word", 0, true, u"", L""},
        {"version 0 without the word", 0, false, u"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MinimalOptions o;
        o.projectVersion = c.version;
        o.reservedWord = c.reservedWord;
        o.defaultFolder = c.folder;
        const StoredForm stored = minimalProject(o, ObjectSpec{u"X"});
        EXPECT_EQ(loadBinary(stored.binary()).default_view_folder_path, c.expected);
        EXPECT_EQ(read_project_text(stored.text()).default_view_folder_path, c.expected);
    }
    // The word is always written, as 0.
    MinimalOptions without;
    without.reservedWord = false;
    trel_project_data p = loadBinary(minimalProject(without, ObjectSpec{u"X"}).binary());
    EXPECT_EQ(saveBinary(p), minimalProject(MinimalOptions{}, ObjectSpec{u"X"}).binary());
}

TEST(ProjectRecords, AProjectCutAfterTheWordIsNotTakenForTheOlderForm) {
    // A lone zero after the tags could be the older form with an empty folder; the program writes
    // the word before every folder it stores, so it is read as a record cut short.
    MinimalOptions o;
    o.defaultFolder = u"Views";
    const std::string bytes = minimalProject(o, ObjectSpec{u"X"}).binary();
    const std::string cut = bytes.substr(0, bytes.size() - std::size_t{4 + 2 * 5});
    EXPECT_THROW(loadBinary(cut), archive_exception);
}

TEST(ProjectRecords, SubTagKeysAreNormalisedAfterLoading) {
    SeqInfo s;
    s.seqType = 0;
    s.resultType = ComplexResultType(1, 0, 0);
    s.chan = 1;
    const std::wstring key = s.toText();
    // The same descriptor written with a lower text version still reads, and renders to `key`.
    std::wstring older = key;
    older[1] = L'2';
    ObjectSpec x{u"X"};
    x.subTags = {{u16(key), {1}}, {u"not a key", {2}}, {u16(key.substr(0, 20)), {3}}};
    // Keys of the map are stored in their order; the sorted order puts the cut key first.
    std::sort(x.subTags.begin(), x.subTags.end());
    const trel_project_data p = loadBinary(minimalProject(MinimalOptions{}, x).binary());
    const data_object& o = onlyChild(p);
    ASSERT_EQ(o.sub_tags.size(), 1u);
    EXPECT_EQ(o.sub_tags.begin()->first, key);
    EXPECT_EQ(o.sub_tags.begin()->second.count(1), 1u);
}

TEST(ProjectRecords, EqualKeysMergeTheFirstWinning) {
    data_object o(data_object::file_type_id, L"P/f.trl", 0, 0);
    SeqInfo s;
    s.resultType = ComplexResultType(7, 0, 0);
    const std::wstring key = s.toText();
    o.sub_tags[key].get<1>().push_back(5);
    o.sub_tags[key + L"tail"].get<1>().push_back(6);  // reads as the same descriptor
    o.normalize_sub_tags();
    ASSERT_EQ(o.sub_tags.size(), 1u);
    EXPECT_EQ(o.sub_tags.at(key).size(), 1u);
    EXPECT_EQ(o.sub_tags.at(key).count(5), 1u);
}

TEST(ProjectRecords, UnnamedSourcesAreNumberedPerView) {
    auto view = [](StoredForm& b) {
        b.newPointer("view_info", 1);
        b.object("source_set", 2).u32(3).object("serialization_version<data_source_info>", 3);
        for (int id : {0, 1, 2}) {
            b.object("data_source_info", 3).i32(id).str(u"");
            b.object("set<SeqInfo>", 0).collection(0, 2);
            b.object("optional<SeqCommon>", 1).boolean(false);
            b.object("shared_ptr<SettingsInfo>", 1).nullPointer("SettingsInfo");
            b.str(u"");
            b.object("optional<wstring>", 1).boolean(false);
            b.boolean(false).boolean(false);
            b.str(id == 1 ? u"Multi sources (1)" : u"");
            b.object("node<data_source_info>", 0, true);
        }
        b.object("node<data_source_info>", 0, true);
        // The path index: three equal (empty) paths in the order of the first index.
        b.i16(-1);
        b.object("set<window_kind>", 0).collection(0).i32(0);
        b.object("optional<merge_modes>", 1).boolean(false).boolean(false);
        b.object("map<wstring,wstring>", 0).collection(0);
        b.object("map<wstring,int>", 0).collection(0);
        b.object("list<unique_id>", 0).collection(0);
    };
    ObjectSpec v{u"V", 2};
    v.view = view;
    const trel_project_data p = loadBinary(minimalProject(MinimalOptions{}, v).binary());
    const view_info& info = *onlyChild(p).view_info_ptr;
    std::vector<std::wstring> names;
    for (const data_source_info& s : info.sources)
        names.push_back(s.mfName);
    EXPECT_EQ(names,
              (std::vector<std::wstring>{L"Multi sources (2)", L"Multi sources (1)", L"Multi sources (3)"}));
}

TEST(ProjectRecords, DoseExchangeRateCategoriesBecomeTextCategories) {
    auto dictionary = [](StoredForm& b) {
        b.object("tags_dictionary", 1);
        b.object("id_generator<int>", 0).i32(3).plainObject("list<int>").collection(0);
        b.object("tag_categories", 2).u32(2).object("serialization_version<tag_category>", 0);
        auto category = [&](int id, const std::u16string& name, int valType, int valueId, auto&& value) {
            b.object("tag_category", 0).i32(id).str(name).i32(1).i32(valType);
            b.object("tag_values", 2).u32(1).object("serialization_version<tag_value>", 0);
            b.object("tag_value", 0).i32(valueId);
            value();
            b.object("node<tag_value>", 0, true);
            b.object("node<tag_value>", 0, true).i16(-1).i16(-1);
            b.object("node<tag_category>", 0, true);
        };
        category(0, u"trp!#6554#", 1, 1, [&] {
            b.object("shared_ptr<wrapper<wstring>>", 1).nullPointer("wrapper<wstring>");
            b.object("shared_ptr<simple<int64>>", 1).newPointer("simple<int64>", 0).i64(85);
            b.object("shared_ptr<wrapper<DateTime>>", 1).nullPointer("wrapper<DateTime>");
            b.object("shared_ptr<simple<double>>", 1).nullPointer("simple<double>");
        });
        category(2, u"trp!#6700#", 0, 3, [&] {
            b.object("shared_ptr<wrapper<wstring>>", 1).newPointer("wrapper<wstring>", 0).str(u"3 dB");
            b.i16(-1).i16(-1).i16(-1);
        });
        b.object("node<tag_category>", 0, true).i16(-1);
        b.object("tag_id_mapping", 2).u32(2).object("serialization_version<pair<int,int>>", 0);
        b.object("pair<int,int>", 0).i32(1).i32(0).object("node<pair<int,int>>", 0, true);
        b.object("pair<int,int>", 0).i32(3).i32(2).object("node<pair<int,int>>", 0, true);
        b.object("node<pair<int,int>>", 0, true).i16(-1);
        b.object("map<int,wstring>", 0).collection(0);
    };
    MinimalOptions o;
    o.dictionary = dictionary;
    const trel_project_data p = loadBinary(minimalProject(o, ObjectSpec{u"X"}).binary());
    const tag_category* numeric = p.tags.find_category_by_name(encode_tag(6554, L""));
    ASSERT_NE(numeric, nullptr);
    EXPECT_EQ(numeric->val_type, 0);
    ASSERT_NE(p.tags.find_value(1), nullptr);
    ASSERT_NE(p.tags.find_value(1)->text(), nullptr);
    EXPECT_EQ(*p.tags.find_value(1)->text(), L"85");
    EXPECT_EQ(p.tags.find_value(1)->integer(), nullptr);
    EXPECT_EQ(*p.tags.find_value(3)->text(), L"3 dB");  // already text: unchanged
}

}  // namespace
}  // namespace trp::test
