// SPDX-License-Identifier: GPL-3.0-or-later
// Both programs' command lines on any arguments: the first byte says which
// program, the rest is its arguments separated by NUL bytes, as the kernel
// hands them over. The contract of the readers: an answer (status 0) is text on
// stdout and nothing on stderr; a refusal (status 2) is one line on stderr and
// nothing on stdout; going on (no status) prints nothing; and the same
// arguments give the same answer twice.
#include "LigneCommandeJeu.h"
#include "LigneCommandeSim.h"

#include <sanitizer/common_interface_defs.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// stdout and stderr go to files in memory for the length of a call, so the
// answers can be read back; the sanitizers keep the real stderr.
int stderrReel = -1;
int fichiers[2] = {-1, -1};

struct Reponse {
    std::optional<int> statut;
    std::string sortie, erreurs;
    bool operator==(const Reponse&) const = default;
};

std::string Relire(int fd) {
    std::string texte;
    char tampon[4096];
    for (off_t position = 0;;) {
        const ssize_t n = ::pread(fd, tampon, sizeof tampon, position);
        if (n <= 0) return texte;
        texte.append(tampon, static_cast<std::size_t>(n));
        position += n;
    }
}

Reponse Repondre(bool jeu, std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(arguments.size());

    std::fflush(stdout);
    std::fflush(stderr);
    const int sauves[2] = {::dup(1), ::dup(2)};
    for (int i = 0; i < 2; ++i) {
        if (::ftruncate(fichiers[i], 0) != 0 || ::lseek(fichiers[i], 0, SEEK_SET) != 0 ||
            ::dup2(fichiers[i], i + 1) < 0)
            std::abort();
    }
    Reponse r;
    int commande = 0; // where the subcommand stands, when one is to run
    r.statut = jeu ? kwintel::RepondreLigneCommande(argc, argv.data())
                   : kwintel::RepondreOptionsSim(argc, argv.data(), commande);
    std::fflush(stdout);
    std::fflush(stderr);
    for (int i = 0; i < 2; ++i) {
        ::dup2(sauves[i], i + 1);
        ::close(sauves[i]);
    }
    r.sortie = Relire(fichiers[0]);
    r.erreurs = Relire(fichiers[1]);
    return r;
}

[[noreturn]] void Echec(const char* quoi, const Reponse& r) {
    std::fprintf(stderr, "%s: status %d\nstdout:\n%s\nstderr:\n%s\n", quoi, r.statut.value_or(-1),
                 r.sortie.c_str(), r.erreurs.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stderrReel = ::dup(2);
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(stderrReel)));
    fichiers[0] = ::memfd_create("stdout", 0);
    fichiers[1] = ::memfd_create("stderr", 0);
    if (stderrReel < 0 || fichiers[0] < 0 || fichiers[1] < 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    if (taille == 0) return -1;
    const bool jeu = donnees[0] & 1;
    std::vector<std::string> arguments{jeu ? "kwintel" : "kwintel-sim"};
    bool retourLigne = false;
    if (taille > 1) {
        const std::string texte(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
        std::size_t debut = 0;
        for (std::size_t fin; (fin = texte.find('\0', debut)) != std::string::npos; debut = fin + 1)
            arguments.push_back(texte.substr(debut, fin - debut));
        arguments.push_back(texte.substr(debut));
        retourLigne = texte.find('\n') != std::string::npos;
    }

    const Reponse r = Repondre(jeu, arguments);
    if (!r.statut) {
        if (!r.sortie.empty() || !r.erreurs.empty()) Echec("went on after printing", r);
    } else if (*r.statut == 0) {
        if (r.sortie.empty() || !r.erreurs.empty()) Echec("an answer not on stdout alone", r);
    } else if (*r.statut == 2) {
        if (!r.sortie.empty() || r.erreurs.empty() || r.erreurs.back() != '\n')
            Echec("a refusal not on stderr alone", r);
        // An argument may itself hold a line break, which the message repeats.
        if (!retourLigne && r.erreurs.find('\n') != r.erreurs.size() - 1)
            Echec("a refusal in more than one line", r);
    } else {
        Echec("a status other than 0 or 2", r);
    }
    if (Repondre(jeu, arguments) != r) Echec("one command line, two answers", r);
    return 0;
}
