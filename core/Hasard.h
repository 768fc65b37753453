// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace kwintel {

// The game's one pseudo-random generator. Its owner seeds it: the program from
// the clock, tests and replays from the scenario, so a game can be replayed
// draw for draw on any machine.
class Hasard {
public:
    explicit Hasard(uint32_t graine = 1) : generateur_(graine) {}

    void Semer(uint32_t graine) { generateur_.seed(graine); }

    // The generator's whole state as decimal numbers separated by spaces, as
    // the standard library writes it: a game saved and restored draws on as
    // if it had never stopped.
    std::string Etat() const {
        std::ostringstream texte;
        texte << generateur_;
        return texte.str();
    }
    // Takes back a state Etat gave. A text that is not one (too few numbers,
    // anything else in it) leaves the generator as it was and returns false.
    bool Restaurer(std::string_view etat) {
        for (const char c : etat)
            if (c != ' ' && (c < '0' || c > '9')) return false;
        std::istringstream texte{std::string(etat)};
        std::mt19937 lu;
        texte >> lu;
        if (texte.fail()) return false;
        // Nothing may follow the state.
        texte >> std::ws;
        if (!texte.eof()) return false;
        generateur_ = lu;
        return true;
    }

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
