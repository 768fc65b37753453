// SPDX-License-Identifier: GPL-3.0-or-later
#include "SonsJeu.h"

#include "Synthese.h"
#include "Toile.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace kwintel::art {
namespace {

constexpr double kDeuxPi = 2.0 * std::numbers::pi;

// One partial of a struck note: its pitch as a ratio of the note's, its
// level, and how fast it dies away (s).
struct Partiel {
    double rapport;
    double niveau;
    double amortissement;
};

struct Note {
    double debut;     // s
    double duree;     // s, release included
    double frequence; // Hz at the start
    double arrivee;   // Hz at the end: a glide when it differs
    double niveau;
};

// A struck, bell-like note. The partials decay faster the higher they are,
// so the attack is bright and the tail round. Every note ends on the zero of
// its release, wherever it lies in the cue.
void Frapper(std::vector<double>& signal, const Note& note,
             std::initializer_list<Partiel> partiels) {
    const std::size_t premier = Echantillons(note.debut);
    const std::size_t nombre = Echantillons(note.duree);
    double phase = 0.0;
    for (std::size_t k = 0; k < nombre && premier + k < signal.size(); ++k) {
        const double t = static_cast<double>(k) / kFrequenceEchantillonnage;
        const double avance = t / note.duree;
        // Exponential glide: even steps of pitch, as the ear hears them.
        const double frequence = note.frequence * std::pow(note.arrivee / note.frequence, avance);
        phase += kDeuxPi * frequence / kFrequenceEchantillonnage;
        double v = 0.0;
        for (const Partiel& p : partiels)
            v += p.niveau * std::exp(-t / p.amortissement) * std::sin(phase * p.rapport);
        signal[premier + k] += note.niveau * v * EnveloppeDouce(t, note.duree, 0.004, 0.030);
    }
}

// Glass: a clear fundamental, an octave and a slightly stretched twelfth.
const std::initializer_list<Partiel> kVerre{
    {1.0, 1.0, 0.160}, {2.0, 0.40, 0.070}, {3.01, 0.16, 0.040}, {4.17, 0.07, 0.025}};
// Wood: short and dull, for the small clicks of the pointer.
const std::initializer_list<Partiel> kBois{
    {1.0, 1.0, 0.035}, {2.0, 0.25, 0.020}, {3.0, 0.08, 0.012}};

std::vector<double> Silence(double duree) { return std::vector<double>(Echantillons(duree), 0.0); }

// A press that picks a gem: a small high tock.
QByteArray Selection() {
    std::vector<double> s = Silence(0.090);
    Frapper(s, {0.0, 0.090, 1046.50, 1046.50, 1.0}, kBois);
    return EnWav(s, 0.18);
}

// The gem put back: the same tock, lower and falling.
QByteArray Deselection() {
    std::vector<double> s = Silence(0.100);
    Frapper(s, {0.0, 0.100, 783.99, 659.26, 1.0}, kBois);
    return EnWav(s, 0.16);
}

// Two gems trading places: a short swish of filtered noise whose pitch rises
// then falls, as something passing by.
QByteArray Rotation() {
    constexpr double duree = 0.150;
    std::vector<double> s = Silence(duree);
    GenerateurPseudoAleatoire hasard(0x5EC0u);
    // Two-pole resonator (band-pass) with a moving centre.
    double y1 = 0.0, y2 = 0.0;
    for (std::size_t k = 0; k < s.size(); ++k) {
        const double t = static_cast<double>(k) / kFrequenceEchantillonnage;
        const double avance = t / duree;
        const double centre = 700.0 + 1500.0 * std::sin(std::numbers::pi * avance);
        const double r = 0.985;
        const double a1 = 2.0 * r * std::cos(kDeuxPi * centre / kFrequenceEchantillonnage);
        const double y = (1.0 - r) * hasard.Reel(-1.0, 1.0) + a1 * y1 - r * r * y2;
        y2 = y1;
        y1 = y;
        // Swells to the middle and fades: the swish has no edge.
        const double forme = std::pow(std::sin(std::numbers::pi * avance), 2.0);
        s[k] = y * forme * EnveloppeDouce(t, duree, 0.004, 0.020);
    }
    return EnWav(s, 0.22);
}

// The notes the removal cues climb: a major pentatonic from C5, so any two
// neighbours sound well together.
constexpr double kGamme[kPasSuppression] = {523.25, 587.33,  659.26,  783.99,
                                            880.00, 1046.50, 1174.66, 1318.51};

// A line cleared: a glassy "pling" and a softer fifth just after, one step
// higher for each removal of the cascade. Short enough to have faded before
// the next removal in the fast mode.
QByteArray Suppression(int pas) {
    constexpr double duree = 0.260;
    const double f = kGamme[pas];
    std::vector<double> s = Silence(duree);
    Frapper(s, {0.0, duree, f, f, 1.0}, kVerre);
    Frapper(s, {0.035, duree - 0.035, 1.5 * f, 1.5 * f, 0.45}, kVerre);
    return EnWav(s, 0.40);
}

// The board is ready: a quick rising arpeggio.
QByteArray FinInitNiveau() {
    constexpr double duree = 0.480;
    std::vector<double> s = Silence(duree);
    const double notes[] = {392.00, 523.25, 659.26}; // G4 C5 E5
    for (int i = 0; i < 3; ++i)
        Frapper(s, {0.070 * i, duree - 0.070 * i, notes[i], notes[i], 0.8 + 0.1 * i}, kVerre);
    return EnWav(s, 0.32);
}

// A level won: four bell notes up to the octave, the last one ringing.
QByteArray Carillon() {
    constexpr double duree = 0.950;
    std::vector<double> s = Silence(duree);
    const double notes[] = {523.25, 659.26, 783.99, 1046.50}; // C5 E5 G5 C6
    const std::initializer_list<Partiel> cloche{
        {1.0, 1.0, 0.450}, {2.0, 0.35, 0.180}, {2.76, 0.18, 0.090}, {5.40, 0.06, 0.040}};
    for (int i = 0; i < 4; ++i)
        Frapper(s, {0.110 * i, duree - 0.110 * i, notes[i], notes[i], i == 3 ? 1.0 : 0.7}, cloche);
    return EnWav(s, 0.45);
}

} // namespace

std::vector<SonNomme> SynthetiserSonsJeu() {
    std::vector<SonNomme> sons{
        {QStringLiteral("selection.wav"), Selection()},
        {QStringLiteral("deselection.wav"), Deselection()},
        {QStringLiteral("rotation.wav"), Rotation()},
    };
    for (int pas = 0; pas < kPasSuppression; ++pas)
        sons.push_back({QStringLiteral("suppression%1.wav").arg(pas + 1), Suppression(pas)});
    sons.push_back({QStringLiteral("fininitniveau.wav"), FinInitNiveau()});
    sons.push_back({QStringLiteral("carillon.wav"), Carillon()});
    return sons;
}

} // namespace kwintel::art
