// SPDX-License-Identifier: GPL-3.0-or-later
// Cell composition: every cell is built layer by layer in BmpCase from the
// level's background and the sprites, then shown with one opaque copy, so the
// layers never flicker on the board.
#include "Rendu.h"

#include "Niveaux.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cstdio>

namespace kwintel {

namespace {

constexpr std::array<const char*, NbIcones> NomsIcones = {
    "Ico00",         "Ico10",      "Ico11",     "Ico12",        "Ico13",      "Ico14",
    "Ico15",         "Ico16",      "Ico17",     "Ico18",        "Ico19",      "Ico20",
    "Ico30",         "Ico40",      "Ico70",     "IcoSuppr1",    "IcoSuppr2",  "IcoSuppr3",
    "IcoSuppr4",     "IcoSuppr5",  "IcoSurvol", "IcoSelection", "IcoConseil", "IcoJeuFacileH",
    "IcoJeuFacileV", "IcoCurseur", "IcoRappel",
};

// Stand-ins for a background picture that cannot be read: the picture's
// dominant tone (wood, lime green, soft blue), so the level still reads.
constexpr std::array<QRgb, 3> CouleursSecours = {qRgb(150, 106, 64), qRgb(148, 196, 72),
                                                 qRgb(150, 182, 222)};

void Signaler(const QString& texte) {
    std::fprintf(stderr, "kwintel: %s\n", texte.toLocal8Bit().constData());
}

QString NomFichier(const char* nom, int echelle, const char* extension) {
    return QString::fromLatin1(nom) + (echelle == 2 ? QStringLiteral("@2x") : QString()) +
           QLatin1String(extension);
}

QImage NouvelleImage(int largeur, int hauteur, int echelle,
                     QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage image(largeur * echelle, hauteur * echelle, format);
    image.setDevicePixelRatio(echelle);
    image.fill(Qt::transparent);
    return image;
}

// The removal veil of tick `cpt` of a removal cycle: the cell fades to white
// over ticks 1 to 5 and back over ticks 6 to 10.
Icone Voile(int cpt) noexcept {
    const int degre = std::min(cpt, 11 - cpt); // 1 .. 5
    return static_cast<Icone>(static_cast<int>(Icone::IcoSuppr1) + degre - 1);
}

} // namespace

const char* NomIcone(Icone icone) noexcept { return NomsIcones[static_cast<std::size_t>(icone)]; }

Rendu::Rendu(qreal ratio, const SourceImages& source)
    : echelle_(ratio > 1 ? 2 : 1), cote_(TailleCase * echelle_),
      surface_(NouvelleImage(LargeurPlateau, HauteurPlateau, echelle_, QImage::Format_RGB32)),
      bmpCase_(NouvelleImage(TailleCase, TailleCase, echelle_)),
      bmpRotationH_(NouvelleImage(2 * TailleCase, TailleCase, echelle_)),
      bmpRotationV_(NouvelleImage(TailleCase, 2 * TailleCase, echelle_)), source_(source) {
    surface_.fill(Qt::black);
    ChargerSprites(source);
}

void Rendu::ChargerSprites(const SourceImages& source) {
    for (int i = 0; i < NbIcones; ++i) {
        const char* nom = NomsIcones[static_cast<std::size_t>(i)];
        const QString fichier = NomFichier(nom, echelle_, ".png");
        QImage image = DecoderSprite(source(fichier));
        bool agrandie = false;
        if (image.isNull() && echelle_ == 2) {
            // Better the 1x picture enlarged than a hole in the board.
            const QString simple = NomFichier(nom, 1, ".png");
            image = DecoderSprite(source(simple));
            agrandie = !image.isNull();
            Signaler(agrandie
                         ? QStringLiteral("cannot read %1, using %2 enlarged").arg(fichier, simple)
                         : QStringLiteral("cannot read %1 nor %2, drawing nothing in its place")
                               .arg(fichier, simple));
        } else if (image.isNull()) {
            Signaler(QStringLiteral("cannot read %1, drawing nothing in its place").arg(fichier));
        }
        if (image.isNull()) {
            image = QImage(cote_, cote_, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
        } else if (image.size() != QSize(cote_, cote_)) {
            if (!agrandie)
                Signaler(QStringLiteral("%1 is %2 x %3 pixels instead of %4 x %4, scaled")
                             .arg(fichier)
                             .arg(image.width())
                             .arg(image.height())
                             .arg(cote_));
            image = image.scaled(cote_, cote_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        image.setDevicePixelRatio(echelle_);
        sprites_[static_cast<std::size_t>(i)] = Sprite(std::move(image));
    }
}

QImage Rendu::ConstruireFond(int n) const {
    const QByteArray base = QByteArray("ImgFond") + QByteArray::number(n);
    const QString fichier = NomFichier(base.constData(), echelle_, ".jpg");
    QString erreur;
    QImage image = DecoderJpeg(source_(fichier), &erreur, QImage::Format_RGB888);
    if (image.isNull() && echelle_ == 2) {
        // Better the 1x picture enlarged than a plain colour.
        const QString simple = NomFichier(base.constData(), 1, ".jpg");
        QString erreurSimple;
        image = DecoderJpeg(source_(simple), &erreurSimple);
        if (image.isNull()) {
            SignalerFond(
                n, QStringLiteral("cannot decode %1 (%2) nor %3 (%4), using a plain background")
                       .arg(fichier, erreur, simple, erreurSimple));
        } else {
            SignalerFond(n, QStringLiteral("cannot decode %1 (%2), using %3 enlarged")
                                .arg(fichier, erreur, simple));
            image = image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    } else if (image.isNull()) {
        SignalerFond(
            n,
            QStringLiteral("cannot decode %1 (%2), using a plain background").arg(fichier, erreur));
    }

    // Opaque, so three bytes a pixel hold it exactly: a quarter less
    // memory for the three, and a cell's copy converts 40 x 40 pixels.
    const QSize taille(LargeurPlateau * echelle_, HauteurPlateau * echelle_);
    if (image.size() == taille && image.format() == QImage::Format_RGB888) {
        // Our pictures have the board's size: the decoded picture is the
        // background as it stands.
        image.setDevicePixelRatio(echelle_);
        return image;
    }
    QImage fond(taille, QImage::Format_RGB888);
    fond.setDevicePixelRatio(echelle_);
    fond.fill(CouleursSecours[static_cast<std::size_t>(n - 1)]);
    if (image.isNull()) return fond;
    // Any other size is tiled over the board from its top-left corner.
    const int largeur = image.width();
    const int hauteur = image.height();
    for (int i = 0; i <= fond.width() / largeur; ++i)
        for (int j = 0; j <= fond.height() / hauteur; ++j)
            CopierRectangle(image, 0, 0, largeur, hauteur, fond, i * largeur, j * hauteur);
    return fond;
}

QImage Rendu::BmpFond(int numero) const {
    if (numero < 1 || numero > 3) numero = 1;
    if (numero != numeroFond_) {
        // The one in hand goes first: two board-sized pictures are never held
        // at once for the renderer's sake.
        fond_ = QImage();
        fond_ = ConstruireFond(numero);
        numeroFond_ = numero;
    }
    return fond_;
}

void Rendu::SignalerFond(int numero, const QString& texte) const {
    bool& signale = fondSignale_[static_cast<std::size_t>(numero - 1)];
    if (signale) return;
    signale = true;
    Signaler(texte);
}

QRect Rendu::RectangleCase(int colonne, int ligne) noexcept {
    return {(colonne - 1) * TailleCase, (ligne - 1) * TailleCase, TailleCase, TailleCase};
}

const Sprite& Rendu::Base(Case cellule) const noexcept {
    // A hole; then plain, one layer, two layers, whatever the locks.
    if (cellule.EstTrouDuType()) return SpriteDe(Icone::Ico00);
    constexpr std::array<Icone, 3> bases = {Icone::Ico10, Icone::Ico20, Icone::Ico30};
    return SpriteDe(bases[static_cast<std::size_t>(cellule.CouchesDuType())]);
}

const Sprite& Rendu::Gemme(int couleur) const noexcept {
    // The sprite named "Ico1" and the colour digit: colour 0 is Ico10, the bevel.
    return SpriteDe(static_cast<Icone>(static_cast<int>(Icone::Ico10) + couleur));
}

namespace {
std::size_t IndiceCase(int colonne, int ligne) noexcept {
    return static_cast<std::size_t>((colonne - 1) * NbLignes + (ligne - 1));
}
} // namespace

void Rendu::CoupsParCase::Actualiser(const std::vector<Coup>& liste) {
    if (lue_ && liste == liste_) return;
    liste_ = liste;
    lue_ = true;
    // Counting sort by cell, stable, so each cell keeps the list's order.
    debut_.fill(0);
    for (const Coup& coup : liste_)
        if (EstSurPlateau(coup.Colonne, coup.Ligne))
            ++debut_[IndiceCase(coup.Colonne, coup.Ligne) + 1];
    for (std::size_t k = 1; k <= NbCases; ++k) debut_[k] += debut_[k - 1];
    parCase_.resize(debut_[NbCases]);
    std::array<uint32_t, NbCases> place{};
    std::copy(debut_.begin(), debut_.end() - 1, place.begin());
    for (const Coup& coup : liste_)
        if (EstSurPlateau(coup.Colonne, coup.Ligne))
            parCase_[place[IndiceCase(coup.Colonne, coup.Ligne)]++] = coup;
}

std::span<const Coup> Rendu::CoupsParCase::DeLaCase(int colonne, int ligne) const noexcept {
    if (!lue_ || !EstSurPlateau(colonne, ligne)) return {};
    const std::size_t k = IndiceCase(colonne, ligne);
    return {parCase_.data() + debut_[k], parCase_.data() + debut_[k + 1]};
}

Rendu::Contexte Rendu::Preparer(const Jeu& jeu) {
    Contexte contexte;
    contexte.fond = BmpFond(NumeroFond(jeu.Etat().Niveau));
    // The mouse's mark would only compete with the keyboard's cursor.
    contexte.survol = curseur_.EstDefini() ? PointCase{} : jeu.Etat().Survol;
    contexte.fleches = !jeu.MoulinageEnCours() && jeuFacile_;
    contexte.debug = jeu.Etat().ModeDebug;
    if (contexte.fleches || contexte.debug) coups_.Actualiser(jeu.Etat().LstCoups);
    return contexte;
}

void Rendu::DessinerCase(const Jeu& jeu, int colonne, int ligne) {
    if (!EstSurPlateau(colonne, ligne)) return;
    Composer(jeu, colonne, ligne, Preparer(jeu));
}

void Rendu::FormPaint(const Jeu& jeu) {
    // Drawing never dispatches events, so what Preparer read holds for the
    // whole board.
    const Contexte contexte = Preparer(jeu);
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l) Composer(jeu, c, l, contexte);
}

void Rendu::Completer(const Jeu& jeu) {
    if (complete_) return;
    const Contexte contexte = Preparer(jeu);
    for (int c = 1; c <= NbColonnes; ++c)
        for (int l = 1; l <= NbLignes; ++l)
            if (!composees_[static_cast<std::size_t>((c - 1) * NbLignes + (l - 1))])
                Composer(jeu, c, l, contexte);
}

void Rendu::Composer(const Jeu& jeu, int colonne, int ligne, const Contexte& contexte) {
    const PointCase ici{colonne, ligne};
    const int x = (colonne - 1) * cote_;
    const int y = (ligne - 1) * cote_;

    // A hovered gem is lifted one pixel left and two up, over its shadow; the
    // selected gem stays put on its halo.
    int dx = 0;
    int dy = 0;
    if (jeu.EstPiece(colonne, ligne) && ici == contexte.survol && !(ici == jeu.Etat().Selection)) {
        dx = -echelle_;
        dy = -2 * echelle_;
    }

    CopierRectangle(contexte.fond, x, y, cote_, cote_, bmpCase_, 0, 0);
    Base(jeu.LireCase(colonne, ligne, Lecture::Type)).Poser(bmpCase_, 0, 0);
    if (ici == jeu.Etat().Selection)
        SpriteDe(Icone::IcoSelection).Poser(bmpCase_, 0, 0);
    else if (ici == contexte.survol)
        SpriteDe(Icone::IcoSurvol).Poser(bmpCase_, 0, 0);
    if (!GemmeCachee(colonne, ligne))
        Gemme(jeu.LireCase(colonne, ligne, Lecture::Couleur).Couleur()).Poser(bmpCase_, dx, dy);

    // The lock holds the cell, not the gem: it does not lift.
    const int verrous = jeu.LireCase(colonne, ligne, Lecture::Type).VerrousDuType();
    if (verrous == 1)
        SpriteDe(Icone::Ico40).Poser(bmpCase_, 0, 0);
    else if (verrous == 2)
        SpriteDe(Icone::Ico70).Poser(bmpCase_, 0, 0);

    if (jeu.Etat().Sup_Cpt >= 1 && jeu.Etat().Sup_Cpt <= 10 &&
        jeu.Etat().Marques[colonne][ligne] != Case())
        SpriteDe(Voile(jeu.Etat().Sup_Cpt)).Poser(bmpCase_, 0, 0);

    if (contexte.fleches) {
        for (const Coup& coup : coups_.DeLaCase(colonne, ligne))
            SpriteDe(coup.Direction == Coup::H ? Icone::IcoJeuFacileH : Icone::IcoJeuFacileV)
                .Poser(bmpCase_, dx, dy);
    }

    // Over everything the cell holds, so that it reads on any of them.
    if (ici == curseur_) SpriteDe(Icone::IcoCurseur).Poser(bmpCase_, 0, 0);

    if (contexte.debug) EcrireDebug(jeu, colonne, ligne, jeu.Etat().Plateau[colonne][ligne].Code());

    CopierRectangle(bmpCase_, 0, 0, cote_, cote_, surface_, x, y);
    if (!complete_) {
        composees_.set(static_cast<std::size_t>((colonne - 1) * NbLignes + (ligne - 1)));
        complete_ = composees_.all();
    }
}

void Rendu::EcrireDebug(const Jeu& jeu, int colonne, int ligne, int32_t code) {
    if (!police_) {
        // Arial 9 points on the 96 dpi screen the board was laid out for.
        police_.emplace(QStringLiteral("Arial"));
        police_->setPixelSize(12);
        police_->setStyleHint(QFont::SansSerif);
        mesures_.emplace(*police_);
    }
    QPainter peintre(&bmpCase_);
    peintre.setFont(*police_);
    const int monte = mesures_->ascent();
    // Text is placed by the top of its line, as the code and mark are read at
    // the cell's top-left corner.
    auto ecrire = [&](int x, int y, const QString& texte, bool surFondNoir) {
        if (surFondNoir) {
            peintre.fillRect(QRect(x, y, mesures_->horizontalAdvance(texte), mesures_->height()),
                             Qt::black);
            peintre.setPen(Qt::white);
        } else {
            peintre.setPen(Qt::black);
        }
        peintre.drawText(QPoint(x, y + monte), texte);
    };
    ecrire(0, 0, QString::number(code) + QLatin1Char(' '), false);
    ecrire(0, 10, QString::number(jeu.Etat().Marques[colonne][ligne].Code()) + QLatin1Char(' '),
           false);
    for (const Coup& coup : coups_.DeLaCase(colonne, ligne)) {
        const QString score = QLatin1Char(' ') + QString::number(coup.Score) + QLatin1Char(' ');
        if (coup.Direction == Coup::H)
            ecrire(25, 10, score, true);
        else
            ecrire(10, 25, score, true);
    }
}

void Rendu::DessinerCadreRotation(const Jeu& jeu) {
    const CaseSauvee& orig = jeu.Etat().RotOrig;
    const CaseSauvee& dest = jeu.Etat().RotDest;
    if (!EstSurPlateau(orig.Colonne, orig.Ligne)) return;
    const int p = jeu.Etat().Rot_CptLargeur * echelle_;
    const int x0 = (orig.Colonne - 1) * cote_;
    const int y0 = (orig.Ligne - 1) * cote_;

    // Which work bitmap, where its area lies, which cell sits in its first
    // half, and where each gem is after sliding p pixels towards the other.
    QImage* travail = nullptr;
    int ax = x0;
    int ay = y0;
    bool origineEnPremier = true;
    int dxDest = 0, dyDest = 0, dxOrig = 0, dyOrig = 0;
    switch (jeu.Etat().RotSens) {
    case SensDroite:
        travail = &bmpRotationH_;
        dxDest = cote_ - p;
        dxOrig = p;
        break;
    case SensGauche:
        travail = &bmpRotationH_;
        ax = x0 - cote_;
        origineEnPremier = false;
        dxDest = p;
        dxOrig = cote_ - p;
        break;
    case SensBas:
        travail = &bmpRotationV_;
        dyDest = cote_ - p;
        dyOrig = p;
        break;
    case SensHaut:
        travail = &bmpRotationV_;
        ay = y0 - cote_;
        origineEnPremier = false;
        dyDest = p;
        dyOrig = cote_ - p;
        break;
    default: return;
    }
    const bool horizontal = travail == &bmpRotationH_;
    const int secondX = horizontal ? cote_ : 0;
    const int secondY = horizontal ? 0 : cote_;

    const QImage fond = BmpFond(NumeroFond(jeu.Etat().Niveau));
    CopierRectangle(fond, ax, ay, travail->width(), travail->height(), *travail, 0, 0);
    const CaseSauvee& premiere = origineEnPremier ? orig : dest;
    const CaseSauvee& seconde = origineEnPremier ? dest : orig;
    Base(jeu.Lire(premiere.Code, Lecture::Type)).Poser(*travail, 0, 0);
    Base(jeu.Lire(seconde.Code, Lecture::Type)).Poser(*travail, secondX, secondY);
    // The destination's gem first: where they overlap, the gem the player
    // picked first is on top.
    Gemme(jeu.CouleurCase(dest.Code)).Poser(*travail, dxDest, dyDest);
    Gemme(jeu.CouleurCase(orig.Code)).Poser(*travail, dxOrig, dyOrig);
    CopierRectangle(*travail, 0, 0, travail->width(), travail->height(), surface_, ax, ay);
}

void Rendu::CacherGemme(PointCase cellule, bool cachee) noexcept {
    if (EstSurPlateau(cellule.Colonne, cellule.Ligne))
        cachees_[IndiceCase(cellule.Colonne, cellule.Ligne)] = cachee;
}

bool Rendu::GemmeCachee(int colonne, int ligne) const noexcept {
    return EstSurPlateau(colonne, ligne) && cachees_[IndiceCase(colonne, ligne)];
}

void Rendu::DessinerConseil(int colonne, int ligne) {
    SpriteDe(Icone::IcoConseil).Poser(surface_, (colonne - 1) * cote_, (ligne - 1) * cote_);
}

void Rendu::DessinerCadresRobot(int c1, int l1, int c2, int l2) {
    QPainter peintre(&surface_);
    QPen plume(Qt::red, 8);
    plume.setJoinStyle(Qt::MiterJoin);
    peintre.setPen(plume);
    peintre.setBrush(Qt::NoBrush);
    peintre.drawRect(QRectF(RectangleCase(c1, l1)));
    peintre.drawRect(QRectF(RectangleCase(c2, l2)));
}

QRect Rendu::ZoneEchange(PointCase a, PointCase b) noexcept {
    return RectangleCase(a.Colonne, a.Ligne).united(RectangleCase(b.Colonne, b.Ligne));
}

void Rendu::PeindreEchange(QPainter& peintre, PointCase a, PointCase b) const {
    if (!EstSurPlateau(a.Colonne, a.Ligne) || !EstSurPlateau(b.Colonne, b.Ligne) ||
        !SontVoisines(a, b))
        return;
    const QImage& cadre = Image(Icone::IcoConseil);
    peintre.drawImage(RectangleCase(a.Colonne, a.Ligne).topLeft(), cadre);
    peintre.drawImage(RectangleCase(b.Colonne, b.Ligne).topLeft(), cadre);

    // Two heads on one shaft, across the shared side: the two gems change
    // places, neither one moves alone. White edged with near-black, as the
    // hint's frame, so it reads on every gem and tile.
    constexpr qreal bout = 15.0, tete = 8.5, largeurTete = 6.5, demiTrait = 2.0;
    const QPolygonF fleche{{
        {-bout, 0.0},
        {-bout + tete, -largeurTete},
        {-bout + tete, -demiTrait},
        {bout - tete, -demiTrait},
        {bout - tete, -largeurTete},
        {bout, 0.0},
        {bout - tete, largeurTete},
        {bout - tete, demiTrait},
        {-bout + tete, demiTrait},
        {-bout + tete, largeurTete},
    }};
    const QRectF zone(ZoneEchange(a, b));
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.translate(zone.center());
    if (a.Colonne == b.Colonne) peintre.rotate(90);
    QPen trait(QColor(16, 16, 16), 1.5);
    trait.setJoinStyle(Qt::MiterJoin);
    peintre.setPen(trait);
    peintre.setBrush(Qt::white);
    peintre.drawPolygon(fleche);
    peintre.restore();
}

} // namespace kwintel
