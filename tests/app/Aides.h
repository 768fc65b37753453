// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small helpers shared by the window's tests.

#include "AccesInterne.h"
#include "BoitePeinture.h"
#include "PanneauDebug.h"
#include "Registre.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace kwintel::test {

// A control of the window, found by its object name as the window names them.
template <typename T>
T* Controle(const QObject& fenetre, const char* nom) {
    T* controle = fenetre.findChild<T*>(QString::fromLatin1(nom));
    if (!controle) throw std::runtime_error(std::string("no control named ") + nom);
    return controle;
}

// A settings file of its own for each test, pre-filled as asked. The file
// exists, if empty, as a player's who has run the game before: a first run
// would open the help over the window. A test of the first run removes it.
class ReglagesTemporaires {
public:
    explicit ReglagesTemporaires(
        std::initializer_list<std::pair<const char*, QVariant>> valeurs = {})
        : chemin_(dossier_.filePath(QStringLiteral("Kwintel/Kwintel.conf"))) {
        {
            QSettings reglages(chemin_, QSettings::IniFormat);
            for (const auto& [nom, valeur] : valeurs)
                reglages.setValue(QString::fromLatin1(nom), valeur);
        }
        if (!QFileInfo::exists(chemin_)) {
            QDir().mkpath(QFileInfo(chemin_).path());
            QFile fichier(chemin_);
            (void)fichier.open(QIODevice::WriteOnly);
        }
    }
    kwintel::Registre Registre() const { return kwintel::Registre(chemin_); }
    const QString& Chemin() const { return chemin_; }
    // The stored text of a value, as the next run will find it. Read from a
    // copy under a new name: QSettings keeps what it read of a path, and
    // takes a file rewritten within the same millisecond at the same size
    // for the one it knows, so it could answer with the value before a save.
    QString Lire(const char* nom) const {
        const QString copie = dossier_.filePath(QStringLiteral("lu-%1.conf").arg(++lectures_));
        QFile::copy(chemin_, copie);
        const QString valeur =
            QSettings(copie, QSettings::IniFormat).value(QString::fromLatin1(nom)).toString();
        QFile::remove(copie);
        return valeur;
    }

private:
    QTemporaryDir dossier_;
    QString chemin_;
    mutable int lectures_ = 0;
};

// A board where every cell holds a free gem and no line of three exists:
// colours alternate along rows and columns.
inline void RemplirSansLigne(Jeu& jeu) {
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) Modifier(jeu).Plateau[c][l] = 10 + (c + 2 * l) % 4 + 1;
}

// A board rewritten so that one swap clears its only layer: every
// cell a plain gem with no line anywhere, colour 5 nowhere but at (1, 5)
// (the layer), (2, 5) and (3, 6). Swapping (3, 5) and (3, 6) lines up the
// three; swapping (10, 10) and (11, 10) makes no line and is played back.
inline constexpr PointCase GagneA{3, 5}, GagneB{3, 6};
inline constexpr PointCase RefuseA{10, 10}, RefuseB{11, 10};

inline void PlateauAUnCoupDeLaVictoire(Jeu& jeu) {
    RemplirSansLigne(jeu);
    Modifier(jeu).Plateau[1][5] = 25; // one layer, a gem of colour 5 on it
    Modifier(jeu).Plateau[2][5] = 15;
    Modifier(jeu).Plateau[3][6] = 15;
}

// The centre pixel of a cell on the paint box.
inline QPoint Centre(int colonne, int ligne) { return {XDeColonne(colonne), YDeLigne(ligne)}; }

// Shows the window, makes it active (shortcuts need that) and waits until its
// first level has started and come to rest.
inline void MontrerEtAttendreRepos(TForm1& fenetre) {
    fenetre.show();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fenetre.Partie().Etat().Niveau != 0 && !fenetre.Partie().MoulinageEnCours(); },
        20000));
}

// Whether the paint box shows cell `cellule` as a renderer draws it from the
// game as it stands, with the easy mode's arrows or without. The box alone,
// not the banner over it.
inline bool MontreLaCase(BoitePeinture& boite, const Jeu& jeu, PointCase cellule, bool fleches) {
    const qreal ratio = boite.devicePixelRatioF();
    const QRect zone = Rendu::RectangleCase(cellule.Colonne, cellule.Ligne);
    QImage vue(zone.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    vue.setDevicePixelRatio(ratio);
    boite.render(&vue, QPoint(), QRegion(zone), QWidget::DrawWindowBackground);
    Rendu reference(ratio);
    reference.DefinirJeuFacile(fleches);
    reference.FormPaint(jeu);
    const int echelle = reference.Echelle();
    const QImage attendu =
        reference.Surface().copy(QRect(zone.topLeft() * echelle, zone.size() * echelle));
    if (vue.size() != attendu.size()) return false;
    for (int y = 0; y < vue.height(); ++y)
        for (int x = 0; x < vue.width(); ++x)
            if (vue.pixel(x, y) != attendu.pixel(x, y)) return false;
    return true;
}

// Whether the paint box shows every cell the reminder leaves alone (one with
// no layer, which its ring would cover) as a renderer draws it from the game
// as it stands, without the arrows; and there is such a cell.
inline testing::AssertionResult MontreLePlateau(BoitePeinture& boite, const Jeu& jeu) {
    int vues = 0;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) {
            if (jeu.EstCaseANettoyer(c, l)) continue;
            if (!MontreLaCase(boite, jeu, {c, l}, false))
                return testing::AssertionFailure() << "cell " << c << ", " << l << " differs";
            ++vues;
        }
    if (vues == 0) return testing::AssertionFailure() << "no cell without a layer";
    return testing::AssertionSuccess();
}

// What a screen reader reads of `objet`: its text `quoi` through Qt's
// accessible interface, as a platform's bridge asks for it.
inline QString TexteAccessible(QObject* objet, QAccessible::Text quoi) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(objet);
    return interface ? interface->text(quoi) : QString();
}

// Every button a screen reader finds in `fenetre`, walking its accessible
// tree as a reader does, has a name, and none shows a mnemonic's "&"; there
// is at least one.
inline testing::AssertionResult BoutonsNommes(QWidget& fenetre) {
    int boutons = 0;
    std::function<testing::AssertionResult(QAccessibleInterface*)> parcourir =
        [&](QAccessibleInterface* interface) -> testing::AssertionResult {
        if (!interface) return testing::AssertionSuccess();
        const QAccessible::Role role = interface->role();
        if (role == QAccessible::PushButton || role == QAccessible::Button) {
            ++boutons;
            const QString nom = interface->text(QAccessible::Name);
            const QObject* objet = interface->object();
            const std::string lequel = objet ? objet->objectName().toStdString() : std::string();
            if (nom.trimmed().isEmpty())
                return testing::AssertionFailure() << "a button with no name: " << lequel;
            if (nom.contains(QLatin1Char('&')))
                return testing::AssertionFailure()
                       << "a name with its mnemonic: " << nom.toStdString();
        }
        for (int i = 0; i < interface->childCount(); ++i)
            if (auto resultat = parcourir(interface->child(i)); !resultat) return resultat;
        return testing::AssertionSuccess();
    };
    if (auto resultat = parcourir(QAccessible::queryAccessibleInterface(&fenetre)); !resultat)
        return resultat;
    if (boutons == 0) return testing::AssertionFailure() << "no button found";
    return testing::AssertionSuccess();
}

// Runs `agir` while the next modal window is waited for, then `repondre`
// with it; gives up (and fails) after ten seconds rather than hang.
// The dialog the game shows over its window: a modal one, or one run by
// ExecuterModal, which is not modal in Qt's sense (the window refuses input
// itself, so that a close request still reaches it).
inline QWidget* DialogueOuvert() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QDialog")) return w;
    return nullptr;
}

inline void AvecLeModal(const std::function<void()>& agir,
                        const std::function<void(QWidget*)>& repondre) {
    bool vu = false;
    QTimer attente;
    attente.setInterval(20);
    QObject::connect(&attente, &QTimer::timeout, [&] {
        if (QWidget* modal = DialogueOuvert()) {
            attente.stop();
            vu = true;
            repondre(modal);
        }
    });
    attente.start();
    QTimer::singleShot(10000, &attente, [&] {
        if (QWidget* modal = DialogueOuvert()) modal->close();
    });
    agir();
    attente.stop();
    EXPECT_TRUE(vu) << "no modal window came";
}

} // namespace kwintel::test
