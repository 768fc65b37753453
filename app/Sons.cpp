// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sons.h"

#include <QDir>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace kwintel {

Sons::Sons(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("Sons")); }

Sons::~Sons() = default;

Sons::Repique Sons::RepiqueDe(Son son, int combo) noexcept {
    switch (son) {
    case Son::SonFinInitNiveau: return RepiqueFinInitNiveau;
    case Son::SonSelection: return RepiqueSelection;
    case Son::SonDeselection: return RepiqueDeselection;
    case Son::SonRotation: return RepiqueRotation;
    case Son::SonErreur: return RepiqueErreur;
    case Son::SonSuppression:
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
    default: return QStringLiteral("suppression%1.wav").arg(repique - RepiqueSuppression1 + 1);
    }
    return {};
}

bool Sons::Interrompt(Repique nouveau, Repique enCours) noexcept {
    return nouveau != Aucun && (enCours == nouveau || enCours == RepiqueErreur);
}

void Sons::Charger(const QString& dossier) {
    const bool ressource = dossier.startsWith(u':');
    for (int i = 0; i < NbRepiques; ++i) {
        const QString chemin = QDir(dossier).filePath(Fichier(static_cast<Repique>(i)));
        if (!QFile::exists(chemin)) continue;
        auto* effet = new QSoundEffect(this);
        effet->setSource(ressource ? QUrl(QStringLiteral("qrc") + chemin)
                                   : QUrl::fromLocalFile(chemin));
        delete std::exchange(effets_[i], effet);
    }
}

void Sons::Differer(const QString& dossier) { enAttente_ = dossier; }

void Sons::ChargerEnAttente() {
    if (enAttente_.isEmpty()) return;
    Charger(std::exchange(enAttente_, QString()));
}

void Sons::Jouer(Son son, int combo) { Lancer(RepiqueDe(son, combo)); }

void Sons::JouerCarillon() { Lancer(RepiqueCarillon); }

void Sons::Lancer(Repique repique) {
    if (!actif_ || repique == Aucun) return;
    ChargerEnAttente();
    if (!effets_[repique]) return;
    // stop() also drops a play still waiting for the sound to load.
    for (int i = 0; i < NbRepiques; ++i)
        if (effets_[i] && Interrompt(repique, static_cast<Repique>(i))) effets_[i]->stop();
    effets_[repique]->play();
    dernier_ = repique;
}

void Sons::DefinirActif(bool actif) {
    actif_ = actif;
    if (actif) return;
    for (QSoundEffect* effet : effets_)
        if (effet) effet->stop();
}

bool Sons::EstVide(Son son, int combo) {
    ChargerEnAttente();
    const Repique repique = RepiqueDe(son, combo);
    return repique == Aucun || !effets_[repique];
}

} // namespace kwintel
