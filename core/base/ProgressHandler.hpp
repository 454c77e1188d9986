#pragma once
// Progress of a long edit as a progress dialog shows it: a position in percent and a main text, and
// whether the user asked to stop. Implementations may be called from a worker thread and marshal to
// the dialog themselves.

#include <string>

class ProgressHandler {
public:
    virtual ~ProgressHandler() = default;
    // Answers true once the position is taken.
    virtual bool setPos(int percent) = 0;
    virtual void setText(const std::wstring& text) = 0;
    virtual bool isCancelled() const = 0;
};
