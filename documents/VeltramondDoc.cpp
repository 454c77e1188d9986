#include "documents/VeltramondDoc.hpp"

#include <filesystem>
#include <system_error>

#include "core/base/TextConv.hpp"
#include "documents/SessionApp.hpp"

namespace fs = std::filesystem;

CVeltramondDoc::CVeltramondDoc() : CVeltramondDoc(basicDocEvents()) {}

CVeltramondDoc::CVeltramondDoc(IBasicDocEvents* events) : CBasicDoc(events) {
    for (int level = 10; level <= 130; level += 10)
        m_levels.push_back(level);
    m_bTotalsSkipSR = sessionApp().options().loggerTotalsSkipSR;
    SetAutoDelete(false);
}

CVeltramondDoc::~CVeltramondDoc() {
    if (m_bTemporary)
        removeTemporaryFiles();
    m_log.Close();
}

void CVeltramondDoc::removeTemporaryFiles() noexcept {
    try {
        std::error_code ec;
        for (const std::wstring& p : m_tempFiles)
            fs::remove(fs::path(p), ec);
        if (m_strPathName.empty())
            return;
        const fs::path file(m_strPathName);
        fs::remove(file, ec);
        // The temporary folder goes only when nothing else is left in it.
        const fs::path folder = file.parent_path();
        if (folder.native().find("Trel Files Temp") != std::string::npos && fs::is_directory(folder, ec) &&
            fs::is_empty(folder, ec))
            fs::remove(folder, ec);
    } catch (...) {
    }
}

void CVeltramondDoc::DeleteContents() {
    m_files.getDataAccess().close();
    m_files.clear();
    m_extraData = TRNExtraDataHeader{};
    m_seqCommon = SeqCommon{};
    m_seqCommon1s = SeqCommon{};
    CBasicDoc::DeleteContents();
}

bool CVeltramondDoc::OnNewDocument() {
    if (!CBasicDoc::OnNewDocument()) {
        SetAutoDelete(true);
        return false;
    }
    try {
        resetToEmptyFile();
    } catch (const std::exception&) {
        SetAutoDelete(true);
        return false;
    }
    notifyOpened();
    return true;
}

void CVeltramondDoc::OnCloseDocument() {
    if (isBound())
        closeDocument();
    SetAutoDelete(true);
    notifyClosed();
    CBasicDoc::OnCloseDocument();
}

void CVeltramondDoc::SetPathName(std::wstring_view path, bool addToRecent) {
    if (!isBound()) {
        CBasicDoc::SetPathName(path, addToRecent);
        return;
    }
    // A bound document's path names a project item's file and is taken as it stands.
    std::optional<std::wstring> title = getTitle();
    CBasicDoc::SetPathName(path, false);
    if (!title || title->empty())
        title = fs::path(std::wstring(path)).filename().wstring();
    SetTitle(*title);
    if (addToRecent)
        AddToRecentFileList(path);
}

void CVeltramondDoc::SetModifiedFlag(bool modified) {
    SessionApp& app = sessionApp();
    // With a project open, every edit of the session is an edit of the project.
    if (app.hasMainWindow()) {
        if (vm::platform::Document* project = app.projectDocument()) {
            project->SetModifiedFlag(modified);
            return;
        }
    }
    CBasicDoc::SetModifiedFlag(modified);
}

bool CVeltramondDoc::canSaveToProject() const {
    return isBound() && sessionApp().hasMainWindow();
}

void CVeltramondDoc::resetToEmptyFile() {
    m_files.getDataAccess().close();
    m_files.clear();
    SingleFile empty;
    std::int64_t position = 0;
    std::int64_t length = 0;
    m_files.appendFile(empty, position, length);
}

void CVeltramondDoc::addToFiles(const SingleFile& file, std::int64_t start, std::int64_t length) {
    // The entry first, then the data: both find the same group.
    m_files.registerFile(file, start, length);
    m_files.appendFile(file, start, length);
}

SingleFile* CVeltramondDoc::getFirstFile() {
    return m_files.getGroups().empty() ? nullptr : &m_files.getFirstFile();
}

const SingleFile* CVeltramondDoc::getFirstFile() const {
    return m_files.getGroups().empty() ? nullptr : &m_files.getFirstFile();
}

SingleFile* CVeltramondDoc::getCurrentFile() {
    if (isMultiFile())
        return m_files.findCurrentFile(m_nCurrentFileId);
    return getFirstFile();
}

void CVeltramondDoc::checkResultsConsistency() {
    if (Results* results = getResults())
        results->getResultsMask(ResultsMask(), ResultsMask());
}

Results* CVeltramondDoc::getResults(const SettingsInfo** settings, SingleFile** file) {
    SingleFile* current = getCurrentFile();
    if (settings)
        *settings = current ? &current->settInfo : nullptr;
    if (file)
        *file = current;
    return current ? &current->results : nullptr;
}

bool CVeltramondDoc::firstFileHasKind3() const {
    if (isMultiFile())
        return false;
    const SingleFile* first = getFirstFile();
    return first && first->headerInfo.fileType.type == FileInfo::FileType::Logger;
}

void CVeltramondDoc::setTemporary(bool temporary) {
    m_bTemporary = temporary;
    if (temporary) {
        SetModifiedFlag(true);
        SetPathName(m_strPathName, false);
    }
}

void CVeltramondDoc::refreshViews() {
    sessionApp().updateViews(*this, hintDataChanged);
}

void CVeltramondDoc::markEdited() {
    SetModifiedFlag(true);
    UpdateAllViews(nullptr, hintDataChanged);
}
