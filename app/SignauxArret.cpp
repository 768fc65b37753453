// SPDX-License-Identifier: GPL-3.0-or-later
#include "SignauxArret.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <utility>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kwintel {

#ifdef Q_OS_UNIX
namespace {

constexpr std::array SignauxFin{SIGTERM, SIGHUP, SIGINT};

// Written by the handler, read by the event loop: a handler may do nothing
// but async-signal-safe calls, and write() is one.
int tube[2] = {-1, -1};
std::array<struct sigaction, SignauxFin.size()> anciens{};

extern "C" void SurSignal(int) {
    const int erreur = errno;
    const char octet = 1;
    [[maybe_unused]] const auto ecrit = ::write(tube[1], &octet, 1);
    errno = erreur;
}

void RemettreParDefaut() {
    for (const int signal : SignauxFin) ::signal(signal, SIG_DFL);
}

} // namespace
#endif

SignauxArret::SignauxArret(std::function<void()> fermer, QObject* parent)
    : QObject(parent), fermer_(std::move(fermer)) {
#ifdef Q_OS_UNIX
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
#ifdef Q_OS_UNIX
    if (!avis_) return;
    for (std::size_t i = 0; i < SignauxFin.size(); ++i)
        ::sigaction(SignauxFin[i], &anciens[i], nullptr);
    delete avis_;
    ::close(tube[0]);
    ::close(tube[1]);
    tube[0] = tube[1] = -1;
#endif
}

void SignauxArret::Recevoir() {
#ifdef Q_OS_UNIX
    char octets[16];
    while (::read(tube[0], octets, sizeof octets) > 0) {
    }
    RemettreParDefaut();
#endif
    if (fermer_) fermer_();
}

} // namespace kwintel
