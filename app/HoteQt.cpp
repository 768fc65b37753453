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
    horloge_.start();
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
    Minuteur& minuteur = minuteries_[&minuterie];
    if (!minuteur.qt) {
        minuteur.qt = std::make_unique<QTimer>();
        minuteur.qt->setTimerType(Qt::PreciseTimer);
        Minuterie* cible = &minuterie;
        Minuteur* etat = &minuteur;
        connect(minuteur.qt.get(), &QTimer::timeout, this, [cible, etat] {
            // The first tick after a thaw came at what the frozen one had
            // left, and one placed apart (ArmerApres) at its own distance;
            // the next ones come at the interval again.
            if (etat->qt->interval() != etat->intervalle) etat->qt->start(etat->intervalle);
            cible->Declencher();
        });
    }
    minuteur.intervalle = IntervalleQt(intervalle);
    if (gele_) {
        // Armed while frozen, the whole interval runs once thawed.
        minuteur.resteGele = minuteur.intervalle;
        return;
    }
    minuteur.qt->start(minuteur.intervalle);
}

void HoteQt::ArmerApres(Minuterie& minuterie, uint32_t premier, uint32_t intervalle) {
    Armer(minuterie, intervalle);
    Minuteur& minuteur = minuteries_[&minuterie];
    if (gele_)
        minuteur.resteGele = IntervalleQt(premier);
    else
        minuteur.qt->start(IntervalleQt(premier));
}

int64_t HoteQt::Restant(const Minuterie& minuterie) const {
    const auto it = minuteries_.find(const_cast<Minuterie*>(&minuterie));
    if (it == minuteries_.end()) return -1;
    if (it->second.resteGele) return *it->second.resteGele;
    if (!it->second.qt->isActive()) return -1;
    return it->second.qt->remainingTime();
}

void HoteQt::Desarmer(Minuterie& minuterie) {
    if (const auto it = minuteries_.find(&minuterie); it != minuteries_.end()) {
        it->second.qt->stop();
        it->second.resteGele.reset();
    }
}

int64_t HoteQt::TempsDeJeu() const {
    const int64_t t = horloge_.elapsed();
    return t - tempsGele_ - (gele_ ? t - debutGel_ : 0);
}

void HoteQt::Geler() {
    if (gele_) return;
    gele_ = true;
    debutGel_ = horloge_.elapsed();
    for (auto& [minuterie, minuteur] : minuteries_) {
        if (!minuteur.qt->isActive()) continue;
        minuteur.resteGele = std::max(0, minuteur.qt->remainingTime());
        minuteur.qt->stop();
    }
    // The pauses under way stay in their loops, their deadlines stopped.
    for (const Pause& pause : boucles_) pause.echeance->stop();
}

void HoteQt::Degeler() {
    if (!gele_) return;
    tempsGele_ += horloge_.elapsed() - debutGel_;
    gele_ = false;
    for (auto& [minuterie, minuteur] : minuteries_) {
        if (!minuteur.resteGele) continue;
        minuteur.qt->start(static_cast<int>(*minuteur.resteGele));
        minuteur.resteGele.reset();
    }
    const int64_t maintenant = TempsDeJeu();
    for (const Pause& pause : boucles_)
        pause.echeance->start(static_cast<int>(std::max<int64_t>(0, pause.fin - maintenant)));
}

int HoteQt::MinuteriesActives() const {
    return static_cast<int>(std::count_if(minuteries_.begin(), minuteries_.end(),
                                          [](const auto& m) { return m.second.qt->isActive(); }));
}

void HoteQt::Attendre(int32_t ms) {
    if (arret_) {
        if (Immobiliser) Immobiliser();
        return;
    }
    QEventLoop boucle;
    QTimer echeance;
    echeance.setTimerType(Qt::PreciseTimer);
    echeance.setSingleShot(true);
    connect(&echeance, &QTimer::timeout, &boucle, &QEventLoop::quit);
    // The end is counted in the game's time: a freeze puts it off.
    boucles_.push_back({&boucle, &echeance, TempsDeJeu() + ms});
    const int64_t fin = boucles_.back().fin;
    // A pause of 0 still dispatches what is waiting, once.
    bool premier = true;
    for (;;) {
        const int64_t reste = fin - TempsDeJeu();
        if (arret_ || (!gele_ && !premier && reste <= 0)) break;
        if (!gele_ && reste <= 0) {
            boucle.processEvents(QEventLoop::AllEvents);
            break;
        }
        premier = false;
        // Frozen, the loop runs with no deadline: the thaw starts it.
        if (!gele_) echeance.start(static_cast<int>(reste));
        // exec() refuses to run at all once the application has been told to
        // exit: treat that as the end of the game rather than loop on it.
        if (boucle.exec() < 0) MarquerArret();
    }
    boucles_.erase(std::find_if(boucles_.begin(), boucles_.end(),
                                [&](const Pause& pause) { return pause.boucle == &boucle; }));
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
    for (const Pause& pause : boucles_) pause.boucle->quit();
    for (const QPointer<QMessageBox>& message : messages_)
        if (message) message->done(QMessageBox::Ok);
}

void HoteQt::Arreter() { MarquerArret(); }

} // namespace kwintel
