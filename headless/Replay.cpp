// SPDX-License-Identifier: GPL-3.0-or-later
#include "Replay.h"

#include "Assistant.h"
#include "EtatPartie.h"
#include "HoteVirtuel.h"
#include "Jeu.h"
#include "Niveaux.h"
#include "Nombre.h"
#include "Souris.h"
#include "Textes.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <istream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kwintel {

namespace {

// A scenario error: the message is reported with the line it stands on.
struct ErreurScenario : std::runtime_error {
    explicit ErreurScenario(const std::string& message, int64_t ligne = 0)
        : std::runtime_error(message), Ligne(ligne) {}
    int64_t Ligne; // 0: the line of the command being run
};

// The scenario could not be read on (a read error, not its end).
struct ScenarioIllisible {};

// A bounded run whose scenario asks for more virtual time than it may.
struct ScenarioDemesure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The commands that play on a started game; any other word after the start-up
// settings is unknown, before 'start' as after it.
constexpr std::string_view CommandesDeJeu[] = {
    "wait", "advance", "click",   "hover",   "drag",   "swap",   "f2",     "f3",    "robot",
    "f9",   "f10",     "level",   "prev",    "next",   "faster", "slower", "board", "set",
    "find", "print",   "shuffle", "suspend", "resume", "pause",  "unpause"};

// One scenario line, comment removed, split into tokens.
struct Ligne {
    int64_t numero = 0;
    std::vector<std::string> mots;
};

std::vector<std::string> Decouper(const std::string& texte) {
    std::vector<std::string> mots;
    std::istringstream flux(texte);
    for (std::string mot; flux >> mot;) mots.push_back(mot);
    return mots;
}

// A word of the scenario as a message quotes it: a few dozen characters at
// most, and no byte that a terminal would take for a command of its own.
std::string Citer(std::string_view mot, bool guillemets = true) {
    constexpr std::size_t Longueur = 60;
    std::string cite = guillemets ? "'" : "";
    for (const char c : mot.substr(0, Longueur)) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet < 0x20 || octet >= 0x7f || c == '\\') {
            char echappe[8];
            std::snprintf(echappe, sizeof echappe, "\\x%02x", octet);
            cite += echappe;
        } else {
            cite += c;
        }
    }
    if (guillemets) cite += '\'';
    if (mot.size() > Longueur)
        cite += " (" + std::to_string(mot.size() - Longueur) + " more bytes)";
    return cite;
}

int64_t LireNombre(const std::string& mot, int64_t min, int64_t max) {
    const std::optional<int64_t> valeur = LireEntier(mot);
    if (!valeur) throw ErreurScenario("not a number: " + Citer(mot));
    if (*valeur < min || *valeur > max)
        throw ErreurScenario("out of range: " + Citer(mot, false) + " (expected " +
                             std::to_string(min) + " to " + std::to_string(max) + ")");
    return *valeur;
}

// A scenario read a line at a time as it is played, so that a scenario with
// no end (a pipe) plays as it comes and costs no more memory than a line.
class LecteurScenario {
public:
    explicit LecteurScenario(std::istream& texte) : texte_(texte) {}

    // The next line that holds a command, comment removed; false at the end
    // of the text or when it could not be read (Illisible then says so).
    // Throws for a line whose commands run longer than LongueurLigneMax.
    bool Suivante(Ligne& ligne) {
        errno = 0;
        while (true) {
            std::string texte;
            bool commentaire = false, finDeLigne = false;
            std::istream::int_type c;
            while ((c = LireOctet()) != Fin) {
                finDeLigne = true; // something was read: a line, even with no newline
                if (c == '\n') break;
                if (c == '#') commentaire = true;
                if (commentaire) continue;
                // Refused as soon as it is too long: the rest of it may
                // never come.
                if (texte.size() == LongueurLigneMax)
                    throw ErreurScenario("longer than " + std::to_string(LongueurLigneMax) +
                                             " characters before any comment",
                                         numero_ + 1);
                texte += static_cast<char>(c);
            }
            if (!finDeLigne) return false;
            ++numero_;
            ligne = {numero_, Decouper(texte)};
            if (!ligne.mots.empty()) return true;
        }
    }

    // Whether the text ended on a read error rather than at its end (a folder
    // or a failing disk reads as nothing). Standard input is read through
    // C's stdio, which keeps a read error to itself and hands the stream an
    // end of file.
    bool Illisible() const { return texte_.bad() || (&texte_ == &std::cin && std::ferror(stdin)); }

private:
    static constexpr std::istream::int_type Fin = std::istream::traits_type::eof();
    std::istream::int_type LireOctet() {
        const std::istream::int_type c = texte_.get();
        return texte_ ? c : Fin;
    }

    std::istream& texte_;
    int64_t numero_ = 0;
};

// How deep commands fired later may run one inside another (see Programmer).
constexpr int ImbricationMax = 100;

// What the window's records count of a level, counted the same way here so
// that a suspended game carries the same figures: swaps by the player (a
// refused one excepted), whether the robot played, when the level could be
// played from.
class CompteNiveau final : public EcouteurJeu {
public:
    CompteNiveau(Jeu& jeu, const HoteVirtuel& hote) : jeu_(jeu), hote_(hote) {
        jeu_.AjouterEcouteur(*this);
    }
    ~CompteNiveau() override { jeu_.RetirerEcouteur(*this); }
    CompteNiveau(const CompteNiveau&) = delete;
    CompteNiveau& operator=(const CompteNiveau&) = delete;

    void NiveauDemarre(const Avancement&) override {
        Coups = 0;
        Robot = false;
        Debut = hote_.Maintenant();
    }
    void RotationDemarree(Joueur auteur) override {
        dernier_ = auteur;
        if (auteur == Joueur::Robot)
            Robot = true;
        else
            ++Coups;
    }
    void RotationRefusee() override {
        if (dernier_ == Joueur::Humain && Coups > 0) --Coups;
    }

    int32_t Coups = 0;
    bool Robot = false;
    int64_t Debut = 0;

private:
    Jeu& jeu_;
    const HoteVirtuel& hote_;
    Joueur dernier_ = Joueur::Humain;
};

// The runner's own file for `suspend`: an anonymous temporary file, gone
// with the run, that nobody else can name.
struct FichierAnonyme {
    std::FILE* fichier = nullptr;
    ~FichierAnonyme() {
        if (fichier) std::fclose(fichier);
    }
};

constexpr int64_t Int32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();

class Executeur {
public:
    Executeur(std::ostream& sortie) : sortie_(sortie) {}
    void Borner(const BornesReplay& bornes) {
        bornes_ = &bornes;
        evenementsMax_ = 0;
    }

    // In a bounded run, the allowance of the command about to run: what it
    // asks for plus the margin, in time from now and in events.
    void AvantCommande(const Ligne& ligne);
    // `suite` gives the lines a command reads after its own (a board's rows);
    // null for a command fired later, which has none.
    void Commande(const Ligne& ligne, LecteurScenario* suite);

    bool RobotEnMarche() const { return hote_ && hote_->EstCoche(Commande::Robot); }
    // Whether a command fired later has run since the current command began.
    bool DiffereeExecutee() const { return differeesExecutees_ != differeesAuDebut_; }

private:
    void Arguments(const Ligne& ligne, std::size_t n) const {
        if (ligne.mots.size() != n + 1)
            throw ErreurScenario("'" + ligne.mots[0] + "' takes " + std::to_string(n) +
                                 " argument(s)");
    }
    int32_t Entier(const Ligne& ligne, std::size_t i, int64_t min = Int32Min,
                   int64_t max = Int32Max) const {
        return static_cast<int32_t>(LireNombre(ligne.mots[i], min, max));
    }
    Jeu& JeuDemarre(const std::string& commande) const {
        if (demarre_ && !jeu_)
            throw ErreurScenario("'" + commande + "' while the game is suspended");
        if (!jeu_) throw ErreurScenario("'" + commande + "' before 'start'");
        return *jeu_;
    }
    void Attendre();
    void Imprimer();
    void Differer(const Ligne& ligne);
    // In a bounded run, after every event: the robot may not outlast its
    // command's allowance by more than its own margin.
    void SurveillerRobot();
    void Programmer(Ligne commande, int64_t quand, int32_t periode, int32_t restants);
    // A host and a game as start-up makes them, not started yet.
    void Creer();
    void Suspendre();
    void Reprendre();

    std::ostream& sortie_;
    uint32_t graine_ = 1;
    bool facile_ = false;
    bool rapide_ = false;
    int32_t langue_ = 1; // the stored language, in which the title and messages print
    std::unique_ptr<HoteVirtuel> hote_;
    std::unique_ptr<Jeu> jeu_;
    std::unique_ptr<Souris> souris_;
    std::unique_ptr<Assistant> assistant_;
    std::unique_ptr<CompteNiveau> compte_;
    bool demarre_ = false; // 'start' was given (the game may be suspended since)
    FichierAnonyme suspendu_;
    // Sounds and messages not yet printed when the game was suspended: the
    // next print shows them, as it would have without the pair.
    std::vector<Son> sonsEnAttente_;
    std::vector<Message> messagesEnAttente_;
    int64_t butee_ = std::numeric_limits<int64_t>::max();
    uint64_t evenementsMax_ = std::numeric_limits<uint64_t>::max();
    const BornesReplay* bornes_ = nullptr; // unbounded when null
    int64_t demandeTotale_ = 0;
    int64_t buteeRobot_ = std::numeric_limits<int64_t>::max();
    uint64_t differeesExecutees_ = 0;
    uint64_t differeesAuDebut_ = 0;
    int imbrication_ = 0; // commands fired later now running, one inside another
};

void Executeur::AvantCommande(const Ligne& ligne) {
    if (!bornes_) return;
    const std::string& cmd = ligne.mots[0];
    int64_t demande = 0;
    if ((cmd == "advance" || cmd == "robot") && ligne.mots.size() == 2)
        demande = std::max<int64_t>(0, LireEntier(ligne.mots[1]).value_or(0));
    demandeTotale_ += demande;
    if (demandeTotale_ > bornes_->demandeMax)
        throw ScenarioDemesure("the scenario asks for more than " +
                               std::to_string(bornes_->demandeMax) + " ms of play");
    const int64_t maintenant = hote_ ? hote_->Maintenant() : 0;
    butee_ = maintenant + demande + bornes_->marge;
    // The events share is counted from the start of the run, so that what a
    // command leaves unspent is there for the next.
    evenementsMax_ += bornes_->evenementsParMs * static_cast<uint64_t>(demande + bornes_->marge);
    buteeRobot_ = maintenant + demande + bornes_->margeRobot;
    if (hote_) hote_->Borner(butee_, evenementsMax_);
    differeesAuDebut_ = differeesExecutees_;
}

void Executeur::SurveillerRobot() {
    if (RobotEnMarche() && hote_->Maintenant() > buteeRobot_)
        throw HoteVirtuel::BudgetEpuise("the robot still playing past " +
                                        std::to_string(buteeRobot_) + " ms");
}

void Executeur::Differer(const Ligne& ligne) {
    const bool chaque = ligne.mots[0] == "every";
    const std::size_t tete = chaque ? 3 : 2;
    if (ligne.mots.size() <= tete)
        throw ErreurScenario("'" + ligne.mots[0] + "' takes a delay" + (chaque ? ", a count" : "") +
                             " and a command");
    JeuDemarre(ligne.mots[0]);
    const int32_t delai = Entier(ligne, 1, 0);
    const int32_t fois = chaque ? Entier(ligne, 2, 1, 10'000) : 1;
    Ligne commande{ligne.numero,
                   {ligne.mots.begin() + static_cast<std::ptrdiff_t>(tete), ligne.mots.end()}};
    // One level of deferral: a deferred 'every' would multiply the events
    // without reaching anything new.
    if (commande.mots[0] == "later" || commande.mots[0] == "every")
        throw ErreurScenario("'" + commande.mots[0] + "' cannot be deferred");
    if (bornes_) {
        evenementsMax_ += static_cast<uint64_t>(fois);
        hote_->Borner(butee_, evenementsMax_);
    }
    Programmer(std::move(commande), hote_->Maintenant() + delai, delai, fois);
}

// Each firing schedules the next before it runs, as a timer does, so the
// queue holds one event per deferred command whatever its count.
void Executeur::Programmer(Ligne commande, int64_t quand, int32_t periode, int32_t restants) {
    hote_->Planifier(quand, [this, commande = std::move(commande), periode, restants] {
        if (restants > 1)
            Programmer(commande, hote_->Maintenant() + periode, periode, restants - 1);
        ++differeesExecutees_;
        // A fired command that waits (a swap, a hint) runs whatever falls due
        // meanwhile, the next firing included, which may wait in turn: fired
        // often enough, each runs inside the last until the stack gives out.
        // A player's presses never nest so; a scenario asking for that is
        // asking for more than a run holds.
        if (imbrication_ >= ImbricationMax)
            throw ScenarioDemesure("commands fired later nest more than " +
                                   std::to_string(ImbricationMax) + " deep");
        ++imbrication_;
        struct Sortie {
            int& n;
            ~Sortie() { --n; }
        } sortie{imbrication_};
        try {
            Commande(commande, nullptr);
        } catch (const ErreurScenario& e) {
            // The line to mend is the one that scheduled it.
            if (e.Ligne) throw;
            throw ErreurScenario(e.what(), commande.numero);
        }
    });
}

void Executeur::Creer() {
    hote_ = std::make_unique<HoteVirtuel>();
    hote_->Borner(butee_, evenementsMax_);
    if (bornes_) hote_->ApresEvenement = [this] { SurveillerRobot(); };
    jeu_ = std::make_unique<Jeu>(*hote_, graine_);
    souris_ = std::make_unique<Souris>(*jeu_);
    assistant_ = std::make_unique<Assistant>(*jeu_, *souris_);
    compte_ = std::make_unique<CompteNiveau>(*jeu_, *hote_);
}

void Executeur::Suspendre() {
    if (!jeu_) throw ErreurScenario("'suspend' while the game is suspended");
    const std::optional<InstantanePartie> instantane = jeu_->Sauvegarder();
    if (!instantane) throw ErreurScenario("'suspend' while the game is busy");
    // A pause is the window's, not the game's: it is not in the saved text.
    if (hote_->Gele()) throw ErreurScenario("'suspend' while the game is paused");
    PartieSauvee partie;
    partie.Jeu = *instantane;
    partie.Coups = compte_->Coups;
    partie.Robot = compte_->Robot;
    partie.TempsMs = std::max<int64_t>(0, hote_->Maintenant() - compte_->Debut);
    partie.Horloge = hote_->Maintenant();
    const std::string texte = EcrireEtatPartie(partie);
    // A new file each time: what an earlier suspend wrote is gone with it.
    if (suspendu_.fichier) std::fclose(suspendu_.fichier);
    suspendu_.fichier = std::tmpfile();
    std::FILE* f = suspendu_.fichier;
    if (!f || std::fwrite(texte.data(), 1, texte.size(), f) != texte.size() || std::fflush(f) != 0)
        throw ErreurScenario("'suspend' cannot write the game: " +
                             std::string(std::strerror(errno)));
    sonsEnAttente_ = std::move(hote_->Sons);
    messagesEnAttente_ = std::move(hote_->Messages);
    compte_.reset();
    assistant_.reset();
    souris_.reset();
    jeu_.reset();
    hote_.reset();
}

void Executeur::Reprendre() {
    if (jeu_) throw ErreurScenario("'resume' while a game runs");
    if (!suspendu_.fichier) throw ErreurScenario("'resume' with no game suspended");
    std::string texte;
    std::FILE* f = suspendu_.fichier;
    std::rewind(f);
    char tampon[4096];
    for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;) {
        texte.append(tampon, n);
        if (texte.size() > TailleEtatPartieMax) break;
    }
    std::string pourquoi;
    const std::optional<PartieSauvee> partie = LireEtatPartie(texte, pourquoi);
    if (!partie) throw ErreurScenario("'resume' cannot take the game back: " + pourquoi);
    Creer();
    hote_->ReprendreHorloge(partie->Horloge);
    jeu_->Restaurer(partie->Jeu);
    compte_->Coups = partie->Coups;
    compte_->Robot = partie->Robot;
    compte_->Debut = hote_->Maintenant() - partie->TempsMs;
    hote_->Sons = std::move(sonsEnAttente_);
    hote_->Messages = std::move(messagesEnAttente_);
    sonsEnAttente_.clear();
    messagesEnAttente_.clear();
}

void Executeur::Attendre() {
    if (!hote_->JusquAuRepos(*jeu_)) {
        if (hote_->Gele())
            throw ErreurScenario("the game is paused, and nothing resumes it before it could rest");
        throw ErreurScenario("the game is still busy after " + std::to_string(AttenteMaximale) +
                             " ms");
    }
}

void Executeur::Commande(const Ligne& ligne, LecteurScenario* suite) {
    const std::string& cmd = ligne.mots[0];

    // Start-up settings.
    if (cmd == "seed" || cmd == "easy" || cmd == "fast" || cmd == "lang") {
        if (demarre_) throw ErreurScenario("'" + cmd + "' after 'start'");
        Arguments(ligne, 1);
        if (cmd == "seed")
            graine_ = static_cast<uint32_t>(LireNombre(ligne.mots[1], 0, 4294967295LL));
        else if (cmd == "easy")
            facile_ = Entier(ligne, 1, 0, 1) == 1;
        else if (cmd == "fast")
            rapide_ = Entier(ligne, 1, 0, 1) == 1;
        else
            langue_ = Entier(ligne, 1);
        return;
    }

    if (cmd == "start") {
        if (demarre_) throw ErreurScenario("'start' given twice");
        Arguments(ligne, 1);
        const int32_t niveau = Entier(ligne, 1);
        demarre_ = true;
        Creer();
        jeu_->Demarrer({.Facile = facile_, .Rapide = rapide_, .Niveau = niveau});
        return;
    }

    if (bornes_ && bornes_->commandesDifferees) {
        if (cmd == "later" || cmd == "every") return Differer(ligne);
        if (cmd == "f4") {
            Arguments(ligne, 0);
            JeuDemarre(cmd);
            return assistant_->MnuRobotClick();
        }
    }
    if (std::find(std::begin(CommandesDeJeu), std::end(CommandesDeJeu), cmd) ==
        std::end(CommandesDeJeu))
        throw ErreurScenario("unknown command " + Citer(cmd));
    if (cmd == "suspend" || cmd == "resume") {
        Arguments(ligne, 0);
        // The game goes away: nothing of it may be running beneath.
        if (imbrication_ > 0) throw ErreurScenario("'" + cmd + "' cannot be fired later");
        if (!demarre_) throw ErreurScenario("'" + cmd + "' before 'start'");
        return cmd == "suspend" ? Suspendre() : Reprendre();
    }
    if (demarre_ && !jeu_) throw ErreurScenario("'" + cmd + "' while the game is suspended");
    Jeu& jeu = JeuDemarre(cmd);
    // The centre pixel of a cell given by the scenario, which may lie far off
    // the board; kept within int range, where it stays off the board.
    auto centre = [&](std::size_t i) {
        auto pixel = [](int64_t n) {
            const int64_t p = (n - 1) * TailleCase + TailleCase / 2;
            return static_cast<int>(std::clamp<int64_t>(p, -1'000'000'000, 1'000'000'000));
        };
        return std::pair<int, int>{pixel(Entier(ligne, i)), pixel(Entier(ligne, i + 1))};
    };

    if (cmd == "wait") {
        Arguments(ligne, 0);
        Attendre();
    } else if (cmd == "advance") {
        Arguments(ligne, 1);
        hote_->Avancer(Entier(ligne, 1, 0));
    } else if (cmd == "click" || cmd == "hover") {
        Arguments(ligne, 2);
        const auto [x, y] = centre(1);
        if (cmd == "click")
            souris_->PbxJeuMouseDown(x, y);
        else
            souris_->PbxJeuMouseMove(x, y);
    } else if (cmd == "drag") {
        Arguments(ligne, 4);
        const auto [x1, y1] = centre(1);
        const auto [x2, y2] = centre(3);
        souris_->PbxJeuDragOver(x1, y1, EtatGlisser::Entree);
        souris_->PbxJeuDragOver(x1, y1, EtatGlisser::Deplacement);
        souris_->PbxJeuDragOver(x2, y2, EtatGlisser::Deplacement);
        souris_->PbxJeuDragOver(x2, y2, EtatGlisser::Sortie);
    } else if (cmd == "swap") {
        Arguments(ligne, 4);
        const auto [x1, y1] = centre(1);
        const auto [x2, y2] = centre(3);
        souris_->PbxJeuMouseDown(x1, y1);
        souris_->PbxJeuMouseDown(x2, y2);
        Attendre();
    } else if (cmd == "f2") {
        Arguments(ligne, 0);
        jeu.MnuNouvellePartieClick();
    } else if (cmd == "f3") {
        Arguments(ligne, 0);
        assistant_->MnuConseilClick();
    } else if (cmd == "robot") {
        Arguments(ligne, 1);
        const int32_t duree = Entier(ligne, 1, 0);
        Attendre();
        bool arrete = false;
        const uint64_t id = hote_->Planifier(hote_->Maintenant() + duree, [&] {
            arrete = true;
            hote_->Cocher(Commande::Robot, false);
        });
        assistant_->MnuRobotClick();
        if (!arrete) hote_->Annuler(id);
    } else if (cmd == "f9") {
        Arguments(ligne, 0);
        jeu.MnuJeuFacileClick();
    } else if (cmd == "f10") {
        Arguments(ligne, 0);
        jeu.MnuJeuRapideClick();
    } else if (cmd == "level") {
        Arguments(ligne, 1);
        jeu.BtnTricheNiveauClick(Entier(ligne, 1, 1, NbNiveaux));
    } else if (cmd == "prev" || cmd == "next" || cmd == "faster" || cmd == "slower") {
        Arguments(ligne, 0);
        if (cmd == "prev") jeu.BtnTricheNiveauPrecedentClick();
        if (cmd == "next") jeu.BtnTricheNiveauSuivantClick();
        if (cmd == "faster") jeu.BtnTricheAccelererClick();
        if (cmd == "slower") jeu.BtnTricheRalentirClick();
    } else if (cmd == "board") {
        Arguments(ligne, 0);
        TPlateau plateau{};
        for (int r = 1; r <= NbLignes; ++r) {
            Ligne rangee;
            if (!suite || !suite->Suivante(rangee)) {
                if (suite && suite->Illisible()) throw ScenarioIllisible{};
                throw ErreurScenario("'board' needs 13 rows, found " + std::to_string(r - 1));
            }
            if (rangee.mots.size() != NbColonnes)
                throw ErreurScenario("a board row holds exactly 19 codes", rangee.numero);
            for (int c = 1; c <= NbColonnes; ++c) {
                try {
                    plateau[c][r] =
                        static_cast<int32_t>(LireNombre(rangee.mots[c - 1], Int32Min, Int32Max));
                } catch (const ErreurScenario& e) {
                    throw ErreurScenario(e.what(), rangee.numero);
                }
            }
        }
        for (int c = 1; c <= NbColonnes; ++c)
            for (int r = 1; r <= NbLignes; ++r) jeu.Aff(c, r, plateau[c][r], true);
    } else if (cmd == "set") {
        Arguments(ligne, 3);
        jeu.Aff(Entier(ligne, 1), Entier(ligne, 2), Entier(ligne, 3), true);
    } else if (cmd == "find") {
        Arguments(ligne, 0);
        jeu.CalculerLstCoups();
    } else if (cmd == "shuffle") {
        // The stuck message's Shuffle button; nothing on a board that is not stuck.
        Arguments(ligne, 0);
        jeu.Melanger();
    } else if (cmd == "pause" || cmd == "unpause") {
        // The player's pause: the game's time stands still until 'unpause'.
        Arguments(ligne, 0);
        if (cmd == "pause")
            hote_->Geler();
        else
            hote_->Degeler();
    } else if (cmd == "print") {
        Arguments(ligne, 0);
        Imprimer();
        // Whoever feeds the scenario through a pipe sees each state as it
        // comes, not when a buffer fills.
        sortie_.flush();
    }
}

void Executeur::Imprimer() {
    const Jeu& j = *jeu_;
    HoteVirtuel& h = *hote_;
    auto bit = [](bool b) { return b ? '1' : '0'; };
    std::ostringstream o;
    o << "t=" << h.Maintenant() << " niveau=" << j.Etat().Niveau << " combo=" << j.Etat().Combo
      << " moulinage=" << bit(j.MoulinageEnCours()) << " init=" << bit(j.Etat().InitNiveauEnCours)
      << '\n';
    o << "timers: rot=" << bit(j.TmrRotation().Enabled()) << '/' << j.TmrRotation().Interval()
      << " sup=" << bit(j.TmrSuppression().Enabled()) << '/' << j.TmrSuppression().Interval()
      << " des=" << bit(j.TmrDescente().Enabled()) << '/' << j.TmrDescente().Interval()
      << " n25=" << bit(j.TmrNiveau25().Enabled()) << '\n';
    o << "pacing: " << j.Etat().Rot_Intervalle << ' ' << j.Etat().Rot_IntervalleRetour << ' '
      << j.Etat().Sup_Intervalle << ' ' << j.Etat().Sup_IntervalleMini << ' '
      << j.Etat().Sup_PasCombo << '\n';
    o << "title: " << (h.Titre ? TitreFenetre(langue_, *h.Titre) : std::string()) << '\n';
    o << "selection=" << j.Etat().Selection.Colonne << ',' << j.Etat().Selection.Ligne
      << " survol=" << j.Etat().Survol.Colonne << ',' << j.Etat().Survol.Ligne
      << " robot=" << bit(h.EstCoche(Commande::Robot))
      << " conseil=" << bit(h.EstCoche(Commande::Conseil))
      << " facile=" << bit(h.EstCoche(Commande::JeuFacile))
      << " rapide=" << bit(h.EstCoche(Commande::JeuRapide)) << '\n';
    o << "board:\n";
    for (int r = 1; r <= NbLignes; ++r) {
        for (int c = 1; c <= NbColonnes; ++c) {
            char champ[16];
            std::snprintf(champ, sizeof champ, "%2d", j.Etat().Plateau[c][r].Code());
            o << (c > 1 ? " " : "") << champ;
        }
        o << '\n';
    }
    o << "moves:";
    if (j.Etat().LstCoups.empty()) o << " -";
    for (const Coup& coup : j.Etat().LstCoups) o << ' ' << coup.Texte();
    o << '\n';

    o << "sounds:";
    // What a print has shown is dropped: a scenario with no end keeps
    // printing in the memory of one turn.
    if (h.Sons.empty()) o << " -";
    for (std::size_t i = 0; i < h.Sons.size();) {
        std::size_t k = i;
        while (k < h.Sons.size() && h.Sons[k] == h.Sons[i]) ++k;
        o << ' ' << NomSon(h.Sons[i]);
        if (k - i >= 2) o << '*' << (k - i);
        i = k;
    }
    h.Sons.clear();
    o << '\n';

    o << "messages: ";
    if (h.Messages.empty()) o << '-';
    for (std::size_t i = 0; i < h.Messages.size(); ++i)
        o << (i > 0 ? " | " : "") << TexteMessage(h.Messages[i], langue_);
    h.Messages.clear();
    o << '\n';

    o << "controles:";
    for (int32_t v : j.Etat().Controles.Valeurs()) o << ' ' << v;
    o << '\n';
    sortie_ << o.str();
}

ResultatBorne Jouer(std::istream& scenario, std::ostream& sortie, std::ostream& erreurs,
                    const std::string& nom, Executeur& executeur) {
    LecteurScenario lecteur(scenario);
    auto illisible = [&](int erreur) {
        sortie.flush();
        erreurs << "kwintel-sim: cannot read " << nom;
        if (erreur) erreurs << ": " << std::strerror(erreur);
        erreurs << '\n';
        return ResultatBorne{2, IssueBornee::Refusee};
    };
    while (true) {
        Ligne ligne;
        int64_t numeroErreur = 0;
        std::string message;
        ResultatBorne resultat{2, IssueBornee::Refusee};
        try {
            if (!lecteur.Suivante(ligne)) {
                if (lecteur.Illisible()) return illisible(errno);
                return {};
            }
            numeroErreur = ligne.numero;
            executeur.AvantCommande(ligne);
            executeur.Commande(ligne, &lecteur);
            // Nobody reads on (a closed pipe, a full disk): playing further
            // would only run the game for nothing. The status of a failed
            // write is the program's to give.
            if (!sortie) return {1, IssueBornee::Terminee};
            continue;
        } catch (const ScenarioIllisible&) {
            return illisible(errno);
        } catch (const ErreurScenario& e) {
            if (e.Ligne) numeroErreur = e.Ligne;
            message = e.what();
        } catch (const HoteVirtuel::GelSansFin& e) {
            // A wait of the game paused, with nothing left to resume it.
            message = e.what();
        } catch (const ScenarioDemesure& e) {
            resultat.issue = IssueBornee::Demesure;
            message = std::string("stopped: ") + e.what();
        } catch (const HoteVirtuel::BudgetEpuise& e) {
            resultat.issue = IssueBornee::Epuisee;
            resultat.robotEnMarche = executeur.RobotEnMarche();
            resultat.differeeExecutee = executeur.DiffereeExecutee();
            message = std::string("stopped: ") + e.what();
        }
        sortie.flush();
        erreurs << "kwintel-sim: line " << numeroErreur << ": " << message << '\n';
        return resultat;
    }
}

} // namespace

int JouerScenario(std::istream& scenario, std::ostream& sortie, std::ostream& erreurs,
                  const std::string& nom) {
    Executeur executeur(sortie);
    return Jouer(scenario, sortie, erreurs, nom, executeur).statut;
}

ResultatBorne JouerScenarioBorne(std::istream& scenario, std::ostream& sortie,
                                 std::ostream& erreurs, const BornesReplay& bornes) {
    Executeur executeur(sortie);
    executeur.Borner(bornes);
    return Jouer(scenario, sortie, erreurs, "the scenario", executeur);
}

void ImprimerNiveaux(std::ostream& sortie) {
    for (int n = 1; n <= NbNiveaux; ++n) {
        sortie << "level " << n << " colours=" << CouleursAutorisees(n)
               << " background=" << NumeroFond(n) << '\n';
        for (std::string_view rangee : *NomDuTableau(n)) sortie << '|' << rangee << "|\n";
    }
}

} // namespace kwintel
