// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself, run as a player or a session runs it: the signals that
// end a session, and Qt's own options on the command line.
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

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
        processus.setProcessEnvironment(env);
    }
    QString Reglages() const {
        return configuration.filePath(QStringLiteral("Kwintel/Kwintel.conf"));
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

} // namespace
