#pragma once
// What a parse tells its owner and asks of it: the stage it has reached, its progress, and two
// questions. Every bool operation continues the parse on true and cancels it on false; the parser then
// throws ParserException code 5. The defaults continue and answer the first choice, so an owner that
// only watches a cancel flag overrides what it needs.
//
// Stages: 0 reading file and unit information, 1 reading configuration and results, 2 analysing the
// logger, 3 creating the events marker.
//
// A parse calls these on its own thread; an owner that shows them in a window forwards them to the
// main thread itself.

#include <cstdint>

class ParserEvents {
public:
    virtual ~ParserEvents() = default;

    // A new stage of the parse begins.
    virtual bool stage(int step) {
        (void)step;
        return true;
    }
    // Bytes done of total; total -1 when unknown.
    virtual bool progressBytes(std::int64_t done, std::int64_t total) {
        (void)done;
        (void)total;
        return true;
    }
    // Items done of total.
    virtual bool progressCount(std::int64_t done, std::int64_t total) {
        (void)done;
        (void)total;
        return true;
    }
    // The logger body's declared length `a` and the length the file holds `b` disagree: the length
    // to use, or -1 to give up. The default trusts the file.
    virtual std::int64_t chooseLength(std::int64_t a, std::int64_t b) {
        (void)a;
        return b;
    }
    // The logger data ended early: true keeps what was read, false cancels.
    virtual bool keepBrokenData() { return true; }
};
