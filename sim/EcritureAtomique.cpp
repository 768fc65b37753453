// SPDX-License-Identifier: GPL-3.0-or-later
#include "EcritureAtomique.h"

#include "Liens.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kwintel {

namespace {

// The temporary files in the making, for the signal handler: fixed storage
// and a flag per slot, since the handler may only read memory and unlink.
constexpr std::size_t NbEmplacements = 8;
std::array<std::array<char, PATH_MAX>, NbEmplacements> temporaires;
std::array<volatile std::sig_atomic_t, NbEmplacements> occupes{};

constexpr int SignauxDeFin[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void NettoyerEtFinir(int signal) {
    for (std::size_t i = 0; i < NbEmplacements; ++i)
        if (occupes[i]) ::unlink(temporaires[i].data());
    // Ends the program as the signal would have: the status tells the caller.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallerNettoyage() {
    static bool installe = false;
    if (installe) return;
    installe = true;
    for (const int signal : SignauxDeFin) {
        struct sigaction ancienne {};
        if (::sigaction(signal, nullptr, &ancienne) != 0 || ancienne.sa_handler != SIG_DFL)
            continue; // ignored (nohup, a background job) or someone else's
        struct sigaction action {};
        action.sa_handler = NettoyerEtFinir;
        sigemptyset(&action.sa_mask);
        for (const int autre : SignauxDeFin) sigaddset(&action.sa_mask, autre);
        ::sigaction(signal, &action, nullptr);
    }
}

int Enregistrer(const std::string& chemin) {
    if (chemin.size() >= PATH_MAX) return -1;
    for (std::size_t i = 0; i < NbEmplacements; ++i) {
        if (occupes[i]) continue;
        std::memcpy(temporaires[i].data(), chemin.c_str(), chemin.size() + 1);
        occupes[i] = 1;
        InstallerNettoyage();
        return static_cast<int>(i);
    }
    return -1;
}

std::string Raison(const char* quoi) { return std::string(quoi) + ": " + std::strerror(errno); }

// The folder part of a path, "." when it has none.
std::string Dossier(const std::string& chemin) {
    const auto barre = chemin.rfind('/');
    if (barre == std::string::npos) return ".";
    return barre == 0 ? "/" : chemin.substr(0, barre);
}

// False with errno set when not all of it could be written.
bool EcrireTout(int descripteur, std::string_view contenu) {
    for (std::size_t ecrit = 0; ecrit < contenu.size();) {
        const ssize_t n = ::write(descripteur, contenu.data() + ecrit, contenu.size() - ecrit);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        ecrit += static_cast<std::size_t>(n);
    }
    return true;
}

// A name that stands for a descriptor the program was given (the shell's
// redirections): what it leads to is the caller's, to be written, never
// replaced, whatever kind of file it is.
bool NomDeDescripteur(const std::string& chemin) {
    for (const std::string_view prefixe : {"/dev/fd/", "/proc/self/fd/"})
        if (chemin.starts_with(prefixe)) return true;
    return chemin == "/dev/stdout" || chemin == "/dev/stderr";
}

} // namespace

FichierAtomique::~FichierAtomique() { Abandonner(); }

void FichierAtomique::Abandonner() {
    if (descripteur_ >= 0) ::close(descripteur_);
    descripteur_ = -1;
    if (!temporaire_.empty()) ::unlink(temporaire_.c_str());
    temporaire_.clear();
    traverser_ = false;
    if (emplacement_ >= 0) occupes[static_cast<std::size_t>(emplacement_)] = 0;
    emplacement_ = -1;
}

bool FichierAtomique::Ouvrir(const std::string& chemin, std::string& erreur) {
    Abandonner();
    // Through a symbolic link, the file it names is the one replaced, or made
    // when it is not there yet.
    const auto fichier = AuBoutDesLiens(chemin);
    if (!fichier) {
        erreur = "it is a loop of symbolic links, which leads to no file";
        return false;
    }
    cible_ = fichier->native();
    struct stat existant {};
    const bool existe = ::stat(cible_.c_str(), &existant) == 0;
    if (existe && S_ISDIR(existant.st_mode)) {
        erreur = "it is a folder";
        return false;
    }
    // A pipe, a terminal, a device or a socket is written to as it is: a
    // file put in its place would take its name from whoever reads it (as
    // root, /dev/null itself).
    if ((existe && !S_ISREG(existant.st_mode)) || NomDeDescripteur(chemin)) {
        cible_ = chemin;
        traverser_ = true;
        return true;
    }

    std::string modele = cible_ + ".XXXXXX";
    descripteur_ = ::mkostemp(modele.data(), O_CLOEXEC);
    if (descripteur_ < 0) {
        erreur = Raison(("cannot create a file in " + Dossier(cible_)).c_str());
        return false;
    }
    temporaire_ = modele;
    emplacement_ = Enregistrer(temporaire_);

    // mkstemp makes the file private; the result gets the rights the file
    // had, or those a new file would get.
    mode_t droits;
    if (::stat(cible_.c_str(), &existant) == 0) {
        droits = existant.st_mode & 07777;
    } else {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        droits = 0666 & ~masque;
    }
    ::fchmod(descripteur_, droits);
    return true;
}

bool FichierAtomique::Remplacer(std::string_view contenu, std::string& erreur) {
    if (traverser_) return Traverser(contenu, erreur);
    if (descripteur_ < 0) {
        erreur = "not opened";
        return false;
    }
    auto echec = [&](const char* quoi) {
        erreur = Raison(quoi);
        Abandonner();
        return false;
    };
    if (!EcrireTout(descripteur_, contenu)) return echec("write");
    if (::fsync(descripteur_) != 0) return echec("sync");
    const int descripteur = descripteur_;
    descripteur_ = -1;
    if (::close(descripteur) != 0) return echec("close");
    if (::rename(temporaire_.c_str(), cible_.c_str()) != 0) return echec("rename");
    temporaire_.clear();
    Abandonner();
    return true;
}

bool FichierAtomique::Traverser(std::string_view contenu, std::string& erreur) {
    traverser_ = false;
    // Opened only now, with the text ready: a pipe's open waits for its
    // reader. Appended to a plain file (an output redirected to one), so as
    // not to write over what the program printed there first.
    struct stat existant {};
    const bool fichier = ::stat(cible_.c_str(), &existant) == 0 && S_ISREG(existant.st_mode);
    const int descripteur =
        ::open(cible_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (fichier ? O_APPEND : 0));
    if (descripteur < 0) {
        erreur = Raison("open");
        return false;
    }
    if (!EcrireTout(descripteur, contenu)) {
        erreur = Raison("write");
        ::close(descripteur);
        return false;
    }
    if (::close(descripteur) != 0) {
        erreur = Raison("close");
        return false;
    }
    return true;
}

bool MemeFichier(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // Not both there yet: the same name in the same folder, however written.
    auto complet = [](const std::string& chemin) {
        const auto barre = chemin.rfind('/');
        const std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
        char* dossier = ::realpath(Dossier(chemin).c_str(), nullptr);
        if (!dossier) return chemin;
        std::string resultat = std::string(dossier) + '/' + nom;
        std::free(dossier);
        return resultat;
    };
    return complet(a) == complet(b);
}

} // namespace kwintel
