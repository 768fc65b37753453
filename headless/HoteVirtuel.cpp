// SPDX-License-Identifier: GPL-3.0-or-later
#include "HoteVirtuel.h"

#include "Jeu.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kwintel {

std::string HoteVirtuel::Depasse() const {
    return "past " + std::to_string(butee_) + " ms of virtual time";
}

void HoteVirtuel::Inserer(Evenement evenement) { evenements_.push_back(std::move(evenement)); }

void HoteVirtuel::Armer(Minuterie& minuterie, uint32_t intervalle) {
    Desarmer(minuterie);
    // Armed while frozen, the interval counts from the thaw: the freeze's
    // length is added to every timer then.
    const int64_t depuis = gele_ ? debutGel_ : maintenant_;
    Inserer({depuis + intervalle, compteur_++, &minuterie, {}});
}

void HoteVirtuel::Geler() {
    if (gele_) return;
    gele_ = true;
    debutGel_ = maintenant_;
}

void HoteVirtuel::Degeler() {
    if (!gele_) return;
    const int64_t duree = maintenant_ - debutGel_;
    for (Evenement& e : evenements_)
        if (e.minuterie) e.quand += duree;
    tempsGele_ += duree;
    gele_ = false;
}

void HoteVirtuel::Desarmer(Minuterie& minuterie) {
    std::erase_if(evenements_, [&](const Evenement& e) { return e.minuterie == &minuterie; });
}

void HoteVirtuel::ArmerApres(Minuterie& minuterie, uint32_t premier, uint32_t) {
    // Later ticks follow at the timer's interval, as after any tick.
    Desarmer(minuterie);
    Inserer({maintenant_ + premier, compteur_++, &minuterie, {}});
}

int64_t HoteVirtuel::Restant(const Minuterie& minuterie) const {
    for (const Evenement& e : evenements_)
        if (e.minuterie == &minuterie) return std::max<int64_t>(0, e.quand - maintenant_);
    return -1;
}

void HoteVirtuel::ReprendreHorloge(int64_t maintenant) {
    if (evenements_.empty()) maintenant_ = std::max(maintenant_, maintenant);
}

uint64_t HoteVirtuel::Planifier(int64_t quand, std::function<void()> action) {
    const uint64_t id = compteur_++;
    Inserer({quand, id, nullptr, std::move(action)});
    return id;
}

void HoteVirtuel::Annuler(uint64_t id) {
    std::erase_if(evenements_,
                  [&](const Evenement& e) { return e.minuterie == nullptr && e.ordre == id; });
}

int HoteVirtuel::Prochain() const {
    int meilleur = -1;
    for (int i = 0; i < static_cast<int>(evenements_.size()); ++i) {
        const Evenement& e = evenements_[i];
        if (gele_ && e.minuterie) continue; // the game's time stands still
        if (meilleur < 0 || e.quand < evenements_[meilleur].quand ||
            (e.quand == evenements_[meilleur].quand && e.ordre < evenements_[meilleur].ordre))
            meilleur = i;
    }
    return meilleur;
}

bool HoteVirtuel::EvenementDu(int64_t limite) const {
    const int i = Prochain();
    return i >= 0 && evenements_[i].quand <= limite;
}

void HoteVirtuel::Executer(int index) {
    if (evenements_[index].quand > butee_) throw BudgetEpuise(Depasse());
    if (++evenementsExecutes_ > evenementsMax_)
        throw BudgetEpuise("more than " + std::to_string(evenementsMax_) + " events");
    Evenement evenement = std::move(evenements_[index]);
    evenements_.erase(evenements_.begin() + index);
    maintenant_ = std::max(maintenant_, evenement.quand);
    if (evenement.minuterie) {
        // The next tick is scheduled before the handler runs; whatever the
        // handler does to its timer replaces it.
        Minuterie& m = *evenement.minuterie;
        Inserer({maintenant_ + m.Interval(), compteur_++, &m, {}});
        m.Declencher();
    } else {
        evenement.action();
    }
    if (ApresEvenement) ApresEvenement();
}

bool HoteVirtuel::ExecuterProchain() {
    const int i = Prochain();
    if (i < 0) return false;
    Executer(i);
    return true;
}

void HoteVirtuel::Avancer(int64_t ms) {
    const int64_t fin = maintenant_ + ms;
    while (EvenementDu(fin)) ExecuterProchain();
    maintenant_ = std::max(maintenant_, fin);
}

void HoteVirtuel::Attendre(int32_t ms) {
    // The end is kept in game time: a freeze inside the wait puts it off.
    const int64_t echeance = TempsDeJeu() + ms;
    for (;;) {
        while (EvenementDu(maintenant_)) ExecuterProchain();
        if (TempsDeJeu() >= echeance) return;
        const int i = Prochain();
        int64_t suivant = 0;
        if (gele_) {
            if (i < 0)
                throw GelSansFin("a wait of the game is paused, and nothing is left to resume it");
            suivant = evenements_[i].quand;
        } else {
            const int64_t fin = maintenant_ + (echeance - TempsDeJeu());
            suivant = (i >= 0 && evenements_[i].quand < fin) ? evenements_[i].quand : fin;
        }
        // A game that waits in a loop with nothing scheduled moves the clock
        // without dispatching anything; the budget holds there too.
        if (suivant > butee_) throw BudgetEpuise(Depasse());
        maintenant_ = suivant;
    }
}

bool HoteVirtuel::JusquAuRepos(const Jeu& jeu, int64_t limite) {
    const int64_t fin = maintenant_ + limite;
    while (jeu.MoulinageEnCours()) {
        if (!EvenementDu(fin)) return false;
        ExecuterProchain();
    }
    return true;
}

} // namespace kwintel
