// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading back the game's PCM WAVE cues, for the tests of the sounds.

#include <cstddef>
#include <string>
#include <vector>

namespace kwintel::test {

struct Wav {
    int format = 0; // 1 for PCM
    int canaux = 0;
    int frequence = 0;
    int bits = 0;
    std::vector<double> echantillons; // first channel, in [-1, 1]
    double Duree() const {
        return frequence > 0 ? static_cast<double>(echantillons.size()) / frequence : 0.0;
    }
};

// The file's format and, for 16-bit PCM, its samples; an unreadable or
// malformed file gives a Wav with no samples.
Wav LireWav(const std::string& chemin);
Wav LireWav(const std::vector<unsigned char>& octets);

// Largest absolute sample.
double Crete(const std::vector<double>& echantillons);

// Fundamental of a window by autocorrelation, between `mini` and `maxi` Hz.
double Fondamentale(const std::vector<double>& s, std::size_t debut, std::size_t longueur,
                    int frequence, int mini = 80, int maxi = 800);

} // namespace kwintel::test
