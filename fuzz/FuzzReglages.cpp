// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store on whatever stands at its path. The first byte chooses
// what is there (a regular file, a folder, a link to a file, to a folder or
// to nothing, a FIFO), its modes (a read-only or unreadable file, a read-only
// folder around it) and what stands at the writers' lock; the next four the
// values to store; the rest is
// the file's text. The store must never hang or crash, must leave anything
// but a regular file as it found it, must round-trip both ways (the file
// read, written back and read again gives the same values; values written
// read back as written), and must keep what it does not own: every other line
// byte for byte, and so every key the game does not know as QSettings reads
// it, wherever QSettings reads the file line by line as the store does. Run
// as root it must never write through a link.
#include "Registre.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QVariant>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

enum class Sorte { Fichier, Dossier, LienFichier, LienDossier, LienCasse, Fifo };
constexpr int NbSortes = 6;

const std::array<QString, 5> Cles = {QStringLiteral("Facile"), QStringLiteral("Rapide"),
                                     QStringLiteral("Langue"), QStringLiteral("Niveau_v1-1"),
                                     QStringLiteral("Son")};

bool EstCleDuJeu(const QString& cle) {
    for (const QString& c : Cles)
        if (c == cle) return true;
    return false;
}

// Whether QSettings reads a key back under the name allKeys() gives it.
// value() drops a leading or trailing "/" and folds "//" (a section with no
// name gives "/Langue", a key "Rapide\\\\" gives "Rapide//"), which may lead to
// another key, the game's own among them; and a section or name that is not
// valid UTF-8 gets replacement characters. Such keys are compared by their
// lines only.
bool NomRelisible(const QString& cle) {
    return !cle.startsWith(u'/') && !cle.endsWith(u'/') && !cle.contains(u"//") &&
           !cle.contains(QChar::ReplacementCharacter);
}

// The keys the game does not know, as Qt reads them.
std::map<QString, QVariant> Etrangeres(const QString& chemin) {
    QSettings reglages(chemin, QSettings::IniFormat);
    std::map<QString, QVariant> cles;
    for (const QString& cle : reglages.allKeys())
        if (!EstCleDuJeu(cle) && NomRelisible(cle)) cles.emplace(cle, reglages.value(cle));
    return cles;
}

[[noreturn]] void Echec(const char* quoi, const QString& cle = {}) {
    std::fprintf(stderr, "settings store: %s %s\n", quoi, qPrintable(cle));
    std::abort();
}

const QByteArray Bom = "\xEF\xBB\xBF";

// Whether QSettings reads `ligne` as one of the game's keys, asked of
// QSettings itself: the line alone in a file, after an empty line as in the
// middle of a file unless it is the file's first (a byte order mark at the
// start of a file does not count as one before a key). Only a line that
// names one of them can be one the store takes for the game's.
bool LigneDuJeu(const QByteArray& ligne, bool premiere) {
    bool nommee = false;
    for (const QString& c : Cles) nommee = nommee || ligne.contains(c.toUtf8());
    if (!nommee || !ligne.contains('=')) return false;
    static QTemporaryDir dossier(QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm/kwintel-fuzz-ligne-XXXXXX")
                                     : QDir::tempPath() +
                                           QStringLiteral("/kwintel-fuzz-ligne-XXXXXX"));
    // A new name each time: QSettings keeps what it read of a path.
    static unsigned numero = 0;
    const QString chemin = dossier.filePath(QStringLiteral("l%1.conf").arg(++numero));
    {
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly)) Echec("cannot prepare a line's file");
        fichier.write(premiere ? ligne : "\n" + ligne);
    }
    bool duJeu = false;
    {
        const QSettings reglages(chemin, QSettings::IniFormat);
        for (const QString& cle : reglages.allKeys()) duJeu = duJeu || EstCleDuJeu(cle);
    }
    QFile::remove(chemin);
    return duJeu;
}

// The file's lines but the game's own (those QSettings reads as a key of the
// game's, a [General] header, blank lines). The file's byte order mark stays
// on its first line, where QSettings reads it.
struct Lignes {
    std::vector<QByteArray> lignes;
    bool premiereAvecBom = false; // the first is the file's, behind its mark
};
Lignes LignesEtrangeres(const QByteArray& texte) {
    Lignes etrangeres;
    for (qsizetype debut = 0; debut < texte.size();) {
        qsizetype fin = debut;
        while (fin < texte.size() && texte[fin] != '\n' && texte[fin] != '\r') ++fin;
        if (fin < texte.size() && texte[fin] == '\r' && fin + 1 < texte.size() &&
            texte[fin + 1] == '\n')
            ++fin;
        if (fin < texte.size()) ++fin;
        const QByteArray ligne = texte.mid(debut, fin - debut);
        const bool premiere = debut == 0;
        debut = fin;
        const QByteArray nu =
            (premiere && ligne.startsWith(Bom) ? ligne.mid(Bom.size()) : ligne).trimmed();
        if (nu.isEmpty() || nu == "[General]" || LigneDuJeu(ligne, premiere)) continue;
        if (premiere) etrangeres.premiereAvecBom = ligne.startsWith(Bom);
        etrangeres.lignes.push_back(ligne);
    }
    return etrangeres;
}

// Whether `apres` is `avant` byte for byte, except that a line the file ended
// on without an end of line may have gained one (a value added after it
// needs it).
bool MemeLigne(const QByteArray& avant, const QByteArray& apres) {
    if (avant == apres) return true;
    const bool sansFin = !avant.endsWith('\n') && !avant.endsWith('\r');
    const QByteArray ajout = apres.mid(avant.size());
    return sansFin && apres.startsWith(avant) &&
           (ajout == "\n" || ajout == "\r\n" || ajout == "\r");
}

// Whether the lines the store does not own are kept: the same lines in the
// same order. The file's own byte order mark may stay at the start of the
// file when a header goes in front of its first line; what that line then
// means to QSettings is checked by its keys.
bool MemesLignes(const Lignes& avant, const Lignes& apres, const QByteArray& texteApres) {
    if (avant.lignes.size() != apres.lignes.size()) return false;
    for (std::size_t i = 0; i < avant.lignes.size(); ++i) {
        if (MemeLigne(avant.lignes[i], apres.lignes[i])) continue;
        if (i == 0 && avant.premiereAvecBom && texteApres.startsWith(Bom) &&
            MemeLigne(avant.lignes[i].mid(Bom.size()), apres.lignes[i]))
            continue;
        return false;
    }
    return true;
}

// Whether QSettings reads the file one line at a time, as the store does: no
// quote, no line ending in a backslash.
bool LuLigneParLigne(const QByteArray& texte) {
    if (texte.contains('"')) return false;
    for (qsizetype i = 0; i < texte.size(); ++i)
        if (texte[i] == '\\' &&
            (i + 1 == texte.size() || texte[i + 1] == '\n' || texte[i + 1] == '\r'))
            return false;
    return true;
}

QByteArray Octets(const fs::path& chemin) {
    QFile fichier(QString::fromStdString(chemin.string()));
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

struct Lieu {
    fs::path dossier; // the folder that holds the settings file
    fs::path chemin;  // the settings file's path
    fs::path cible;   // where a link points, when it is one
};

// A fresh folder for every input, in memory where possible: every write
// replaces the file and syncs it, which on a disk would leave a few inputs a
// second.
Lieu Preparer(Sorte sorte, uint8_t modes, const uint8_t* texte, std::size_t taille) {
    static QTemporaryDir racine(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/kwintel-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/kwintel-fuzz-XXXXXX"));
    const fs::path base = racine.path().toStdString();
    // A new name for each input: QSettings keeps what it read of a file, and
    // takes a file rewritten within the same millisecond, at the same size,
    // for the one it knows.
    static unsigned numero = 0;
    const fs::path precedent = base / ("d" + std::to_string(numero));
    const std::string nom = "d" + std::to_string(++numero);
    Lieu lieu{base / nom, base / nom / "Kwintel.conf", base / ("cible" + nom)};
    std::error_code ignore;
    fs::permissions(precedent, fs::perms::owner_all, ignore);
    fs::remove_all(precedent, ignore);
    fs::remove_all(base / ("cible" + precedent.filename().string()), ignore);
    fs::create_directory(lieu.dossier);

    auto ecrireTexte = [&](const fs::path& ou) {
        std::FILE* f = std::fopen(ou.c_str(), "wb");
        if (!f) Echec("cannot prepare the file");
        if (taille) std::fwrite(texte, 1, taille, f);
        std::fclose(f);
    };
    switch (sorte) {
    case Sorte::Fichier: ecrireTexte(lieu.chemin); break;
    case Sorte::Dossier: fs::create_directory(lieu.chemin); break;
    case Sorte::LienFichier:
        ecrireTexte(lieu.cible);
        fs::create_symlink(lieu.cible, lieu.chemin);
        break;
    case Sorte::LienDossier:
        fs::create_directory(lieu.cible);
        fs::create_symlink(lieu.cible, lieu.chemin);
        break;
    case Sorte::LienCasse: fs::create_symlink(lieu.cible, lieu.chemin); break;
    case Sorte::Fifo:
        if (::mkfifo(lieu.chemin.c_str(), 0600) != 0) Echec("cannot make the FIFO");
        break;
    }
    // Read-only or unreadable file; read-only folder. (Run as root, the store
    // reads and writes through these anyway; the checks below hold either way.)
    static constexpr ::mode_t ModesFichier[] = {0644, 0444, 0000, 0200};
    if (sorte == Sorte::Fichier) ::chmod(lieu.chemin.c_str(), ModesFichier[modes & 3]);
    // The writers' lock: none, one left behind by a process that is gone, or
    // a FIFO or a folder in its place (never freed). A lock held by a live
    // writer costs the store a second's wait per input, so it is left out.
    const fs::path verrou = lieu.chemin.string() + ".lock";
    switch ((modes >> 3) & 3) {
    case 1: {
        // QLockFile's own format: the process id, the program, the host.
        const std::string perime =
            "2147483646\nkwintel\n" + QSysInfo::machineHostName().toStdString() + "\n";
        if (std::FILE* f = std::fopen(verrou.c_str(), "wb")) {
            std::fwrite(perime.data(), 1, perime.size(), f);
            std::fclose(f);
        }
        break;
    }
    case 2: ::mkfifo(verrou.c_str(), 0600); break;
    case 3: fs::create_directory(verrou); break;
    default: break;
    }
    if (modes & 4) ::chmod(lieu.dossier.c_str(), 0555);
    return lieu;
}

bool EstFichierOuRien(const fs::path& chemin) {
    std::error_code e;
    const fs::file_status s = fs::status(chemin, e);
    return s.type() == fs::file_type::regular || s.type() == fs::file_type::not_found;
}

// A fresh store on the file finds every game value as `attendus` holds it.
void RelireDuFichier(const QString& chemin, const std::array<int32_t, Cles.size()>& attendus,
                     const char* echec) {
    const kwintel::Registre relu(chemin);
    for (std::size_t i = 0; i < Cles.size(); ++i)
        if (relu.LireEntier(Cles[i], attendus[i] ^ 1) != attendus[i]) Echec(echec, Cles[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    if (taille < 1 + Cles.size()) return -1;
    const auto sorte = static_cast<Sorte>(donnees[0] % NbSortes);
    const uint8_t modes = donnees[0] / NbSortes;
    const uint8_t* valeurs = donnees + 1;
    const Lieu lieu = Preparer(sorte, modes, donnees + 1 + Cles.size(), taille - 1 - Cles.size());
    const QString chemin = QString::fromStdString(lieu.chemin.string());
    const bool fichier = EstFichierOuRien(lieu.chemin);
    const auto avant = fichier ? Etrangeres(chemin) : std::map<QString, QVariant>{};
    const QByteArray texteAvant = fichier ? Octets(lieu.chemin) : QByteArray();

    // Read, write back what was read, save, read again from the file: the
    // same values. A save through anything but a file must be refused.
    std::array<int32_t, Cles.size()> lus{};
    {
        kwintel::Registre registre(chemin);
        for (std::size_t i = 0; i < Cles.size(); ++i) lus[i] = registre.LireEntier(Cles[i], 7);
        if (!fichier)
            for (std::size_t i = 0; i < Cles.size(); ++i)
                if (lus[i] != 7) Echec("read a value from something that is not a file:", Cles[i]);
        for (std::size_t i = 0; i < Cles.size(); ++i) registre.EcrireEntier(Cles[i], lus[i]);
        const bool enregistre = registre.Enregistrer();
        if (!fichier && enregistre) Echec("wrote through something that is not a file");
        if (enregistre)
            RelireDuFichier(chemin, lus, "read back another value after writing what it read:");
    }
    // Values of the input's choosing: seen at once by reads, then found in
    // the file once saved.
    std::array<int32_t, Cles.size()> ecrits{};
    bool enregistre = false;
    {
        kwintel::Registre registre(chemin);
        for (std::size_t i = 0; i < Cles.size(); ++i) {
            // Spread over the whole range, negatives and both ends included.
            ecrits[i] = static_cast<int32_t>(int64_t{valeurs[i]} * 16'843'009 - 2'147'483'648);
            registre.EcrireEntier(Cles[i], ecrits[i]);
            if (registre.LireEntier(Cles[i], 0) != ecrits[i])
                Echec("a read does not see the value just set:", Cles[i]);
        }
        enregistre = registre.Enregistrer();
        if (!fichier && enregistre) Echec("wrote through something that is not a file");
    }
    if (enregistre) RelireDuFichier(chemin, ecrits, "read back another value than it wrote:");

    if (!fichier) {
        // Left as it was found.
        std::error_code e;
        const auto s = fs::symlink_status(lieu.chemin, e);
        const bool pareil = sorte == Sorte::Dossier       ? s.type() == fs::file_type::directory
                            : sorte == Sorte::LienDossier ? s.type() == fs::file_type::symlink
                                                          : s.type() == fs::file_type::fifo;
        if (!pareil) Echec("replaced what stood at its path");
        return 0;
    }
    const bool lien = sorte == Sorte::LienFichier || sorte == Sorte::LienCasse;
    if (enregistre && lien && ::geteuid() == 0) Echec("wrote through a link as root");
    const QByteArray texteApres = Octets(lieu.chemin);
    if (!MemesLignes(LignesEtrangeres(texteAvant), LignesEtrangeres(texteApres), texteApres))
        Echec("changed a line it does not own");
    if (LuLigneParLigne(texteAvant)) {
        const auto apres = Etrangeres(chemin);
        for (const auto& [cle, valeur] : avant) {
            const auto trouvee = apres.find(cle);
            if (trouvee == apres.end()) Echec("lost a key it does not own:", cle);
            if (trouvee->second != valeur) Echec("changed a key it does not own:", cle);
        }
        if (apres.size() != avant.size()) Echec("added a key it does not own");
    }
    // A link is written through, not replaced by a file.
    if (enregistre && lien && !fs::is_symlink(lieu.chemin)) Echec("replaced the link with a file");
    return 0;
}
