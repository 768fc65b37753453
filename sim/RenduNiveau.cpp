// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenduNiveau.h"

#include "EcritureAtomique.h"
#include "HoteVirtuel.h"
#include "Jeu.h"
#include "Niveaux.h"
#include "Nombre.h"
#include "OutilsCommande.h"
#include "Rendu.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kwintel {

namespace {

// Hands back 2, the status for a bad command line, so callers can return the call itself.
int Usage(std::ostream& erreurs) {
    erreurs
        << "usage: kwintel-sim render LEVEL FILE.png [--seed S] [--scale 2] [--easy] [--debug]\n";
    return 2;
}

} // namespace

int RendreNiveau(const OptionsRendu& options, std::ostream& erreurs) {
    auto echec = [&](const std::string& raison) {
        erreurs << "kwintel-sim: cannot write " << options.Fichier << ": " << raison << '\n';
        return 1;
    };
    // The picture replaces the file whole once it is all on disk, as the
    // analyzer's files do; a path that cannot take it is known before the
    // level is played.
    FichierAtomique fichier;
    if (std::string raison; !fichier.Ouvrir(options.Fichier, raison)) return echec(raison);

    HoteVirtuel hote;
    Jeu jeu(hote, options.Graine);
    // Debug is set in two places, the host's check mark and the game's own mode, before the level
    // starts.
    hote.Cocher(Commande::Debug, options.Debug);
    jeu.DefinirModeDebug(options.Debug);
    jeu.Demarrer({.Facile = options.Facile, .Niveau = options.Niveau});
    // A level that does not settle ends here, before Remplacer is called.
    if (!hote.JusquAuRepos(jeu)) {
        erreurs << "kwintel-sim: level " << options.Niveau << " is still busy after "
                << AttenteMaximale << " ms of game time\n";
        return 1;
    }

    Rendu rendu(options.Echelle);
    // Easy mode is read back from the host's check mark, not from the options, and is set before
    // FormPaint draws.
    rendu.DefinirJeuFacile(hote.EstCoche(Commande::JeuFacile));
    rendu.FormPaint(jeu);
    // The PNG is encoded in memory first, so an encoding error is known before Remplacer is
    // called.
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, "png");
    if (!ecrivain.write(rendu.Surface()))
        return echec("the picture cannot be encoded: " + ecrivain.errorString().toStdString());
    std::string raison;
    // The explicit size matters: PNG data contains zero bytes, at which a plain C string would
    // end.
    if (!fichier.Remplacer(std::string_view(png.constData(), static_cast<std::size_t>(png.size())),
                           raison))
        return echec(raison);
    return 0;
}

// Reading starts at argv[0], so the caller passes only what follows the command word. Options and
// positionals may mix: `3 a.png --seed 2` gives level 3, file a.png and seed 2. A repeated --seed
// or --scale keeps its last value.
int RendreNiveauCommande(int argc, char** argv, std::ostream& erreurs) {
    OptionsRendu options;
    std::vector<std::string_view> positionnels;
    bool finOptions = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The size test comes before argument[0] so that an empty argument is not indexed; it also
        // makes a lone "-" a positional.
        if (finOptions || argument.size() < 2 || argument[0] != '-') {
            positionnels.push_back(argument);
        } else if (argument == "--") {
            finOptions = true; // what follows is LEVEL or FILE, dashes and all
        } else if (argument == "--easy") {
            options.Facile = true;
        } else if (argument == "--debug") {
            options.Debug = true;
        } else if (argument == "--seed" && i + 1 < argc) {
            // The ++i takes the next argument as the value, whatever it looks like. The upper
            // bound is the largest uint32_t, so the cast below loses nothing.
            const auto graine = LireEntier(argv[++i], 0, 4294967295LL);
            if (!graine) return Usage(erreurs);
            options.Graine = static_cast<uint32_t>(*graine);
        } else if (argument == "--scale" && i + 1 < argc) {
            const auto echelle = LireEntier(argv[++i], 1, 2);
            if (!echelle) return Usage(erreurs);
            options.Echelle = static_cast<int>(*echelle);
        } else if (argument == "--seed" || argument == "--scale") {
            // Reached when the option is the last argument and so has no value.
            return Usage(erreurs);
        } else {
            erreurs << "kwintel-sim render: Unknown option '" << argument
                    << "'. Try 'kwintel-sim render --help'.\n";
            return 2;
        }
    }
    if (positionnels.size() != 2) return Usage(erreurs);
    const auto niveau = LireEntier(positionnels[0], 1, NbNiveaux);
    if (!niveau) {
        erreurs << "kwintel-sim: LEVEL must be 1 to " << NbNiveaux << '\n';
        return Usage(erreurs);
    }
    options.Niveau = static_cast<int>(*niveau);
    options.Fichier = positionnels[1];

    // Fonts need a GUI application, and a picture needs no screen.
    const auto application = ApplicationSansEcran();
    return RendreNiveau(options, erreurs);
}

} // namespace kwintel
