// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoitePeinture.h"

#include "Fils.h"

#include <QKeyEvent>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kwintel {

namespace {

// The renderer draws at 1 or 2 device pixels per board pixel: the @2x artwork
// for any screen denser than 1.
int EchellePour(qreal ratio) { return ratio > 1 ? 2 : 1; }

} // namespace

std::future<std::unique_ptr<Rendu>> RenduEnFond(qreal ratio, int numeroFond) {
    auto faire = [ratio, numeroFond] {
        auto rendu = std::make_unique<Rendu>(ratio);
        rendu->BmpFond(numeroFond);
        return rendu;
    };
    auto tache = std::make_shared<std::packaged_task<std::unique_ptr<Rendu>()>>(faire);
    std::future<std::unique_ptr<Rendu>> fait = tache->get_future();
    std::error_code raison;
    std::jthread fil = LancerFil(
        LieuFil::Rendu, [tache] { (*tache)(); }, raison);
    // No thread to be had: the board makes it on its own thread when it first
    // draws.
    if (!fil.joinable()) return std::async(std::launch::deferred, faire);
    // The thread goes with the future: one dropped untaken waits for it, as
    // std::async's own would, so no decoding outlives the window.
    return std::async(
        std::launch::deferred,
        [fil = std::move(fil), fait = std::move(fait)]() mutable { return fait.get(); });
}

BoitePeinture::BoitePeinture(const Jeu& jeu, Souris& souris, Clavier& clavier, QWidget* parent)
    : QWidget(parent), jeu_(jeu), souris_(souris), clavier_(clavier) {
    setFixedSize(TaillePour(echelle_));
    // The board covers every pixel: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The board takes the keys: keyboard play.
    setFocusPolicy(Qt::StrongFocus);
    pouls_.setInterval(40);
    connect(&pouls_, &QTimer::timeout, this, [this] {
        // The last frame draws the ring at full strength, then the frames stop.
        if (horlogePouls_.elapsed() >= qint64{NbPouls} * DureePouls) pouls_.stop();
        Montrer(ZoneRappel());
    });
    images_.setTimerType(Qt::PreciseTimer);
    images_.setInterval(10);
    connect(&images_, &QTimer::timeout, this, [this] {
        if (!enVol_.empty()) {
            if (AvanceeChutes() >= 1.0)
                TerminerChutes();
            else
                Montrer(ZoneChutes());
        }
        ImageEffets();
    });
}

double BoitePeinture::AvanceeChutes() const {
    if (enVol_.empty()) return 0.0;
    return std::min(1.0, static_cast<double>(horlogeChutes_.elapsed()) / dureeChutes_);
}

QRect BoitePeinture::ZoneChutes() const {
    QRect zone;
    for (const Chute& chute : enVol_)
        zone = zone.united(Rendu::RectangleCase(chute.Depart.Colonne, chute.Depart.Ligne))
                   .united(Rendu::RectangleCase(chute.Arrivee.Colonne, chute.Arrivee.Ligne));
    return zone.intersected(QRect(0, 0, LargeurPlateau, HauteurPlateau));
}

void BoitePeinture::OuvrirLot() {
    TerminerChutes();
    lotOuvert_ = true;
    horlogeChutes_.start();
    // The tick in progress set the pace of the next one: the gems take that
    // long to fall, and arrive as the next tick begins.
    dureeChutes_ = std::max<int>(1, static_cast<int>(jeu_.TmrDescente().Interval()));
    QTimer::singleShot(0, this, &BoitePeinture::FermerLot);
}

void BoitePeinture::FermerLot() {
    if (!lotOuvert_) return;
    lotOuvert_ = false;
    enVol_ = suiviChutes_.Prendre();
    // A gem that came in from nowhere the board can tell shows where it is.
    std::vector<PointCase> orphelines;
    for (const PointCase& cellule : cachees_) {
        const bool enVol = std::any_of(enVol_.begin(), enVol_.end(),
                                       [&](const Chute& c) { return c.Arrivee == cellule; });
        if (!enVol) orphelines.push_back(cellule);
    }
    for (const PointCase& cellule : orphelines) {
        std::erase(cachees_, cellule);
        rendu_->CacherGemme(cellule, false);
        RenduAJour().DessinerCase(jeu_, cellule.Colonne, cellule.Ligne);
        Montrer(Rendu::RectangleCase(cellule.Colonne, cellule.Ligne));
    }
    if (enVol_.empty()) return;
    images_.start();
    Montrer(ZoneChutes());
}

void BoitePeinture::GlisserMelange(const std::vector<GemmeDeplacee>& deplacements) {
    if (!RenduPret()) return;
    FermerLot();
    TerminerChutes();
    for (const GemmeDeplacee& d : deplacements) {
        enVol_.push_back({d.Depart, d.Arrivee, d.Couleur});
        // The cell shows its background until its gem lands.
        cachees_.push_back(d.Arrivee);
        rendu_->CacherGemme(d.Arrivee, true);
        RenduAJour().DessinerCase(jeu_, d.Arrivee.Colonne, d.Arrivee.Ligne);
    }
    if (enVol_.empty()) return;
    horlogeChutes_.start();
    dureeChutes_ = DureeMelange;
    images_.start();
    Montrer(ZoneChutes());
}

void BoitePeinture::TerminerChutes() {
    if (!effets_.EnCours(effets_.Maintenant())) images_.stop();
    const QRect zone = ZoneChutes();
    enVol_.clear();
    for (const PointCase& cellule : cachees_) {
        rendu_->CacherGemme(cellule, false);
        RenduAJour().DessinerCase(jeu_, cellule.Colonne, cellule.Ligne);
    }
    cachees_.clear();
    Montrer(zone);
}

void BoitePeinture::AnimerEffets() {
    if (!images_.isActive()) images_.start();
    ImageEffets();
}

void BoitePeinture::ImageEffets() {
    const qint64 ms = effets_.Maintenant();
    effets_.Elaguer(ms);
    // With a margin: a paint may come a little after the frame, the effects
    // a few pixels further on.
    QRect zone = effets_.Zone(ms).toAlignedRect();
    if (!zone.isEmpty()) zone = zone.adjusted(-6, -6, 6, 6).intersected(rect());
    Montrer(zone.united(zoneEffets_));
    zoneEffets_ = zone;
    if (enVol_.empty() && !effets_.EnCours(ms)) images_.stop();
}

double BoitePeinture::IntensiteRappel(qint64 ms) noexcept {
    if (ms >= qint64{NbPouls} * DureePouls) return 1.0;
    const double phase = 2.0 * std::numbers::pi * static_cast<double>(ms % DureePouls) / DureePouls;
    return 0.35 + 0.65 * (0.5 + 0.5 * std::cos(phase));
}

QRect BoitePeinture::ZoneRappel() const {
    QRect zone;
    for (const PointCase& cellule : casesRappel_)
        zone = zone.united(Rendu::RectangleCase(cellule.Colonne, cellule.Ligne));
    return zone;
}

void BoitePeinture::MontrerRappel() {
    const QRect avant = ZoneRappel();
    casesRappel_.clear();
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            if (jeu_.Etat().Plateau[c][l].EstANettoyer()) casesRappel_.push_back({c, l});
    Montrer(avant.united(ZoneRappel()));
    if (casesRappel_.empty()) {
        pouls_.stop();
        return;
    }
    if (!pouls_.isActive()) {
        horlogePouls_.start();
        pouls_.start();
    }
}

void BoitePeinture::CacherRappel() {
    if (casesRappel_.empty()) return;
    Montrer(ZoneRappel());
    casesRappel_.clear();
    pouls_.stop();
}

void BoitePeinture::MontrerEchange(const Coup& coup) {
    CacherEchange();
    echange_ = coup;
    Montrer(Rendu::ZoneEchange({coup.Colonne, coup.Ligne},
                               {coup.ColonneDestination(), coup.LigneDestination()}));
}

void BoitePeinture::CacherEchange() {
    if (!echange_) return;
    Montrer(Rendu::ZoneEchange({echange_->Colonne, echange_->Ligne},
                               {echange_->ColonneDestination(), echange_->LigneDestination()}));
    echange_.reset();
}

kwintel::Rendu& BoitePeinture::RenduAJour() {
    rendu_->DefinirCurseur(clavier_.Position());
    rendu_->DefinirJeuFacile(jeuFacile_);
    return *rendu_;
}

BoitePeinture::~BoitePeinture() = default;

kwintel::Rendu* BoitePeinture::RenduPret() {
    if (!rendu_ && renduEnFond_.valid()) {
        rendu_ = renduEnFond_.get();
        // Made for the primary screen: the window may have opened on another.
        if (!AEchelleDeLEcran(*rendu_)) rendu_ = RenduPourLEcran();
    }
    return rendu_.get();
}

qreal BoitePeinture::RatioRendu() const { return devicePixelRatioF() * echelle_; }

std::unique_ptr<kwintel::Rendu> BoitePeinture::RenduPourLEcran() const {
    return std::make_unique<kwintel::Rendu>(RatioRendu());
}

bool BoitePeinture::AEchelleDeLEcran(const kwintel::Rendu& rendu) const {
    return rendu.Echelle() == EchellePour(RatioRendu());
}

QSize BoitePeinture::TaillePour(double echelle) noexcept {
    if (!(echelle > 0)) echelle = 1.0;
    // A hair above, so that 1.5 x 760 is 1140 and not 1139.
    return {static_cast<int>(std::floor(LargeurPlateau * echelle + 1e-6)),
            static_cast<int>(std::floor(HauteurPlateau * echelle + 1e-6))};
}

void BoitePeinture::DefinirEchelle(double echelle) {
    if (!(echelle > 0)) echelle = 1.0;
    if (echelle == echelle_) return;
    echelle_ = echelle;
    setFixedSize(TaillePour(echelle_));
    // The next paint makes the renderer for this scale if the one in hand
    // draws at another, and composes the board again from the game.
    update();
}

QPoint BoitePeinture::VersPlateau(QPointF point) const noexcept {
    if (echelle_ == 1.0) return point.toPoint();
    return {static_cast<int>(std::floor(point.x() / echelle_ + 1e-9)),
            static_cast<int>(std::floor(point.y() / echelle_ + 1e-9))};
}

void BoitePeinture::PreparerRendu(std::future<std::unique_ptr<Rendu>> enFond) {
    rendu_.reset();
    renduEnFond_ = std::move(enFond);
    if (!renduEnFond_.valid()) rendu_ = RenduPourLEcran();
    // Not composed yet: the level start draws every cell before the first
    // paint, and whatever it has not drawn is composed when first shown.
    suiviChutes_.Recaler(jeu_);
    update();
}

kwintel::Rendu& BoitePeinture::RenduComplet() {
    if (!rendu_->Complet()) RenduAJour().Completer(jeu_);
    return *rendu_;
}

void BoitePeinture::Montrer(const QRect& zone) {
    if (echelle_ == 1.0) {
        update(zone);
        return;
    }
    const QRectF ecran(zone.x() * echelle_, zone.y() * echelle_, zone.width() * echelle_,
                       zone.height() * echelle_);
    // A pixel more all round: a smoothed picture reaches a little past its cells.
    update(ecran.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void BoitePeinture::DessinerCase(int colonne, int ligne) {
    if (!RenduPret()) return;
    const bool enChute = jeu_.TmrDescente().Enabled();
    if (enChute && !lotOuvert_)
        OuvrirLot();
    else if (!enChute && !enVol_.empty())
        TerminerChutes();
    if (suiviChutes_.Noter(jeu_, colonne, ligne, enChute)) {
        cachees_.push_back({colonne, ligne});
        rendu_->CacherGemme({colonne, ligne}, true);
    }
    RenduAJour().DessinerCase(jeu_, colonne, ligne);
    Montrer(Rendu::RectangleCase(colonne, ligne));
}

void BoitePeinture::Repeindre() {
    if (!RenduPret()) return;
    FermerLot();
    TerminerChutes();
    RenduAJour().FormPaint(jeu_);
    suiviChutes_.Recaler(jeu_);
    update();
}

void BoitePeinture::DessinerCadreRotation() {
    if (!RenduPret()) return;
    RenduComplet().DessinerCadreRotation(jeu_);
    Montrer(
        Rendu::RectangleCase(jeu_.Etat().RotOrig.Colonne, jeu_.Etat().RotOrig.Ligne)
            .united(Rendu::RectangleCase(jeu_.Etat().RotDest.Colonne, jeu_.Etat().RotDest.Ligne)));
}

void BoitePeinture::DessinerConseil(int colonne, int ligne) {
    if (!RenduPret()) return;
    RenduComplet().DessinerConseil(colonne, ligne);
    Montrer(Rendu::RectangleCase(colonne, ligne));
}

void BoitePeinture::DessinerCadresRobot(int c1, int l1, int c2, int l2) {
    if (!RenduPret()) return;
    RenduComplet().DessinerCadresRobot(c1, l1, c2, l2);
    // The 8-pixel pen straddles each cell's outline.
    constexpr int debord = 5;
    Montrer(Rendu::RectangleCase(c1, l1)
                .united(Rendu::RectangleCase(c2, l2))
                .adjusted(-debord, -debord, debord, debord));
}

void BoitePeinture::paintEvent(QPaintEvent* evenement) {
    if (!RenduPret()) return;
    if (!AEchelleDeLEcran(*rendu_)) {
        // Moved to a screen of another density, or the board changed size:
        // the board is drawn again from the game's state at the art that
        // suits, rather than scaled into a blur.
        FermerLot();
        TerminerChutes();
        rendu_ = RenduPourLEcran();
        RenduAJour().FormPaint(jeu_);
    }
    const QRect zone = evenement->rect();
    const int echelle = rendu_->Echelle();
    QPainter peintre(this);
    if (echelle_ == 1.0) {
        peintre.drawImage(zone, RenduComplet().Surface(),
                          QRect(zone.topLeft() * echelle, zone.size() * echelle));
    } else {
        // From here on the painter works in board pixels, as the renderer does.
        peintre.scale(echelle_, echelle_);
        // Smoothed where the art's pixels do not fall one to one, or a whole
        // number of times, on the screen's.
        const qreal parPixel = devicePixelRatioF() * echelle_ / echelle;
        if (parPixel != std::floor(parPixel))
            peintre.setRenderHint(QPainter::SmoothPixmapTransform);
        // The board pixels under the zone, with one more all round so that
        // the smoothing reads real neighbours at the zone's edges.
        const QRect plateau = QRectF(zone.x() / echelle_, zone.y() / echelle_,
                                     zone.width() / echelle_, zone.height() / echelle_)
                                  .toAlignedRect()
                                  .adjusted(-1, -1, 1, 1)
                                  .intersected(QRect(0, 0, LargeurPlateau, HauteurPlateau));
        peintre.drawImage(plateau, RenduComplet().Surface(),
                          QRect(plateau.topLeft() * echelle, plateau.size() * echelle));
    }
    // A tick's falls are shown from the first paint after it.
    if (lotOuvert_) FermerLot();
    if (!enVol_.empty()) {
        const double t = AvanceeChutes();
        for (const Chute& chute : enVol_) {
            const QImage& gemme =
                rendu_->Image(static_cast<Icone>(static_cast<int>(Icone::Ico10) + chute.Couleur));
            peintre.drawImage(PositionChute(chute, t), gemme);
        }
    }
    if (!casesRappel_.empty()) {
        peintre.setOpacity(IntensiteRappel(horlogePouls_.elapsed()));
        const QImage& anneau = rendu_->Image(Icone::IcoRappel);
        for (const PointCase& cellule : casesRappel_) {
            const QRect carre = Rendu::RectangleCase(cellule.Colonne, cellule.Ligne);
            if (peintre.transform().mapRect(carre).intersects(zone))
                peintre.drawImage(carre.topLeft(), anneau);
        }
    }
    if (echange_) {
        // Over the ring: it names the cells to play now.
        peintre.setOpacity(1.0);
        rendu_->PeindreEchange(peintre, {echange_->Colonne, echange_->Ligne},
                               {echange_->ColonneDestination(), echange_->LigneDestination()});
    }
    // Over everything the board shows; the banner, a widget of its own,
    // stays above them.
    peintre.setOpacity(1.0);
    effets_.Peindre(peintre, effets_.Maintenant());
    if (PremierePeinture && jeu_.Etat().Niveau != 0) {
        auto rappel = std::move(PremierePeinture);
        PremierePeinture = nullptr;
        rappel();
    }
}

void BoitePeinture::Glisser(QPoint point, EtatGlisser etat) {
    souris_.PbxJeuDragOver(point.x(), point.y(), etat);
}

void BoitePeinture::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) return;
    const QPoint point = VersPlateau(evenement->position());
    clavier_.Masquer();
    CacherEchange();
    // A drag whose release went elsewhere (a message box took the pointer)
    // simply gives way to the new one.
    glisse_ = true;
    dedans_ = true;
    Glisser(point, EtatGlisser::Entree);
    Glisser(point, EtatGlisser::Deplacement);
    MajCurseur();
}

void BoitePeinture::mouseMoveEvent(QMouseEvent* evenement) {
    const QPoint point = VersPlateau(evenement->position());
    // Qt also sends a move when the window changes under a resting pointer;
    // only a pointer that really moved takes the board back from the keys.
    const QPoint ecran = evenement->position().toPoint();
    if (ecran != dernierPoint_) {
        dernierPoint_ = ecran;
        clavier_.Masquer();
    }
    if (glisse_ && !(evenement->buttons() & Qt::LeftButton)) glisse_ = dedans_ = false;
    if (!glisse_) {
        souris_.PbxJeuMouseMove(point.x(), point.y());
    } else if (QRect(0, 0, LargeurPlateau, HauteurPlateau).contains(point)) {
        if (!dedans_) {
            dedans_ = true;
            Glisser(point, EtatGlisser::Entree);
        }
        Glisser(point, EtatGlisser::Deplacement);
    } else if (dedans_) {
        dedans_ = false;
        Glisser(point, EtatGlisser::Sortie);
    }
    MajCurseur();
}

void BoitePeinture::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton || !glisse_) return;
    const bool sortir = dedans_;
    glisse_ = dedans_ = false;
    // Off the board the leave was given when the pointer went out; a release
    // off the board with no motion before it leaves here.
    if (sortir) Glisser(VersPlateau(evenement->position()), EtatGlisser::Sortie);
    MajCurseur();
}

void BoitePeinture::keyPressEvent(QKeyEvent* evenement) {
    // Keys held with a modifier belong to the window's shortcuts.
    if (evenement->modifiers() & ~(Qt::KeypadModifier)) {
        QWidget::keyPressEvent(evenement);
        return;
    }
    ToucheClavier touche;
    switch (evenement->key()) {
    case Qt::Key_Left: touche = ToucheClavier::Gauche; break;
    case Qt::Key_Right: touche = ToucheClavier::Droite; break;
    case Qt::Key_Up: touche = ToucheClavier::Haut; break;
    case Qt::Key_Down: touche = ToucheClavier::Bas; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        touche = ToucheClavier::Appui;
        CacherEchange();
        break;
    case Qt::Key_Escape:
        // With no gem to let go, Escape is the window's: it leaves full screen.
        if (!jeu_.Etat().Selection.EstDefini()) {
            QWidget::keyPressEvent(evenement);
            return;
        }
        touche = ToucheClavier::Echappe;
        break;
    default: QWidget::keyPressEvent(evenement); return;
    }
    clavier_.Touche(touche);
}

RappelCouches::RappelCouches(Jeu& jeu, BoitePeinture& boite) : jeu_(jeu), boite_(boite) {
    attente_.setSingleShot(true);
    QObject::connect(&attente_, &QTimer::timeout, &boite_, [this] {
        attenteEcoulee_ = true;
        Verifier();
    });
    jeu_.AjouterEcouteur(*this);
}

RappelCouches::~RappelCouches() { jeu_.RetirerEcouteur(*this); }

int RappelCouches::CasesANettoyer(const Jeu& jeu) noexcept {
    int n = 0;
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            if (jeu.Etat().Plateau[c][l].EstANettoyer()) ++n;
    return n;
}

void RappelCouches::Verifier() {
    // Only on a board at rest: during a turn the cells are still changing.
    if (jeu_.MoulinageEnCours()) return;
    const int restantes = CasesANettoyer(jeu_);
    if (restantes > 0 && (attenteEcoulee_ || restantes <= CasesRappel)) boite_.MontrerRappel();
}

void RappelCouches::RotationDemarree(Joueur) {
    boite_.CacherRappel();
    attenteEcoulee_ = false;
    attente_.start(DelaiRappel);
}

void RappelCouches::NiveauDemarre(const Avancement&) {
    boite_.CacherRappel();
    attenteEcoulee_ = false;
    attente_.start(DelaiRappel);
}

void RappelCouches::NiveauGagne(int32_t) {
    boite_.CacherRappel();
    attente_.stop();
    attenteEcoulee_ = false;
}

// The cells it rang are those of the board going away; the new level's wait
// starts once it can be played.
void RappelCouches::NiveauCommence(const Avancement&) { NiveauGagne(0); }

void RappelCouches::DernierNiveauGagne() { NiveauGagne(0); }

void RappelCouches::AuRepos() { Verifier(); }

EffacementEchange::EffacementEchange(Jeu& jeu, BoitePeinture& boite) : jeu_(jeu), boite_(boite) {
    jeu_.AjouterEcouteur(*this);
}

EffacementEchange::~EffacementEchange() { jeu_.RetirerEcouteur(*this); }

void EffacementEchange::CoupsRecalcules(const Avancement&) {
    const std::optional<Coup>& montre = boite_.EchangeMontre();
    if (!montre) return;
    const auto memeEchange = [&](const Coup& coup) {
        return coup.Colonne == montre->Colonne && coup.Ligne == montre->Ligne &&
               coup.Direction == montre->Direction;
    };
    const auto& coups = jeu_.Etat().LstCoups;
    if (std::none_of(coups.begin(), coups.end(), memeEchange)) boite_.CacherEchange();
}

void BoitePeinture::MajCurseur() {
    const Qt::CursorShape forme =
        souris_.CurseurCourant() == Curseur::Main ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (cursor().shape() != forme) setCursor(forme);
}

} // namespace kwintel
