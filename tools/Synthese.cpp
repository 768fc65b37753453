// SPDX-License-Identifier: GPL-3.0-or-later
#include "Synthese.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace kwintel::art {
namespace {

// Least significant byte first, as RIFF demands, whatever the byte order of the machine.
void EcrireMot32(QByteArray& o, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) o.append(static_cast<char>((v >> (8 * k)) & 0xFF));
}

void EcrireMot16(QByteArray& o, std::uint16_t v) {
    o.append(static_cast<char>(v & 0xFF));
    o.append(static_cast<char>((v >> 8) & 0xFF));
}

} // namespace

std::size_t Echantillons(double secondes) {
    return static_cast<std::size_t>(std::lround(secondes * kFrequenceEchantillonnage));
}

double EnveloppeDouce(double t, double duree, double attaque, double relache) {
    if (t < 0.0 || t > duree) return 0.0;
    double e = 1.0;
    // Rises from 0 at t = 0 to 1 at `attaque`. A zero `attaque` or `relache` skips its branch, so
    // neither division meets a zero; where the two ramps overlap their factors multiply.
    if (t < attaque) e *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / attaque);
    if (t > duree - relache)
        e *= 0.5 + 0.5 * std::cos(std::numbers::pi * (t - (duree - relache)) / relache);
    return e;
}

QByteArray EnWav(const std::vector<double>& signal, double crete) {
    double maximum = 0.0;
    for (double v : signal) maximum = std::max(maximum, std::abs(v));
    // An empty or silent signal gets gain 0 instead of a division by zero.
    const double gain = maximum > 0.0 ? crete * 32767.0 / maximum : 0.0;

    const auto octetsDonnees = static_cast<std::uint32_t>(signal.size() * 2);
    QByteArray wav;
    wav.append("RIFF", 4);
    // RIFF counts what follows its first 8 bytes: one second is 88,200 data bytes, so 88,236 here.
    EcrireMot32(wav, 36 + octetsDonnees);
    wav.append("WAVEfmt ", 8);
    EcrireMot32(wav, 16);
    EcrireMot16(wav, 1); // PCM
    EcrireMot16(wav, 1); // mono
    EcrireMot32(wav, kFrequenceEchantillonnage);
    EcrireMot32(wav, kFrequenceEchantillonnage * 2);
    EcrireMot16(wav, 2);
    EcrireMot16(wav, 16);
    wav.append("data", 4);
    EcrireMot32(wav, octetsDonnees);
    for (double v : signal) {
        // Clamped before narrowing, since a `crete` above 1 would otherwise wrap loud samples to
        // the opposite sign.
        const long echantillon = std::clamp(std::lround(v * gain), -32768L, 32767L);
        EcrireMot16(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(echantillon)));
    }
    return wav;
}

} // namespace kwintel::art
