// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Plateforme.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kwintel {

// The words of the rules' messages and of the window title, one table per
// language. The rules name a message; each host (the window, the replay
// runner) words it here, so both say exactly the same thing.
struct TextesJeu {
    std::string_view DebutTitre; // the title before its level number and "]"
    std::string_view PlusDeCoups;
    std::string_view FinDuJeu;
    std::string_view ErreurSuppression;
};

// The table of `langue`: 1 French, any other value English.
const TextesJeu& TextesDuJeu(int32_t langue) noexcept;

// The window title for level `niveau`, e.g. "Kwintel [niveau 3]".
std::string TitreFenetre(int32_t langue, int32_t niveau);
// The text of `message` in `langue`.
std::string_view TexteMessage(Message message, int32_t langue) noexcept;

} // namespace kwintel
