#pragma once
// The diagnostic log as the libraries see it: one call that hands a line to whatever sink the
// application installed. Without a sink the line goes nowhere. Safe from any thread.

#include <functional>
#include <string_view>

using DiagnosticSink = std::function<void(std::wstring_view line)>;

void logDiagnostic(std::wstring_view line);

// Installs the sink for every later line (an empty function removes it) and returns the one before.
// The sink may be called from several threads at once and must not call setDiagnosticSink itself.
DiagnosticSink setDiagnosticSink(DiagnosticSink sink);
