#pragma once
// The common base of the program's documents (the measurement-file document and the project
// document): reports each document's life to the application through IBasicDocEvents.

#include "documents/Document.hpp"

class CBasicDoc;

// How the application follows its documents. Called on the main thread.
class IBasicDocEvents {
public:
    virtual ~IBasicDocEvents() = default;
    virtual void OnDocumentClosed(CBasicDoc& document) = 0;
    virtual void OnDocumentOpened(CBasicDoc& document) = 0;
    virtual void OnDocumentSaved(CBasicDoc& document) = 0;
    virtual void OnProjectCreated(CBasicDoc& document) = 0;
};

// The application's events, installed at start-up (null: none). A document takes the ones installed
// when it is made, so they must outlive every document. Returns the ones before.
IBasicDocEvents* setBasicDocEvents(IBasicDocEvents* events) noexcept;
IBasicDocEvents* basicDocEvents() noexcept;

class CBasicDoc : public vm::platform::Document {
public:
    // With the application's events.
    CBasicDoc();
    explicit CBasicDoc(IBasicDocEvents* events) noexcept : m_pDocEvents(events) {}

    // Each tells the matching event, when there are events. The derived documents call them: closed
    // before their close goes on, opened after a successful open (or new, for a session), saved after
    // a successful save, created after a successful new project. A failing listener is logged, never
    // allowed to stop the document's own work.
    void notifyClosed();
    void notifyOpened();
    void notifySaved();
    void notifyCreated();

    IBasicDocEvents* docEvents() const noexcept { return m_pDocEvents; }

private:
    IBasicDocEvents* const m_pDocEvents;  // not owned
};
