// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the generator's sound synthesis: the output format and the
// envelope that keeps every cue free of clicks.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <vector>

namespace kwintel::art {

inline constexpr int kFrequenceEchantillonnage = 44100;

// Number of samples in `secondes`, rounded.
std::size_t Echantillons(double secondes);

// Raised-cosine attack over `attaque` s and release over the last `relache` s
// of a note lasting `duree` s; 0 outside the note. Starting and ending on a
// zero of the envelope is what keeps a cue from clicking.
double EnveloppeDouce(double t, double duree, double attaque, double relache);

// Complete RIFF WAVE file, 16-bit PCM mono at kFrequenceEchantillonnage, the
// signal scaled so that its loudest sample reaches `crete` of full scale.
QByteArray EnWav(const std::vector<double>& signal, double crete);

} // namespace kwintel::art
