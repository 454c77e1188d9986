#pragma once
// The document side of the document/view pattern, without a toolkit: a document holds its path, title,
// modified and auto-delete flags and the list of its observers (the views), and tells them about
// changes with a hint code and an optional hint object. Open, save and close are virtual steps that
// the program's documents replace; this base stores nothing itself.
//
// Main thread only: views are windows, and they are told on the thread that changes the document.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm::platform {

class Document;

// What comes with a hint code, when anything does. Observers look for the kinds they know.
class DocumentHint {
public:
    virtual ~DocumentHint() = default;
};

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    // The document changed. `sender` is the observer that caused the change, or null.
    virtual void OnUpdate(Document& document, DocumentObserver* sender, long hint,
                          const DocumentHint* object) = 0;
    // The document closes or goes away: drop every reference to it. The observer is already detached.
    virtual void OnDocumentClosing(Document& /*document*/) {}
};

class Document {
public:
    Document() = default;
    // Observers still attached are told that the document goes away.
    virtual ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Observers, in the order they were added. Adding one twice adds it once.
    void AddView(DocumentObserver* observer);
    void RemoveView(DocumentObserver* observer);
    bool HasView(const DocumentObserver* observer) const;
    std::size_t ViewCount() const noexcept { return observers_.size(); }

    // Calls OnUpdate of every observer but `sender`. Observers may add or remove observers meanwhile:
    // one removed before its turn is not called, one added is called from the next update on.
    void UpdateAllViews(DocumentObserver* sender, long hint = 0, const DocumentHint* object = nullptr);

    virtual void SetModifiedFlag(bool modified = true);
    bool IsModified() const noexcept { return modified_; }

    // Sets the path (made absolute) and shows its file name as the title. `addToRecent` asks for an entry in
    // the recently used files, which AddToRecentFileList makes.
    virtual void SetPathName(std::wstring_view path, bool addToRecent = true);
    const std::wstring& GetPathName() const noexcept { return pathName_; }
    virtual void SetTitle(std::wstring_view title);
    const std::wstring& GetTitle() const noexcept { return title_; }

    // Whether the owner destroys the document once it is closed (or a new or open failed). The document
    // never destroys itself; the object that owns it reads this flag.
    void SetAutoDelete(bool autoDelete) noexcept { autoDelete_ = autoDelete; }
    bool IsAutoDelete() const noexcept { return autoDelete_; }

    // Empties the document, clears the path and the modified flag.
    virtual bool OnNewDocument();
    // Empties the document for what the file holds; the base reads nothing. False when the file is
    // not there to read.
    virtual bool OnOpenDocument(std::wstring_view path);
    // Stores the document; the base has nothing to store and only clears the modified flag.
    virtual bool OnSaveDocument(std::wstring_view path);
    // Tells and detaches every observer, then empties the document.
    virtual void OnCloseDocument();
    // Drops the document's content; the base has none.
    virtual void DeleteContents() {}

    // Saves under `path`, or under a path the user picks (proposed from the path or the title) when
    // there is none. With `replace` the document takes the new path. False when the user cancels or
    // the save fails.
    virtual bool DoSave(std::optional<std::wstring> path, bool replace = true);
    // Saves under the document's path, asking for one when it has none.
    bool DoFileSave();
    // When modified, asks whether to save ("Save changes to %1?": yes saves, no goes on without, cancel
    // stops). False when the user cancels or the save fails.
    virtual bool SaveModified();

protected:
    // The path to save under, chosen by the user from `proposed`; none when the user cancels. The base
    // has no file dialog and gives none.
    virtual std::optional<std::wstring> PromptSavePath(std::wstring_view proposed);
    virtual void AddToRecentFileList(std::wstring_view /*path*/) {}

private:
    void detachAll();

    std::vector<DocumentObserver*> observers_;
    std::wstring pathName_;
    std::wstring title_;
    bool modified_ = false;
    bool autoDelete_ = true;
};

}  // namespace vm::platform
