// SPDX-License-Identifier: GPL-3.0-or-later
// Sound of a refused swap: two descending buzzing notes, "uh-uh".
#pragma once

#include <QByteArray>

namespace kwintel::art {

// Complete RIFF WAVE file: 16-bit PCM, 44,100 Hz, mono, ~0.76 s.
QByteArray SynthetiserSonErreur();

} // namespace kwintel::art
