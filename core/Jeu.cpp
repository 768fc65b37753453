#include "Jeu.h"

#include "Niveaux.h"
#include "Textes.h"

#include <cstdlib>

namespace kwintel {

namespace {

// |code| without overflow for the most negative code.
int64_t Absolu(int32_t code) { return code < 0 ? -int64_t{code} : int64_t{code}; }

bool HorsDomaine(int32_t code) { return code < 0 || code > 99; }

// The shape shared by the five cell tests: off the board is false, a code out of
// range is counted and judged by its absolute value.
template <typename Regle>
bool TesterCase(const TPlateau& plateau, int32_t& compteur, int colonne, int ligne, Regle regle) {
    if (!EstSurPlateau(colonne, ligne)) {
        ++compteur;
        return false;
    }
    const int32_t code = plateau[colonne][ligne];
    if (HorsDomaine(code)) ++compteur;
    const int64_t a = Absolu(code);
    if (a > 99) return false;
    return regle(static_cast<int>(a / 10), static_cast<int>(a % 10));
}

} // namespace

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
    return TesterCase(Plateau, Controles.AutoControle_01, colonne, ligne,
                      [](int type, int couleur) { return type >= 1 && couleur >= 1; });
}

bool Jeu::EstPieceLibre(int colonne, int ligne) const {
    return TesterCase(Plateau, Controles.AutoControle_02, colonne, ligne,
                      [](int type, int couleur) { return type >= 1 && type <= 3 && couleur >= 1; });
}

bool Jeu::EstPieceBloquee(int colonne, int ligne) const {
    return TesterCase(Plateau, Controles.AutoControle_03, colonne, ligne,
                      [](int type, int couleur) { return type >= 4 && couleur >= 1; });
}

bool Jeu::EstCaseVide(int colonne, int ligne) const {
    return TesterCase(Plateau, Controles.AutoControle_04, colonne, ligne,
                      [](int type, int couleur) { return type >= 1 && couleur == 0; });
}

bool Jeu::EstCaseANettoyer(int colonne, int ligne) const {
    return TesterCase(Plateau, Controles.AutoControle_06, colonne, ligne, [](int type, int) {
        return type == 2 || type == 3 || type == 5 || type == 6 || type == 8 || type == 9;
    });
}

int Jeu::TypeCase(int32_t code) const {
    if (HorsDomaine(code)) ++Controles.AutoControle_08;
    return static_cast<int>(Absolu(code) / 10 % 10);
}

int Jeu::CouleurCase(int32_t code) const {
    if (HorsDomaine(code)) ++Controles.AutoControle_07;
    return static_cast<int>(Absolu(code) % 10);
}

int32_t Jeu::ValeurApresSuppression(int32_t code) {
    if (HorsDomaine(code)) ++Controles.AutoControle_09;
    const int type = TypeCase(code);
    switch (type) {
    case 0: plateforme_.AfficherMessage(MessageErreurSuppression); return 10;
    case 1:
    case 2: return 10;
    case 3: return 20;
    default: return CouleurCase(code) + 10 * (type - 3);
    }
}

void Jeu::Aff(int colonne, int ligne, int32_t code, bool dessiner) {
    const bool surPlateau = EstSurPlateau(colonne, ligne);
    if (!surPlateau || HorsDomaine(code)) ++Controles.AutoControle_10;
    if (!surPlateau) return; // nothing outside the board is ever written
    Plateau[colonne][ligne] = code;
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

int Jeu::TirerUneCouleurAuHasard() {
    const std::string_view couleurs = CouleursAutorisees(Niveau);
    if (couleurs.empty()) return 0; // no level: nothing to draw from
    return couleurs[generateur_.Tirer(static_cast<uint32_t>(couleurs.size()))] - '0';
}

bool Jeu::FormentUneLigne(int c1, int l1, int c2, int l2, int c3, int l3) const {
    if (!EstSurPlateau(c1, l1) || !EstSurPlateau(c2, l2) || !EstSurPlateau(c3, l3)) return false;
    if (!EstPiece(c1, l1) || !EstPiece(c2, l2) || !EstPiece(c3, l3)) return false;
    const int couleur = CouleurCase(Plateau[c1][l1]);
    return CouleurCase(Plateau[c2][l2]) == couleur && CouleurCase(Plateau[c3][l3]) == couleur;
}

bool Jeu::EstDansUneLigne(int c, int l) const {
    return FormentUneLigne(c - 2, l, c - 1, l, c, l) || FormentUneLigne(c - 1, l, c, l, c + 1, l) ||
           FormentUneLigne(c, l, c + 1, l, c + 2, l) || FormentUneLigne(c, l - 2, c, l - 1, c, l) ||
           FormentUneLigne(c, l - 1, c, l, c, l + 1) || FormentUneLigne(c, l, c, l + 1, c, l + 2);
}

} // namespace kwintel
