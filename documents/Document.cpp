#include "documents/Document.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/base/PathText.hpp"
#include "core/base/ResString.hpp"
#include "core/base/UserServices.hpp"

namespace vm::platform {

namespace {
constexpr unsigned kAskToSave = 61442;  // "Save changes to %1?"
}

Document::~Document() {
    detachAll();
}

void Document::detachAll() {
    // Detached first, so that an observer that reacts by removing itself finds nothing to remove.
    const std::vector<DocumentObserver*> observers = std::move(observers_);
    observers_.clear();
    for (DocumentObserver* observer : observers)
        observer->OnDocumentClosing(*this);
}

void Document::AddView(DocumentObserver* observer) {
    if (observer && !HasView(observer))
        observers_.push_back(observer);
}

void Document::RemoveView(DocumentObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

bool Document::HasView(const DocumentObserver* observer) const {
    return std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
}

void Document::UpdateAllViews(DocumentObserver* sender, long hint, const DocumentHint* object) {
    // A copy: an observer may close another view (or itself) while it is told.
    const std::vector<DocumentObserver*> observers = observers_;
    for (DocumentObserver* observer : observers) {
        if (observer != sender && HasView(observer))
            observer->OnUpdate(*this, sender, hint, object);
    }
}

void Document::SetModifiedFlag(bool modified) {
    modified_ = modified;
}

void Document::SetPathName(std::wstring_view path, bool addToRecent) {
    std::filesystem::path full = PathFromText(path);
    std::error_code ec;
    if (!full.empty() && full.is_relative())
        full = std::filesystem::absolute(full, ec);
    pathName_ = PathToText(full.lexically_normal());
    SetTitle(PathToText(full.filename()));
    if (addToRecent)
        AddToRecentFileList(pathName_);
}

void Document::SetTitle(std::wstring_view title) {
    title_ = title;
}

bool Document::OnNewDocument() {
    DeleteContents();
    pathName_.clear();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(std::wstring_view path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(PathFromText(path), ec))
        return false;
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(std::wstring_view) {
    SetModifiedFlag(false);
    return true;
}

void Document::OnCloseDocument() {
    detachAll();
    DeleteContents();
}

bool Document::DoSave(std::optional<std::wstring> path, bool replace) {
    std::wstring target;
    if (path && !path->empty()) {
        target = std::move(*path);
    } else {
        auto chosen = PromptSavePath(pathName_.empty() ? title_ : pathName_);
        if (!chosen || chosen->empty())
            return false;
        target = std::move(*chosen);
    }
    if (!OnSaveDocument(target))
        return false;
    if (replace)
        SetPathName(target, true);
    return true;
}

bool Document::DoFileSave() {
    return DoSave(pathName_.empty() ? std::nullopt : std::optional<std::wstring>(pathName_), true);
}

bool Document::SaveModified() {
    if (!IsModified())
        return true;
    const std::wstring name = title_.empty() ? pathName_ : title_;
    switch (showMessage(FormatArgs(kAskToSave, name),
                        {.icon = MessageIcon::question, .buttons = MessageButtons::yesNoCancel})) {
        case MessageAnswer::yes:
            return DoFileSave();
        case MessageAnswer::no:
            return true;
        default:
            return false;
    }
}

std::optional<std::wstring> Document::PromptSavePath(std::wstring_view) {
    return std::nullopt;
}

}  // namespace vm::platform
