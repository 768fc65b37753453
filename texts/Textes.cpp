// SPDX-License-Identifier: GPL-3.0-or-later
#include "Textes.h"

namespace kwintel {

namespace {

// French puts a no-break space (\u00a0) before ":", ";", "?" and "!": the texts
// of our own do; those of the first version (the rules' and the menu's) stay
// exactly as they always were.
constexpr TextesJeu Francais{
    .DebutTitre = "Kwintel [niveau ",
    .PlusDeCoups = "Il n'y a plus de mouvements possibles.",
    .FinDuJeu = "Bravo ! Cette fois-ci, c'est vraiment fini !",
    .ErreurSuppression = "Erreur ValeurApresSuppression",

    .MnuJeu = "&Jeu",
    .MnuNouvellePartie = "&Nouvelle partie",
    .MnuConseil = "&Conseil",
    .MnuRobot = "R&obot",
    .MnuQuitter = "&Quitter",
    .MnuOptions = "&Options",
    .MnuJeuFacile = "Jeu &facile (flèches)",
    .MnuJeuRapide = "Jeu &rapide",
    .MnuApropos = "&A propos...",
    .TitreAPropos = "A Propos de Kwintel",

    .MnuRecommencerNiveau = "&Recommencer le niveau",
    .MnuSon = "&Son",
    .MnuLangue = "&Langue",
    .MnuCommentJouer = "&Comment jouer",
    .QuestionNouvellePartie =
        "Recommencer la partie au niveau 1\u00a0?\nLe niveau %1 atteint sera perdu.",
    .Oui = "&Oui",
    .Non = "&Non",
    .LicenceAPropos = "Logiciel libre, GNU GPL v3 ou plus",
    .EchecSauvegarde =
        "La partie n'a pas pu être enregistrée (disque plein, ou droits "
        "insuffisants)\u00a0: la prochaine partie reprendra au dernier niveau "
        "enregistré.",
    .EchecSauvegardeBoucle =
        "La partie n'a pas pu être enregistrée\u00a0: à la place de son fichier de "
        "réglages, des liens symboliques renvoient l'un à l'autre sans mener à aucun "
        "fichier. La prochaine partie reprendra au dernier niveau enregistré.",
    .BoutonRecommencer = "&Recommencer le niveau",
    .BoutonMelanger = "&Mélanger",
    .MelangeImpossible =
        "Même mélangées, les gemmes libres ne formeraient aucun échange\u00a0: il en reste "
        "trop peu de chaque couleur.",
    .MessageNiveauPerdu =
        "Une case grise ne peut plus être atteinte par aucune gemme\u00a0: "
        "ce niveau ne peut plus être gagné.",
    .EtatNiveauPerdu = "ce niveau ne peut plus être gagné",
    .AuteurAPropos = "© 2026 Les auteurs de Kwintel",
    .MnuNiveaux = "N&iveaux…",
    .TitreNiveaux = "Niveaux",
    .NiveauNumero = "Niveau %1",
    .NiveauVerrouille = "Verrouillé",
    .NiveauSansRecord = "Pas encore de record",
    .RecordCoupsTemps = "%1 · %2",
    .Fermer = "Fermer",
    .UnCoup = "1 coup",
    .Coups = "%1 coups",
    .MnuEchangeUtile = "Échange &utile",
    .MnuPause = "&Pause",
    .PauseEnCours = "Jeu en pause",
    .PauseReprendre = "Appuyez sur une touche ou cliquez pour reprendre.",
    .MnuAffichage = "&Affichage",
    .MnuTailleNormale = "&Normale",
    .MnuTailleGrande = "&Grande (×1,5)",
    .MnuTailleTresGrande = "&Très grande (×2)",
    .MnuPleinEcran = "&Plein écran",

    .BandeauTermine = "Niveau %1 terminé\u00a0!",
    .BandeauCoups = "Niveau %1 terminé en %2",
    .BandeauRecord = "Niveau %1 terminé en %2\u00a0: un record\u00a0!",
    .BandeauTemps = "en %1",
    .BandeauTempsRecord = "en %1\u00a0: record de temps\u00a0!",
    .DepartNiveau = "Niveau %1 — effacez les cases grises",
    .RegleRecoloration = "Chaque seconde, les gemmes des cases gris foncé changent de couleur",
    .RegleCoucheEnTrou = "Ici, une case nettoyée devient un trou",
    .RegleResserrement = "Le plateau se resserre des deux côtés",

    .EffetGain = "+%1",
    .MotCascade = "Cascade ×%1\u00a0!",

    .EtatNiveau = "Niveau %1 sur %2",
    .EtatTermine = "terminé",
    .EtatCouches = "Couches à retirer\u00a0: %1",
    .EtatVerrous = "Cadenas\u00a0: %1",
    .EtatCoups = "Coups possibles\u00a0: %1",
    .EtatRecord = "Record\u00a0: %1, %2",
    .EtatRobot = "le robot joue",
    .EtatSansEchangeUtile = "aucun échange possible n'use de couche ni n'ouvre de cadenas",

    .NomPlateau = "Plateau de jeu",
    .NomLigneEtat = "État de la partie",
    .NomBandeau = "Annonce",
    .NomCaseVerrouillee = "Niveau %1, verrouillé",
    .NomCaseSansRecord = "Niveau %1, pas encore de record",
    .NomCaseRecord = "Niveau %1, record de %2 en %3, %4",
    .UneEtoile = "1 étoile",
    .Etoiles = "%1 étoiles",
    .CaseEnCours = "Le niveau en cours",
    .DescriptionMelanger =
        "Les gemmes libres changent de place ; les couches et les cadenas restent",
    .NomBoutonPrecedent = "Niveau précédent",
    .NomBoutonSuivant = "Niveau suivant",
    .NomBoutonNiveau = "Aller au niveau %1",
    .DescriptionAccelerer = "Divise par deux les délais des animations",
    .DescriptionRalentir = "Double les délais des animations",

    .AideBut =
        "<p>Échangez deux gemmes voisines pour aligner trois gemmes ou plus de la "
        "même couleur, en ligne ou en colonne. Une ligne disparaît, et chaque case "
        "qu'elle traverse perd une couche. Les gemmes au-dessus tombent et de "
        "nouvelles arrivent par le haut\u00a0; un échange qui ne forme pas de ligne est "
        "annulé.</p><p><b>Le niveau est gagné quand il ne reste plus aucune "
        "couche.</b> Il y a %1 niveaux.</p>",
    .AideLegendes = {"Une gemme, sur une case sans couche",
                     "Une couche à retirer (gris clair)\u00a0: une ligne",
                     "Deux couches (gris foncé)\u00a0: deux lignes",
                     "Un cadenas\u00a0: la gemme ne bouge pas\u00a0; une ligne l'ouvre",
                     "Deux cadenas\u00a0: deux lignes pour les ouvrir",
                     "Un trou\u00a0: hors du plateau, les gemmes passent à côté"},
    .AideCommandes =
        "<p><b>Souris</b>\u00a0: cliquez une gemme puis sa voisine, ou faites glisser "
        "une gemme sur sa voisine. Cliquez la gemme choisie pour la lâcher.</p>"
        "<p><b>Clavier</b>\u00a0: les flèches déplacent le curseur, Espace ou Entrée "
        "cliquent, Échap lâche la gemme choisie.</p>"
        "<table cellspacing=\"2\">"
        "<tr><td><b>F1</b></td><td>cette aide</td></tr>"
        "<tr><td><b>F2</b></td><td>nouvelle partie, au niveau 1</td></tr>"
        "<tr><td><b>Ctrl+R</b></td><td>recommencer le niveau</td></tr>"
        "<tr><td><b>Ctrl+L</b></td><td>les niveaux, vos records et vos étoiles</td></tr>"
        "<tr><td><b>F3</b></td><td>conseil\u00a0: un échange possible clignote</td></tr>"
        "<tr><td><b>Maj+F3</b></td><td>échange utile\u00a0: l'échange qui use le plus de "
        "couches ou ouvre le plus de cadenas, ses deux gemmes marquées d'une flèche</td></tr>"
        "<tr><td><b>F4</b></td><td>le robot joue seul (F4 encore pour l'arrêter)</td></tr>"
        "<tr><td><b>P</b>, <b>Pause</b></td><td>pause : le jeu et son chrono s'arrêtent "
        "(aussi quand la fenêtre passe en arrière-plan) ; une touche pour reprendre</td></tr>"
        "<tr><td><b>F9</b></td><td>jeu facile\u00a0: une flèche sur chaque échange "
        "possible</td></tr>"
        "<tr><td><b>F10</b></td><td>jeu rapide</td></tr>"
        "<tr><td><b>F11</b></td><td>plein écran (F11 ou Échap pour en sortir)</td></tr>"
        "<tr><td><b>Ctrl+Q</b></td><td>quitter (le niveau est gardé)</td></tr>"
        "<tr><td><b>Alt</b></td><td>les menus\u00a0: Alt et la lettre soulignée "
        "(Alt+J, Alt+O)</td></tr>"
        "</table>",
};

// Fills the same fields as the French table, in the order TextesJeu declares them, because C++20
// designated initialisers must follow declaration order. A field left out still compiles and
// becomes an empty view, so a new text has to be added to both tables by hand. The %1 to %4 marks
// must keep the same meaning in both: NomCaseRecord takes level, swaps, time and stars in each.
// Mnemonics are chosen per language, and AideCommandes quotes them: Alt+G and Alt+O here come from
// "&Game" and "&Options", so changing either caption means changing the help as well.
constexpr TextesJeu Anglais{
    .DebutTitre = "Kwintel [level ",
    .PlusDeCoups = "There are no more movements.",
    .FinDuJeu = "Well done ! This time, it's really over !",
    // An internal error: it reads the same in both languages.
    .ErreurSuppression = "Erreur ValeurApresSuppression",

    .MnuJeu = "&Game",
    .MnuNouvellePartie = "&New game",
    .MnuConseil = "&Advice",
    .MnuRobot = "R&obot",
    .MnuQuitter = "&Quit",
    .MnuOptions = "&Options",
    .MnuJeuFacile = "&Easy game (arrows)",
    .MnuJeuRapide = "&Fast game",
    .MnuApropos = "&About...",
    .TitreAPropos = "About Kwintel",

    .MnuRecommencerNiveau = "&Restart level",
    .MnuSon = "&Sound",
    .MnuLangue = "&Language",
    .MnuCommentJouer = "&How to play",
    .QuestionNouvellePartie =
        "Start a new game from level 1?\nThe level %1 you reached will be lost.",
    .Oui = "&Yes",
    .Non = "&No",
    .LicenceAPropos = "Free software, GNU GPL v3 or later",
    .EchecSauvegarde =
        "The game could not be saved (full disk, or no right to write): the "
        "next game will resume at the last level saved.",
    .EchecSauvegardeBoucle =
        "The game could not be saved: in place of its settings file, symbolic links "
        "lead to one another and never to a file. The next game will resume at the "
        "last level saved.",
    .BoutonRecommencer = "&Restart the level",
    .BoutonMelanger = "&Shuffle",
    .MelangeImpossible =
        "Even shuffled, the free gems would make no swap: too few of each colour are left.",
    .MessageNiveauPerdu =
        "A grey cell can no longer be reached by any gem: this level cannot be won any more.",
    .EtatNiveauPerdu = "this level can no longer be won",
    .AuteurAPropos = "© 2026 The Kwintel developers",
    .MnuNiveaux = "&Levels…",
    .TitreNiveaux = "Levels",
    .NiveauNumero = "Level %1",
    .NiveauVerrouille = "Locked",
    .NiveauSansRecord = "No record yet",
    .RecordCoupsTemps = "%1 · %2",
    .Fermer = "Close",
    .UnCoup = "1 swap",
    .Coups = "%1 swaps",
    .MnuEchangeUtile = "&Useful swap",
    .MnuPause = "&Pause",
    .PauseEnCours = "Game paused",
    .PauseReprendre = "Press a key or click to resume.",
    .MnuAffichage = "&View",
    .MnuTailleNormale = "&Normal",
    .MnuTailleGrande = "&Large (×1.5)",
    .MnuTailleTresGrande = "&Huge (×2)",
    .MnuPleinEcran = "&Full screen",

    .BandeauTermine = "Level %1 cleared",
    .BandeauCoups = "Level %1 cleared in %2",
    .BandeauRecord = "Level %1 cleared in %2: a record!",
    .BandeauTemps = "in %1",
    .BandeauTempsRecord = "in %1: a record time!",
    .DepartNiveau = "Level %1 — clear the grey cells",
    .RegleRecoloration = "Every second, the gems on dark grey cells change colour",
    .RegleCoucheEnTrou = "Here a cleared cell becomes a hole",
    .RegleResserrement = "The board closes in from both sides",

    .EffetGain = "+%1",
    .MotCascade = "Cascade ×%1!",

    .EtatNiveau = "Level %1 of %2",
    .EtatTermine = "cleared",
    .EtatCouches = "Layers to clear: %1",
    .EtatVerrous = "Locks: %1",
    .EtatCoups = "Swaps available: %1",
    .EtatRecord = "Record: %1, %2",
    .EtatRobot = "robot playing",
    .EtatSansEchangeUtile = "no available swap wears a layer or opens a lock",

    .NomPlateau = "Game board",
    .NomLigneEtat = "Game status",
    .NomBandeau = "Announcement",
    .NomCaseVerrouillee = "Level %1, locked",
    .NomCaseSansRecord = "Level %1, no record yet",
    .NomCaseRecord = "Level %1, record of %2 in %3, %4",
    .UneEtoile = "1 star",
    .Etoiles = "%1 stars",
    .CaseEnCours = "The level in play",
    .DescriptionMelanger = "The free gems change places; the layers and locks stay",
    .NomBoutonPrecedent = "Previous level",
    .NomBoutonSuivant = "Next level",
    .NomBoutonNiveau = "Go to level %1",
    .DescriptionAccelerer = "Halves the animations' intervals",
    .DescriptionRalentir = "Doubles the animations' intervals",

    .AideBut =
        "<p>Swap two neighbouring gems to line up three or more gems of one colour, "
        "across or down. A line vanishes, and every cell it crosses loses one layer. "
        "The gems above fall and new ones drop in from the top; a swap that makes no "
        "line is undone.</p><p><b>A level is won when no layer is left.</b> There are "
        "%1 levels.</p>",
    .AideLegendes = {"A gem, on a cell with no layer", "One layer to clear (light grey): one line",
                     "Two layers (dark grey): two lines",
                     "A lock: the gem cannot move; a line opens it",
                     "Two locks: two lines to open them",
                     "A hole: not part of the board, gems fall past it"},
    .AideCommandes =
        "<p><b>Mouse</b>: click a gem, then its neighbour, or drag a gem onto its "
        "neighbour. Click the selected gem to let it go.</p>"
        "<p><b>Keyboard</b>: the arrow keys move the cursor, Space or Enter clicks, "
        "Escape lets the selected gem go.</p>"
        "<table cellspacing=\"2\">"
        "<tr><td><b>F1</b></td><td>this help</td></tr>"
        "<tr><td><b>F2</b></td><td>new game, from level 1</td></tr>"
        "<tr><td><b>Ctrl+R</b></td><td>restart the level</td></tr>"
        "<tr><td><b>Ctrl+L</b></td><td>the levels, your records and stars</td></tr>"
        "<tr><td><b>F3</b></td><td>advice: one possible swap flashes</td></tr>"
        "<tr><td><b>Shift+F3</b></td><td>useful swap: the swap that wears the most layers "
        "or opens the most locks, its two gems marked with an arrow</td></tr>"
        "<tr><td><b>F4</b></td><td>the robot plays by itself (F4 again to stop it)</td></tr>"
        "<tr><td><b>P</b>, <b>Pause</b></td><td>pause: the game and its clock stop (also "
        "when the window goes to the background); any key resumes</td></tr>"
        "<tr><td><b>F9</b></td><td>easy game: an arrow on every possible swap</td></tr>"
        "<tr><td><b>F10</b></td><td>fast game</td></tr>"
        "<tr><td><b>F11</b></td><td>full screen (F11 or Escape to leave it)</td></tr>"
        "<tr><td><b>Ctrl+Q</b></td><td>quit (the level is kept)</td></tr>"
        "<tr><td><b>Alt</b></td><td>the menus: Alt and the underlined letter "
        "(Alt+G, Alt+O)</td></tr>"
        "</table>",
};

} // namespace

// Hands out a reference to one of the two constexpr tables above, which have static storage and
// hold views of string literals. The reference and every view read through it therefore stay valid
// for the whole run, and nothing is copied or allocated, which lets the function be noexcept. A
// caller that keeps the reference keeps the language it asked for: after a change of language it
// must call again to get the other table. TitreFenetre and TexteMessage both choose their table
// here, so the rule for unknown values exists in one place.
const TextesJeu& TextesDuJeu(int32_t langue) noexcept {
    // Only the French value is tested, so 1 gives Francais while 2, 0 or -1 all give Anglais, and
    // an unset or damaged setting still yields a complete table. A third language would need its
    // own branch here, otherwise its number would silently show English. Both operands are const
    // lvalues of the same type, so the conditional yields the table itself and the returned
    // reference never binds to a temporary.
    return langue == LangueFrancais ? Francais : Anglais;
}

// Builds the title by joining pieces instead of filling a "%1" mark, so it needs nothing beyond
// the standard library. The result is a string the caller owns, unlike the views returned
// elsewhere here, and building it may allocate, which is why this function is not noexcept. The
// level is not checked against any range: 0 or a negative number would be printed as it is.
std::string TitreFenetre(int32_t langue, int32_t niveau) {
    // The closing bracket is added here while the opening one belongs to DebutTitre, so each
    // table's entry must keep its "[" and its trailing space. With language 2 and level 12,
    // "Kwintel [level " + "12" + "]" gives "Kwintel [level 12]". The view is first turned into a
    // std::string because the standard operator+ for strings did not accept a string_view for a
    // long time. The number is written in plain decimal, with no leading zero.
    return std::string(TextesDuJeu(langue).DebutTitre) + std::to_string(niveau) + "]";
}

// Maps a rules message to its wording in two steps: the language picks the table, then the message
// picks the field. The view returned points into a string literal, not into a local, so it can be
// stored without copying the characters. None of the three texts contains a "%1" mark, so a host
// can show the result as it is, with no value to fill in.
std::string_view TexteMessage(Message message, int32_t langue) noexcept {
    // Bound by reference, so the table with its many views is not copied on each call. The
    // language is settled once, before the switch, so every case reads from the same table and an
    // unknown language has already become English by this point.
    const TextesJeu& textes = TextesDuJeu(langue);
    // There is deliberately no default label: compilers that warn about unhandled enumerators can
    // then point here when Message gains a value. A default would hide the omission, and the new
    // message would come out empty at run time.
    switch (message) {
    // Language 1 gives "Il n'y a plus de mouvements possibles." and any other gives "There are no
    // more movements." Only the sentence itself comes from here; the captions that go with it,
    // such as BoutonMelanger and BoutonRecommencer, are separate fields that a host reads from the
    // table directly.
    case Message::PlusDeCoups: return textes.PlusDeCoups;
    // This is the text for the end of the whole game. The wording for a single cleared level, in
    // the Bandeau fields, has no Message of its own here and is read from the table instead.
    case Message::FinDuJeu: return textes.FinDuJeu;
    // Both tables hold the same literal, so the language makes no difference to this case. It
    // still goes through the table like the others, which means that a change of wording must be
    // made in both tables for them to stay identical.
    case Message::ErreurSuppression: return textes.ErreurSuppression;
    }
    // Reached only when `message` matches none of the cases, for instance an integer cast to the
    // enum, which the language permits. Without this return, control would run off the end of a
    // non-void function, which is undefined behaviour. The empty view has size 0 and a null data()
    // pointer, so a caller should go by its length and not treat it as a C string.
    return {};
}

} // namespace kwintel
