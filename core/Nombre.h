// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace kwintel {

// Reads a decimal integer written -?[0-9]+ as the whole text (no "+", no
// spaces, nothing after it) and within [min, max]; nothing otherwise. The one
// reader of numbers that come from outside the game: scenarios, the command
// line and the settings file.
std::optional<int64_t> LireEntier(std::string_view texte,
                                  int64_t min = std::numeric_limits<int64_t>::min(),
                                  int64_t max = std::numeric_limits<int64_t>::max()) noexcept;

} // namespace kwintel
