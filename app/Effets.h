// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Case.h"
#include "Evenements.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

class QPainter;

namespace kwintel {

class BoitePeinture;
class Jeu;
struct Victoire;

// A gem colour's own colour, as its sprite shows it (1 green ... 9 pink); a
// neutral grey for any other digit.
QColor CouleurDeGemme(int couleur) noexcept;

// What one removal cycle did to one marked cell, told by its code as it was
// when marked: a cell without a lock lost its gem, and a layer if it had one;
// a locked cell lost one lock and kept its gem.
struct CaseRetiree {
    PointCase Cellule;
    Case Avant;
};

// The rewards drawn over the board, as a model of what shows at a given
// moment: each removed gem bursts into a spray of its colour, a worn layer
// breaks into shards, an opened lock springs off, a "+N" rises where layers
// were worn, from the second cycle of a cascade a word grows over the board,
// and a level won gets sparks across the board with its stars one by one.
//
// Driven by elapsed milliseconds on a clock of its own (Maintenant), so that
// everything can be asked for any moment: nothing here runs by itself. The
// board draws it in its logical 760 x 520 pixels through the painter it
// paints with, all of it vector shapes and text outlines, sharp at any
// density and under any scale the painter carries. It only ever reads what
// the rules reported: it times nothing of the game's.
class Effets {
public:
    // How long each lasts at the normal pace, in ms; in fast mode every
    // effect added takes half as long.
    static constexpr int DureeEclats = 320; // a removed gem's spray
    static constexpr int DureeCouche = 440; // a worn layer's shards
    static constexpr int DureeVerrou = 480; // an opened lock springing off
    static constexpr int DureeGain = 900;   // the "+N" rising
    static constexpr int DureeMot = 1000;   // the cascade word
    static constexpr int DureeFete = 2000;  // a level won
    // Between two stars of a won level: the chime's notes, which keep their
    // time in fast mode too.
    static constexpr int EcartEtoiles = 110;
    static constexpr int EtincellesParGemme = 9;
    // The cascade word's size: from the second cycle, a step bigger for each
    // cycle more, up to a cap.
    static constexpr int TailleMot = 30;
    static constexpr int PasTailleMot = 7;
    static constexpr int TailleMotMax = 60;

    Effets();

    // Fast mode: the effects added from now on are shorter.
    void DefinirRapide(bool rapide) noexcept { rapide_ = rapide; }
    bool Rapide() const noexcept { return rapide_; }

    // Milliseconds since the model was made: the clock the board draws by.
    qint64 Maintenant() const { return horloge_.elapsed(); }

    // One removal cycle at `ms`, the `combo`th of its turn. `gabaritGain`
    // words the pop-up ("+%1" for the layers worn by one group of cells),
    // `gabaritMot` the cascade word ("Cascade ×%1!"), which shows from the
    // second cycle on and replaces the one before.
    void AjouterCycle(qint64 ms, const std::vector<CaseRetiree>& cases, int combo,
                      const QString& gabaritGain, const QString& gabaritMot);
    // A level won at `ms`: sparks across the board in the level's gem
    // `couleurs` (digits), and `etoiles` stars out of three appearing one by
    // one; no stars at all when `etoiles` is negative (a win with no stars
    // to give, the robot's or a jump's).
    void AjouterFete(qint64 ms, int etoiles, const std::vector<int>& couleurs);
    // The board is another one: what belongs to its cells goes; the
    // cascade word and a won level's celebration stay over the next start.
    void OublierCases();
    // Forgets what is over at `ms`.
    void Elaguer(qint64 ms);

    // Whether anything is still to be drawn at `ms` or later.
    bool EnCours(qint64 ms) const;
    // Where what is drawn at `ms` lies, in board pixels (empty when nothing).
    QRectF Zone(qint64 ms) const;
    void Peindre(QPainter& peintre, qint64 ms) const;

    // What shows at `ms`, for the tests and the capture tool.
    struct GainVu {
        QString Texte;
        QPointF Centre;
        double Opacite = 0;
    };
    struct MotVu {
        QString Texte;
        double Taille = 0; // pixel size of its letters, scale included
    };
    int Particules(qint64 ms) const;
    std::vector<QColor> CouleursParticules(qint64 ms) const;
    int Eclats(qint64 ms) const;  // shards of worn layers
    int Verrous(qint64 ms) const; // opened locks on their way off
    std::vector<GainVu> Gains(qint64 ms) const;
    std::optional<MotVu> Mot(qint64 ms) const;
    int EtoilesVisibles(qint64 ms) const;
    // The stars the celebration gives (none when it has no stars to show).
    int EtoilesGagnees() const noexcept { return fete_ ? fete_->Etoiles : -1; }

private:
    struct Particule {
        QPointF Depart;
        QPointF Vitesse; // px/s
        double Gravite = 0;
        QColor Couleur;
        double Rayon = 3;
        qint64 Debut = 0;
        int Duree = 1;
        bool Etincelle = false; // a four-pointed sparkle rather than a drop
    };
    struct Eclat {
        QPolygonF Forme; // around its own centre
        QPointF Centre;
        QPointF Vitesse;
        double Rotation = 0; // degrees per second
        QColor Couleur;
        QColor Arete;
        qint64 Debut = 0;
        int Duree = 1;
    };
    struct Verrou {
        QPointF Centre;
        bool Noir = false;
        double Sens = 1; // which way it tips
        qint64 Debut = 0;
        int Duree = 1;
    };
    struct Gain {
        QString Texte;
        QPointF Centre;
        qint64 Debut = 0;
        int Duree = 1;
    };
    struct MotCascade {
        QString Texte;
        int Combo = 2;
        qint64 Debut = 0;
        int Duree = 1;
    };
    struct Fete {
        int Etoiles = -1;
        qint64 Debut = 0;
        int Duree = 1;
    };

    int Duree(int normale) const noexcept { return rapide_ ? normale / 2 : normale; }
    static GainVu VuDe(const Gain& gain, qint64 ms);
    double Hasard(double min, double max);
    void Gerbe(QPointF centre, const QColor& couleur, int nombre, qint64 debut, int duree,
               double vitesseMin, double vitesseMax, double rayon, bool etincelles);
    QPointF PositionEtoile(int i) const;

    QElapsedTimer horloge_;
    bool rapide_ = false;
    // The effects' own draws: the game's generator is the rules' alone.
    std::minstd_rand alea_;
    std::vector<Particule> particules_;
    std::vector<Eclat> eclats_;
    std::vector<Verrou> verrous_;
    std::vector<Gain> gains_;
    std::optional<MotCascade> mot_;
    std::optional<Fete> fete_;
};

// Feeds the board's effects from the rules' events: each removal cycle (the
// marked cells read from the game as they stand at that moment, read only),
// each level won. It only listens. Registered with the game for its whole
// life; destroy it before the game and the board.
class SuiviEffets final : public EcouteurJeu {
public:
    // `langue` words the texts at the moment they show, `rapide` tells the
    // fast mode's mark, `victoire` the win just weighed (its stars), or null.
    SuiviEffets(Jeu& jeu, BoitePeinture& boite, std::function<int32_t()> langue,
                std::function<bool()> rapide, std::function<const Victoire*()> victoire);
    ~SuiviEffets() override;
    SuiviEffets(const SuiviEffets&) = delete;
    SuiviEffets& operator=(const SuiviEffets&) = delete;

    void CycleSuppression(const BilanCycle& bilan) override;
    void NiveauCommence(const Avancement&) override;
    void NiveauGagne(int32_t niveau) override;
    void DernierNiveauGagne() override;

private:
    void Feter(int32_t niveau);

    Jeu& jeu_;
    BoitePeinture& boite_;
    std::function<int32_t()> langue_;
    std::function<bool()> rapide_;
    std::function<const Victoire*()> victoire_;
};

} // namespace kwintel
