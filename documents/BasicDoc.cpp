#include "documents/BasicDoc.hpp"

#include <atomic>
#include <exception>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/TextConv.hpp"

namespace {

std::atomic<IBasicDocEvents*> installedEvents{nullptr};

template <class Call>
void tell(IBasicDocEvents* events, const wchar_t* what, Call call) {
    if (!events)
        return;
    try {
        call(*events);
    } catch (const std::exception& e) {
        logDiagnostic(std::wstring(L"Document event \"") + what + L"\" failed: " + Utf8ToWide(e.what()));
    } catch (...) {
        logDiagnostic(std::wstring(L"Document event \"") + what + L"\" failed");
    }
}

}  // namespace

IBasicDocEvents* setBasicDocEvents(IBasicDocEvents* events) noexcept {
    return installedEvents.exchange(events);
}

IBasicDocEvents* basicDocEvents() noexcept {
    return installedEvents.load();
}

CBasicDoc::CBasicDoc() : m_pDocEvents(basicDocEvents()) {}

void CBasicDoc::notifyClosed() {
    tell(m_pDocEvents, L"closed", [this](IBasicDocEvents& e) { e.OnDocumentClosed(*this); });
}

void CBasicDoc::notifyOpened() {
    tell(m_pDocEvents, L"opened", [this](IBasicDocEvents& e) { e.OnDocumentOpened(*this); });
}

void CBasicDoc::notifySaved() {
    tell(m_pDocEvents, L"saved", [this](IBasicDocEvents& e) { e.OnDocumentSaved(*this); });
}

void CBasicDoc::notifyCreated() {
    tell(m_pDocEvents, L"project created", [this](IBasicDocEvents& e) { e.OnProjectCreated(*this); });
}
