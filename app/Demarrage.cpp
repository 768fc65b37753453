// SPDX-License-Identifier: GPL-3.0-or-later
#include "Demarrage.h"

#include "Fils.h"
#include "Images.h"

#include "Unit1.h"
#include "Version.h"

#include <QApplication>
#ifdef KWINTEL_AVEC_DBUS
#include <QDBusConnection>
#endif
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSemaphore>
#include <QThreadPool>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <ctime>
#include <fstream>
#include <unistd.h>
#endif

namespace kwintel {

namespace {

bool Defini(const char* nom) {
    const char* valeur = std::getenv(nom);
    return valeur && *valeur;
}

// Milliseconds since this process started, from the kernel's record of its
// start; -1 where that is not known.
double MsDepuisLancement() {
#ifdef Q_OS_LINUX
    std::ifstream stat("/proc/self/stat");
    std::string texte;
    std::getline(stat, texte);
    // Field 22, counted after the command name, which may hold spaces.
    const auto fin = texte.rfind(')');
    if (fin == std::string::npos) return -1;
    const char* p = texte.c_str() + fin + 2;
    for (int champ = 3; champ < 22 && *p; ++champ) {
        p = std::strchr(p, ' ');
        if (!p) return -1;
        ++p;
    }
    const double tops = std::strtod(p, nullptr);
    timespec maintenant{};
    clock_gettime(CLOCK_BOOTTIME, &maintenant);
    const double msDemarrage = tops * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return maintenant.tv_sec * 1000.0 + maintenant.tv_nsec / 1e6 - msDemarrage;
#else
    return -1;
#endif
}

// The one line for a display that cannot be opened; `raison` says which.
int SansAffichage(const std::string& raison) {
    const std::string ligne =
        "kwintel: no display to open (" + raison + "); start it from a graphical session\n";
    std::fputs(ligne.c_str(), stderr);
    std::fflush(stderr);
    return 1;
}

// What named the display Qt could not open: the command line's -platform
// and -display over the variables they replace, and of the variables only
// those the platform reads, so a working display is not blamed for another.
std::string affichageDemande;

std::string DecrireAffichage(const std::optional<std::string>& plateforme,
                             const std::optional<std::string>& affichage) {
    std::vector<std::string> noms;
    auto variable = [&](const char* nom) {
        if (Defini(nom)) noms.push_back(std::string(nom) + '=' + std::getenv(nom));
    };
    std::string nomPlateforme;
    if (plateforme) {
        noms.push_back("-platform " + *plateforme);
        nomPlateforme = *plateforme;
    } else {
        variable("QT_QPA_PLATFORM");
        if (Defini("QT_QPA_PLATFORM")) nomPlateforme = std::getenv("QT_QPA_PLATFORM");
    }
    // A platform's name may carry its options after a colon ("xcb:...").
    nomPlateforme = nomPlateforme.substr(0, nomPlateforme.find(':'));
    if (nomPlateforme.empty() || nomPlateforme.starts_with("wayland")) variable("WAYLAND_DISPLAY");
    if (nomPlateforme.empty() || nomPlateforme == "xcb") {
        if (affichage)
            noms.push_back("-display " + *affichage);
        else
            variable("DISPLAY");
    }
    std::string texte;
    for (const std::string& nom : noms) texte += (texte.empty() ? "" : ", ") + nom;
    return "cannot open " + texte;
}

// The value of Qt's option `nom` in argv, given as Qt reads it (one dash or
// two, the value as the next argument) or with "=" as the game's own parser
// also takes it; the last one counts, as for Qt.
std::optional<std::string> OptionQt(int argc, char* argv[], const char* nom) {
    std::optional<std::string> valeur;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--") break;
        if (!argument.starts_with('-')) continue;
        argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
        if (argument == nom) {
            if (i + 1 < argc) valeur = argv[++i];
        } else if (argument.starts_with(nom) && argument.size() > std::strlen(nom) &&
                   argument[std::strlen(nom)] == '=') {
            valeur = std::string(argument.substr(std::strlen(nom) + 1));
        }
    }
    return valeur;
}

// Qt's messages while the application is being created: held back until it
// is known whether a display was found.
struct MessageRetenu {
    QtMsgType type;
    QByteArray fichier, fonction, categorie;
    int ligne;
    QString texte;
};
std::vector<MessageRetenu> messagesRetenus;
QtMessageHandler gestionnairePrecedent = nullptr;

void PendantOuverture(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
    // Qt aborts right after a fatal message; the platform plugin gives one
    // when no display can be opened. Leave before that, as without display.
    if (type == QtFatalMsg) std::_Exit(SansAffichage(affichageDemande));
    messagesRetenus.push_back(
        {type, contexte.file, contexte.function, contexte.category, contexte.line, texte});
}

} // namespace

Demarrage::Demarrage(int argc, char* argv[]) {
    depuisMain_.start();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--measure-startup") == 0) mesure_ = true;
    plateforme_ = OptionQt(argc, argv, "platform");
    affichage_ = OptionQt(argc, argv, "display");
    feuilleStyle_ = OptionQt(argc, argv, "stylesheet");
}

std::optional<int> Demarrage::VerifierOptionsQt() const {
#ifdef Q_OS_UNIX
    if (!feuilleStyle_) return std::nullopt;
    struct stat infos {};
    const char* raison = nullptr;
    if (::stat(feuilleStyle_->c_str(), &infos) != 0)
        raison = std::strerror(errno);
    else if (!S_ISREG(infos.st_mode))
        raison = "not a regular file";
    if (!raison) return std::nullopt;
    const std::string ligne = "kwintel: -stylesheet " + *feuilleStyle_ + ": " + raison + "\n";
    std::fputs(ligne.c_str(), stderr);
    return 2;
#else
    return std::nullopt;
#endif
}

bool Demarrage::AffichageDisponible() const {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // A platform named on the command line is Qt's to open or refuse.
    return plateforme_ || Defini("QT_QPA_PLATFORM") || Defini("DISPLAY") ||
           Defini("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

int Demarrage::SignalerSansAffichage() const {
    return SansAffichage("neither DISPLAY nor WAYLAND_DISPLAY is set");
}

std::optional<int> Demarrage::VerifierFils() {
    std::error_code raison;
    filsDisponibles_ = FilsDisponibles(FilsVoulus, raison);
    if (filsDisponibles_ >= FilsMinimum) return std::nullopt;
    const std::string ligne =
        "kwintel: cannot start: the system gives " + std::to_string(filsDisponibles_) + " of the " +
        std::to_string(FilsMinimum) + " threads the display needs (" + raison.message() +
        "); too many tasks are running (ulimit -u) or too little "
        "memory is left (ulimit -v)\n";
    std::fputs(ligne.c_str(), stderr);
    std::fflush(stderr);
    return 1;
}

void Demarrage::DebutOuvertureAffichage() const {
    affichageDemande = DecrireAffichage(plateforme_, affichage_);
    messagesRetenus.clear();
    gestionnairePrecedent = qInstallMessageHandler(PendantOuverture);
}

void Demarrage::FinOuvertureAffichage() const {
    qInstallMessageHandler(gestionnairePrecedent);
    for (const MessageRetenu& m : messagesRetenus) {
        const QMessageLogContext contexte(m.fichier.constData(), m.ligne, m.fonction.constData(),
                                          m.categorie.constData());
        qt_message_output(m.type, contexte, m.texte);
    }
    messagesRetenus.clear();
}

void Demarrage::PreparerApplication() const {
#ifdef KWINTEL_AVEC_DBUS
    // The connection's thread, which the menu bar and the screen reader's
    // bridge would otherwise start at a moment of their own.
    QDBusConnection::sessionBus();
#endif
    // The pool's workers, all started now and never let go: each waits until
    // all are running, so every one of them is a thread of its own.
    const int ouvriers = std::clamp(filsDisponibles_ - 2, 1, FilsVoulus - 2);
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(ouvriers);
    pool->setExpiryTimeout(-1);
    QSemaphore partis, lacher;
    for (int i = 0; i < ouvriers; ++i)
        pool->start([&] {
            partis.release();
            lacher.acquire();
        });
    partis.acquire(ouvriers);
    lacher.release(ouvriers);
    pool->waitForDone(); // the workers stay, idle
    QApplication::setApplicationName(QStringLiteral("Kwintel"));
    QApplication::setApplicationVersion(QString::fromLatin1(NumeroVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(IdApplication));
    // The red gem, as on the desktop icons.
    // Read as the PNG it is: a picture opened by its name alone has Qt load
    // every image and icon plugin first (SVG, GIF, JPEG...), only to ask each
    // whether it reads the file, which costs the start its time and memory.
    const QImage gemme = DecoderSprite(LireRessource(QStringLiteral("Ico13@2x.png")));
    if (!gemme.isNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(gemme)));
}

void Demarrage::Mesurer(TForm1& fenetre) const {
    if (!mesure_) return;
    const qint64 debut = depuisMain_.elapsed();
    QElapsedTimer depuisMain = depuisMain_;
    fenetre.PremierPlateauPeint = [depuisMain, debut] {
        std::fprintf(stderr,
                     "kwintel: first board painted %.1f ms after process start (%lld ms after "
                     "main, window created after %lld ms)\n",
                     MsDepuisLancement(), static_cast<long long>(depuisMain.elapsed()),
                     static_cast<long long>(debut));
    };
}

} // namespace kwintel
