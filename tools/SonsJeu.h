// SPDX-License-Identifier: GPL-3.0-or-later
// The cues of play, beside the error sound: short, soft-edged, and quieter
// than the error sound, which must still stand out.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace kwintel::art {

struct SonNomme {
    QString fichier; // file name in assets/, as the game looks it up
    QByteArray wav;  // complete RIFF WAVE file, 16-bit PCM mono, 44,100 Hz
};

// Number of removal cues, one a step higher than the last, chosen by the
// cascade's removal count (the last one serves every longer cascade).
inline constexpr int kPasSuppression = 8;

// Selection, deselection, swap, removal (kPasSuppression steps), level start
// and the level-won chime.
std::vector<SonNomme> SynthetiserSonsJeu();

} // namespace kwintel::art
