#pragma once
// Turns a parse's progress into the project's question whether to go on, asked of the listener that
// was registered when the file began loading.

#include "parsers/ParserEvents.hpp"

namespace trp {

class trel_project;
class trel_project_events;
class data_object;

class parser_events_conv : public ParserEvents {
public:
    parser_events_conv(trel_project* project, const data_object* object, trel_project_events* receiver)
        : m_project(project), m_object(object), m_receiver(receiver) {}

    bool progressBytes(std::int64_t done, std::int64_t total) override { return ask(done, total); }
    bool progressCount(std::int64_t done, std::int64_t total) override { return ask(done, total); }

    // The percentage asked for `done` of `total` (0 without a total).
    static int percent(std::int64_t done, std::int64_t total) {
        return total > 0 ? static_cast<int>(done * 100 / total) : 0;
    }

private:
    bool ask(std::int64_t done, std::int64_t total);

    trel_project* m_project;
    const data_object* m_object;
    trel_project_events* m_receiver;
};

}  // namespace trp
