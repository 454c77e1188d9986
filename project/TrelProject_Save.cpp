// Putting the project into its database folder: the project file with its backup, the extra-data side
// file, the version file, the views' and reports' states, and the flush that runs them in order.
//
// Every file is replaced atomically (written beside, flushed, renamed over), so a crash or a full
// disk leaves the old file or the new one, never a mix.

#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include <boost/archive/archive_exception.hpp>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/PathText.hpp"
#include "core/base/ProgramVersion.hpp"
#include "core/base/TextConv.hpp"
#include "core/base/TrpException.hpp"
#include "core/base/Zip.hpp"
#include "platform/AtomicFile.hpp"
#include "project/ProjectSerialize.hpp"
#include "project/TrelProject.hpp"
#include "project/TrelProjectFunctors.hpp"
#include "project/TrelProjectNames.hpp"

namespace fs = std::filesystem;

namespace trp {

namespace {

std::wstring errorText(const std::exception& e) {
    return Utf8ToWide(e.what());
}

// "trp.bin.damaged-20261218-051500": the name a damaged project file is kept under.
fs::path damagedName(const fs::path& binary) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path candidate = binary.string() + ".damaged-" + stamp;
    for (int n = 2; fs::exists(candidate); ++n)
        candidate = binary.string() + ".damaged-" + stamp + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

void trel_project::save(bool backup) {
    scope s(*this);
    require_path();
    const auto [text, binary, backupFile] = get_project_files();

    std::string bytes;
    try {
        std::ostringstream out(std::ios::binary);
        write_project_binary(out, m_data);
        bytes = std::move(out).str();
    } catch (const boost::archive::archive_exception& e) {
        logDiagnostic(L"The project cannot be written: " + errorText(e));
        throw trp_exception(2);
    }

    // The project was opened from its backup because this file did not read: it is kept for whoever
    // may still recover something from it, before the new file takes its name.
    if (keep_damaged_project) {
        std::error_code ec;
        if (fs::exists(binary, ec)) {
            const fs::path kept = damagedName(binary);
            fs::create_hard_link(binary, kept, ec);
            if (ec) {
                ec.clear();
                fs::copy_file(binary, kept, ec);
            }
            if (ec) {
                logDiagnostic(L"The damaged project file cannot be kept aside: " + Utf8ToWide(ec.message()));
                throw trp_exception(2);
            }
            logDiagnostic(L"The damaged project file is kept as " + kept.wstring());
        }
        keep_damaged_project = false;
    }

    try {
        vm::platform::writeFileAtomic(binary, bytes);
    } catch (const std::exception& e) {
        logDiagnostic(L"The project file cannot be saved: " + errorText(e));
        throw trp_exception(2);
    }
    // The older form goes only once the new file is in place.
    std::error_code ec;
    fs::remove(text, ec);
    if (backup) {
        try {
            vm::platform::writeFileAtomic(backupFile, bytes);
        } catch (const std::exception& e) {
            logDiagnostic(L"The backup of the project file cannot be written: " + errorText(e));
        }
    }
}

bool trel_project::write_extra_data() {
    scope s(*this);
    if (path.empty())
        return false;
    try {
        vm::platform::writeFileAtomic(PathFromText(path) / extra_data_file_name,
                                      encode_archive_text(write_extra_data_text(m_extra)));
        return true;
    } catch (const std::exception& e) {
        logDiagnostic(L"The extra data of the project cannot be saved: " + errorText(e));
        return false;
    }
}

void trel_project::write_version_file() {
    scope s(*this);
    require_path();
    try {
        const VersionInfo version;
        const std::wstring line =
            version.getProductName() + L" " + version.getVersionText() + L" (" + getBuildTimeText() + L")\n";
        vm::platform::writeFileAtomic(PathFromText(path) / version_file_name, WideToUtf8(line));
    } catch (const std::exception& e) {
        // The version file only tells a reader which program wrote the folder last.
        logDiagnostic(L"The version file of the project cannot be written: " + errorText(e));
    }
}

std::vector<unique_id> trel_project::save_views(bool views, bool reports) {
    scope s(*this);
    if (!views && !reports)
        return {};
    trp_save_views_func f(*this, views, reports);
    for_each(f, true, L"");
    for (const unique_id& id : f.failed)
        logDiagnostic(L"The state of " + id.id + L" cannot be saved.");
    return f.failed;
}

bool trel_project::save_view(data_object& view) {
    scope s(*this);
    trp_save_views_func f(*this, true, false);
    f(view);
    for (const unique_id& id : f.failed)
        logDiagnostic(L"The state of " + id.id + L" cannot be saved.");
    return f.failed.empty();
}

void trel_project::flush(const std::wstring& zip_target, vm::platform::ZipActionCallback* progress,
                         int flags) {
    scope s(*this);
    require_path();
    purge_unused_automatic_tags();
    save_views(true, (flags & flush_no_reports) == 0);
    write_extra_data();
    write_version_file();
    save((flags & flush_backup) != 0);
    if ((flags & flush_no_zip) != 0)
        return;
    settings::ZipSettings zip;
    zip.partialExport = (flags & flush_partial_export) != 0;
    // The lock belongs to this running program, not to the exported project.
    zip.excludedFiles.insert(lock_file_name);
    bool packed = false;
    try {
        packed = utilities::Zip::compress(zip_target, path, zip, progress);
    } catch (const std::exception& e) {
        logDiagnostic(L"The project cannot be packed: " + errorText(e));
    }
    if (!packed)
        throw trp_exception(4);
}

}  // namespace trp
