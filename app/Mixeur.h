// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace kwintel {

// The sound cues are short 16-bit WAVs, played at one rate on one channel.
inline constexpr int FrequenceSon = 44100;

// A cue's samples, 16-bit little-endian words as a WAV holds them: decoded
// into memory of their own, or read where they already lie, in memory that
// outlives the cue (the program's resources). Read word by word, they need
// no alignment: a resource's bytes have none.
class Echantillons {
public:
    Echantillons() = default;
    Echantillons(std::initializer_list<std::int16_t> valeurs)
        : Echantillons(std::vector<std::int16_t>(valeurs)) {}
    explicit Echantillons(const std::vector<std::int16_t>& valeurs)
        : propres_(static_cast<qsizetype>(2 * valeurs.size()), Qt::Uninitialized),
          taille_(valeurs.size()) {
        for (std::size_t i = 0; i < valeurs.size(); ++i)
            qToLittleEndian<qint16>(valeurs[i], propres_.data() + 2 * i);
    }
    // The `n` samples at `octets`, not copied: they must outlive the cue.
    static Echantillons EnPlace(const char* octets, std::size_t n) {
        Echantillons e;
        e.enPlace_ = octets;
        e.taille_ = n;
        return e;
    }

    std::size_t size() const noexcept { return taille_; }
    bool empty() const noexcept { return taille_ == 0; }
    std::int16_t operator[](std::size_t i) const noexcept {
        return qFromLittleEndian<qint16>(Octets() + 2 * i);
    }
    // Whether the samples are read in place rather than copied.
    bool EstEnPlace() const noexcept { return enPlace_ != nullptr; }

    friend bool operator==(const Echantillons& a, const Echantillons& b) noexcept {
        return a.taille_ == b.taille_ && std::memcmp(a.Octets(), b.Octets(), 2 * a.taille_) == 0;
    }

private:
    const char* Octets() const noexcept { return enPlace_ ? enPlace_ : propres_.constData(); }

    QByteArray propres_;
    const char* enPlace_ = nullptr;
    std::size_t taille_ = 0;
};

// The samples of a PCM WAV of 16 bits at FrequenceSon, mono or stereo (the
// two channels are averaged); nullopt for anything else, or a file cut short
// before its first sample.
std::optional<Echantillons> DecoderWav(QByteArrayView octets);
// The same, but where the file's samples already are the ones played (one
// channel) they are read in place, not copied: `octets` must then outlive the cue, as the program's
// resources do. The game's cues are such files, so none of them is copied at
// start and a cue's pages are read only when it first plays.
std::optional<Echantillons> LireWavEnPlace(QByteArrayView octets);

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
// and the device opens then; without a device, or without a thread to play on
// (the system at its task limit), every cue is dropped at once and the game
// stays silent. Idle, the thread sleeps.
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
    std::jthread fil_;
};

} // namespace kwintel
