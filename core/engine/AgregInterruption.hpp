#pragma once

// Interruption of a thread that aggregates. An aggregation worker installs its stop token for the
// thread it runs on; the long loops of the aggregation functors are interruption points that end the
// walk by throwing AgregInterrupted once a stop is requested. Threads without a token never stop.

#include <atomic>
#include <stop_token>

struct AgregInterrupted {};

// The byte with which an aggregation build is told to go on (1) or stop (0), read by its functors at
// every record or block while another thread may clear it.
using AgregRunFlag = std::atomic<unsigned char>;

class AgregInterruption {
public:
    // Installs token for the current thread while the scope lives.
    class Scope {
    public:
        explicit Scope(std::stop_token token);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::stop_token previous_;
    };

    // Throws AgregInterrupted when the current thread's token asks to stop.
    static void point();
};
