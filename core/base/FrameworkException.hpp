#pragma once
// The toolkit's own exceptions that describe themselves (file, archive, resource failures) and do not
// derive from std::exception. A toolkit adapter wraps them in this shape for mfcExceptionText.

#include <string>

class FrameworkException {
public:
    virtual ~FrameworkException() = default;
    // Fills `message` and answers true when the exception has a message for the user.
    virtual bool getErrorMessage(std::wstring& message) const = 0;
};
