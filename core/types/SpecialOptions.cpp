#include "core/types/SpecialOptions.hpp"

#include <exception>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/TextConv.hpp"
#include "core/types/SettingsStream.hpp"

bool SpecialOptions::serialize(SettingsStream* stream, const std::wstring& section) {
    if (!stream || !stream->open(section))
        return false;
    bool ok = false;
    try {
        // Exchanged through a copy so that a failed read cannot leave a half-read value behind.
        bool accepted = AITermsAccepted;
        ok = stream->exchange(L"AITermsAccepted", accepted);
        if (ok)
            AITermsAccepted = accepted;
    } catch (const std::exception& e) {
        logDiagnostic(Utf8ToWide(e.what()));
    }
    stream->close();
    return ok;
}
