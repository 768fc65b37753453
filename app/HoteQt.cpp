// SPDX-License-Identifier: GPL-3.0-or-later
#include "HoteQt.h"

#include "BoitePeinture.h"
#include "Jeu.h"
#include "Modalite.h"
#include "Sons.h"
#include "Textes.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace kwintel {

HoteQt::HoteQt(QObject* parent) : QObject(parent) {
    // The application is going away (session end, a quit from elsewhere):
    // nothing may wait any more.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &HoteQt::Arreter);
}

HoteQt::~HoteQt() = default;

void HoteQt::Relier(BoitePeinture* boite, QWidget* fenetre, Sons* sons,
                    const std::array<QAction*, NbCommandes>& commandes) {
    boite_ = boite;
    fenetre_ = fenetre;
    sons_ = sons;
    for (int i = 0; i < NbCommandes; ++i) commandes_[i] = commandes[i];
}

namespace {
// A doubled interval may pass what a QTimer takes: some 24 days is as good
// as never.
int IntervalleQt(uint32_t intervalle) {
    constexpr uint32_t plafond = std::numeric_limits<int>::max();
    return static_cast<int>(std::min(intervalle, plafond));
}
} // namespace

void HoteQt::Armer(Minuterie& minuterie, uint32_t intervalle) {
    auto& minuteur = minuteries_[&minuterie];
    if (!minuteur) {
        minuteur = std::make_unique<QTimer>();
        minuteur->setTimerType(Qt::PreciseTimer);
        Minuterie* cible = &minuterie;
        QTimer* qt = minuteur.get();
        connect(qt, &QTimer::timeout, this, [cible, qt] {
            // After a first tick placed apart (ArmerApres), the timer's own
            // interval from this tick on.
            if (qt->interval() != IntervalleQt(cible->Interval()))
                qt->setInterval(IntervalleQt(cible->Interval()));
            cible->Declencher();
        });
    }
    minuteur->start(IntervalleQt(intervalle));
}

void HoteQt::ArmerApres(Minuterie& minuterie, uint32_t premier, uint32_t intervalle) {
    Armer(minuterie, intervalle);
    minuteries_[&minuterie]->start(IntervalleQt(premier));
}

int64_t HoteQt::Restant(const Minuterie& minuterie) const {
    const auto it = minuteries_.find(const_cast<Minuterie*>(&minuterie));
    if (it == minuteries_.end() || !it->second->isActive()) return -1;
    return it->second->remainingTime();
}

void HoteQt::Desarmer(Minuterie& minuterie) {
    if (const auto it = minuteries_.find(&minuterie); it != minuteries_.end()) it->second->stop();
}

void HoteQt::Attendre(int32_t ms) {
    if (arret_) {
        if (Immobiliser) Immobiliser();
        return;
    }
    QElapsedTimer montre;
    montre.start();
    QEventLoop boucle;
    QTimer echeance;
    echeance.setTimerType(Qt::PreciseTimer);
    echeance.setSingleShot(true);
    connect(&echeance, &QTimer::timeout, &boucle, &QEventLoop::quit);
    boucles_.push_back(&boucle);
    // A pause of 0 still dispatches what is waiting, once.
    bool premier = true;
    for (;;) {
        const qint64 reste = ms - montre.elapsed();
        if (arret_ || (!premier && reste <= 0)) break;
        if (reste <= 0) {
            boucle.processEvents(QEventLoop::AllEvents);
            break;
        }
        premier = false;
        echeance.start(static_cast<int>(reste));
        // exec() refuses to run at all once the application has been told to
        // exit: treat that as the end of the game rather than loop on it.
        if (boucle.exec() < 0) MarquerArret();
    }
    boucles_.erase(std::find(boucles_.begin(), boucles_.end(), &boucle));
    if (arret_ && Immobiliser) Immobiliser();
}

void HoteQt::AfficherMessage(const std::string& texte) {
    if (arret_) return;
    QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("Kwintel"), QString::fromStdString(texte),
                      QMessageBox::Ok, fenetre_);
    if (AvantMessage) AvantMessage(boite);
    messages_.emplace_back(&boite);
    ExecuterModal(boite, fenetre_);
    std::erase_if(messages_, [&](const QPointer<QMessageBox>& m) { return m == &boite || !m; });
    if (ApresMessage && !arret_) ApresMessage(boite);
}

void HoteQt::AfficherMessage(Message message) {
    AfficherMessage(std::string(TexteMessage(message, LangueFenetre())));
}

void HoteQt::DefinirTitre(int32_t niveau) {
    if (fenetre_)
        fenetre_->setWindowTitle(QString::fromStdString(TitreFenetre(LangueFenetre(), niveau)));
}

void HoteQt::JouerSon(Son son) {
    if (sons_) sons_->Jouer(son);
}

void HoteQt::JouerSonSuppression(int32_t combo) {
    // The removal cue climbs with the cascade.
    if (sons_) sons_->Jouer(Son::SonSuppression, combo);
}

bool HoteQt::EstCoche(Commande commande) const {
    const QAction* action = commandes_[static_cast<int>(commande)];
    return action && action->isChecked();
}

void HoteQt::Cocher(Commande commande, bool coche) {
    // Once the window is closing nothing may switch the robot on again: its
    // loop would start a move that no event will ever finish.
    if (arret_ && coche && commande == Commande::Robot) return;
    if (QAction* action = commandes_[static_cast<int>(commande)]) action->setChecked(coche);
}

void HoteQt::DessinerCase(int colonne, int ligne) {
    if (boite_) boite_->DessinerCase(colonne, ligne);
}

void HoteQt::Repeindre() {
    if (boite_) boite_->Repeindre();
}

void HoteQt::DessinerCadreRotation() {
    if (boite_) boite_->DessinerCadreRotation();
}

void HoteQt::DessinerConseil(int colonne, int ligne) {
    if (boite_) boite_->DessinerConseil(colonne, ligne);
}

void HoteQt::DessinerCadresRobot(int c1, int l1, int c2, int l2) {
    if (boite_) boite_->DessinerCadresRobot(c1, l1, c2, l2);
}

void HoteQt::MarquerArret() {
    if (arret_) return;
    arret_ = true;
    if (AuDebutArret) AuDebutArret();
    for (QEventLoop* boucle : boucles_) boucle->quit();
    for (const QPointer<QMessageBox>& message : messages_)
        if (message) message->done(QMessageBox::Ok);
}

void HoteQt::Arreter() { MarquerArret(); }

} // namespace kwintel
