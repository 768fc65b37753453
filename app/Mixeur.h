// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kwintel {

// The sound cues are short 16-bit WAVs, played at one rate on one channel.
inline constexpr int FrequenceSon = 44100;
using Echantillons = std::vector<std::int16_t>;

// The samples of a PCM WAV of 16 bits at FrequenceSon, mono or stereo (the
// two channels are averaged); nullopt for anything else, or a file cut short
// before its first sample.
std::optional<Echantillons> DecoderWav(const QByteArray& octets);

// Where the mixed sound goes. Every call comes from the mixer's own thread.
class SortieSon {
public:
    virtual ~SortieSon() = default;
    // Prepares the device; false when there is none to play on.
    virtual bool Ouvrir() = 0;
    // Plays `n` samples; false when the device is lost. `abandon` turns true
    // when the mixer goes: a write that waits must then give up soon.
    virtual bool Ecrire(const std::int16_t* echantillons, int n,
                        const std::atomic<bool>& abandon) = 0;
};

// The system's default sound device through ALSA (which hands the sound on to
// the desktop's sound server where there is one).
std::unique_ptr<SortieSon> SortieSysteme();

// Plays cues over each other, summed and clipped, on a thread of its own so
// that playing never waits for the device. The thread starts at the first cue
// and the device opens then; without a device every cue is dropped at once
// and the game stays silent. Idle, the thread sleeps.
class Mixeur {
public:
    explicit Mixeur(std::unique_ptr<SortieSon> sortie);
    ~Mixeur();

    Mixeur(const Mixeur&) = delete;
    Mixeur& operator=(const Mixeur&) = delete;

    // Starts `cue` from its first sample, as voice `voix` (any number the
    // caller picks to stop it later).
    void Jouer(int voix, std::shared_ptr<const Echantillons> cue);
    // Stops every play of voice `voix`, or of every voice.
    void Arreter(int voix);
    void ArreterTout();
    // Whether voice `voix` still has samples to play.
    bool Sonne(int voix) const;

    // A cue being played, and how far.
    struct Voix {
        int numero;
        std::shared_ptr<const Echantillons> cue;
        std::size_t position = 0;
    };
    // The next `n` samples of `voix` summed and clipped to 16 bits into
    // `sortie` (silence past their ends); the voices move on, and those that
    // end are dropped.
    static void Mixer(std::vector<Voix>& voix, std::int16_t* sortie, int n);

private:
    struct Etat;
    static void Boucle(std::shared_ptr<Etat> etat);

    std::shared_ptr<Etat> etat_;
    std::thread fil_;
};

} // namespace kwintel
