// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kwintel {

// Makes a failed write to standard output fail the program: once main has
// returned, whatever was written is flushed, and an error on the way (a full
// disk, a closed descriptor, a pipe gone) ends the process with status 1 and
// one line on stderr instead of the status main gave. Called first in main.
void SurveillerSortieStandard();

} // namespace kwintel
