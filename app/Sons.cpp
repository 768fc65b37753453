// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sons.h"

#include <QDir>
#include <QFile>
#include <QResource>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace kwintel {

Sons::Sons(QObject* parent) : Sons(SortieSysteme(), parent) {}

Sons::Sons(std::unique_ptr<SortieSon> sortie, QObject* parent)
    : QObject(parent), mixeur_(std::move(sortie)) {
    setObjectName(QStringLiteral("Sons"));
}

Sons::~Sons() = default;

// The switch has no default case, so a Son value outside the listed ones falls through to the
// final return and stays silent.
Sons::Repique Sons::RepiqueDe(Son son, int combo) noexcept {
    switch (son) {
    case Son::SonFinInitNiveau: return RepiqueFinInitNiveau;
    case Son::SonSelection: return RepiqueSelection;
    case Son::SonDeselection: return RepiqueDeselection;
    case Son::SonRotation: return RepiqueRotation;
    case Son::SonErreur: return RepiqueErreur;
    case Son::SonSuppression:
        // PasSuppression is 8, so combo 3 gives RepiqueSuppression1 + 2, while 12 is clamped to 8
        // and gives RepiqueSuppression1 + 7, the last value before RepiqueCarillon.
        return static_cast<Repique>(RepiqueSuppression1 + std::clamp(combo, 1, PasSuppression) - 1);
    case Son::SonDescente: return Aucun;
    }
    return Aucun;
}

QString Sons::Fichier(Repique repique) {
    switch (repique) {
    case Aucun:
    case NbRepiques: break;
    case RepiqueFinInitNiveau: return QStringLiteral("fininitniveau.wav");
    case RepiqueSelection: return QStringLiteral("selection.wav");
    case RepiqueDeselection: return QStringLiteral("deselection.wav");
    case RepiqueRotation: return QStringLiteral("rotation.wav");
    case RepiqueErreur: return QStringLiteral("erreur.wav");
    case RepiqueCarillon: return QStringLiteral("carillon.wav");
    // Serves the removal cues, numbered from 1: RepiqueSuppression1 + 2 gives suppression3.wav. A
    // new enumerator without its own case would also land here.
    default: return QStringLiteral("suppression%1.wav").arg(repique - RepiqueSuppression1 + 1);
    }
    return {};
}

bool Sons::Interrompt(Repique nouveau, Repique enCours) noexcept {
    // Without the Aucun test, a silent slot would cut the error sound.
    return nouveau != Aucun && (enCours == nouveau || enCours == RepiqueErreur);
}

void Sons::Charger(const QString& dossier) {
    for (int i = 0; i < NbRepiques; ++i) {
        QFile fichier(QDir(dossier).filePath(Fichier(static_cast<Repique>(i))));
        // A missing file is skipped without a word; one that is there but gives no samples is
        // reported below. Either way the slot keeps what it held before.
        if (!fichier.exists()) continue;
        std::optional<Echantillons> cue;
        // A cue stored as it is in the program is played from there: no copy
        // at start, and its pages are read when it first plays.
        const QResource ressource(fichier.fileName());
        // Compressed resources and plain files on disk take the other branch, which decodes a copy
        // read into memory.
        if (ressource.isValid() && ressource.compressionAlgorithm() == QResource::NoCompression)
            cue = LireWavEnPlace(QByteArrayView(ressource.data(), ressource.size()));
        else if (fichier.open(QIODevice::ReadOnly))
            cue = DecoderWav(fichier.readAll());
        if (!cue) {
            std::fprintf(stderr, "kwintel: cannot play %s, its cue stays silent\n",
                         fichier.fileName().toLocal8Bit().constData());
            continue;
        }
        cues_[static_cast<std::size_t>(i)] = std::make_shared<const Echantillons>(std::move(*cue));
    }
}

int Sons::NbCharges() const noexcept {
    return static_cast<int>(
        std::count_if(cues_.begin(), cues_.end(), [](const auto& cue) { return cue != nullptr; }));
}

void Sons::Jouer(Son son, int combo) { Lancer(RepiqueDe(son, combo)); }

void Sons::JouerCarillon() { Lancer(RepiqueCarillon); }

void Sons::Lancer(Repique repique) {
    // Aucun is -1, so it must be ruled out before it can index cues_.
    if (!actif_ || repique == Aucun) return;
    if (!cues_[repique]) return;
    // Mixer voices are numbered by Repique, the new cue's own included, so the stops have to come
    // before Jouer.
    for (int i = 0; i < NbRepiques; ++i)
        if (Interrompt(repique, static_cast<Repique>(i))) mixeur_.Arreter(i);
    mixeur_.Jouer(repique, cues_[repique]);
    dernier_ = repique;
}

void Sons::DefinirActif(bool actif) {
    actif_ = actif;
    // Switching back on resumes nothing; the next cue is simply heard.
    if (actif) return;
    mixeur_.ArreterTout();
}

bool Sons::EstVide(Son son, int combo) {
    const Repique repique = RepiqueDe(son, combo);
    // Looks at the cue alone, not at actif_: a loaded slot is not empty while sound is off.
    return repique == Aucun || !cues_[repique];
}

} // namespace kwintel
