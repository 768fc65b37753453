// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Mixeur.h"
#include "Plateforme.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

namespace kwintel {

// The game's sound cues. Each slot holds a short WAV from the resources
// (see Repique): selection, deselection, swap, the error of a refused swap,
// a removal (one of several cues, higher with each removal of a cascade) and
// the end of a level's first fill. The descent slot stays silent: it fires on
// every gravity tick. The level-won chime is not a slot; the window plays it.
//
// What a cue stops. Once, every slot but the error one was empty, and an
// empty slot only silenced what still played. Now that the slots hold
// sounds, an empty slot does nothing at all: otherwise the silent descent
// slot, fired on every gravity tick, would cut each removal cue short. A cue
// stops the error sound (the player has moved on) and an earlier play of
// itself; any other cue still ringing is left to end, mixed with the new one.
// The cues are short and soft-edged, so they never stack up.
//
// The cues are read once (in place where they lie in the resources) and
// mixed by a Mixeur of our own on the system's sound device: a full media
// framework (its threads, codecs and network stack) would weigh more than
// the whole game for fourteen short WAVs.
//
// Without a sound device the game is simply silent: playing never blocks and
// never fails loudly.
class Sons : public QObject {
public:
    // The cue files, each loaded into its own player.
    enum Repique {
        Aucun = -1,
        RepiqueFinInitNiveau,
        RepiqueSelection,
        RepiqueDeselection,
        RepiqueRotation,
        RepiqueErreur,
        RepiqueSuppression1, // ... up to RepiqueSuppression1 + PasSuppression - 1
        RepiqueCarillon = RepiqueSuppression1 + 8,
        NbRepiques,
    };
    static constexpr int PasSuppression = RepiqueCarillon - RepiqueSuppression1;

    explicit Sons(QObject* parent = nullptr);
    // Plays on `sortie` instead of the system's device.
    explicit Sons(std::unique_ptr<SortieSon> sortie, QObject* parent = nullptr);
    ~Sons() override;

    // Which cue a slot plays, `combo` being the removal count of the cascade
    // (used by the removal slot only; below 1 counts as 1, past the last step
    // the last cue serves). Aucun for a silent slot.
    static Repique RepiqueDe(Son son, int combo = 1) noexcept;
    // The cue's file name, in the resources and in assets/.
    static QString Fichier(Repique repique);
    // Whether playing `nouveau` stops `enCours` if it still plays.
    static bool Interrompt(Repique nouveau, Repique enCours) noexcept;

    // Loads every cue from the folder `dossier` (the resources by default); a
    // file that is missing or not a WAV the mixer plays leaves its cue silent.
    void Charger(const QString& dossier = QStringLiteral(":/"));

    // Plays the slot's cue, if it holds one and sound is on.
    void Jouer(Son son, int combo = 1);
    // The level-won chime.
    void JouerCarillon();

    // Sound on or off, for everything, the error sound included. Switching
    // off silences what is playing. On at start.
    void DefinirActif(bool actif);
    bool EstActif() const noexcept { return actif_; }

    // Whether the slot has no sound to play (silent by design, or its file
    // was missing).
    bool EstVide(Son son, int combo = 1);
    // The last cue actually started (Aucun before any); for the tests.
    Repique DernierJoue() const noexcept { return dernier_; }
    // Whether the cue is still playing.
    bool Sonne(Repique repique) const { return mixeur_.Sonne(repique); }
    // How many cues are loaded.
    int NbCharges() const noexcept;

private:
    void Lancer(Repique repique);

    std::array<std::shared_ptr<const Echantillons>, NbRepiques> cues_{};
    Mixeur mixeur_;
    bool actif_ = true;
    Repique dernier_ = Aucun;
};

} // namespace kwintel
