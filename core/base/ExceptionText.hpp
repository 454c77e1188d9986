#pragma once
// The user's text for a caught exception, and showing it in an error message box. Every handler of an
// operation the user started goes through here, so that one exception always reads the same way.

#include <exception>
#include <string>

class FrameworkException;

// Chosen by the exact type of `e`: a class derived from a known exception that is not known itself
// falls through to the general "Unhandled exception!" text with its what(). Never throws for lack of
// a text: unknown codes give the what() text or "Unknown Exception".
std::wstring exceptionText(const std::exception& e);

// Shows exceptionText(e) in a modal error message box through the installed user services.
void reportException(const std::exception& e);

// The message a toolkit exception gives for itself; empty for null or when it has none.
std::wstring mfcExceptionText(const FrameworkException* e);
void reportMfcException(const FrameworkException* e);
