// Saving a session: the opened file is copied (or, for a temporary copy, moved) to the target under
// the progress dialog. Nothing is rewritten: the session's file already is the stored form.

#include <filesystem>
#include <fstream>

#include "core/base/ResString.hpp"
#include "core/base/TextConv.hpp"
#include "core/results/ResultsAggregation.hpp"
#include "documents/ResultsView.hpp"
#include "documents/VeltramondDoc.hpp"

namespace fs = std::filesystem;

namespace {

// Copies `from` to `to` in blocks, showing bytes done / total; false when the copy fails or the
// user cancels (a partial target is removed). `error` gets the reason.
bool copyWithProgress(const fs::path& from, const fs::path& to, CProgressDlg& dlg, std::wstring& error) {
    std::error_code ec;
    const std::uintmax_t total = fs::file_size(from, ec);
    std::ifstream in(from, std::ios::binary);
    if (ec || !in) {
        error = Utf8ToWide(ec ? ec.message() : std::string("The file cannot be read."));
        return false;
    }
    const fs::path partial = to.string() + ".part";
    bool ok = true;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = L"The target cannot be written.";
            return false;
        }
        std::vector<char> buffer(1 << 20);
        std::uintmax_t done = 0;
        while (ok && in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const std::streamsize n = in.gcount();
            if (n <= 0)
                break;
            if (!out.write(buffer.data(), n)) {
                error = L"The target cannot be written.";
                ok = false;
                break;
            }
            done += static_cast<std::uintmax_t>(n);
            dlg.setRightText(std::to_wstring(done) + L" / " + std::to_wstring(total));
            if (!dlg.showProgress()) {
                error = L"The operation was cancelled.";
                ok = false;
            }
        }
        if (ok && in.bad()) {
            error = L"The file cannot be read.";
            ok = false;
        }
        out.close();
        if (ok && !out) {
            error = L"The target cannot be written.";
            ok = false;
        }
    }
    if (ok) {
        fs::rename(partial, to, ec);
        if (ec) {
            error = Utf8ToWide(ec.message());
            ok = false;
        }
    }
    if (!ok)
        fs::remove(partial, ec);
    return ok;
}

}  // namespace

bool CVeltramondDoc::OnSaveDocument(std::wstring_view path) {
    m_strSaveTarget = std::wstring(path);
    m_progressDlg.setTitle(LoadResString(3009));
    m_progressDlg.setMainText(m_strSaveTarget);
    m_progressDlg.setRightText({});
    // A temporary file moves: nothing may keep reading it through a buffer or a view while it does.
    if (m_bTemporary) {
        if (SingleFile* first = getFirstFile())
            resetAggregation(first->results, false, true);
        for (CResultsViewSeq* view : sequenceViews())
            view->ReleaseSequenceData();
    }
    if (m_progressDlg.doModal([this](std::stop_token) { return saveWorker(); }) != 1)
        return false;
    SetModifiedFlag(false);
    SetPathName(m_strSaveTarget, true);
    notifySaved();
    return true;
}

int CVeltramondDoc::saveWorker() {
    std::error_code ec;
    const fs::path source(m_strPathName);
    const fs::path target(m_strSaveTarget);
    if (!m_bTemporary && fs::exists(target, ec))
        return 1;
    if (fs::equivalent(source, target, ec))
        return 1;

    // The record readers let go of the file while it moves, and take it up again at its new place.
    struct Reopen {
        std::shared_ptr<SequenceDataAccess> access;
        unsigned recordSize;
    };
    std::vector<Reopen> reopen;
    // The multi-file measurement's reader of the session's file goes the same way.
    SingleFileSequenceDataAccess& filesAccess = m_files.getDataAccess();
    const bool filesAccessOpen = filesAccess.isOpen() && filesAccess.getFileName() == m_strPathName;
    if (filesAccessOpen)
        filesAccess.close();
    if (!isMultiFile())
        if (SingleFile* first = getFirstFile())
            for (auto& axis : first->timeAxes)
                if (axis.access && axis.access->isOpen()) {
                    reopen.push_back({axis.access, axis.access->getRecordSize()});
                    axis.access->close();
                }

    std::wstring error;
    bool ok = false;
    if (m_bTemporary) {
        fs::rename(source, target, ec);
        ok = !ec;
        // Across file systems a move is a copy and a removal.
        if (!ok && (ok = copyWithProgress(source, target, m_progressDlg, error)))
            fs::remove(source, ec);
    } else {
        ok = copyWithProgress(source, target, m_progressDlg, error);
    }

    const std::wstring readFrom = ok ? m_strSaveTarget : m_strPathName;
    for (const Reopen& r : reopen)
        r.access->open(readFrom, r.recordSize);
    if (filesAccessOpen)
        filesAccess.open(readFrom);
    if (!ok) {
        m_progressDlg.message(error, MessageIcon::error);
        return 2;
    }
    m_strPathName = m_strSaveTarget;
    m_bTemporary = false;
    return 1;
}
