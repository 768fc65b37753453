#include "SonErreur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace kwintel::art {
namespace {

constexpr int kFrequenceEchantillonnage = 44100;
constexpr double kDuree = 0.76;

struct Note {
    double debut;     // s
    double duree;     // s
    double frequence; // Hz at the start; the note sags a little at the end
};

// Cosine rise and fall: no click, a soft attack.
double Enveloppe(double t, double duree) {
    constexpr double attaque = 0.018;
    constexpr double relache = 0.070;
    double e = std::exp(-t / 0.55);
    if (t < attaque) e *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / attaque);
    if (t > duree - relache)
        e *= 0.5 + 0.5 * std::cos(std::numbers::pi * (t - (duree - relache)) / relache);
    return t < 0.0 || t > duree ? 0.0 : e;
}

void AjouterNote(std::vector<double>& signal, const Note& note) {
    const auto premier =
        static_cast<std::size_t>(std::lround(note.debut * kFrequenceEchantillonnage));
    const auto nombre =
        static_cast<std::size_t>(std::lround(note.duree * kFrequenceEchantillonnage));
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

void EcrireMot32(QByteArray& o, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) o.append(static_cast<char>((v >> (8 * k)) & 0xFF));
}

void EcrireMot16(QByteArray& o, std::uint16_t v) {
    o.append(static_cast<char>(v & 0xFF));
    o.append(static_cast<char>((v >> 8) & 0xFF));
}

} // namespace

QByteArray SynthetiserSonErreur() {
    const auto nombre = static_cast<std::size_t>(std::lround(kDuree * kFrequenceEchantillonnage));
    std::vector<double> signal(nombre, 0.0);
    AjouterNote(signal, {0.010, 0.270, 277.18}); // C sharp
    AjouterNote(signal, {0.350, 0.390, 220.00}); // A, a third lower

    double crete = 0.0;
    for (double v : signal) crete = std::max(crete, std::abs(v));
    const double gain = crete > 0.0 ? 0.55 * 32767.0 / crete : 0.0;

    const auto octetsDonnees = static_cast<std::uint32_t>(nombre * 2);
    QByteArray wav;
    wav.append("RIFF", 4);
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
        const long echantillon = std::clamp(std::lround(v * gain), -32768L, 32767L);
        EcrireMot16(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(echantillon)));
    }
    return wav;
}

} // namespace kwintel::art
