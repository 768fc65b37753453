// SPDX-License-Identifier: GPL-3.0-or-later
#include "EtatPartie.h"

#include "Hasard.h"
#include "Niveaux.h"
#include "Nombre.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <vector>

namespace kwintel {

namespace {

// Turns a saved game into its line-based text and back. The writer streams the fields in one fixed
// order, and the reader takes the same lines in the same order through a single Lecteur whose
// position only moves forward, so a field added or moved on one side must be so on the other. A
// value or a line that does not fit makes the helper that meets it throw Refus. LireEtatPartie
// catches that and returns only the reason, so a half-filled PartieSauvee never reaches the
// caller.
constexpr const char* Entete = "kwintel-partie";
// Kept as int64_t because Valeur compares in 64 bits: the range is tested there first, and the
// caller narrows the result only afterwards.
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t UInt32Max = std::numeric_limits<uint32_t>::max();

// The text goes row by row while the array is indexed column first, hence grille[c][l] with l in
// the outer loop. Index 0 of either dimension is no cell and is not written.
void EcrireGrille(std::ostringstream& o, const TPlateau& grille) {
    for (int l = 1; l <= NbLignes; ++l) {
        for (int c = 1; c <= NbColonnes; ++c) o << (c > 1 ? " " : "") << grille[c][l].Code();
        o << '\n';
    }
}

// A text refused: why, in a few words.
struct Refus {
    // Not derived from std::exception: the handler in LireEtatPartie takes it by its own type, so
    // the reading helpers must run under that handler.
    std::string pourquoi;
};

// The text, a line at a time, each split into words.
class Lecteur {
public:
    // Only a view is kept, and the words handed out are views into the same text: the caller's
    // text must outlive both.
    explicit Lecteur(std::string_view texte) : texte_(texte) {}

    // The next line's words; refused at the end of the text.
    std::vector<std::string_view> Ligne(std::string_view attendu) {
        if (position_ >= texte_.size())
            throw Refus{"truncated before '" + std::string(attendu) + "'"};
        const std::size_t fin = texte_.find('\n', position_);
        // Every line ends with its newline: one without was cut short.
        if (fin == std::string_view::npos)
            throw Refus{"truncated before '" + std::string(attendu) + "'"};
        const std::string_view ligne = texte_.substr(position_, fin - position_);
        // Steps over the newline, so after the last line the position equals the text's size,
        // which is what Fini tests.
        position_ = fin + 1;
        // Words apart by one space each, as the writer puts them: a text
        // read is a text that writes back the same.
        std::vector<std::string_view> mots;
        // The bound is <= so that an empty word at the very end is met too. "a b" gives "a" at 0
        // and "b" at 2, then i = 4 ends the loop; "a " reaches i = 2 = size, finds j == i and is
        // refused. An empty line is refused the same way at i = 0, so the result holds at least
        // one word.
        for (std::size_t i = 0; i <= ligne.size();) {
            const std::size_t j = std::min(ligne.find(' ', i), ligne.size());
            if (j == i) throw Refus{"a line spaced otherwise than written"};
            mots.push_back(ligne.substr(i, j - i));
            i = j + 1;
        }
        return mots;
    }

    // A line that starts with `cle` and holds `n` values after it.
    std::vector<std::string_view> Cle(std::string_view cle, std::size_t n) {
        // The key is counted in the size, hence n + 1, and is then dropped, so the caller's v[0]
        // is the first value.
        std::vector<std::string_view> mots = Ligne(cle);
        if (mots.empty() || mots[0] != cle) throw Refus{"'" + std::string(cle) + "' missing"};
        if (mots.size() != n + 1)
            throw Refus{"'" + std::string(cle) + "' holds " + std::to_string(mots.size() - 1) +
                        " values, not " + std::to_string(n)};
        mots.erase(mots.begin());
        return mots;
    }

    bool Fini() const { return position_ == texte_.size(); }

private:
    std::string_view texte_;
    std::size_t position_ = 0;
};

// A number as the writer writes it: no leading zero, no "-0", so that what
// is read writes back to the same text.
std::optional<int64_t> Canonique(std::string_view mot, int64_t min, int64_t max) {
    const std::optional<int64_t> v = LireEntier(mot, min, max);
    if (!v || std::to_string(*v) != mot) return std::nullopt;
    return v;
}

// Both bounds are accepted. Callers cast the result to narrower types without a test of their own,
// so the bounds they pass must fit the type they cast to.
int64_t Valeur(std::string_view mot, int64_t min, int64_t max, std::string_view quoi) {
    const std::optional<int64_t> v = Canonique(mot, min, max);
    if (!v)
        throw Refus{std::string(quoi) + " out of range (" + std::to_string(min) + " to " +
                    std::to_string(max) + ")"};
    return *v;
}

bool Bit(std::string_view mot, std::string_view quoi) { return Valeur(mot, 0, 1, quoi) == 1; }

// The key stands alone on its line, hence 0 values; the rows after it carry no key, and `cle` only
// names them in a refusal. Words count from 0 and columns from 1, hence mots[c - 1].
void LireGrille(Lecteur& lecteur, const char* cle, TPlateau& grille) {
    lecteur.Cle(cle, 0);
    for (int l = 1; l <= NbLignes; ++l) {
        const std::vector<std::string_view> mots = lecteur.Ligne(cle);
        if (mots.size() != NbColonnes)
            throw Refus{std::string("a row of '") + cle + "' holds " + std::to_string(mots.size()) +
                        " codes, not 19"};
        for (int c = 1; c <= NbColonnes; ++c)
            grille[c][l] = static_cast<int32_t>(Valeur(mots[c - 1], 0, 99, "a cell code"));
    }
}

// `aucun` says whether (0, 0), meaning no cell, is accepted. With it true, "0 0" passes but "0 5"
// is refused, having a row without a column.
PointCase LirePoint(std::string_view c, std::string_view l, bool aucun) {
    const PointCase p{static_cast<int32_t>(Valeur(c, 0, NbColonnes, "a column")),
                      static_cast<int32_t>(Valeur(l, 0, NbLignes, "a row"))};
    // (0, 0) is no cell; half of one is none the rules make.
    if ((p.Colonne == 0) != (p.Ligne == 0) || (!aucun && p.Colonne == 0))
        throw Refus{"a cell off the board"};
    return p;
}

// "C/L\D:S" as Coup::Texte writes it, with both cells on the board.
Coup LireCoup(std::string_view mot) {
    // For "3/4\H:12" the marks lie at 1, 3 and 5: the column is "3", the row "4", the direction
    // "H" and the score "12". Requiring oblique + 2 == deuxPoints leaves exactly one character for
    // the direction, so mot[oblique + 1] below is that character.
    const std::size_t barre = mot.find('/');
    const std::size_t oblique = mot.find('\\');
    const std::size_t deuxPoints = mot.find(':');
    if (barre == std::string_view::npos || oblique == std::string_view::npos ||
        deuxPoints == std::string_view::npos || !(barre < oblique && oblique + 2 == deuxPoints))
        throw Refus{"a move that does not read"};
    Coup coup;
    coup.Colonne = static_cast<int32_t>(Valeur(mot.substr(0, barre), 1, NbColonnes, "a move"));
    coup.Ligne = static_cast<int32_t>(
        Valeur(mot.substr(barre + 1, oblique - barre - 1), 1, NbLignes, "a move"));
    // Tested before the cast, so Direction takes no value but these two.
    const char sens = mot[oblique + 1];
    if (sens != 'H' && sens != 'V') throw Refus{"a move that does not read"};
    coup.Direction = static_cast<Coup::Sens>(sens);
    coup.Score = static_cast<int32_t>(Valeur(mot.substr(deuxPoints + 1), 0, Int32Max, "a move"));
    if (coup.ColonneDestination() > NbColonnes || coup.LigneDestination() > NbLignes)
        throw Refus{"a move off the board"};
    // The text form must be the one the game writes (no leading zero).
    if (coup.Texte() != mot) throw Refus{"a move that does not read"};
    return coup;
}

PartieSauvee Lire(std::string_view texte) {
    Lecteur lecteur(texte);
    PartieSauvee partie;
    InstantanePartie& j = partie.Jeu;
    EtatJeu& e = j.Etat;

    {
        // Read with Ligne rather than Cle so that a foreign text is refused as "not a saved game".
        // The version is compared as text, and only its first 12 characters are quoted, which
        // keeps the reason short whatever the word holds.
        const std::vector<std::string_view> mots = lecteur.Ligne(Entete);
        if (mots.size() != 2 || mots[0] != Entete) throw Refus{"not a saved game"};
        if (mots[1] != std::to_string(VersionEtatPartie))
            throw Refus{"of another version (" + std::string(mots[1].substr(0, 12)) + ")"};
    }
    // Must be read before the level 25 timer and the board: both are checked below against what
    // this level allows.
    e.Niveau = static_cast<int32_t>(Valeur(lecteur.Cle("niveau", 1)[0], 1, NbNiveaux, "the level"));
    {
        const auto v = lecteur.Cle("options", 2);
        j.Facile = Bit(v[0], "an option");
        j.Rapide = Bit(v[1], "an option");
    }
    {
        const auto v = lecteur.Cle("compte", 3);
        partie.Coups = static_cast<int32_t>(Valeur(v[0], 0, Int32Max, "the swap count"));
        // A quarter of the int64_t range leaves room to add to the restored time without overflow;
        // the clock below has the same bound.
        partie.TempsMs = Valeur(v[1], 0, std::numeric_limits<int64_t>::max() / 4, "the play time");
        partie.Robot = Bit(v[2], "the robot's flag");
    }
    partie.Horloge = Valeur(lecteur.Cle("horloge", 1)[0], 0,
                            std::numeric_limits<int64_t>::max() / 4, "the clock");
    {
        const auto v = lecteur.Cle("rythme", 5);
        // The order of these pointers must follow the order in which the writer puts the five
        // values. A swap here would pass the range check and silently exchange two delays.
        int32_t* valeurs[] = {&e.Rot_Intervalle, &e.Rot_IntervalleRetour, &e.Sup_Intervalle,
                              &e.Sup_IntervalleMini, &e.Sup_PasCombo};
        for (int i = 0; i < 5; ++i)
            *valeurs[i] = static_cast<int32_t>(Valeur(v[i], 1, Int32Max, "a pacing value"));
    }
    {
        const auto v = lecteur.Cle("minuteries", 3);
        j.IntervalleRotation = static_cast<uint32_t>(Valeur(v[0], 1, UInt32Max, "an interval"));
        j.IntervalleSuppression = static_cast<uint32_t>(Valeur(v[1], 1, UInt32Max, "an interval"));
        j.IntervalleDescente = static_cast<uint32_t>(Valeur(v[2], 1, UInt32Max, "an interval"));
    }
    {
        const auto v = lecteur.Cle("niveau25", 2);
        j.Niveau25Actif = Bit(v[0], "level 25's timer");
        j.Niveau25Restant = static_cast<int32_t>(Valeur(v[1], 0, 1000, "level 25's phase"));
        // The timer runs on the level whose rule it is, and only there.
        const bool regle = RegleDuNiveau(e.Niveau) == RegleNiveau::RecolorationDesDoublesCouches;
        // The test works both ways: a flag of 0 on the level that has the rule is refused, just as
        // a flag of 1 elsewhere is.
        if (j.Niveau25Actif != regle) throw Refus{"level 25's timer on another level"};
    }
    {
        // At rest no removal cycle, descent tick or swap animation is under way.
        const auto v = lecteur.Cle("phase", 5);
        // The combo may be other than 0 at rest. The three values after it have the range 0 to 0,
        // so the only word accepted for each is "0".
        e.Combo = static_cast<int32_t>(Valeur(v[0], 0, Int32Max, "the combo"));
        e.Sup_Cpt = static_cast<int32_t>(Valeur(v[1], 0, 0, "the removal tick"));
        e.Des_CptPiecesDesc = static_cast<int32_t>(Valeur(v[2], 0, 0, "the descent count"));
        e.Rot_CptLargeur = static_cast<int32_t>(Valeur(v[3], 0, 0, "the swap's slide"));
        e.MessageFinalAffiche = Bit(v[4], "the final message's flag");
    }
    {
        const auto v = lecteur.Cle("rotation", 7);
        // Takes three words from `i` on: column, row, code. The origin therefore starts at 0, the
        // destination at 3, and the direction is word 6.
        auto cellule = [&](std::size_t i) {
            CaseSauvee s;
            const PointCase p = LirePoint(v[i], v[i + 1], true);
            s.Colonne = p.Colonne;
            s.Ligne = p.Ligne;
            s.Code = static_cast<int32_t>(Valeur(v[i + 2], 0, 99, "a cell code"));
            return s;
        };
        e.RotOrig = cellule(0);
        e.RotDest = cellule(3);
        // 0 stands for no swap recorded, as in a fresh EtatJeu; 1 to 4 are the values of
        // SensRotation.
        e.RotSens = static_cast<int32_t>(Valeur(v[6], 0, 4, "the swap's direction"));
    }
    {
        const auto v = lecteur.Cle("pointeur", 6);
        e.Selection = LirePoint(v[0], v[1], true);
        e.Survol = LirePoint(v[2], v[3], true);
        // Pixels may be negative, unlike the other values of the text, so the whole int32_t range
        // is accepted.
        constexpr int64_t Min = std::numeric_limits<int32_t>::min();
        e.DepartGlisser = {static_cast<int32_t>(Valeur(v[4], Min, Int32Max, "a pixel")),
                           static_cast<int32_t>(Valeur(v[5], Min, Int32Max, "a pixel"))};
    }
    {
        const auto v = lecteur.Cle("controles", 10);
        // Must list the counters in the order Controles.Valeurs() gives them, since the writer
        // prints that sequence.
        int32_t* compteurs[] = {&e.Controles.AutoControle_01, &e.Controles.AutoControle_02,
                                &e.Controles.AutoControle_03, &e.Controles.AutoControle_04,
                                &e.Controles.AutoControle_05, &e.Controles.AutoControle_06,
                                &e.Controles.AutoControle_07, &e.Controles.AutoControle_08,
                                &e.Controles.AutoControle_09, &e.Controles.AutoControle_10};
        for (int i = 0; i < 10; ++i)
            *compteurs[i] = static_cast<int32_t>(Valeur(v[i], 0, Int32Max, "an anomaly counter"));
    }
    // The layout test that follows indexes rows first and from 0, the board columns first and from
    // 1: cell (3, 2) is compared with (*disposition)[1][2]. When NomDuTableau gives no layout, the
    // test is skipped.
    LireGrille(lecteur, "plateau", e.Plateau);
    // Cells become holes (levels 28 and 29), never the other way round.
    if (const Disposition* disposition = NomDuTableau(e.Niveau))
        for (int c = 1; c <= NbColonnes; ++c)
            for (int l = 1; l <= NbLignes; ++l)
                if ((*disposition)[l - 1][c - 1] == ' ' && e.Plateau[c][l].Code() != 0)
                    throw Refus{"a cell where the level's layout has a hole"};
    LireGrille(lecteur, "marques", e.Marques);
    {
        // Cle cannot serve here: it needs the number of values beforehand, and this line gives its
        // own.
        const std::vector<std::string_view> mots = lecteur.Ligne("coups");
        if (mots.size() < 2 || mots[0] != "coups") throw Refus{"'coups' missing"};
        // A cell can start at most one move in each of the two directions, so 19 columns by 13
        // rows give at most 494 moves.
        const int64_t n = Valeur(mots[1], 0, 2 * NbColonnes * NbLignes, "the number of moves");
        // The key and the count are not moves: "coups 2" followed by two moves makes 4 words, and
        // 4 - 2 = 2.
        if (static_cast<int64_t>(mots.size()) - 2 != n)
            throw Refus{"the number of moves does not match the moves"};
        for (std::size_t i = 2; i < mots.size(); ++i) e.LstCoups.push_back(LireCoup(mots[i]));
        // Checked rather than sorted again: sorting would accept a text that does not write back
        // the same, and EtatJeu promises this order to whoever reads LstCoups.
        if (!std::is_sorted(e.LstCoups.begin(), e.LstCoups.end(), CoupAvant))
            throw Refus{"a move list out of order"};
    }
    {
        // The number of words is not checked here; Restaurer refuses a state with too few numbers
        // or with something after it.
        std::vector<std::string_view> mots = lecteur.Ligne("hasard");
        if (mots.size() < 2 || mots[0] != "hasard") throw Refus{"'hasard' missing"};
        std::string etat;
        for (std::size_t i = 1; i < mots.size(); ++i) {
            if (!Canonique(mots[i], 0, UInt32Max)) throw Refus{"the generator's state"};
            etat += (i > 1 ? " " : "");
            etat += mots[i];
        }
        // Only the generator can tell a state of its own.
        Hasard essai;
        // Tried on a scratch generator, as the saved game holds the state only as text. What is
        // kept is the text that generator gives back, not the words read.
        if (!essai.Restaurer(etat)) throw Refus{"the generator's state"};
        j.Generateur = essai.Etat();
    }
    {
        const std::vector<std::string_view> mots = lecteur.Ligne("fin");
        if (mots.size() != 1 || mots[0] != "fin") throw Refus{"'fin' missing"};
        // Has to come after the line "fin" is taken: only then does the position equal the size
        // when nothing follows.
        if (!lecteur.Fini()) throw Refus{"text after 'fin'"};
    }
    return partie;
}

} // namespace

// Checks nothing itself, so the game must be at rest: with Sup_Cpt at 3, for example, the text
// would be written but LireEtatPartie would refuse it.
std::string EcrireEtatPartie(const PartieSauvee& partie) {
    const InstantanePartie& j = partie.Jeu;
    const EtatJeu& e = j.Etat;
    auto bit = [](bool b) { return b ? 1 : 0; };
    std::ostringstream o;
    o << Entete << ' ' << VersionEtatPartie << '\n';
    o << "niveau " << e.Niveau << '\n';
    o << "options " << bit(j.Facile) << ' ' << bit(j.Rapide) << '\n';
    o << "compte " << partie.Coups << ' ' << partie.TempsMs << ' ' << bit(partie.Robot) << '\n';
    o << "horloge " << partie.Horloge << '\n';
    o << "rythme " << e.Rot_Intervalle << ' ' << e.Rot_IntervalleRetour << ' ' << e.Sup_Intervalle
      << ' ' << e.Sup_IntervalleMini << ' ' << e.Sup_PasCombo << '\n';
    o << "minuteries " << j.IntervalleRotation << ' ' << j.IntervalleSuppression << ' '
      << j.IntervalleDescente << '\n';
    o << "niveau25 " << bit(j.Niveau25Actif) << ' ' << j.Niveau25Restant << '\n';
    o << "phase " << e.Combo << ' ' << e.Sup_Cpt << ' ' << e.Des_CptPiecesDesc << ' '
      << e.Rot_CptLargeur << ' ' << bit(e.MessageFinalAffiche) << '\n';
    o << "rotation " << e.RotOrig.Colonne << ' ' << e.RotOrig.Ligne << ' ' << e.RotOrig.Code.Code()
      << ' ' << e.RotDest.Colonne << ' ' << e.RotDest.Ligne << ' ' << e.RotDest.Code.Code() << ' '
      << e.RotSens << '\n';
    o << "pointeur " << e.Selection.Colonne << ' ' << e.Selection.Ligne << ' ' << e.Survol.Colonne
      << ' ' << e.Survol.Ligne << ' ' << e.DepartGlisser.X << ' ' << e.DepartGlisser.Y << '\n';
    // Each value brings its own space before it, so the line ends without one; a trailing space
    // would make Lecteur refuse the line. The move list below is built the same way, and an empty
    // one gives just "coups 0".
    o << "controles";
    for (const int32_t v : e.Controles.Valeurs()) o << ' ' << v;
    o << '\n';
    o << "plateau\n";
    EcrireGrille(o, e.Plateau);
    o << "marques\n";
    EcrireGrille(o, e.Marques);
    o << "coups " << e.LstCoups.size();
    for (const Coup& coup : e.LstCoups) o << ' ' << coup.Texte();
    o << '\n';
    // Generateur is already text, written as it stands: it must hold numbers one space apart, with
    // none at either end.
    o << "hasard " << j.Generateur << '\n';
    // The newline is needed here too, since Ligne refuses a last line without one.
    o << "fin\n";
    return o.str();
}

// `pourquoi` is set only on a refusal; on success it keeps what the caller had in it. The size is
// tested before any parsing, and a text of exactly TailleEtatPartieMax bytes is still read.
std::optional<PartieSauvee> LireEtatPartie(std::string_view texte, std::string& pourquoi) {
    if (texte.size() > TailleEtatPartieMax) {
        pourquoi = "larger than any saved game";
        return std::nullopt;
    }
    try {
        return Lire(texte);
    } catch (const Refus& refus) {
        pourquoi = refus.pourquoi;
        return std::nullopt;
    }
}

} // namespace kwintel
