// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Analyse.h"

#include <iosfwd>
#include <vector>

namespace kwintel {

// The chart of an analysis, painted on Qt's SVG generator: one slot per level,
// the median swaps to win on a log axis inside its 10-90 % band, the win and
// stuck rates on a second axis, the fixed layouts greyed, with the difficulty
// targets of the designed levels as a dashed line. Creates the QGuiApplication
// the fonts need when there is none. False when the picture cannot be made.
bool PeindreGraphique(const std::vector<StatsNiveau>& stats, const OptionsAnalyse& options,
                      std::ostream& sortie);

} // namespace kwintel
