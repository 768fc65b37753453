// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

namespace kwintel {

// The game's one pseudo-random generator. Its owner seeds it: the program from
// the clock, tests and replays from the scenario, so a game can be replayed
// draw for draw on any machine.
class Hasard {
public:
    explicit Hasard(uint32_t graine = 1) : generateur_(graine) {}

    void Semer(uint32_t graine) { generateur_.seed(graine); }

    // A uniform integer in 0 .. n - 1 (n >= 1) by rejection: the same draw on
    // every standard library, unlike std::uniform_int_distribution.
    uint32_t Tirer(uint32_t n) {
        const uint64_t deux32 = uint64_t{1} << 32;
        const uint64_t limite = deux32 - (deux32 % n);
        uint64_t x = generateur_();
        while (x >= limite) x = generateur_();
        return static_cast<uint32_t>(x % n);
    }

private:
    std::mt19937 generateur_;
};

} // namespace kwintel
