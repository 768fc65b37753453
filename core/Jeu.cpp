// SPDX-License-Identifier: GPL-3.0-or-later
#include "Jeu.h"

#include "CasesOrdinaires.h"
#include "Niveaux.h"

#include <algorithm>

namespace kwintel {

const char* NomSon(Son son) noexcept {
    switch (son) {
    case Son::SonFinInitNiveau: return "SonFinInitNiveau";
    case Son::SonSelection: return "SonSelection";
    case Son::SonDeselection: return "SonDeselection";
    case Son::SonRotation: return "SonRotation";
    case Son::SonErreur: return "SonErreur";
    case Son::SonSuppression: return "SonSuppression";
    case Son::SonDescente: return "SonDescente";
    }
    return "?";
}

Jeu::Jeu(Plateforme& plateforme, uint32_t graine)
    : plateforme_(plateforme), generateur_(graine),
      tmrRotation_(plateforme, 999, [this] { TmrRotationTimer(); }),
      tmrSuppression_(plateforme, 999, [this] { TmrSuppressionTimer(); }),
      tmrDescente_(plateforme, 999, [this] { TmrDescenteTimer(); }),
      tmrNiveau25_(plateforme, 1000, [this] { TmrNiveau25Timer(); }) {}

bool Jeu::EstPiece(int colonne, int ligne) const {
    return LireCase(colonne, ligne, Lecture::Piece).EstPiece();
}

bool Jeu::EstPieceLibre(int colonne, int ligne) const {
    return LireCase(colonne, ligne, Lecture::PieceLibre).EstPieceLibre();
}

bool Jeu::EstPieceBloquee(int colonne, int ligne) const {
    return LireCase(colonne, ligne, Lecture::PieceBloquee).EstPieceBloquee();
}

bool Jeu::EstCaseVide(int colonne, int ligne) const {
    return LireCase(colonne, ligne, Lecture::CaseVide).EstCaseVide();
}

bool Jeu::EstCaseANettoyer(int colonne, int ligne) const {
    return LireCase(colonne, ligne, Lecture::CaseANettoyer).EstANettoyer();
}

Case Jeu::ValeurApresSuppression(Case code) {
    // The rule reads the type, and for a locked cell the colour too: each read
    // counts a bad code in its own counter, as the rule's own does.
    const Case cellule = Lire(Lire(code, Lecture::Suppression), Lecture::Type);
    if (cellule.GardeSaPieceALaSuppression()) Lire(cellule, Lecture::Couleur);
    if (cellule.EstTrouDuType()) plateforme_.AfficherMessage(Message::ErreurSuppression);
    return cellule.ApresSuppression();
}

void Jeu::Aff(int colonne, int ligne, Case cellule, bool dessiner) {
    if (!EstSurPlateau(colonne, ligne)) {
        ++Controles.AutoControle_10;
        return; // nothing outside the board is ever written
    }
    // A bad code is counted and stored all the same.
    Plateau[colonne][ligne] = cellule.Compter(Controles.AutoControle_10);
    if (dessiner) plateforme_.DessinerCase(colonne, ligne);
}

bool Jeu::PhaseEnCours() const noexcept {
    return tmrRotation_.Enabled() || tmrSuppression_.Enabled() || tmrDescente_.Enabled();
}

bool Jeu::MoulinageEnCours() const noexcept {
    return PhaseEnCours() || InitNiveauEnCours || ConseilEnCours;
}

bool Jeu::PauseBloquanteEnCours() const noexcept {
    // During a level start the fill runs on the descent timer; without it the
    // start is in its one-second look or in the clean-up pauses of the fill.
    return ConseilEnCours || (InitNiveauEnCours && !tmrDescente_.Enabled());
}

void Jeu::AjouterEcouteur(EcouteurJeu& ecouteur) { ecouteurs_.push_back(&ecouteur); }

void Jeu::RetirerEcouteur(EcouteurJeu& ecouteur) {
    for (EcouteurJeu*& place : ecouteurs_)
        if (place == &ecouteur) place = nullptr;
    if (notifications_ == 0) std::erase(ecouteurs_, nullptr);
}

Avancement Jeu::MesurerAvancement() const noexcept {
    Avancement avancement;
    avancement.Niveau = Niveau;
    avancement.Coups = static_cast<int>(LstCoups.size());
    for (int c = 1; c <= NbColonnes; ++c) {
        for (int l = 1; l <= NbLignes; ++l) {
            const Case cellule = Plateau[c][l];
            if (cellule.HorsDomaine()) {
                avancement.CouchesRestantes += cellule.Couches();
                avancement.VerrousRestants += cellule.Verrous();
            } else { // the common case, from the table
                const ProprietesCase& p = Proprietes(cellule);
                avancement.CouchesRestantes += p.Couches;
                avancement.VerrousRestants += p.Verrous;
            }
        }
    }
    return avancement;
}

void Jeu::SignalerRepos() {
    if (!MoulinageEnCours()) Notifier([](EcouteurJeu& e) { e.AuRepos(); });
}

void Jeu::RemiseAZero() {
    LstCoups.clear();
    Controles = {};
    ModeDebug = false;
}

void Jeu::Arreter() {
    for (Minuterie* minuterie : {&tmrRotation_, &tmrSuppression_, &tmrDescente_, &tmrNiveau25_})
        minuterie->SetEnabled(false);
    InitNiveauEnCours = false;
    ConseilEnCours = false;
    NiveauGagneEnAttente = false; // no level starts once the game is closing
}

std::optional<InstantanePartie> Jeu::Sauvegarder() const {
    if (MoulinageEnCours() || Niveau < 1) return std::nullopt;
    InstantanePartie partie;
    partie.Etat = Etat();
    partie.Etat.ModeDebug = false;
    partie.Facile = plateforme_.EstCoche(Commande::JeuFacile);
    partie.Rapide = plateforme_.EstCoche(Commande::JeuRapide);
    partie.IntervalleRotation = tmrRotation_.Interval();
    partie.IntervalleSuppression = tmrSuppression_.Interval();
    partie.IntervalleDescente = tmrDescente_.Interval();
    partie.Niveau25Actif = tmrNiveau25_.Enabled();
    if (partie.Niveau25Actif) {
        // A host that cannot tell gives the whole interval.
        const int64_t restant = tmrNiveau25_.Restant();
        const int64_t intervalle = tmrNiveau25_.Interval();
        partie.Niveau25Restant =
            static_cast<int32_t>(restant < 0 || restant > intervalle ? intervalle : restant);
    }
    partie.Generateur = generateur_.Etat();
    return partie;
}

void Jeu::Restaurer(const InstantanePartie& partie) {
    const bool debug = ModeDebug;
    static_cast<EtatJeu&>(*this) = partie.Etat;
    ModeDebug = debug;
    InitNiveauEnCours = ConseilEnCours = NiveauGagneEnAttente = false;
    plateforme_.Cocher(Commande::JeuFacile, partie.Facile);
    plateforme_.Cocher(Commande::JeuRapide, partie.Rapide);
    generateur_.Restaurer(partie.Generateur);
    for (Minuterie* minuterie : {&tmrRotation_, &tmrSuppression_, &tmrDescente_, &tmrNiveau25_})
        minuterie->SetEnabled(false);
    tmrRotation_.SetInterval(partie.IntervalleRotation);
    tmrSuppression_.SetInterval(partie.IntervalleSuppression);
    tmrDescente_.SetInterval(partie.IntervalleDescente);
    if (partie.Niveau25Actif)
        tmrNiveau25_.ActiverApres(static_cast<uint32_t>(std::max(partie.Niveau25Restant, 0)));
    plateforme_.DefinirTitre(Niveau);
    plateforme_.Repeindre();
    if (Ecoute()) {
        const Avancement avancement = MesurerAvancement();
        Notifier([&avancement](EcouteurJeu& e) { e.PartieRestauree(avancement); });
    }
}

int Jeu::TirerUneCouleurAuHasard() {
    const std::string_view couleurs = CouleursAutorisees(Niveau);
    if (couleurs.empty()) return 0; // no level: nothing to draw from
    return couleurs[generateur_.Tirer(static_cast<uint32_t>(couleurs.size()))] - '0';
}

bool Jeu::FormentUneLigne(int c1, int l1, int c2, int l2, int c3, int l3) const {
    if (!EstSurPlateau(c1, l1) || !EstSurPlateau(c2, l2) || !EstSurPlateau(c3, l3)) return false;
    if (!EstPiece(c1, l1) || !EstPiece(c2, l2) || !EstPiece(c3, l3)) return false;
    const int couleur = LireCase(c1, l1, Lecture::Couleur).Couleur();
    return LireCase(c2, l2, Lecture::Couleur).Couleur() == couleur &&
           LireCase(c3, l3, Lecture::Couleur).Couleur() == couleur;
}

bool Jeu::EstDansUneLigne(int c, int l) const {
    return FormentUneLigne(c - 2, l, c - 1, l, c, l) || FormentUneLigne(c - 1, l, c, l, c + 1, l) ||
           FormentUneLigne(c, l, c + 1, l, c + 2, l) || FormentUneLigne(c, l - 2, c, l - 1, c, l) ||
           FormentUneLigne(c, l - 1, c, l, c, l + 1) || FormentUneLigne(c, l, c, l + 1, c, l + 2);
}

namespace {
// The seed of the search that tells whether a shuffle can help, and that
// Melanger falls back on: any fixed value, so the answer is always the same.
constexpr uint32_t GraineRecoursMelange = 20261218;
constexpr int EssaisMelange = 100;
constexpr int EssaisRecoursMelange = 400;
} // namespace

bool Jeu::EstBloque() const {
    return Niveau >= 1 && !MoulinageEnCours() && LstCoups.empty() &&
           MesurerAvancement().CouchesRestantes > 0;
}

bool Jeu::MelangePossible() const {
    if (!EstBloque()) return false;
    Hasard recours(GraineRecoursMelange);
    return ChercherMelange(Plateau, recours, EssaisRecoursMelange).has_value();
}

bool Jeu::Melanger() {
    if (!EstBloque()) return false;
    auto deplacements = ChercherMelange(Plateau, generateur_, EssaisMelange);
    if (!deplacements) {
        Hasard recours(GraineRecoursMelange);
        deplacements = ChercherMelange(Plateau, recours, EssaisRecoursMelange);
    }
    if (!deplacements) return false;
    // The cells keep their types; only the colours travel.
    for (const GemmeDeplacee& d : *deplacements) {
        const PointCase a = d.Arrivee;
        Aff(a.Colonne, a.Ligne, Plateau[a.Colonne][a.Ligne].AvecCouleur(d.Couleur), true);
    }
    // The move list first: its repaint, with the easy mode's arrows, must not
    // cut short what the listeners make of the shuffle.
    CalculerLstCoups();
    Notifier([&deplacements](EcouteurJeu& e) { e.PlateauMelange(*deplacements); });
    SignalerRepos();
    return true;
}

} // namespace kwintel
