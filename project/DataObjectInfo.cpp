#include "project/DataObjectInfo.hpp"

#include <algorithm>
#include <cwctype>
#include <mutex>

#include "core/base/ParserException.hpp"
#include "core/base/PathText.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/MeasureTrackingFile.hpp"
#include "parsers/ParserFactory.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/SingleFileParser.hpp"
#include "parsers/UnitFileParser.hpp"
#include "project/DataObject.hpp"
#include "project/ReportInfo.hpp"
#include "project/TagsCodec.hpp"
#include "project/TagsDictionary.hpp"
#include "project/TrelProject.hpp"
#include "project/ViewInfo.hpp"
#include "settings/MainOptions.hpp"

namespace trp {

namespace {

std::mutex servicesMutex;
std::shared_ptr<const view_kinds> installedKinds;
newer_version_prompt installedPrompt;

std::shared_ptr<const view_kinds> viewKinds() {
    std::lock_guard lock(servicesMutex);
    return installedKinds;
}

newer_version_prompt newerVersionPrompt() {
    std::lock_guard lock(servicesMutex);
    return installedPrompt;
}

constexpr int trackingResultKind = 264;

// The tracking records of the tracking files in `folder` that belong to the file, in place of those it
// held, with result kind 264 telling whether there are any.
void attachTrackingRecords(SingleFile& file, const std::wstring& folder) {
    file.results.measureTrackings.clear();
    file.results.resultsMask.set(trackingResultKind, false);
    UnitFileParser::loadMeasureTracking(folder + L"/" + file.headerInfo.name, file);
}

bool hasAnyOfFirstThree(const ResultsMask& mask) {
    return mask.test(0) || mask.test(1) || mask.test(2);
}

}  // namespace

void set_view_kinds(std::shared_ptr<const view_kinds> kinds) {
    std::lock_guard lock(servicesMutex);
    installedKinds = std::move(kinds);
}

void set_newer_version_prompt(newer_version_prompt prompt) {
    std::lock_guard lock(servicesMutex);
    installedPrompt = std::move(prompt);
}

bool is_measurement_file_path(const std::wstring& path) {
    std::wstring ext = ExtensionOf(path);
    for (wchar_t& c : ext)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return ext == L"trn" || ext == L"wav" || ext == L"trr" || ext == L"trl" || ext == L"trt" || ext == L"tru";
}

data_object_info::data_object_info(trel_project* project, data_object* object, int flags)
    : project(project), object(object), parse_flags(flags | 0x800) {}

data_object_info::~data_object_info() = default;

std::wstring data_object_info::disk_path() const {
    std::wstring name;
    if (project != nullptr)
        object->get_name(name, *project);
    return name;
}

std::wstring data_object_info::disk_folder() const {
    return FolderOf(disk_path());
}

bool data_object_info::load_file(bool force) {
    if (object == nullptr || !object->is_file())
        return true;
    return load_measurement_file(force);
}

bool data_object_info::load_measurement_file(bool force) {
    if (file)
        return true;
    if (!is_measurement_file_path(object->full_path))
        return false;
    auto loaded = std::make_shared<SingleFile>();
    int flags = parse_flags;
    if (!force) {
        data_object& o = *object;
        if (o.file_unit_info && o.file_name && o.file_type && o.file_meas_time && o.results_mask) {
            loaded->headerInfo.name = *o.file_name;
            loaded->headerInfo.fileType = *o.file_type;
            loaded->settInfo.unitInfo = *o.file_unit_info;
            loaded->settInfo.measureInfo.measTime = o.meas_time;
            loaded->settInfo.measureInfo.measureDateTime = *o.file_meas_time;
            loaded->settInfo.measureInfo.measureDateTimeEx = DateTimeEx(*o.file_meas_time);
            loaded->results.resultsMask = *o.results_mask;
            file = std::move(loaded);
            attach_tracking(disk_folder());
            return true;
        }
        if (o.meas_time.GetTotalMilliseconds() != 0)
            flags |= 0x10;
    }
    try {
        SingleFileParser parser(loaded.get(), parser_events);
        parser.parse(disk_path(), static_cast<std::uint32_t>(flags));
        if (parser.extraDataHeader.isMultiFile())
            throw MultiFileNotAllowedException();
    } catch (const std::exception&) {
        return false;
    }
    file = std::move(loaded);
    SingleFile& f = *file;
    const UnitInfo& unit = f.settInfo.unitInfo;
    const std::shared_ptr<const MainOptions> options = MainOptions::snapshot();
    if (options->WarnIfNewerFileSysVer && f.headerInfo.fileType.type != FileInfo::FileType::Setup &&
        ParserFactory::isNewerFileSystemVersion(GetUnitModelNumber(unit.unitType, unit.unitSubType),
                                                unit.unitSubType, unit.fileSystemVersion.int100)) {
        if (const newer_version_prompt prompt = newerVersionPrompt(); prompt && prompt(f.headerInfo.name)) {
            MainOptions changed = *options;
            changed.WarnIfNewerFileSysVer = false;
            MainOptions::publish(changed);
        }
    }
    data_object& o = *object;
    if ((flags & 0x18) != 0) {
        f.settInfo.measureInfo.measTime = o.meas_time;
        if (f.headerInfo.fileType.type == FileInfo::FileType::Logger)
            attachTrackingRecords(f, disk_folder());
        ResultsMask mask = o.results_mask ? *o.results_mask : f.results.resultsMask;
        mask.set(trackingResultKind, f.results.resultsMask.test(trackingResultKind));
        o.results_mask = mask;
    } else {
        o.results_mask = f.results.resultsMask;
        o.meas_time = f.settInfo.measureInfo.measTime;
    }
    o.file_unit_info = f.settInfo.unitInfo;
    o.file_name = f.headerInfo.name;
    o.file_type = f.headerInfo.fileType;
    o.file_meas_time = f.settInfo.measureInfo.measureDateTime;
    return true;
}

bool data_object_info::attach_tracking(const std::wstring& folder) {
    if (!file)
        return false;
    attachTrackingRecords(*file, folder);
    object->results_mask = file->results.resultsMask;
    return true;
}

bool data_object_info::load_tracking(std::vector<MeasureTracking>& records) {
    if (object == nullptr || !object->is_file())
        return false;
    const std::wstring path = disk_path();
    if (canParse(path))
        return false;
    std::vector<MeasureTracking> read;
    if (!ReadTrackingFile(path, read) || read.empty())
        return false;
    records = read;
    file = std::make_shared<SingleFile>();
    SingleFile& f = *file;
    for (const MeasureTracking& r : read) {
        MeasureTracking entry = r;
        entry.seqInfo = SeqInfo();
        entry.seqInfo.seqType = SeqInfo::channelLevel;
        entry.seqInfo.resultType = ComplexResultType(99, 0, 0);
        entry.seqInfo.resSubType = static_cast<std::int32_t>(f.results.measureTrackings.size()) + 1;
        f.results.measureTrackings.push_back(std::move(entry));
    }
    f.headerInfo.fileType.type = static_cast<FileInfo::FileType::Type>(data_object::tracking_file_type);
    object->file_type = f.headerInfo.fileType;
    return true;
}

void data_object_info::get_tracking_file_names(std::vector<std::wstring>& names) const {
    if (!file)
        return;
    for (const MeasureTracking& r : file->results.measureTrackings) {
        if (!r.trackingFile.empty() && std::find(names.begin(), names.end(), r.trackingFile) == names.end())
            names.push_back(r.trackingFile);
    }
}

// ---- Commands --------------------------------------------------------------------------------------

void data_object_info::append_kind_commands(std::vector<int>& commands, const std::vector<int>& kinds) const {
    const auto catalogue = viewKinds();
    if (!catalogue)
        return;
    for (int kind : kinds) {
        if (const auto command = catalogue->command_of_kind(kind))
            commands.push_back(*command);
    }
}

void data_object_info::append_result_commands(std::vector<int>& commands, const ResultsMask& mask) const {
    commands.push_back(create_default_view);
    if (const auto catalogue = viewKinds())
        append_kind_commands(commands, catalogue->kinds_for_results(mask));
    if (hasAnyOfFirstThree(mask))
        commands.push_back(summary_results);
}

void data_object_info::get_context_commands(std::vector<int>& commands, std::map<int, int>& bindings) const {
    const data_object& o = *object;
    const bool locked = o.has_flag(data_object::locked_flag);
    const bool tracking = o.is_tracking_file();
    if (o.is_folder()) {
        const bool plainUnlocked = o.is_plain_folder() && !locked;
        if (o.is_views_root() || o.is_views_folder())
            commands.push_back(set_default_views_folder);
        if (o.is_objects_root() || plainUnlocked) {
            commands.push_back(add_file);
            bindings[op_drop_files] = add_dropped_files;
            bindings[op_drop_objects] = take_dropped_objects;
        }
        if ((plainUnlocked || o.is_views_folder()) &&
            !o.has_flag(data_object::system_flag | data_object::unit_type_flag)) {
            commands.push_back(rename);
            bindings[op_rename] = rename_in_place;
            commands.push_back(remove);
            bindings[op_delete] = remove;
        }
        if (o.is_objects_root() || plainUnlocked || o.is_views_root() || o.is_views_folder()) {
            commands.push_back(new_folder);
            commands.push_back(export_database);
        }
        if (o.is_reports_root())
            commands.push_back(new_report);
    } else if (o.is_file()) {
        if (file) {
            if (file->headerInfo.fileType.type == data_object::tracking_file_type) {
                commands.push_back(measurement_tracking);
            } else if (file->headerInfo.fileType.type != FileInfo::FileType::Setup) {
                commands.push_back(header_info);
                append_result_commands(commands, file->results.resultsMask);
            }
        } else if (tracking) {
            commands.push_back(measurement_tracking);
        }
        if (!locked) {
            commands.push_back(rename);
            bindings[op_rename] = rename_in_place;
            bindings[op_drop_objects] = take_dropped_objects;
            commands.push_back(remove);
            bindings[op_delete] = remove;
        }
        commands.push_back(tags);
        if (file || tracking) {
            bindings[op_2] = create_default_view;
        } else {
            commands.push_back(open);
            bindings[op_2] = open;
        }
    } else if (o.is_view()) {
        const view_info* v = o.get_view_info();
        if (v != nullptr && v->open_document) {
            commands.push_back(show_view);
            bindings[op_0] = show_view;
            commands.push_back(rename);
            bindings[op_rename] = rename_in_place;
            bindings[op_drop_objects] = take_dropped_objects;
            commands.push_back(remove);
            bindings[op_delete] = remove;
            commands.push_back(tags);
            bindings[op_2] = show_view;
            if (!tracking)
                commands.push_back(duplicate_view);
        }
    } else if (o.is_report()) {
        commands.push_back(show_report);
        bindings[op_2] = show_report;
        commands.push_back(duplicate_report);
        commands.push_back(remove);
        bindings[op_delete] = remove;
        commands.push_back(rename);
        bindings[op_rename] = rename_in_place;
    } else if (o.is_virtual_folder()) {
        commands.push_back(remove_assignment);
        commands.push_back(rename_assignment);
        bindings[op_delete] = remove_assignment;
        commands.push_back(export_database);
    } else if (o.is_special_folder()) {
        commands.push_back(export_database);
    }
}

void data_object_info::get_sequence_context_commands(std::vector<int>& commands, std::map<int, int>& bindings,
                                                     const SeqInfo& sequence) const {
    const data_object& o = *object;
    if (o.is_file()) {
        if (!file)
            return;
        commands.push_back(file->headerInfo.fileType.type == data_object::tracking_file_type
                               ? measurement_tracking
                               : create_default_view);
        if (const auto catalogue = viewKinds())
            append_kind_commands(commands, catalogue->kinds_for_sequence(sequence, file->results));
        if (hasAnyOfFirstThree(file->results.resultsMask))
            commands.push_back(summary_results);
        commands.push_back(tags);
        if (!o.has_flag(data_object::locked_flag))
            bindings[op_drop_objects] = take_dropped_objects;
        bindings[op_2] = create_default_view;
    } else if (o.is_view()) {
        const view_info* v = o.get_view_info();
        if (v == nullptr || !v->open_document)
            return;
        commands.push_back(show_view);
        bindings[op_0] = show_view;
        bindings[op_2] = show_view;
        const int simple = sequence.resultType.simple_type;
        if (simple != 16403 && simple != 16404 && simple != 16410) {
            commands.push_back(remove);
            bindings[op_delete] = remove;
            commands.push_back(tags);
        }
    }
}

std::vector<int> data_object_info::view_selection_kinds(const SeqInfo* sequence) const {
    const view_info* v = object->get_view_info();
    const auto catalogue = viewKinds();
    std::vector<int> kinds;
    if (v == nullptr || !v->open_document)
        return kinds;
    const SingleFile* shown = v->open_document->file();
    if (catalogue && shown != nullptr) {
        kinds = sequence != nullptr ? catalogue->kinds_for_sequence(*sequence, shown->results)
                                    : catalogue->kinds_for_results(shown->results.resultsMask);
    }
    const bool headerMissing = !v->open_document->header_item(0) && !v->open_document->header_item(1);
    if ((headerMissing || object->is_tracking_file()) &&
        std::find(kinds.begin(), kinds.end(), 0) == kinds.end())
        kinds.insert(kinds.begin(), 0);
    return kinds;
}

void data_object_info::get_selection_commands(std::vector<int>& commands) const {
    const data_object& o = *object;
    if (o.is_view()) {
        const view_info* v = o.get_view_info();
        if (v == nullptr || !v->open_document)
            return;
        append_kind_commands(commands, view_selection_kinds(nullptr));
        commands.push_back(session_header);
        commands.push_back(instrument_configuration);
        if (const SingleFile* shown = v->open_document->file();
            shown && hasAnyOfFirstThree(shown->results.resultsMask))
            commands.push_back(summary_results);
        int plainSources = 0;
        for (const unique_id& source : v->multifile_sources) {
            if (project == nullptr || plainSources >= 2)
                break;
            const std::wstring path = project->get_path() + L"/" + source.get_path();
            SingleFile header;
            try {
                SingleFileParser parser(&header, nullptr);
                parser.parse(path, SingleFileParser::headerOnly);
            } catch (const std::exception&) {
                continue;
            }
            const auto type = header.headerInfo.fileType.type;
            if (type == FileInfo::FileType::Result || type == FileInfo::FileType::Report)
                ++plainSources;
        }
        if (plainSources >= 2)
            commands.push_back(mixed_settings_results);
    } else if (o.is_report()) {
        const report_info* r = o.get_report_info();
        if (r != nullptr && r->doc_type == report_info::word_document) {
            commands.push_back(report_to_pdf);
            commands.push_back(report_from_template);
            commands.push_back(pdf_report_from_template);
            commands.push_back(regenerate_report);
        }
    } else if (o.is_virtual_folder()) {
        if (project != nullptr) {
            int stringId = -1;
            std::wstring text;
            std::int32_t tag = -1;
            if (o.get_virtual_folder_tag(project->get_tags_dictionary(), stringId, text, tag)) {
                if (stringId == 592) {
                    commands.push_back(add_user);
                    commands.push_back(add_task);
                } else if (stringId == 593) {
                    commands.push_back(add_task);
                }
            }
        }
        commands.push_back(summary_report);
        commands.push_back(panels_report);
    } else if (o.is_assigned()) {
        for (int c :
             {add_location, add_user, add_task, remove_empty_assignments, summary_report, panels_report})
            commands.push_back(c);
    }
}

void data_object_info::get_sequence_selection_commands(std::vector<int>& commands,
                                                       const SeqInfo& sequence) const {
    if (!object->is_view())
        return;
    append_kind_commands(commands, view_selection_kinds(&sequence));
}

}  // namespace trp
