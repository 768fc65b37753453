// SPDX-License-Identifier: GPL-3.0-or-later
#include "SonErreur.h"

#include "Synthese.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace kwintel::art {
namespace {

constexpr double kDuree = 0.76;

struct Note {
    double debut;     // s
    double duree;     // s
    double frequence; // Hz at the start; the note sags a little at the end
};

// A long decay inside the soft rise and fall that keeps the note from
// clicking.
double Enveloppe(double t, double duree) {
    return std::exp(-t / 0.55) * EnveloppeDouce(t, duree, 0.018, 0.070);
}

void AjouterNote(std::vector<double>& signal, const Note& note) {
    const std::size_t premier = Echantillons(note.debut);
    const std::size_t nombre = Echantillons(note.duree);
    double phase = 0.0;
    for (std::size_t k = 0; k < nombre && premier + k < signal.size(); ++k) {
        const double t = static_cast<double>(k) / kFrequenceEchantillonnage;
        // A slight sag in pitch: the note "drops", like a disappointed voice.
        const double frequence = note.frequence * (1.0 - 0.035 * t / note.duree);
        phase += 2.0 * std::numbers::pi * frequence / kFrequenceEchantillonnage;
        // Softened sawtooth: harmonics at 1/k^1.4, kept below 3.5 kHz;
        // rich enough to buzz, without the harshness of a square wave.
        double v = 0.0;
        for (int h = 1; h <= 14 && h * frequence < 3500.0; ++h)
            v += std::sin(phase * h) / std::pow(h, 1.4);
        // A hint of a detuned second oscillator thickens the buzz.
        v += 0.35 * std::sin(phase * 1.006 + 0.9);
        signal[premier + k] += v * Enveloppe(t, note.duree);
    }
}

} // namespace

QByteArray SynthetiserSonErreur() {
    std::vector<double> signal(Echantillons(kDuree), 0.0);
    AjouterNote(signal, {0.010, 0.270, 277.18}); // C sharp
    AjouterNote(signal, {0.350, 0.390, 220.00}); // A, a third lower
    // Some 4 dB under the level-won chime (in RMS): the buzz tells by its
    // timbre and its falling third, and need not be the loudest sound of
    // the game to be heard.
    return EnWav(signal, 0.185);
}

} // namespace kwintel::art
