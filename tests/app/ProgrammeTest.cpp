// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself, run as a player or a session runs it: the signals that
// end a session, the display going away, a closed stderr, and Qt's own
// options on the command line.
#include "EtatPartie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The game with its settings in a folder of its own and no display but the
// one its arguments name.
struct JeuLance {
    QTemporaryDir configuration;
    QProcess processus;

    JeuLance() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(nom));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configuration.path());
        // A game in progress of its own: one run's must not become the next's.
        env.insert(QStringLiteral("XDG_STATE_HOME"),
                   configuration.filePath(QStringLiteral("etat")));
        processus.setProcessEnvironment(env);
    }
    QString Reglages() const {
        return configuration.filePath(QStringLiteral("Kwintel/Kwintel.conf"));
    }
    // The game in progress the run left, as the next one reads it.
    std::optional<kwintel::PartieSauvee> Partie() const {
        QFile fichier(configuration.filePath(QStringLiteral("etat/Kwintel/partie.txt")));
        if (!fichier.open(QIODevice::ReadOnly)) return std::nullopt;
        std::string pourquoi;
        auto partie = kwintel::LireEtatPartie(fichier.readAll().toStdString(), pourquoi);
        EXPECT_TRUE(partie.has_value()) << pourquoi;
        return partie;
    }
    void Lancer(const QStringList& arguments) {
        processus.setReadChannel(QProcess::StandardError);
        processus.start(QStringLiteral(KWINTEL_JEU), arguments);
        ASSERT_TRUE(processus.waitForStarted(10000));
    }
    // Waits for a line on stderr holding `texte`; what was read so far.
    std::string AttendreErreur(const char* texte) {
        std::string lu;
        while (lu.find(texte) == std::string::npos && processus.waitForReadyRead(20000))
            lu += processus.readAllStandardError().toStdString();
        return lu;
    }
};

// The settings file as the game's first level start leaves it, then emptied
// of the game's values as if the player had changed them all since: only a
// save at the end puts them back.
QByteArray AttendrePremiereSauvegarde(const QString& chemin, const std::function<bool()>& vivant) {
    QByteArray contenu;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QFile fichier(chemin);
            if (fichier.open(QIODevice::ReadOnly)) contenu = fichier.readAll();
            return contenu.contains("Langue=") || !vivant();
        },
        30000));
    return contenu;
}
void Vider(const QString& chemin) {
    QFile fichier(chemin + QStringLiteral(".new"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("[General]\nAutre=gardee\n");
    fichier.close();
    ASSERT_EQ(::rename(QFile::encodeName(fichier.fileName()).constData(),
                       QFile::encodeName(chemin).constData()),
              0);
}
// The values the end of the game put back.
void VerifierSauvegardeFinale(const QString& chemin) {
    QSettings reglages(chemin, QSettings::IniFormat);
    EXPECT_EQ(reglages.value(QStringLiteral("Niveau_v1-1")).toString(), QStringLiteral("7"));
    for (const char* nom : {"Langue", "Facile", "Rapide", "Son"})
        EXPECT_TRUE(reglages.contains(QString::fromLatin1(nom))) << nom;
    EXPECT_EQ(reglages.value(QStringLiteral("Autre")).toString(), QStringLiteral("gardee"));
}
void PreparerNiveau7(const QString& chemin) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("[General]\nNiveau_v1-1=7\n");
}

// A signal, then another at once and again until the game is gone: what a
// desktop sends at logout (SIGTERM, SIGHUP), or a player pressing Ctrl+C
// twice. The game ends, but only after its save.
struct CasDeuxSignaux {
    const char* nom;
    int premier, suivant;
};
void PrintTo(const CasDeuxSignaux& c, std::ostream* os) { *os << c.nom; }

class DeuxSignaux : public testing::TestWithParam<CasDeuxSignaux> {};

TEST_P(DeuxSignaux, EndTheGameOnlyAfterItsSave) {
    JeuLance jeu;
    PreparerNiveau7(jeu.Reglages());
    jeu.Lancer({QStringLiteral("-platform"), QStringLiteral("offscreen")});
    const auto vivant = [&] { return jeu.processus.state() == QProcess::Running; };
    ASSERT_TRUE(AttendrePremiereSauvegarde(jeu.Reglages(), vivant).contains("Langue="));
    Vider(jeu.Reglages());
    const auto pid = static_cast<pid_t>(jeu.processus.processId());
    ::kill(pid, GetParam().premier);
    while (vivant()) {
        ::kill(pid, GetParam().suivant);
        jeu.processus.waitForFinished(1);
    }
    VerifierSauvegardeFinale(jeu.Reglages());
    // The board left at rest is kept for the next start, too.
    const auto partie = jeu.Partie();
    ASSERT_TRUE(partie.has_value());
    EXPECT_EQ(partie->Jeu.Etat.Niveau, 7);
}

INSTANTIATE_TEST_SUITE_P(Programme, DeuxSignaux,
                         testing::Values(CasDeuxSignaux{"TermThenHup", SIGTERM, SIGHUP},
                                         CasDeuxSignaux{"CtrlCTwice", SIGINT, SIGINT}),
                         [](const testing::TestParamInfo<CasDeuxSignaux>& info) {
                             return std::string(info.param.nom);
                         });

// A virtual display of its own, named by the server once it listens; empty
// where none could be started.
struct AffichageVirtuel {
    QProcess serveur;
    QString nom; // ":N"

    AffichageVirtuel() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) return;
        serveur.setProcessChannelMode(QProcess::SeparateChannels);
        serveur.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!serveur.waitForStarted(10000)) return;
        QByteArray lu;
        while (!lu.contains('\n') && serveur.waitForReadyRead(20000))
            lu += serveur.readAllStandardOutput();
        if (lu.contains('\n')) nom = QStringLiteral(":") + QString::fromLatin1(lu.trimmed());
    }
    ~AffichageVirtuel() {
        serveur.kill();
        serveur.waitForFinished(20000);
    }
};

TEST(Programme, TheDisplayGoingAwayStillSaves) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    AffichageVirtuel affichage;
    ASSERT_FALSE(affichage.nom.isEmpty()) << affichage.serveur.readAllStandardError().toStdString();
    QProcess& serveur = affichage.serveur;

    JeuLance jeu;
    PreparerNiveau7(jeu.Reglages());
    QProcessEnvironment env = jeu.processus.processEnvironment();
    env.insert(QStringLiteral("DISPLAY"), affichage.nom);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    jeu.processus.setProcessEnvironment(env);
    jeu.Lancer({});
    const auto vivant = [&] { return jeu.processus.state() == QProcess::Running; };
    ASSERT_TRUE(AttendrePremiereSauvegarde(jeu.Reglages(), vivant).contains("Langue="))
        << jeu.processus.readAllStandardError().toStdString();
    Vider(jeu.Reglages());
    serveur.kill();
    serveur.waitForFinished(20000);
    ASSERT_TRUE(jeu.processus.waitForFinished(30000));
    VerifierSauvegardeFinale(jeu.Reglages());
    const auto partie = jeu.Partie();
    ASSERT_TRUE(partie.has_value());
    EXPECT_EQ(partie->Jeu.Etat.Niveau, 7);
}

// The game on no display, started with an environment of bytes, which a
// QProcess (text) cannot give: the current one without the display's
// variables, XDG_CONFIG_HOME and those `enlevees` names, plus `ajoutees`
// ("NAME=value"). Its stderr goes to `erreur` when that is set.
struct JeuBrut {
    pid_t pid = 0;
    int statut = 0;
    bool fini = false;

    JeuBrut(const std::vector<std::string>& enlevees, const std::vector<std::string>& ajoutees,
            int erreur = -1) {
        std::vector<std::string> texteEnv;
        for (char** e = environ; *e; ++e) {
            const std::string variable = *e;
            std::vector<std::string> enleve = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                               "XDG_CONFIG_HOME"};
            enleve.insert(enleve.end(), enlevees.begin(), enlevees.end());
            if (std::none_of(enleve.begin(), enleve.end(), [&](const std::string& nom) {
                    return variable.starts_with(nom + '=');
                }))
                texteEnv.push_back(variable);
        }
        texteEnv.insert(texteEnv.end(), ajoutees.begin(), ajoutees.end());
        std::vector<char*> envp;
        for (std::string& v : texteEnv) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string programme = KWINTEL_JEU;
        std::vector<std::string> arguments{programme, "-platform", "offscreen",
                                           "--measure-startup"};
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (erreur >= 0) posix_spawn_file_actions_adddup2(&actions, erreur, 2);
        EXPECT_EQ(
            ::posix_spawn(&pid, programme.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~JeuBrut() {
        if (Vivant()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &statut, 0);
        }
    }
    bool Vivant() {
        if (pid > 0 && !fini && ::waitpid(pid, &statut, WNOHANG) == pid) fini = true;
        return pid > 0 && !fini;
    }
};

TEST(Programme, AClosedStderrDoesNotEndTheGame) {
    QTemporaryDir configuration;
    const QString chemin = configuration.filePath(QStringLiteral("Kwintel/Kwintel.conf"));
    PreparerNiveau7(chemin);
    // stderr is a pipe whose reader is gone, as after `kwintel 2>&1 | head -c1`.
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    ::close(tube[0]);
    JeuBrut jeu({}, {"XDG_CONFIG_HOME=" + configuration.path().toStdString()}, tube[1]);
    ::close(tube[1]);
    const pid_t pid = jeu.pid;
    int& statut = jeu.statut;
    const auto vivant = [&] { return jeu.Vivant(); };
    AttendrePremiereSauvegarde(chemin, vivant);
    // A folder in the file's place: the save at the end says so on stderr.
    ASSERT_TRUE(QFile::remove(chemin) && QDir().mkdir(chemin));
    if (vivant()) ::kill(pid, SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vivant(); }, 30000));
    EXPECT_TRUE(WIFEXITED(statut)) << "ended by signal " << WTERMSIG(statut);
    EXPECT_EQ(WIFEXITED(statut) ? WEXITSTATUS(statut) : -1, 0);
}

// A home whose name is not UTF-8 (Latin-1, as older systems name them) holds
// the player's progress: the game reads and writes it there, by the bytes of
// its name, and makes no folder beside it under another name.
TEST(Programme, AHomeNamedInLatin1KeepsItsProgress) {
    QTemporaryDir racine;
    const std::filesystem::path base = QFile::encodeName(racine.path()).toStdString();
    const std::filesystem::path maison = base / "jos\xe9";
    const std::filesystem::path dossier = maison / ".config/Kwintel";
    std::filesystem::create_directories(dossier);
    const std::filesystem::path fichier = dossier / "Kwintel.conf";
    std::ofstream(fichier) << "[General]\nNiveau_v1-1=9\nAutre=gardee\n";
    const auto contenu = [&] {
        std::ifstream flux(fichier);
        return std::string(std::istreambuf_iterator<char>(flux), {});
    };

    const int nul = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    JeuBrut jeu({"HOME"}, {"HOME=" + maison.native()}, nul);
    ::close(nul);
    // The level start saves into the player's own file.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return contenu().find("Langue=") != std::string::npos || !jeu.Vivant(); }, 30000));
    ::kill(jeu.pid, SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !jeu.Vivant(); }, 30000));
    EXPECT_TRUE(WIFEXITED(jeu.statut) && WEXITSTATUS(jeu.statut) == 0) << jeu.statut;
    const std::string fin = contenu();
    EXPECT_NE(fin.find("Niveau_v1-1=9\n"), std::string::npos) << fin;
    EXPECT_NE(fin.find("Langue="), std::string::npos) << fin;
    EXPECT_NE(fin.find("Autre=gardee\n"), std::string::npos) << fin;
    const auto noms = [](const std::filesystem::path& ou) {
        std::vector<std::string> liste;
        for (const auto& entree : std::filesystem::directory_iterator(ou))
            liste.push_back(entree.path().filename().native());
        return liste;
    };
    // Nothing beside the home; no lock or temporary file left by the file.
    EXPECT_EQ(noms(base), std::vector<std::string>{"jos\xe9"});
    EXPECT_EQ(noms(dossier), std::vector<std::string>{"Kwintel.conf"});
}

class SignalFin : public testing::TestWithParam<int> {};

TEST_P(SignalFin, EndsTheGameAsQuitDoesAndSavesTheLevel) {
    JeuLance jeu;
    {
        QSettings reglages(jeu.Reglages(), QSettings::IniFormat);
        reglages.setValue(QStringLiteral("Niveau_v1-1"), 7);
        reglages.setValue(QStringLiteral("Autre/cle"), QStringLiteral("gardee"));
    }
    // Named on the command line with no display in the environment: the
    // platform asked for is the one used.
    jeu.Lancer({QStringLiteral("-platform"), QStringLiteral("offscreen"),
                QStringLiteral("--measure-startup")});
    const std::string sortie = jeu.AttendreErreur("first board painted");
    ASSERT_NE(sortie.find("first board painted"), std::string::npos) << sortie;
    ::kill(static_cast<pid_t>(jeu.processus.processId()), GetParam());
    ASSERT_TRUE(jeu.processus.waitForFinished(20000));
    EXPECT_EQ(jeu.processus.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(jeu.processus.exitCode(), 0);

    QSettings reglages(jeu.Reglages(), QSettings::IniFormat);
    EXPECT_EQ(reglages.value(QStringLiteral("Niveau_v1-1")).toString(), QStringLiteral("7"));
    for (const char* nom : {"Langue", "Facile", "Rapide"})
        EXPECT_TRUE(reglages.contains(QString::fromLatin1(nom))) << nom;
    EXPECT_EQ(reglages.value(QStringLiteral("Autre/cle")).toString(), QStringLiteral("gardee"));
}

INSTANTIATE_TEST_SUITE_P(Programme, SignalFin, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGHUP ? "SIGHUP"
                                                                       : "SIGINT");
                         });

struct CasOptionQt {
    const char* nom;
    QStringList arguments;
    const char* display; // DISPLAY in the environment, or null
    int statut;
    const char* nomme;   // what the one line on stderr names
    const char* epargne; // what it must not blame, or null
};
void PrintTo(const CasOptionQt& c, std::ostream* os) { *os << c.nom; }

class OptionQt : public testing::TestWithParam<CasOptionQt> {};

TEST_P(OptionQt, IsRefusedInOneLineNamingWhatFailed) {
    const CasOptionQt& cas = GetParam();
    JeuLance jeu;
    if (cas.display) {
        QProcessEnvironment env = jeu.processus.processEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(cas.display));
        jeu.processus.setProcessEnvironment(env);
    }
    jeu.Lancer(cas.arguments);
    ASSERT_TRUE(jeu.processus.waitForFinished(20000));
    const std::string erreurs = jeu.processus.readAllStandardError().toStdString();
    EXPECT_EQ(jeu.processus.exitStatus(), QProcess::NormalExit) << erreurs;
    EXPECT_EQ(jeu.processus.exitCode(), cas.statut) << erreurs;
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
    EXPECT_NE(erreurs.find(cas.nomme), std::string::npos) << erreurs;
    if (cas.epargne) {
        EXPECT_EQ(erreurs.find(cas.epargne), std::string::npos) << erreurs;
    }
    EXPECT_FALSE(QFile::exists(jeu.Reglages()));
}

INSTANTIATE_TEST_SUITE_P(
    Programme, OptionQt,
    testing::Values(
        // Read without end: a device, a FIFO, a folder.
        CasOptionQt{"StyleSheetDevice",
                    {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                     QStringLiteral("-stylesheet"), QStringLiteral("/dev/zero")},
                    nullptr,
                    2,
                    "/dev/zero",
                    nullptr},
        CasOptionQt{"StyleSheetFolderJoined",
                    {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                     QStringLiteral("--stylesheet=/")},
                    nullptr,
                    2,
                    "-stylesheet /",
                    nullptr},
        CasOptionQt{"UnknownPlatform",
                    {QStringLiteral("-platform"), QStringLiteral("kwintel-bogus")},
                    ":0",
                    1,
                    "-platform kwintel-bogus",
                    "DISPLAY"},
        CasOptionQt{"DeadDisplay",
                    {QStringLiteral("-display"), QStringLiteral(":399")},
                    ":0",
                    1,
                    "-display :399",
                    "DISPLAY=:0"}),
    [](const testing::TestParamInfo<CasOptionQt>& info) { return std::string(info.param.nom); });

// A player at their task limit, on a real display: the limit leaves the game
// `fils` threads besides its own. Qt makes threads of its own it cannot do
// without (the display's reader, the session bus, its image pool) and waits
// for ever on one that failed to start; the game counts first, plays with
// what is there, or says in one line that it cannot start. The limit counts
// the tasks of a user, so the game runs as one of its own (root only).
struct CasLimiteTaches {
    const char* nom;
    int fils;
    bool joue;
};
void PrintTo(const CasLimiteTaches& c, std::ostream* os) { *os << c.nom; }

class LimiteTaches : public testing::TestWithParam<CasLimiteTaches> {};

TEST_P(LimiteTaches, TheGamePlaysOnOrSaysItCannotStartButNeverHangs) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' runtimes make threads of their own";
#else
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    if (::geteuid() != 0 || setpriv.isEmpty() || prlimit.isEmpty())
        GTEST_SKIP() << "needs root, setpriv and prlimit to run the game as a user at a limit";
    AffichageVirtuel affichage;
    if (affichage.nom.isEmpty()) GTEST_SKIP() << "no virtual display (Xvfb)";

    // A user with no other task, so the limit counts the game's alone: one
    // for each case, which may run beside the others.
    const int Utilisateur = 64100 + GetParam().fils;
    JeuLance jeu;
    PreparerNiveau7(jeu.Reglages());
    for (const auto& entree :
         std::filesystem::recursive_directory_iterator(jeu.configuration.path().toStdString()))
        ASSERT_EQ(::chown(entree.path().c_str(), Utilisateur, Utilisateur), 0);
    ASSERT_EQ(
        ::chown(QFile::encodeName(jeu.configuration.path()).constData(), Utilisateur, Utilisateur),
        0);
    QProcessEnvironment env = jeu.processus.processEnvironment();
    env.insert(QStringLiteral("DISPLAY"), affichage.nom);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), jeu.configuration.path());
    env.insert(QStringLiteral("XDG_STATE_HOME"), jeu.configuration.path());
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    jeu.processus.setProcessEnvironment(env);
    jeu.processus.setReadChannel(QProcess::StandardError);
    const QString limite = QString::number(GetParam().fils + 1);
    jeu.processus.start(prlimit, {QStringLiteral("--nproc=") + limite + u':' + limite, setpriv,
                                  QStringLiteral("--reuid=%1").arg(Utilisateur),
                                  QStringLiteral("--regid=%1").arg(Utilisateur),
                                  QStringLiteral("--clear-groups"), QStringLiteral("--"),
                                  QStringLiteral(KWINTEL_JEU)});
    ASSERT_TRUE(jeu.processus.waitForStarted(10000));
    const auto vivant = [&] { return jeu.processus.state() == QProcess::Running; };

    if (!GetParam().joue) {
        ASSERT_TRUE(jeu.processus.waitForFinished(60000)) << "the game hangs";
        EXPECT_EQ(jeu.processus.exitCode(), 1);
        const QString erreurs = QString::fromLocal8Bit(jeu.processus.readAllStandardError());
        EXPECT_TRUE(erreurs.startsWith(QStringLiteral("kwintel: cannot start: ")))
            << erreurs.toStdString();
        EXPECT_EQ(erreurs.count(u'\n'), 1) << erreurs.toStdString();
        QFile reglages(jeu.Reglages());
        ASSERT_TRUE(reglages.open(QIODevice::ReadOnly));
        EXPECT_EQ(reglages.readAll(), QByteArray("[General]\nNiveau_v1-1=7\n"))
            << "nothing read or written";
        return;
    }
    // The level start's save shows the board was built and drawn.
    ASSERT_TRUE(AttendrePremiereSauvegarde(jeu.Reglages(), vivant).contains("Langue="))
        << jeu.processus.readAllStandardError().toStdString();
    Vider(jeu.Reglages());
    ::kill(static_cast<pid_t>(jeu.processus.processId()), SIGTERM);
    ASSERT_TRUE(jeu.processus.waitForFinished(60000)) << "the game hangs";
    VerifierSauvegardeFinale(jeu.Reglages());
#endif
}

INSTANTIATE_TEST_SUITE_P(Programme, LimiteTaches,
                         testing::Values(CasLimiteTaches{"ThreeThreadsLeftPlays", 3, true},
                                         CasLimiteTaches{"TwoThreadsLeftCannotStart", 2, false},
                                         CasLimiteTaches{"NoThreadLeftCannotStart", 0, false}),
                         [](const testing::TestParamInfo<CasLimiteTaches>& info) {
                             return std::string(info.param.nom);
                         });

} // namespace
