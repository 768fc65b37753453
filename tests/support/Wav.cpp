// SPDX-License-Identifier: GPL-3.0-or-later
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace kwintel::test {
namespace {

std::uint32_t Lire32(const std::vector<unsigned char>& o, std::size_t i) {
    // Lowest byte first: 68, 172, 0, 0 gives 44100. The top byte is made unsigned before the
    // shift, as 128 or more would not fit a signed int.
    return o[i] | o[i + 1] << 8 | o[i + 2] << 16 | static_cast<std::uint32_t>(o[i + 3]) << 24;
}

std::uint16_t Lire16(const std::vector<unsigned char>& o, std::size_t i) {
    return static_cast<std::uint16_t>(o[i] | o[i + 1] << 8);
}

bool Egal(const std::vector<unsigned char>& o, std::size_t i, const char* texte) {
    return std::equal(texte, texte + 4, o.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace

Wav LireWav(const std::vector<unsigned char>& o) {
    Wav wav;
    // The length is tested first, since Egal reads four bytes without checking bounds.
    if (o.size() < 12 || !Egal(o, 0, "RIFF") || !Egal(o, 8, "WAVE")) return wav;
    for (std::size_t i = 12; i + 8 <= o.size();) {
        const std::size_t taille = Lire32(o, i + 4);
        const std::size_t debut = i + 8;
        if (Egal(o, i, "fmt ") && taille >= 16 && debut + 16 <= o.size()) {
            wav.format = Lire16(o, debut);
            wav.canaux = Lire16(o, debut + 2);
            wav.frequence = static_cast<int>(Lire32(o, debut + 4));
            // Samples are taken only once a format chunk has announced 16 bits and a channel
            // count, which also keeps the step below above zero.
            wav.bits = Lire16(o, debut + 14);
        } else if (Egal(o, i, "data") && wav.bits == 16 && wav.canaux > 0) {
            const std::size_t pas = 2u * static_cast<std::size_t>(wav.canaux);
            // Stepping by whole frames keeps the first channel only. The loop stops at the
            // declared size or at the end of the bytes, whichever comes first, so a truncated file
            // still gives the samples it has.
            for (std::size_t k = debut; k + pas <= debut + taille && k + pas <= o.size(); k += pas)
                wav.echantillons.push_back(static_cast<std::int16_t>(Lire16(o, k)) / 32768.0);
        }
        // Chunks are padded to an even length: 5 bytes of data starting at 20 put the next header
        // at 26.
        i = debut + taille + (taille & 1);
    }
    return wav;
}

Wav LireWav(const std::string& chemin) {
    std::ifstream fichier(chemin, std::ios::binary);
    // A file that cannot be opened yields no bytes, which LireWav then rejects by length.
    const std::vector<unsigned char> octets((std::istreambuf_iterator<char>(fichier)),
                                            std::istreambuf_iterator<char>());
    return LireWav(octets);
}

double Crete(const std::vector<double>& echantillons) {
    double crete = 0.0;
    for (double v : echantillons) crete = std::max(crete, std::abs(v));
    return crete;
}

double Fondamentale(const std::vector<double>& s, std::size_t debut, std::size_t longueur,
                    int frequence, int mini, int maxi) {
    std::vector<double> correlations;
    // Lags are periods in samples, so the highest pitch gives the shortest: at 44100 Hz, 80 to 800
    // Hz means lags 55 to 551.
    const int premier = frequence / maxi;
    for (int r = premier; r <= frequence / mini; ++r) {
        double c = 0.0;
        for (std::size_t k = debut;
             k < debut + longueur && k + static_cast<std::size_t>(r) < s.size(); ++k)
            c += s[k] * s[k + static_cast<std::size_t>(r)];
        correlations.push_back(c);
    }
    if (correlations.empty()) return 0.0;
    // The shortest period that nearly matches the best: a lag of two periods
    // may fit the rounding of the samples a little better than one.
    const double meilleure = *std::max_element(correlations.begin(), correlations.end());
    std::size_t i = 0;
    // Once near the best, it keeps climbing to the top of that peak instead of stopping on its
    // slope.
    while (correlations[i] < 0.9 * meilleure ||
           (i + 1 < correlations.size() && correlations[i + 1] > correlations[i]))
        ++i;
    // The index counts from the shortest lag: 45 with a first lag of 55 is a period of 100
    // samples, or 441 Hz at 44100.
    return static_cast<double>(frequence) / (premier + static_cast<int>(i));
}

} // namespace kwintel::test
