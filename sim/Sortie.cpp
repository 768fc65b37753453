// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sortie.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace kwintel {

namespace {

void VerifierSortieStandard() {
    std::cout.flush();
    const bool fluxSain = std::cout.good();
    errno = 0;
    const bool videe = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (fluxSain && videe) return;
    const int erreur = errno;
    std::fprintf(stderr, "kwintel-sim: cannot write the output%s%s\n", erreur ? ": " : "",
                 erreur ? std::strerror(erreur) : "");
    std::_Exit(1);
}

} // namespace

void SurveillerSortieStandard() {
    // A closed standard output would hand its number to the next file the
    // program opens (a scenario, an image), and the output would land in it.
    // Kept taken instead, by a descriptor no write can go through.
    if (::fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
        const int nul = ::open("/dev/null", O_RDONLY);
        if (nul >= 0 && nul != STDOUT_FILENO) {
            ::dup2(nul, STDOUT_FILENO);
            ::close(nul);
        }
    }
    std::atexit(VerifierSortieStandard);
}

} // namespace kwintel
