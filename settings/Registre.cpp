// SPDX-License-Identifier: GPL-3.0-or-later
#include "Registre.h"

#include "Liens.h"
#include "Nombre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace kwintel {

// ---- The text of the file ----------------------------------------------------

namespace {

bool Blanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// What QSettings passes over before it looks for a section's "[" or a
// comment's ";": fewer than Blanc, which it trims from keys and values. A
// form feed or vertical tab before "[" makes a line that is no section.
bool EspaceDeDebut(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end of the line that starts at `debut`: after its "\n", "\r\n" or "\r",
// as QSettings cuts lines.
qsizetype FinDeLigne(const QByteArray& texte, qsizetype debut) {
    for (qsizetype i = debut; i < texte.size(); ++i) {
        if (texte[i] == '\n') return i + 1;
        if (texte[i] == '\r') return (i + 1 < texte.size() && texte[i + 1] == '\n') ? i + 2 : i + 1;
    }
    return texte.size();
}

QByteArray FinDe(const QByteArray& ligne) {
    if (ligne.endsWith("\r\n")) return "\r\n";
    if (ligne.endsWith('\r')) return "\r";
    return "\n";
}

const QByteArray Bom = "\xEF\xBB\xBF";

// A key or a value as QSettings decodes it: one byte order mark at its start
// is dropped, wherever its line stands (a second one stays, as does one after
// a space).
QByteArray SansBom(const QByteArray& octets) {
    return octets.startsWith(Bom) ? octets.mid(Bom.size()) : octets;
}

// UTF-8 to text with every byte order mark kept: QString::fromUtf8 would drop
// one more at the start, where SansBom has already dropped QSettings' one.
// Stateless, as fromUtf8: a character cut short at the end of a key is a
// replacement character, not left out ("Rapide\xCA" is no "Rapide").
QString Texte(const QByteArray& octets) {
    QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                      QStringDecoder::Flag::Stateless);
    return decodeur.decode(octets);
}

} // namespace

TexteReglages::Ligne TexteReglages::Analyser(QByteArray texte, bool& haut, bool debutFichier) {
    Ligne ligne;
    ligne.texte = std::move(texte);
    const QByteArray& t = ligne.texte;
    // QSettings looks for sections past the file's byte order mark, but reads
    // the first key with the mark still in front of it: the key's decoder
    // drops it there, and the spaces after it stay in the key.
    qsizetype s = debutFichier && t.startsWith(Bom) ? Bom.size() : 0;
    while (s < t.size() && EspaceDeDebut(t[s])) ++s;
    if (s < t.size() && t[s] == '[') {
        // A section: [General] (any case, spaces around the name) is the top
        // level; a missing "]" ends the name with the line, as for QSettings.
        qsizetype fin = t.indexOf(']', s + 1);
        if (fin < 0) fin = t.size();
        haut = t.mid(s + 1, fin - s - 1).trimmed().compare("general", Qt::CaseInsensitive) == 0;
        ligne.section = true;
        ligne.entete = haut;
        return ligne;
    }
    ligne.haut = haut;
    qsizetype i = 0;
    while (i < t.size() && EspaceDeDebut(t[i])) ++i;
    const qsizetype egal = t.indexOf('=', i);
    if (!haut || i >= t.size() || t[i] == ';' || egal < 0) return ligne;
    ligne.cle = SansBom(t.mid(i, egal - i).trimmed());
    // The value runs to a comment or the end of the line, spaces left out.
    // A "\r" in a line is its end (alone, or before "\n"): an empty value
    // starts there, never past it.
    qsizetype debut = egal + 1;
    while (debut < t.size() && Blanc(t[debut]) && t[debut] != '\r') ++debut;
    qsizetype fin = t.indexOf(';', debut);
    if (fin < 0) fin = t.size();
    while (fin > debut && (Blanc(t[fin - 1]) || t[fin - 1] == '\n')) --fin;
    ligne.debutValeur = debut;
    ligne.finValeur = fin;
    return ligne;
}

TexteReglages::TexteReglages(const QByteArray& contenu) {
    bool haut = true; // before any section: the top level
    for (qsizetype debut = 0; debut < contenu.size();) {
        const qsizetype fin = FinDeLigne(contenu, debut);
        lignes_.push_back(Analyser(contenu.mid(debut, fin - debut), haut, debut == 0));
        debut = fin;
    }
}

namespace {

template <typename Ligne>
bool ValeurDe(const Ligne& ligne, int32_t& valeur) {
    return LireEntierStocke(
        Texte(SansBom(ligne.texte.mid(ligne.debutValeur, ligne.finValeur - ligne.debutValeur))),
        valeur);
}

} // namespace

bool TexteReglages::Valeur(const QByteArray& cle, int32_t& valeur) const {
    // The last line of a key is the one QSettings keeps.
    for (auto ligne = lignes_.rbegin(); ligne != lignes_.rend(); ++ligne)
        if (ligne->cle == cle) return ValeurDe(*ligne, valeur);
    return false;
}

std::map<QByteArray, int32_t> TexteReglages::Valeurs() const {
    std::map<QByteArray, const Ligne*> dernieres;
    for (const Ligne& ligne : lignes_)
        if (!ligne.cle.isEmpty()) dernieres[ligne.cle] = &ligne;
    std::map<QByteArray, int32_t> valeurs;
    for (const auto& [cle, ligne] : dernieres)
        if (int32_t valeur = 0; ValeurDe(*ligne, valeur)) valeurs.emplace(cle, valeur);
    return valeurs;
}

void TexteReglages::Poser(const QByteArray& cle, int32_t valeur) {
    const QByteArray nombre = QByteArray::number(valeur);
    bool pose = false;
    for (Ligne& ligne : lignes_) {
        if (ligne.cle != cle) continue;
        ligne.texte.replace(ligne.debutValeur, ligne.finValeur - ligne.debutValeur, nombre);
        ligne.finValeur = ligne.debutValeur + nombre.size();
        pose = true;
    }
    if (pose) return;
    // Right under the header: a line there cannot be taken by QSettings as
    // the end of a line above it (an open quote, a trailing "\").
    auto entete =
        std::find_if(lignes_.begin(), lignes_.end(), [](const Ligne& l) { return l.entete; });
    if (entete == lignes_.end()) {
        // The file's byte order mark stays at its start, in front of the
        // header. The first line goes on without it when that keeps its
        // meaning in the middle of the file; otherwise (a key that starts
        // with a space or a second mark) it keeps its own copy of the mark,
        // which QSettings drops from its key there as it did at the start.
        QByteArray bom;
        if (!lignes_.empty() && lignes_.front().texte.startsWith(Bom)) {
            bom = Bom;
            bool haut = true, hautAvecBom = true;
            Ligne sans = Analyser(lignes_.front().texte.mid(Bom.size()), haut, false);
            if (MemeSens(sans, lignes_.front())) {
                if (sans.texte.isEmpty())
                    lignes_.erase(lignes_.begin());
                else
                    lignes_.front() = std::move(sans);
            } else {
                lignes_.front() = Analyser(lignes_.front().texte, hautAvecBom, false);
            }
        }
        // Apart from what follows it by a blank line, as QSettings lays it out.
        Ligne general;
        if (!lignes_.empty()) {
            general.texte = "\n";
            lignes_.insert(lignes_.begin(), general);
        }
        general.texte = bom + "[General]\n";
        general.entete = true;
        entete = lignes_.insert(lignes_.begin(), general);
    }
    if (!entete->texte.endsWith('\n') && !entete->texte.endsWith('\r')) entete->texte += '\n';
    Ligne ligne;
    ligne.cle = cle;
    ligne.haut = true;
    ligne.texte = cle + '=';
    ligne.debutValeur = ligne.texte.size();
    ligne.finValeur = ligne.debutValeur + nombre.size();
    ligne.texte += nombre + FinDe(entete->texte);
    // After the numbers right under the header (those added before it among
    // them, in the order they came): none of them can run on into the next
    // line for QSettings.
    auto position = entete + 1;
    for (int32_t nombreLu = 0; position != lignes_.end() && !position->cle.isEmpty() &&
                               ValeurDe(*position, nombreLu) &&
                               position->texte.mid(position->finValeur).trimmed().isEmpty();)
        ++position;
    // The line it follows may be the file's last, with no end of line: the
    // new one must not run on from it.
    Ligne& precedente = *(position - 1);
    if (!precedente.texte.endsWith('\n') && !precedente.texte.endsWith('\r'))
        precedente.texte += FinDe(entete->texte);
    lignes_.insert(position, ligne);
}

bool TexteReglages::MemeSens(const Ligne& a, const Ligne& b) {
    return a.section == b.section && a.entete == b.entete && a.cle == b.cle;
}

QByteArray TexteReglages::Contenu() const {
    QByteArray contenu;
    for (const Ligne& ligne : lignes_) contenu += ligne.texte;
    return contenu;
}

// ---- The file ------------------------------------------------------------------

namespace {

#ifdef Q_OS_WIN
constexpr bool RegistreNatif = true;
#else
constexpr bool RegistreNatif = false;
#endif

namespace fs = std::filesystem;

// A path as text, for Qt's own files: on Unix its bytes decoded as Qt decodes
// names, which a name that is not UTF-8 does not survive (a Latin-1 home):
// everything the store opens goes by the bytes themselves.
QString TexteDe(const fs::path& chemin) {
#ifdef Q_OS_UNIX
    return QFile::decodeName(QByteArray::fromStdString(chemin.native()));
#else
    return QString::fromStdU16String(chemin.u16string());
#endif
}

// A path given as text: its bytes as Qt would open it.
fs::path CheminDuTexte(const QString& chemin) {
#ifdef Q_OS_UNIX
    return QFile::encodeName(chemin).toStdString();
#else
    return chemin.toStdU16String();
#endif
}

// What stands at `chemin`, links followed, when it is not a regular file;
// null when it is one or nothing is there yet (the store creates it).
const char* AutreQuUnFichier(const fs::path& chemin) {
#ifdef Q_OS_UNIX
    struct stat infos {};
    if (::stat(chemin.c_str(), &infos) != 0) return nullptr;
    if (S_ISREG(infos.st_mode)) return nullptr;
    if (S_ISDIR(infos.st_mode)) return "a folder";
    if (S_ISFIFO(infos.st_mode)) return "a FIFO";
    if (S_ISSOCK(infos.st_mode)) return "a socket";
    if (S_ISCHR(infos.st_mode) || S_ISBLK(infos.st_mode)) return "a device";
    return "not a regular file";
#else
    Q_UNUSED(chemin);
    return nullptr;
#endif
}

// The absolute form of a path, cleaned as Qt cleans one (".", ".." and
// doubled slashes taken out), without a trailing slash.
fs::path Absolu(const fs::path& chemin) {
    std::error_code erreur;
    fs::path absolu = fs::absolute(chemin, erreur).lexically_normal();
    if (!absolu.has_filename() && absolu.has_relative_path()) absolu = absolu.parent_path();
    return absolu;
}

// How a replacement of the file went.
enum class Ecriture { Faite, LectureSeule, Echec };

#ifdef Q_OS_UNIX

bool EnRoot() { return ::geteuid() == 0; }

// The folder a file lives in, opened, and the file's name in it: every later
// step goes through the open folder, so nobody can move another in its place
// meanwhile.
class Emplacement {
public:
    Emplacement() = default;
    ~Emplacement() {
        if (dossier_ >= 0) ::close(dossier_);
    }
    Emplacement(const Emplacement&) = delete;
    Emplacement& operator=(const Emplacement&) = delete;

    enum class Issue { Trouve, Absent, Refuse, Boucle, Echec };

    // Root walks down from "/" one folder at a time, following no link and
    // going through no folder that another user owns or may write (a sticky
    // folder such as /tmp aside): anyone else could then put a link to
    // root's own files where the game writes. Others follow links, as the
    // player's own tools do. The path is bytes from end to end: a folder
    // whose name is not UTF-8 is the one opened.
    Issue Trouver(const fs::path& chemin, bool creer) {
        // A loop leads to no file: named as such, root's run as anyone's.
        const auto destination = AuBoutDesLiens(chemin);
        if (!destination) return Issue::Boucle;
        const fs::path cible = Absolu(EnRoot() ? chemin : *destination);
        nom_ = QByteArray::fromStdString(cible.filename().native());
        const fs::path dossier = cible.parent_path();
        if (!EnRoot()) {
            std::error_code ignore;
            if (creer) fs::create_directories(dossier, ignore);
            dossier_ = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dossier_ >= 0) return Issue::Trouve;
            return errno == ENOENT ? Issue::Absent : errno == ELOOP ? Issue::Boucle : Issue::Echec;
        }
        dossier_ = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dossier_ < 0 || !Sur(dossier_)) return Issue::Refuse;
        for (const fs::path& element : dossier.relative_path()) {
            const std::string& partie = element.native();
            if (partie.empty() || partie == ".") continue;
            int suivant =
                ::openat(dossier_, partie.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (suivant < 0 && errno == ENOENT) {
                if (!creer) return Issue::Absent;
                if (::mkdirat(dossier_, partie.c_str(), 0755) != 0 && errno != EEXIST)
                    return Issue::Echec;
                suivant = ::openat(dossier_, partie.c_str(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            }
            if (suivant < 0) {
                struct stat infos {};
                const bool lien =
                    ::fstatat(dossier_, partie.c_str(), &infos, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISLNK(infos.st_mode);
                return lien ? Issue::Refuse : Issue::Echec;
            }
            ::close(dossier_);
            dossier_ = suivant;
            if (!Sur(dossier_)) return Issue::Refuse;
        }
        struct stat infos {};
        if (::fstatat(dossier_, nom_.constData(), &infos, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(infos.st_mode))
            return Issue::Refuse;
        return Issue::Trouve;
    }

    // The file's bytes; false when it cannot be read (a missing file reads
    // as empty).
    bool Lire(QByteArray& contenu, bool& regulier,
              qsizetype max = std::numeric_limits<qsizetype>::max()) const {
        contenu.clear();
        regulier = true;
        const int fd = ::openat(dossier_, nom_.constData(),
                                O_RDONLY | O_NONBLOCK | O_CLOEXEC | (EnRoot() ? O_NOFOLLOW : 0));
        if (fd < 0) return errno == ENOENT;
        struct stat infos {};
        bool lu = ::fstat(fd, &infos) == 0 && S_ISREG(infos.st_mode);
        regulier = lu;
        char tampon[64 * 1024];
        for (ssize_t n = 0; lu && (n = ::read(fd, tampon, sizeof tampon)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                lu = false;
                break;
            }
            contenu.append(tampon, n);
            if (contenu.size() > max) break; // enough to know it is too long
        }
        ::close(fd);
        return lu;
    }

    // Takes the file's name away; true when nothing is left under it.
    bool Supprimer() const {
        return ::unlinkat(dossier_, nom_.constData(), 0) == 0 || errno == ENOENT;
    }
    // Gives the file the name `nouveau` in its folder, replacing what had it.
    bool Renommer(const QByteArray& nouveau) const {
        return ::renameat(dossier_, nom_.constData(), dossier_, nouveau.constData()) == 0;
    }
    const QByteArray& Nom() const noexcept { return nom_; }

    // Replaces the file whole: a new file beside it, with its owner and mode,
    // on the disk before it takes the old one's name. `proprietaire` is false
    // when the old owner could not be given back. A file its owner may not
    // write is left as it is: renaming over it is allowed by its folder, and
    // root passes over the mode, but the owner's "do not write" stands.
    Ecriture Ecrire(const QByteArray& contenu, bool& proprietaire) const {
        proprietaire = true;
        struct stat ancien {};
        const bool existait =
            ::fstatat(dossier_, nom_.constData(), &ancien, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(ancien.st_mode);
        if (existait && !(ancien.st_mode & S_IWUSR)) return Ecriture::LectureSeule;
        QByteArray temporaire;
        int fd = -1;
        for (int essai = 0; fd < 0 && essai < 100; ++essai) {
            temporaire = nom_ + '.' + QByteArray::number(::getpid()) + '-' +
                         QByteArray::number(essai) + ".tmp";
            fd = ::openat(dossier_, temporaire.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) return Ecriture::Echec;
        }
        if (fd < 0) return Ecriture::Echec;
        bool reussi = true;
        for (qsizetype ecrit = 0; reussi && ecrit < contenu.size();) {
            const ssize_t n = ::write(fd, contenu.constData() + ecrit,
                                      static_cast<std::size_t>(contenu.size() - ecrit));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                reussi = false;
            else
                ecrit += n;
        }
        if (reussi && existait) {
            if (::fchown(fd, ancien.st_uid, ancien.st_gid) != 0) proprietaire = false;
            if (::fchmod(fd, ancien.st_mode & 07777) != 0) proprietaire = false;
        }
        reussi = reussi && ::fsync(fd) == 0;
        reussi = (::close(fd) == 0) && reussi;
        reussi =
            reussi && ::renameat(dossier_, temporaire.constData(), dossier_, nom_.constData()) == 0;
        if (!reussi) {
            ::unlinkat(dossier_, temporaire.constData(), 0);
            return Ecriture::Echec;
        }
        ::fsync(dossier_);
        return Ecriture::Faite;
    }

private:
    // A folder only root may change.
    static bool Sur(int dossier) {
        struct stat infos {};
        if (::fstat(dossier, &infos) != 0) return false;
        if (infos.st_uid != 0) return false;
        return !(infos.st_mode & (S_IWGRP | S_IWOTH)) || (infos.st_mode & S_ISVTX);
    }

    int dossier_ = -1;
    QByteArray nom_;
};

#else

// Elsewhere, Qt's own files: read whole, replaced whole.
class Emplacement {
public:
    enum class Issue { Trouve, Absent, Refuse, Boucle, Echec };
    Issue Trouver(const fs::path& chemin, bool creer) {
        const auto destination = AuBoutDesLiens(chemin);
        if (!destination) return Issue::Boucle;
        chemin_ = TexteDe(*destination);
        if (creer) QDir().mkpath(QFileInfo(chemin_).absolutePath());
        return Issue::Trouve;
    }
    bool Lire(QByteArray& contenu, bool& regulier,
              qsizetype max = std::numeric_limits<qsizetype>::max()) const {
        regulier = true;
        QFile fichier(chemin_);
        if (!fichier.exists()) return true;
        if (!fichier.open(QIODevice::ReadOnly)) return false;
        contenu = fichier.read(max == std::numeric_limits<qsizetype>::max() ? max : max + 1);
        return true;
    }
    bool Supprimer() const { return !QFile::exists(chemin_) || QFile::remove(chemin_); }
    bool Renommer(const QByteArray& nouveau) const {
        const QString cible =
            QFileInfo(chemin_).absolutePath() + QLatin1Char('/') + QString::fromUtf8(nouveau);
        QFile::remove(cible);
        return QFile::rename(chemin_, cible);
    }
    QByteArray Nom() const { return QFileInfo(chemin_).fileName().toUtf8(); }
    Ecriture Ecrire(const QByteArray& contenu, bool& proprietaire) const {
        proprietaire = true;
        QSaveFile fichier(chemin_);
        return fichier.open(QIODevice::WriteOnly) && fichier.write(contenu) == contenu.size() &&
                       fichier.commit()
                   ? Ecriture::Faite
                   : Ecriture::Echec;
    }

private:
    QString chemin_;
};

#endif

// The writers' lock, the file's path with ".lock" (as QSettings takes it),
// made by QLockFile, which names a file as text. A path whose bytes do not
// read back from their text (a folder named in Latin-1) is reached through
// its folder opened, which Linux names by the descriptor: only the lock's own
// name is then text.
class Verrou {
public:
    explicit Verrou(const fs::path& fichier) : chemin_(fichier.native() + ".lock") {
        QString texte = TexteDe(chemin_);
#ifdef Q_OS_LINUX
        if (QFile::encodeName(texte).toStdString() != chemin_.native()) {
            dossier_ =
                ::open(Absolu(chemin_).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dossier_ >= 0)
                texte =
                    QStringLiteral("/proc/self/fd/%1/").arg(dossier_) + TexteDe(chemin_.filename());
        }
#endif
        fichier_ = std::make_unique<QLockFile>(texte);
    }
    ~Verrou() {
        fichier_.reset();
#ifdef Q_OS_UNIX
        if (dossier_ >= 0) ::close(dossier_);
#endif
    }
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;

    QLockFile& Fichier() noexcept { return *fichier_; }
    const fs::path& Chemin() const noexcept { return chemin_; }

    // Takes away a lock left empty: a writer killed as it made it (a live
    // one writes its process id at once).
    void OterSiVide() const {
        std::error_code erreur;
        const fs::file_status etat = fs::symlink_status(chemin_, erreur);
        if (fs::is_regular_file(etat) && fs::file_size(chemin_, erreur) == 0 && !erreur)
            fs::remove(chemin_, erreur);
    }

private:
    fs::path chemin_;
    int dossier_ = -1;
    std::unique_ptr<QLockFile> fichier_;
};

bool EntierDe(const QVariant& valeur, int32_t& resultat) {
    switch (valeur.typeId()) {
    case QMetaType::QString: return LireEntierStocke(valeur.toString(), resultat);
    case QMetaType::Int:
    case QMetaType::UInt: // a registry double word
        resultat = static_cast<int32_t>(valeur.toUInt());
        return true;
    default: return false;
    }
}

QSettings RegistreWindows() {
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Kwintel"),
                     QSettings::NativeFormat);
}

constexpr int AttenteVerrouMs = 1000;

} // namespace

fs::path CheminReglages() {
    if (RegistreNatif) return {};
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Found as Qt finds the folder (XDG_CONFIG_HOME as it is, else ~/.config),
    // but from the environment's bytes, never decoded: a home named in
    // Latin-1, say, is the player's own and not another made beside it.
    fs::path dossier;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        dossier = xdg;
    } else {
        const char* maison = std::getenv("HOME");
        dossier =
            (maison && *maison ? fs::path(maison).lexically_normal() : fs::path("/")) / ".config";
    }
    return dossier / "Kwintel" / "Kwintel.conf";
#else
    return fs::path((QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QStringLiteral("/Kwintel/Kwintel.conf"))
                        .toStdU16String());
#endif
}

fs::path CheminPartieEnCours() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // XDG_STATE_HOME as it is, else ~/.local/state, from the environment's
    // bytes as the settings' folder is found.
    fs::path dossier;
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) {
        dossier = xdg;
    } else {
        const char* maison = std::getenv("HOME");
        dossier = (maison && *maison ? fs::path(maison).lexically_normal() : fs::path("/")) /
                  ".local" / "state";
    }
    return dossier / "Kwintel" / "partie.txt";
#else
    return fs::path((QStandardPaths::writableLocation(QStandardPaths::GenericStateLocation) +
                     QStringLiteral("/Kwintel/partie.txt"))
                        .toStdU16String());
#endif
}

LectureFichierJeu LireFichierJeu(const fs::path& chemin, std::string& contenu, std::size_t max) {
    contenu.clear();
    if (const char* autre = AutreQuUnFichier(chemin))
        return {LectureFichierJeu::Refuse, std::string(autre) + ", not a regular file"};
    Emplacement emplacement;
    switch (emplacement.Trouver(chemin, false)) {
    case Emplacement::Issue::Trouve: break;
    case Emplacement::Issue::Absent: return {LectureFichierJeu::Absent, {}};
    case Emplacement::Issue::Refuse:
        return {LectureFichierJeu::Refuse,
                "reached through a link, or where another user may change it"};
    case Emplacement::Issue::Boucle: return {LectureFichierJeu::Refuse, "a loop of symbolic links"};
    // A folder that cannot be opened (a file in its place, no right to
    // enter it) holds no game to take back.
    case Emplacement::Issue::Echec: return {LectureFichierJeu::Absent, {}};
    }
    QByteArray octets;
    bool regulier = true;
    const qsizetype borne = static_cast<qsizetype>(std::min<std::size_t>(
        max, static_cast<std::size_t>(std::numeric_limits<qsizetype>::max())));
    if (!emplacement.Lire(octets, regulier, borne))
        return {LectureFichierJeu::Refuse, regulier ? "unreadable" : "not a regular file"};
    if (octets.isEmpty()) {
        // A file that is there and empty is a damaged one, not a missing one.
        std::error_code erreur;
        if (!fs::exists(chemin, erreur)) return {LectureFichierJeu::Absent, {}};
    }
    if (static_cast<std::size_t>(octets.size()) > max) return {LectureFichierJeu::Lu, {}, true};
    contenu = octets.toStdString();
    return {LectureFichierJeu::Lu, {}};
}

bool EcrireFichierJeu(const fs::path& chemin, std::string_view contenu, std::string& pourquoi) {
    if (const char* autre = AutreQuUnFichier(chemin)) {
        pourquoi = std::string(autre) + ", not a regular file; left as it is";
        return false;
    }
    Emplacement emplacement;
    switch (emplacement.Trouver(chemin, true)) {
    case Emplacement::Issue::Trouve: break;
    case Emplacement::Issue::Refuse:
        pourquoi = "reached through a link, or where another user may change it";
        return false;
    case Emplacement::Issue::Boucle: pourquoi = "a loop of symbolic links"; return false;
    case Emplacement::Issue::Absent:
    case Emplacement::Issue::Echec: pourquoi = "its folder cannot be made"; return false;
    }
    bool proprietaire = true;
    switch (emplacement.Ecrire(QByteArray(contenu.data(), static_cast<qsizetype>(contenu.size())),
                               proprietaire)) {
    case Ecriture::Faite: return true;
    case Ecriture::LectureSeule: pourquoi = "the file is read-only"; return false;
    case Ecriture::Echec: pourquoi = "full disk, or no right to write there"; return false;
    }
    return false;
}

bool SupprimerFichierJeu(const fs::path& chemin) {
    // Never through a link or in a place another may change, as root;
    // nothing but a regular file.
    if (AutreQuUnFichier(chemin)) return false;
    Emplacement emplacement;
    const auto issue = emplacement.Trouver(chemin, false);
    if (issue == Emplacement::Issue::Absent) return true;
    return issue == Emplacement::Issue::Trouve && emplacement.Supprimer();
}

bool MettreDeCoteFichierJeu(const fs::path& chemin) {
    if (AutreQuUnFichier(chemin)) return false;
    Emplacement emplacement;
    if (emplacement.Trouver(chemin, false) != Emplacement::Issue::Trouve) return false;
    return emplacement.Renommer(emplacement.Nom() + ".mis-de-cote");
}

bool LireEntierStocke(const QString& texte, int32_t& valeur) {
    const auto n = kwintel::LireEntier(texte.toStdString(), std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max());
    if (!n) return false;
    valeur = static_cast<int32_t>(*n);
    return true;
}

// ---- The store -------------------------------------------------------------------

Registre::Registre() : Registre(CheminReglages()) {}

Registre::Registre(const QString& chemin) : Registre(CheminDuTexte(chemin)) {}

Registre::Registre(fs::path chemin) : chemin_(std::move(chemin)) {
    if (chemin_.empty()) {
        QSettings registre = RegistreWindows();
        for (const QString& nom : registre.childKeys())
            if (int32_t valeur = 0; EntierDe(registre.value(nom), valeur)) lus_[nom] = valeur;
        connus_ = lus_;
        utilisable_ = true;
        return;
    }
    if (const char* autre = AutreQuUnFichier(chemin_)) {
        Signaler(QStringLiteral("the settings file %1 is ") + QLatin1String(autre) +
                 QStringLiteral(", not a regular file; left as it is, playing on the defaults "
                                "without saving them"));
        return;
    }
    Emplacement emplacement;
    switch (emplacement.Trouver(chemin_, false)) {
    case Emplacement::Issue::Refuse:
        Signaler(
            QStringLiteral("the settings file %1 is reached through a link, or lies where "
                           "another user may change it; run as root, the game leaves it "
                           "alone and plays on the defaults without saving them"));
        return;
    case Emplacement::Issue::Boucle:
        SignalerBoucle();
        causeInutilisable_ = CauseEchec::BoucleDeLiens;
        return;
    case Emplacement::Issue::Trouve: {
        QByteArray contenu;
        bool regulier = true;
        // Unreadable: the defaults, and the saves will say why they fail.
        if (emplacement.Lire(contenu, regulier))
            for (const auto& [cle, valeur] : TexteReglages(contenu).Valeurs())
                lus_[Texte(cle)] = valeur;
        break;
    }
    case Emplacement::Issue::Absent:
    case Emplacement::Issue::Echec: break;
    }
    connus_ = lus_;
    utilisable_ = true;
}

Registre::~Registre() = default;
Registre::Registre(Registre&&) noexcept = default;
Registre& Registre::operator=(Registre&&) noexcept = default;

void Registre::Signaler(const QString& texte) {
    if (signale_) return;
    signale_ = true;
    // "%1" is the file, put in as the bytes of its path: the line names it
    // as the system does, whatever the encoding of its folders' names.
    QByteArray ligne = ("kwintel: " + texte + '\n').toLocal8Bit();
#ifdef Q_OS_UNIX
    ligne.replace("%1", QByteArray::fromStdString(chemin_.native()));
#else
    ligne.replace("%1", TexteDe(chemin_).toLocal8Bit());
#endif
    std::fputs(ligne.constData(), stderr);
}

void Registre::SignalerBoucle() {
    Signaler(
        QStringLiteral("the settings file %1 is a loop of symbolic links, which leads to "
                       "no file; left as it is, settings are not saved"));
}

int32_t Registre::LireEntier(const QString& nom, int32_t defaut) const {
    if (const auto ecrit = ecrits_.find(nom); ecrit != ecrits_.end()) return ecrit->second;
    if (const auto lu = lus_.find(nom); lu != lus_.end()) return lu->second;
    return defaut;
}

bool Registre::LireBooleen(const QString& nom, bool defaut) const {
    return LireEntier(nom, defaut ? 1 : 0) != 0;
}

void Registre::EcrireEntier(const QString& nom, int32_t valeur) { ecrits_[nom] = valeur; }

void Registre::EcrireBooleen(const QString& nom, bool valeur) { EcrireEntier(nom, valeur ? 1 : 0); }

void Registre::EcrireMeilleur(const QString& nom, int32_t valeur, Preference meilleur) {
    ecrits_[nom] = valeur;
    preferences_[nom] = meilleur;
}

void Registre::Departager(const QString& nom, int32_t& valeur, bool stocke, int32_t dansLeFichier) {
    const auto preference = preferences_.find(nom);
    if (!stocke || preference == preferences_.end()) return;
    valeur = preference->second(dansLeFichier, valeur);
    // Another game's better value stands: it is ours now too, and this one
    // no longer counts as changed.
    if (valeur == dansLeFichier) {
        ecrits_[nom] = valeur;
        connus_[nom] = valeur;
    }
}

bool Registre::EnregistrerNatif() {
    QSettings registre = RegistreWindows();
    for (auto& [nom, valeur] : ecrits_) {
        int32_t stocke = 0;
        const bool lu = EntierDe(registre.value(nom), stocke);
        Departager(nom, valeur, lu, stocke);
        const auto connu = connus_.find(nom);
        if ((connu == connus_.end() || connu->second != valeur) || !lu)
            registre.setValue(nom, valeur);
    }
    registre.sync();
    if (registre.status() != QSettings::NoError) return false;
    for (const auto& [nom, valeur] : ecrits_) connus_[nom] = valeur;
    return true;
}

bool Registre::Enregistrer() {
    derniereEcritureReussie_ = false;
    derniereCause_ = CauseEchec::Ecriture;
    if (!utilisable_) {
        derniereCause_ = causeInutilisable_;
        return false;
    }
    if (chemin_.empty()) {
        if (!EnregistrerNatif()) {
            Signaler(QStringLiteral("could not save the settings to the registry"));
            return false;
        }
        derniereEcritureReussie_ = true;
        derniereCause_ = CauseEchec::Aucune;
        return true;
    }
    auto echec = [this](const char* pourquoi = "full disk, or no right to write there") {
        Signaler(QStringLiteral("could not save the settings to %1 (") + QLatin1String(pourquoi) +
                 QStringLiteral("); the next run starts from the last saved level"));
        return false;
    };

    Emplacement emplacement;
    const auto issue = emplacement.Trouver(chemin_, true);
    if (issue == Emplacement::Issue::Refuse) {
        Signaler(
            QStringLiteral("the settings file %1 is reached through a link, or lies where "
                           "another user may change it; run as root, the game does not "
                           "save there"));
        return false;
    }
    if (issue == Emplacement::Issue::Boucle) {
        SignalerBoucle();
        derniereCause_ = CauseEchec::BoucleDeLiens;
        return false;
    }
    if (issue != Emplacement::Issue::Trouve) return echec();

    // Held from the reading to the renaming: another game saving meanwhile
    // would otherwise lose its values to ours.
    Verrou verrou(chemin_);
    {
        // A lock with nothing in it was left by a writer killed as it made
        // it: a live one writes its process id at once.
        verrou.OterSiVide();
        const bool autreChose = AutreQuUnFichier(verrou.Chemin()) != nullptr;
        if (autreChose || !verrou.Fichier().tryLock(verrouBloque_ ? 0 : AttenteVerrouMs)) {
            // Not held but impossible to make (no right to write there): the
            // write below fails or succeeds on its own.
            if (autreChose || verrou.Fichier().error() == QLockFile::LockFailedError) {
                if (!verrouBloque_)
                    Signaler(
                        QStringLiteral("the settings file %1 stays locked (%1.lock); "
                                       "settings are not saved"));
                verrouBloque_ = true;
                return false;
            }
        }
    }

    QByteArray avant;
    bool regulier = true;
    if (!emplacement.Lire(avant, regulier)) {
        if (!regulier)
            Signaler(QStringLiteral("the settings file %1 is not a regular file; left as it is"));
        else
            echec();
        return false;
    }
    TexteReglages texte(avant);
    for (auto& [nom, valeur] : ecrits_) {
        // What this game did not change since it read it is another's to
        // set; a value missing from the file is written all the same.
        int32_t stocke = 0;
        const QByteArray cle = nom.toUtf8();
        const bool lu = texte.Valeur(cle, stocke);
        Departager(nom, valeur, lu, stocke);
        const auto connu = connus_.find(nom);
        if (connu == connus_.end() || connu->second != valeur || !lu) texte.Poser(cle, valeur);
    }
    const QByteArray apres = texte.Contenu();
    if (apres != avant) {
        bool proprietaire = true;
        switch (emplacement.Ecrire(apres, proprietaire)) {
        case Ecriture::Faite: break;
        case Ecriture::LectureSeule:
            return echec(
                "the file is read-only: its owner took away the right to write it; "
                "left as it is");
        case Ecriture::Echec: return echec();
        }
        if (!proprietaire)
            Signaler(
                QStringLiteral("the settings file %1 was saved but could not be given back "
                               "to its owner; its owner may no longer be able to save it"));
    }
    for (const auto& [nom, valeur] : ecrits_) connus_[nom] = valeur;
    derniereEcritureReussie_ = true;
    derniereCause_ = CauseEchec::Aucune;
    return true;
}

} // namespace kwintel
