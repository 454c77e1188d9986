#include "project/ProjectSerialize.hpp"

#include <limits>
#include <list>
#include <type_traits>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSerialize.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FileInfoSerialize.hpp"
#include "core/archive/SeqInfoSerialize.hpp"
#include "core/archive/SettingsInfoSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"
#include "core/archive/UnitInfoSerialize.hpp"
#include "core/storage/SeqCommonSerialize.hpp"
#include "parsers/SingleFile.hpp"
#include "project/ExternalInfo.hpp"
#include "project/LinkInfo.hpp"
#include "project/ReportInfo.hpp"
#include "project/TagsCodec.hpp"
#include "project/ViewInfo.hpp"

using boost::archive::archive_exception;
using boost::serialization::make_nvp;

namespace {

// Object trees nest no deeper than this; a deeper stored tree is refused rather than read with a
// stack that grows with the file.
constexpr int maxTreeDepth = 200;

[[noreturn]] void refuse(archive_exception::exception_code code, const char* what) {
    throw archive_exception(code, what);
}

// Records reached through pointers are not checked by the archives; they check their own version.
template <class Archive>
void checkStoredVersion(unsigned stored, unsigned current, const char* what) {
    if constexpr (Archive::is_loading::value) {
        if (stored > current)
            refuse(archive_exception::unsupported_class_version, what);
    }
}

}  // namespace

// ---- Global records ---------------------------------------------------------------------------------

template <class Archive, class T>
void serialize(Archive& ar, id_generator<T>& g, const unsigned /*version*/) {
    ar& make_nvp("last_id", g.last_id);
    ar& make_nvp("unused_ids", g.unused_ids);
}

template <class Archive>
void serialize(Archive& ar, RoomStruct& r, const unsigned /*version*/) {
    ar& make_nvp("sRoomId", r.sRoomId);
    ar& make_nvp("dRoomVolume", r.dRoomVolume);
    ar& make_nvp("dRoomAreaOpt", r.dRoomAreaOpt);
    ar& make_nvp("dTemperatureOpt", r.dTemperatureOpt);
    ar& make_nvp("dHumidityOpt", r.dHumidityOpt);
    ar& make_nvp("sDescriptionOpt", r.sDescriptionOpt);
}

template <class Archive>
void serialize(Archive& ar, DwellingId& d, const unsigned /*version*/) {
    ar& make_nvp("sRoom1", d.sRoom1);
    ar& make_nvp("sRoom2", d.sRoom2);
    ar& make_nvp("sDwellingName", d.sDwellingName);
}

template <class Archive>
void serialize(Archive& ar, DwellingStruct& d, const unsigned /*version*/) {
    ar& make_nvp("dwellingId", d.dwellingId);
    ar& make_nvp("dDwellingArea", d.dDwellingArea);
    ar& make_nvp("dSpecificWeightOpt", d.dSpecificWeightOpt);
    ar& make_nvp("sDescriptionOpt", d.sDescriptionOpt);
}

template <class Archive>
void serialize(Archive& ar, MainBAStruct& m, const unsigned /*version*/) {
    ar& make_nvp("rooms", m.rooms);
    ar& make_nvp("dwellings", m.dwellings);
    ar& make_nvp("vAreas", m.vAreas);
    ar& make_nvp("nOctavesType", m.nOctavesType);
    ar& make_nvp("dMinFreq", m.dMinFreq);
    ar& make_nvp("dMaxFreq", m.dMaxFreq);
}

// Only the three masks are stored, as ints; the other members keep their values.
template <class Archive>
void serialize(Archive& ar, TrpMergingOptions& o, const unsigned /*version*/) {
    for (auto [name, mask] : {std::pair{"slmMask", &o.slmMask}, std::pair{"vlmMask", &o.vlmMask},
                              std::pair{"doseMask", &o.doseMask}}) {
        auto stored = static_cast<std::int32_t>(*mask);
        ar& make_nvp(name, stored);
        *mask = static_cast<std::uint32_t>(stored);
    }
}

namespace trp {

// ---- Identifiers and view records ------------------------------------------------------------------

template <class Archive>
void serialize(Archive& ar, unique_id& u, const unsigned /*version*/) {
    ar& make_nvp("sep", u.sep);
    ar& make_nvp("id", u.id);
}

template <class Archive>
void serialize(Archive& ar, multifile_source_info& m, const unsigned /*version*/) {
    ar& make_nvp("id", m.id);
    ar& make_nvp("start", m.start);
    ar& make_nvp("duration", m.duration);
}

namespace {
// The file's axis at `index`, as a source stores it.
std::optional<SeqCommon> fileAxis(const SingleFile& file, std::size_t index) {
    const auto& axis = file.timeAxes[index].axis;
    return axis ? std::optional<SeqCommon>(*axis) : std::optional<SeqCommon>(SeqCommon());
}
}  // namespace

template <class Archive>
void serialize(Archive& ar, data_source_info& s, const unsigned version) {
    if constexpr (Archive::is_saving::value) {
        // The stored axes follow the measurement file that is loaded now. They are set in the record
        // itself, so that the objects written keep their addresses for the archive's tracking.
        if (s.file)
            s.seqCommon = fileAxis(*s.file, 0);
    }
    ar& make_nvp("srcID", s.srcID);
    ar& make_nvp("path", s.path);
    ar& make_nvp("results", s.results);
    ar& make_nvp("seqCommon", s.seqCommon);
    ar& make_nvp("settInfo", s.settInfo);
    ar& make_nvp("assPath", s.assPath);
    if (version >= 1)
        ar& make_nvp("viewName", s.viewName);
    if (version >= 2) {
        if constexpr (Archive::is_saving::value) {
            if (s.file) {
                s.meteoSeqCommon = fileAxis(*s.file, 1);
                s.srSeqCommon = fileAxis(*s.file, 2);
            }
        }
        ar& make_nvp("meteoSeqCommon", s.meteoSeqCommon);
        ar& make_nvp("srSeqCommon", s.srSeqCommon);
    }
    if (version >= 3)
        ar& make_nvp("mfName", s.mfName);
}

template <class Archive>
void serialize(Archive& ar, view_info& v, const unsigned version) {
    checkStoredVersion<Archive>(version, 7, "trp::view_info");
    ar& make_nvp("sources", v.sources);
    ar& make_nvp("visible_wnds", v.visible_wnds);
    ar& make_nvp("main_wnd_type", v.main_wnd_type);
    ar& make_nvp("merge_mode", v.merge_mode);
    ar& make_nvp("fixed_time", v.fixed_time);
    if (version >= 1) {
        ar& make_nvp("extra_fields", v.extra_fields);
        ar& make_nvp("extra_fields_ids", v.extra_fields_ids);
        // Stored as a list of identifiers; kept as a set.
        std::list<unique_id> members;
        if constexpr (Archive::is_saving::value)
            members.assign(v.multifile_sources.begin(), v.multifile_sources.end());
        ar& make_nvp("multifile_sources", members);
        if constexpr (Archive::is_loading::value)
            v.multifile_sources = std::set<unique_id>(members.begin(), members.end());
    }
    if (version >= 2)
        ar& make_nvp("view_description", v.view_description);
    if (version >= 3)
        ar& make_nvp("app_type", v.app_type);
    if (version >= 4)
        ar& make_nvp("source_folder_id", v.source_folder_id);
    if (version >= 5)
        ar& make_nvp("tasks_visible", v.tasks_visible);
    if (version >= 6)
        ar& make_nvp("flags", v.flags);
    if (version >= 7)
        ar& make_nvp("multifile_sources_ex", v.multifile_sources_ex);
    if constexpr (Archive::is_loading::value)
        v.name_unnamed_sources();
}

template <class Archive>
void serialize(Archive& ar, report_info& r, const unsigned version) {
    checkStoredVersion<Archive>(version, 2, "trp::report_info");
    if constexpr (Archive::is_loading::value) {
        if (version == 1) {
            bool pdf = false;
            ar >> make_nvp("pdf", pdf);
            r.doc_type = pdf ? report_info::pdf_document : report_info::word_document;
        }
    }
    if (version >= 2)
        ar& make_nvp("doc_type", r.doc_type);
}

template <class Archive>
void serialize(Archive& ar, link_info::unique_params& p, const unsigned version) {
    checkStoredVersion<Archive>(version, 0, "trp::link_info::unique_params");
    ar& make_nvp("file_size", p.file_size);
    ar& make_nvp("unit_info", p.unit_info);
    ar& make_nvp("meas_dt", p.meas_dt);
}

template <class Archive>
void serialize(Archive& ar, link_info& l, const unsigned version) {
    checkStoredVersion<Archive>(version, 0, "trp::link_info");
    ar& make_nvp("name", l.name);
    ar& make_nvp("params", l.params);
}

template <class Archive>
void serialize(Archive& ar, external_info& e, const unsigned version) {
    checkStoredVersion<Archive>(version, 0, "trp::external_info");
    ar& make_nvp("protocol", e.protocol);
    ar& make_nvp("unitInfo", e.unitInfo);
    ar& make_nvp("memory", e.memory);
    ar& make_nvp("addr", e.addr);
    ar& make_nvp("path", e.path);
    ar& make_nvp("name", e.name);
    ar& make_nvp("description", e.description);
}

// ---- Tags ------------------------------------------------------------------------------------------

template <class Archive, class T>
void serialize(Archive& ar, tag_value_wrapper<T>& w, const unsigned version) {
    checkStoredVersion<Archive>(version, 0, "trp::tag_value_wrapper");
    ar& make_nvp("Base", boost::serialization::base_object<T>(w));
}

template <class Archive, class T>
void serialize(Archive& ar, tag_value_simple_wrapper<T>& w, const unsigned version) {
    checkStoredVersion<Archive>(version, 0, "trp::tag_value_simple_wrapper");
    ar& make_nvp("val", w.val);
}

template <class Archive>
void serialize(Archive& ar, tag_value& v, const unsigned /*version*/) {
    ar& make_nvp("id", v.id);
    ar& make_nvp("val_str", v.val_str);
    ar& make_nvp("val_int", v.val_int);
    ar& make_nvp("val_date", v.val_date);
    ar& make_nvp("val_double", v.val_double);
}

template <class Archive>
void serialize(Archive& ar, tag_category& c, const unsigned /*version*/) {
    ar& make_nvp("id", c.id);
    ar& make_nvp("name", c.name);
    ar& make_nvp("type", c.type);
    ar& make_nvp("val_type", c.val_type);
    ar& make_nvp("values", c.values);
}

template <class Archive>
void serialize(Archive& ar, tags_dictionary& d, const unsigned version) {
    ar& make_nvp("tags_id_generator", d.tags_id_generator);
    ar& make_nvp("categories", d.categories);
    ar& make_nvp("ids_mapping", d.ids_mapping);
    if (version >= 1)
        ar& make_nvp("ids_notes", d.ids_notes);
}

// ---- Data objects and the tree ---------------------------------------------------------------------

template <class Archive>
void serialize(Archive& ar, data_object& o, const unsigned version) {
    ar& make_nvp("full_path", o.full_path);
    ar& make_nvp("type", o.type);
    ar& make_nvp("folder_type", o.folder_type);
    ar& make_nvp("linked_objects", o.linked_objects);
    ar& make_nvp("view_info_ptr", o.view_info_ptr);
    ar& make_nvp("report_info_ptr", o.report_info_ptr);
    ar& make_nvp("tags", o.tags);
    ar& make_nvp("sub_tags", o.sub_tags);
    if (version >= 1)
        ar& make_nvp("meas_time", o.meas_time);
    if (version >= 2) {
        ar& make_nvp("file_unit_info", o.file_unit_info);
        ar& make_nvp("file_name", o.file_name);
        ar& make_nvp("file_type", o.file_type);
        ar& make_nvp("file_meas_time", o.file_meas_time);
    }
    if (version >= 3) {
        ar& make_nvp("virtual_folder_tag_id", o.virtual_folder_tag_id);
        ar& make_nvp("virtual_folder_links", o.virtual_folder_links);
        ar& make_nvp("flags", o.flags);
        ar& make_nvp("uuid", o.uuid);
        ar& make_nvp("owner_uuid", o.owner_uuid);
        ar& make_nvp("special_folder_type", o.special_folder_type);
    }
    if (version >= 4)
        ar& make_nvp("virtual_name", o.virtual_name);
    if (version >= 5)
        ar& make_nvp("dynamic_name_id", o.dynamic_name_id);
    if (version >= 6)
        ar& make_nvp("link_info_ptr", o.link_info_ptr);
    if (version >= 7)
        ar& make_nvp("external_info_ptr", o.external_info_ptr);
    if (version >= 8)
        ar& make_nvp("lang_id", o.lang_id);
    if constexpr (Archive::is_loading::value)
        o.normalize_sub_tags();
}

// A child of a tree node in the stored form of a pair: its name ("first"), then its subtree
// ("second").
template <class Archive>
void serialize(Archive& ar, object_node::child& c, const unsigned /*version*/) {
    ar& make_nvp("first", c.name);
    ar& make_nvp("second", *c.node);
}

namespace {
thread_local int treeDepth = 0;

struct DepthGuard {
    DepthGuard() {
        if (++treeDepth > maxTreeDepth) {
            --treeDepth;
            refuse(archive_exception::input_stream_error, "project tree nested too deeply");
        }
    }
    ~DepthGuard() { --treeDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};
}  // namespace

// The stored form of a property tree: the children as a collection (count, item version, the
// children), then the node's own data object.
template <class Archive>
void serialize(Archive& ar, object_node& n, const unsigned /*version*/) {
    using boost::serialization::collection_size_type;
    using boost::serialization::item_version_type;
    if constexpr (Archive::is_saving::value) {
        const collection_size_type count(n.children.size());
        ar << make_nvp("count", count);
        const item_version_type itemVersion(boost::serialization::version<object_node::child>::value);
        ar << make_nvp("item_version", itemVersion);
        for (const object_node::child& c : n.children)
            ar << make_nvp("item", c);
        ar << make_nvp("data", n.data);
    } else {
        DepthGuard depth;
        collection_size_type count(0);
        ar >> make_nvp("count", count);
        item_version_type itemVersion(0);
        if (boost::serialization::library_version_type(3) < ar.get_library_version())
            ar >> make_nvp("item_version", itemVersion);
        n.children.clear();
        for (std::size_t i = 0; i < count; ++i) {
            object_node::child c{std::wstring(), std::make_unique<object_node>()};
            ar >> make_nvp("item", c);
            n.children.push_back(std::move(c));
        }
        ar >> make_nvp("data", n.data);
    }
}

namespace {

// What follows "tags": version 1 holds the default view folder, with the reserved word before it in
// the form this program writes and without it in the older form. Both are read; the bytes or text
// left tell them apart.
void loadTail(vm::archive::BinaryIArchive& ar, trel_project_data& p, unsigned version) {
    constexpr auto unlimited = std::numeric_limits<std::uint64_t>::max();
    std::uint32_t word = 0;
    if (version == 0) {
        if (ar.bytesLeft() >= 4)
            ar >> make_nvp("reserved", word);
        return;
    }
    if (ar.bytesLeft() == unlimited) {
        ar >> make_nvp("reserved", word);
        ar >> make_nvp("default_view_folder_path", p.default_view_folder_path);
        return;
    }
    ar >> make_nvp("reserved", word);
    const std::uint64_t left = ar.bytesLeft();
    if (word != 0 && left == std::uint64_t{word} * 2) {
        // The older form: the word was the path's length.
        std::u16string units(word, u'\0');
        ar.load_binary(units.data(), std::size_t{word} * 2);
        p.default_view_folder_path = vm::archive::fromUtf16(units);
        return;
    }
    if (word != 0 || left == 0)
        refuse(archive_exception::input_stream_error, "project record cut short");
    ar >> make_nvp("default_view_folder_path", p.default_view_folder_path);
}

void loadTail(vm::archive::WideTextIArchive& ar, trel_project_data& p, unsigned version) {
    std::uint32_t word = 0;
    if (version == 0) {
        if (!ar.atEnd())
            ar >> make_nvp("reserved", word);
        return;
    }
    ar >> make_nvp("reserved", word);
    if (word != 0) {
        // The older form: the word was the path's length.
        ar.loadStringCharacters(p.default_view_folder_path, word);
        return;
    }
    if (ar.atEnd())
        refuse(archive_exception::input_stream_error, "project record cut short");
    ar >> make_nvp("default_view_folder_path", p.default_view_folder_path);
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, trel_project_data& p, const unsigned version) {
    ar& make_nvp("data_objects", p.data_objects);
    ar& make_nvp("tags", p.tags);
    if constexpr (Archive::is_saving::value) {
        const std::uint32_t reserved = 0;
        ar << make_nvp("reserved", reserved);
        ar << make_nvp("default_view_folder_path", p.default_view_folder_path);
    } else {
        loadTail(ar, p, version);
        p.after_load();
    }
}

void trel_project_data::after_load() {
    for (int n : {6554, 6700, 6701, 6702})
        tags.convert_category_to_text(encode_tag(n, L""));
    tags.repair_id_generator();
}

// ---- Extra data -----------------------------------------------------------------------------------

template <class Archive>
void serialize(Archive& ar, traffic_noise_params& t, const unsigned /*version*/) {
    ar& make_nvp("sel_mode", t.sel_mode);
    ar& make_nvp("adv_mode", t.adv_mode);
}

template <class Archive>
void serialize(Archive& ar, trp_extra_data& e, const unsigned version) {
    ar& make_nvp("saved_tag_queries", e.saved_tag_queries);
    ar& make_nvp("title", e.title);
    ar& make_nvp("comment", e.comment);
    ar& make_nvp("main_ba_struct", e.main_ba_struct);
    ar& make_nvp("data_search_query", e.data_search_query);
    std::int32_t mergeModeTemp = 0;  // retired: written as 0, dropped when read
    ar& make_nvp("merge_mode_temp", mergeModeTemp);
    ar& make_nvp("proj_type", e.proj_type);
    if (version >= 1)
        ar& make_nvp("extra_fields", e.extra_fields);
    if (version >= 2) {
        bool mergeCorrectDatesTemp = false;  // retired as well
        ar& make_nvp("merge_correct_dates_temp", mergeCorrectDatesTemp);
    }
    if (version >= 3)
        ar& make_nvp("extra_fields_ids", e.extra_fields_ids);
    if (version >= 4)
        ar& make_nvp("merge_options", e.merge_options);
    if (version >= 5)
        ar& make_nvp("show_unit_type_folders", e.show_unit_type_folders);
    if (version >= 6)
        ar& make_nvp("browser_visible", e.browser_visible);
    if (version >= 7)
        ar& make_nvp("proj_mode", e.proj_mode);
    if (version >= 8)
        ar& make_nvp("tn_params", e.tn_params);
}

VM_INSTANTIATE_SERIALIZE(unique_id)
VM_INSTANTIATE_SERIALIZE(trel_project_data)
VM_INSTANTIATE_SERIALIZE(trp_extra_data)

// ---- Files ------------------------------------------------------------------------------------------

void write_project_binary(std::ostream& out, trel_project_data& project) {
    vm::archive::BinaryOArchive ar(out);
    ar << make_nvp("trp", project);
}

trel_project_data read_project_binary(std::istream& in) {
    vm::archive::BinaryIArchive ar(in);
    trel_project_data fresh;
    ar >> make_nvp("trp", fresh);
    return fresh;
}

trel_project_data read_project_text(std::wstring_view text) {
    vm::archive::WideTextIArchive ar(text);
    trel_project_data fresh;
    ar >> make_nvp("trp", fresh);
    return fresh;
}

std::wstring write_extra_data_text(const trp_extra_data& extra) {
    std::wstring text;
    {
        vm::archive::WideTextOArchive ar(text);
        ar << make_nvp("extra_data", extra);
    }
    return text;
}

trp_extra_data read_extra_data_text(std::wstring_view text, const trp_extra_data& start) {
    vm::archive::WideTextIArchive ar(text);
    trp_extra_data fresh = start;
    ar >> make_nvp("extra_data", fresh);
    return fresh;
}

std::string encode_archive_text(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    auto put = [&](std::uint32_t c) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    };
    for (wchar_t ch : text) {
        auto c = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(ch));
        if (c > 0x10FFFF)
            c = 0xFFFD;
        if (c > 0xFFFF) {
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

std::wstring decode_archive_text(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    auto cont = [&](std::size_t k) {
        return i + k < bytes.size() && (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
    };
    auto unit = [&](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + k]));
    };
    while (i < bytes.size()) {
        const std::uint32_t b = unit(0);
        std::uint32_t c = 0xFFFD;
        std::size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b < 0xE0 && cont(1)) {
            c = ((b & 0x1F) << 6) | (unit(1) & 0x3F);
            len = 2;
        } else if (b >= 0xE0 && b < 0xF0 && cont(1) && cont(2)) {
            c = ((b & 0x0F) << 12) | ((unit(1) & 0x3F) << 6) | (unit(2) & 0x3F);
            len = 3;
            if (c < 0x800)
                c = 0xFFFD;
        } else if (b >= 0xF0 && b < 0xF5 && cont(1) && cont(2) && cont(3)) {
            c = ((b & 0x07) << 18) | ((unit(1) & 0x3F) << 12) | ((unit(2) & 0x3F) << 6) | (unit(3) & 0x3F);
            len = 4;
            if (c < 0x10000 || c > 0x10FFFF)
                c = 0xFFFD;
        }
        i += len;
        // Two encoded surrogates form one character, as the Windows program writes them.
        if (c >= 0xDC00 && c < 0xE000 && !out.empty()) {
            const auto high =
                static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(out.back()));
            if (high >= 0xD800 && high < 0xDC00) {
                out.back() = static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00));
                continue;
            }
        }
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

}  // namespace trp
