#pragma once

// One rotational speed value.
struct RPMSingleResult {
    double value = 0.0;

    friend bool operator==(const RPMSingleResult&, const RPMSingleResult&) = default;
};
