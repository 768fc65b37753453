// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace kwintel {

// The texts the game shows, in the player's language (1 French, else English).
std::string TitreFenetre(int32_t langue, int32_t niveau);
const char* MessagePlusDeCoups(int32_t langue) noexcept;
const char* MessageFinDuJeu(int32_t langue) noexcept;
inline constexpr const char* MessageErreurSuppression = "Erreur ValeurApresSuppression";

} // namespace kwintel
