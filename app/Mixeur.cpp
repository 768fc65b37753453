// SPDX-License-Identifier: GPL-3.0-or-later
#include "Mixeur.h"

#include "Fils.h"

#include <QtEndian>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <limits>
#include <utility>

#include <pthread.h>

namespace kwintel {

namespace {

// 10 ms: a stop or a new cue reaches the device within a block or so.
constexpr int TailleBloc = FrequenceSon / 100;
// What the device holds ahead of the sound heard: short enough for a cue to
// follow its click, long enough not to break up on a busy machine.
constexpr unsigned LatenceMicrosecondes = 60000;

std::uint32_t Mot32(const char* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

std::uint16_t Mot16(const char* p) {
    std::uint16_t v = 0;
    std::memcpy(&v, p, 2);
    return qFromLittleEndian(v);
}

// ALSA says why a device cannot open on stderr by default; a machine without
// sound is normal, and the game is then silent without a word.
void Taire(const char*, int, const char*, int, const char*, ...) {}

class SortieAlsa : public SortieSon {
public:
    ~SortieAlsa() override {
        if (pcm_) snd_pcm_close(pcm_);
    }

    bool Ouvrir() override {
        snd_lib_error_set_handler(Taire);
        // Non-blocking: a write that waits for room is a poll the mixer can
        // give up when the game ends.
        if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
            pcm_ = nullptr;
            return false;
        }
        if (snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                               FrequenceSon, 1, LatenceMicrosecondes) < 0) {
            snd_pcm_close(std::exchange(pcm_, nullptr));
            return false;
        }
        // The device holds what it needs; ALSA's configuration tree, parsed
        // to find it, would stay in memory unused.
        snd_config_update_free_global();
        return true;
    }

    bool Ecrire(const std::int16_t* echantillons, int n,
                const std::atomic<bool>& abandon) override {
        while (n > 0 && !abandon) {
            const snd_pcm_sframes_t ecrits = snd_pcm_writei(pcm_, echantillons, n);
            if (ecrits == -EAGAIN) {
                snd_pcm_wait(pcm_, 50);
            } else if (ecrits < 0) {
                // An underrun after a quiet spell, or a suspend: start again.
                if (snd_pcm_recover(pcm_, static_cast<int>(ecrits), 1) < 0) return false;
            } else {
                echantillons += ecrits;
                n -= static_cast<int>(ecrits);
            }
        }
        return true;
    }

private:
    snd_pcm_t* pcm_ = nullptr;
};

} // namespace

namespace {

// Where a WAV's samples are: their first byte, how many frames, how many
// channels.
struct DonneesWav {
    const char* debut;
    qsizetype trames;
    int canaux;
};

std::optional<DonneesWav> TrouverDonnees(QByteArrayView octets) {
    const char* p = octets.data();
    const qsizetype taille = octets.size();
    if (taille < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int canaux = 0;
    bool format = false;
    for (qsizetype i = 12; i + 8 <= taille;) {
        const std::uint32_t longueur = Mot32(p + i + 4);
        const char* bloc = p + i + 8;
        const qsizetype reste = taille - i - 8;
        if (std::memcmp(p + i, "fmt ", 4) == 0) {
            if (longueur < 16 || reste < 16) return std::nullopt;
            canaux = Mot16(bloc + 2);
            format = Mot16(bloc) == 1 && (canaux == 1 || canaux == 2) &&
                     Mot32(bloc + 4) == FrequenceSon && Mot16(bloc + 14) == 16;
            if (!format) return std::nullopt;
        } else if (std::memcmp(p + i, "data", 4) == 0) {
            if (!format) return std::nullopt;
            // A file cut short keeps what it holds.
            const qsizetype octetsUtiles = std::min<qsizetype>(longueur, reste);
            const qsizetype n = octetsUtiles / (2 * canaux);
            if (n == 0) return std::nullopt;
            return DonneesWav{bloc, n, canaux};
        }
        // Chunks are padded to an even length.
        i += 8 + static_cast<qsizetype>(longueur) + (longueur & 1);
    }
    return std::nullopt;
}

Echantillons Decoder(const DonneesWav& donnees) {
    std::vector<std::int16_t> echantillons(static_cast<std::size_t>(donnees.trames));
    for (qsizetype k = 0; k < donnees.trames; ++k) {
        const char* e = donnees.debut + k * 2 * donnees.canaux;
        int somme = static_cast<std::int16_t>(Mot16(e));
        if (donnees.canaux == 2) somme = (somme + static_cast<std::int16_t>(Mot16(e + 2))) / 2;
        echantillons[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(somme);
    }
    return Echantillons(echantillons);
}

} // namespace

std::optional<Echantillons> DecoderWav(QByteArrayView octets) {
    const auto donnees = TrouverDonnees(octets);
    if (!donnees) return std::nullopt;
    return Decoder(*donnees);
}

std::optional<Echantillons> LireWavEnPlace(QByteArrayView octets) {
    const auto donnees = TrouverDonnees(octets);
    if (!donnees) return std::nullopt;
    if (donnees->canaux == 1)
        return Echantillons::EnPlace(donnees->debut, static_cast<std::size_t>(donnees->trames));
    return Decoder(*donnees);
}

std::unique_ptr<SortieSon> SortieSysteme() { return std::make_unique<SortieAlsa>(); }

struct Mixeur::Etat {
    std::unique_ptr<SortieSon> sortie;
    mutable std::mutex verrou;
    std::condition_variable reveil;
    std::condition_variable termine;
    std::vector<Voix> voix;
    std::atomic<bool> fin{false};
    bool muet = false; // no device: cues are dropped
    bool fini = false; // the thread has left its loop
};

Mixeur::Mixeur(std::unique_ptr<SortieSon> sortie) : etat_(std::make_shared<Etat>()) {
    etat_->sortie = std::move(sortie);
}

Mixeur::~Mixeur() {
    if (!fil_.joinable()) return;
    {
        const std::lock_guard verrou(etat_->verrou);
        etat_->fin = true;
    }
    etat_->reveil.notify_all();
    std::unique_lock verrou(etat_->verrou);
    // A device that never answers must not keep the game from ending: the
    // thread then runs on alone on the state it shares, until the process
    // ends.
    if (etat_->termine.wait_for(verrou, std::chrono::seconds(2), [this] { return etat_->fini; })) {
        verrou.unlock();
        fil_.join();
    } else {
        verrou.unlock();
        fil_.detach();
    }
}

void Mixeur::Jouer(int voix, std::shared_ptr<const Echantillons> cue) {
    if (!cue || cue->empty()) return;
    {
        const std::lock_guard verrou(etat_->verrou);
        if (etat_->muet) return;
        etat_->voix.push_back({voix, std::move(cue)});
    }
    if (!fil_.joinable()) {
        std::error_code raison;
        fil_ = LancerFil(
            LieuFil::Mixeur, [etat = etat_] { Boucle(etat); }, raison);
        if (!fil_.joinable()) {
            // No thread to play on: silent from now on, as without a device.
            const std::lock_guard verrou(etat_->verrou);
            etat_->muet = true;
            etat_->voix.clear();
            return;
        }
    }
    etat_->reveil.notify_all();
}

void Mixeur::Arreter(int voix) {
    const std::lock_guard verrou(etat_->verrou);
    std::erase_if(etat_->voix, [voix](const Voix& v) { return v.numero == voix; });
}

void Mixeur::ArreterTout() {
    const std::lock_guard verrou(etat_->verrou);
    etat_->voix.clear();
}

bool Mixeur::Sonne(int voix) const {
    const std::lock_guard verrou(etat_->verrou);
    return std::any_of(etat_->voix.begin(), etat_->voix.end(),
                       [voix](const Voix& v) { return v.numero == voix; });
}

void Mixeur::Mixer(std::vector<Voix>& voix, std::int16_t* sortie, int n) {
    std::array<int, TailleBloc> somme{};
    for (int debut = 0; debut < n; debut += TailleBloc) {
        const int longueur = std::min(TailleBloc, n - debut);
        std::fill_n(somme.begin(), longueur, 0);
        for (Voix& v : voix) {
            const auto reste = v.cue->size() - v.position;
            const int k = static_cast<int>(std::min<std::size_t>(reste, longueur));
            const Echantillons& e = *v.cue;
            for (int i = 0; i < k; ++i)
                somme[static_cast<std::size_t>(i)] += e[v.position + static_cast<std::size_t>(i)];
            v.position += static_cast<std::size_t>(k);
        }
        for (int i = 0; i < longueur; ++i)
            sortie[debut + i] = static_cast<std::int16_t>(
                std::clamp(somme[static_cast<std::size_t>(i)],
                           static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                           static_cast<int>(std::numeric_limits<std::int16_t>::max())));
    }
    std::erase_if(voix, [](const Voix& v) { return v.position >= v.cue->size(); });
}

void Mixeur::Boucle(std::shared_ptr<Etat> etat) {
    // The game's close signals are for its main thread, whatever this one is
    // doing.
    sigset_t tous;
    sigfillset(&tous);
    pthread_sigmask(SIG_BLOCK, &tous, nullptr);

    bool ouvert = etat->sortie->Ouvrir();
    std::array<std::int16_t, TailleBloc> bloc{};
    for (;;) {
        {
            std::unique_lock verrou(etat->verrou);
            if (!ouvert) {
                etat->muet = true;
                etat->voix.clear();
            }
            etat->reveil.wait(verrou, [&etat] { return etat->fin || !etat->voix.empty(); });
            if (etat->fin) break;
            Mixer(etat->voix, bloc.data(), TailleBloc);
        }
        if (!etat->sortie->Ecrire(bloc.data(), TailleBloc, etat->fin)) ouvert = false;
    }
    etat->sortie.reset();
    {
        const std::lock_guard verrou(etat->verrou);
        etat->fini = true;
    }
    etat->termine.notify_all();
}

} // namespace kwintel
