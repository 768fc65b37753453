// SPDX-License-Identifier: GPL-3.0-or-later
#include "SignauxArret.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <utility>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kwintel {

namespace {

// The object in charge, for the exit() guard, which takes no argument.
SignauxArret* actif = nullptr;

#ifdef Q_OS_UNIX
constexpr std::array SignauxFin{SIGTERM, SIGHUP, SIGINT};

// Written by the handler, read by the event loop: a handler may do nothing
// but async-signal-safe calls, and write() is one.
int tube[2] = {-1, -1};
std::array<struct sigaction, SignauxFin.size()> anciens{};

extern "C" void SurSignal(int signal) {
    const int erreur = errno;
    const auto octet = static_cast<char>(signal);
    [[maybe_unused]] const auto ecrit = ::write(tube[1], &octet, 1);
    errno = erreur;
}
#endif

} // namespace

void IgnorerTubesFermes() {
#ifdef Q_OS_UNIX
    ::signal(SIGPIPE, SIG_IGN);
#endif
}

SignauxArret::SignauxArret(std::function<void()> fermer, std::function<void()> sauver,
                           QObject* parent)
    : QObject(parent), fermer_(std::move(fermer)), sauver_(std::move(sauver)) {
    actif = this;
    // Registered once per process; it asks `actif` each time.
    static const bool enregistre = std::atexit(&SignauxArret::ALaSortie) == 0;
    static_cast<void>(enregistre);
#ifdef Q_OS_UNIX
    IgnorerTubesFermes();
    if (::pipe2(tube, O_CLOEXEC | O_NONBLOCK) != 0) return;
    avis_ = new QSocketNotifier(tube[0], QSocketNotifier::Read, this);
    connect(avis_, &QSocketNotifier::activated, this, &SignauxArret::Recevoir);
    struct sigaction action {};
    action.sa_handler = SurSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < SignauxFin.size(); ++i)
        ::sigaction(SignauxFin[i], &action, &anciens[i]);
#endif
}

SignauxArret::~SignauxArret() {
    if (actif == this) actif = nullptr;
#ifdef Q_OS_UNIX
    if (!avis_) return;
    RemettreLesAnciens();
    delete avis_;
    ::close(tube[0]);
    ::close(tube[1]);
    tube[0] = tube[1] = -1;
#endif
}

void SignauxArret::RemettreLesAnciens() {
#ifdef Q_OS_UNIX
    if (anciensRemis_ || !avis_) return;
    anciensRemis_ = true;
    for (std::size_t i = 0; i < SignauxFin.size(); ++i)
        ::sigaction(SignauxFin[i], &anciens[i], nullptr);
#endif
}

void SignauxArret::SauvegardeFaite() {
    sauvegarde_ = true;
    RemettreLesAnciens();
}

void SignauxArret::ALaSortie() {
    if (!actif || actif->sauvegarde_) return;
    actif->sauvegarde_ = true;
    if (actif->sauver_) actif->sauver_();
}

void SignauxArret::Recevoir() {
#ifdef Q_OS_UNIX
    char octets[16];
    bool interruption = false;
    int recus = 0;
    for (ssize_t n; (n = ::read(tube[0], octets, sizeof octets)) > 0;)
        for (ssize_t i = 0; i < n; ++i, ++recus)
            if (octets[i] == SIGINT) interruption = true;
    // A Ctrl+C after the first signal: the game is asked to end again, so its
    // end hangs. Saved first, then ended.
    const bool encore = ferme_ ? recus > 0 : recus > 1;
    if (interruption && encore && !sauvegarde_) {
        sauvegarde_ = true;
        if (sauver_) sauver_();
        RemettreLesAnciens();
        ::signal(SIGINT, SIG_DFL);
        ::raise(SIGINT);
        return;
    }
#endif
    if (ferme_) return;
    ferme_ = true;
    if (fermer_) fermer_();
}

} // namespace kwintel
