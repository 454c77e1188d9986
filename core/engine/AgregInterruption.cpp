#include "core/engine/AgregInterruption.hpp"

#include <utility>

namespace {

thread_local std::stop_token currentToken;

}  // namespace

AgregInterruption::Scope::Scope(std::stop_token token)
    : previous_(std::exchange(currentToken, std::move(token))) {}

AgregInterruption::Scope::~Scope() {
    currentToken = std::move(previous_);
}

void AgregInterruption::point() {
    if (currentToken.stop_requested())
        throw AgregInterrupted{};
}
