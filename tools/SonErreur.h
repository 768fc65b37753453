// Son du refus d'un échange : deux notes bourdonnantes descendantes, « hé-hé ».
#pragma once

#include <QByteArray>

namespace kwintel::art {

// Fichier RIFF WAVE complet : PCM 16 bits, 44 100 Hz, mono, ~0,76 s.
QByteArray SynthetiserSonErreur();

} // namespace kwintel::art
