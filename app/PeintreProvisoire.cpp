// A plain renderer of flat shapes, standing in while the artwork renderer is
// not part of the build: every cell still shows its type, gem, lock, marks and
// removal veil, so the game is fully playable.
#include "Peintre.h"

#include <QPainter>

#include <array>

namespace kwintel {

namespace {

// Indexed by the last decimal digit of a cell's code, hence ten entries. Entry 0 is a filler: both
// methods that draw gems skip colour 0.
constexpr std::array<QRgb, 10> CouleursGemmes{
    0,        0xff2eb82e, 0xffff8c1a, 0xffe02020, 0xff2050e0, 0xff9030c0,
    0xff607080, 0xff60c0f0, 0xffc0c0c8, 0xfff070b0,
};

class PeintreProvisoire final : public Peintre {
public:
    explicit PeintreProvisoire(qreal ratio)
        : image_(QSize(LargeurPlateau, HauteurPlateau) * ratio, QImage::Format_RGB32) {
        // The image is allocated in device pixels. With the ratio set, painters work in board
        // pixels whatever the screen.
        image_.setDevicePixelRatio(ratio);
        image_.fill(QColor(0x6b, 0x4a, 0x2b));
    }

    const QImage& Image() const override { return image_; }

    // Repaints the whole cell from the game's state, bottom layer first. Starting from an opaque
    // fill keeps the translucent layers from building up over repeated calls. Columns and lines
    // count from 1.
    void DessinerCase(Jeu& jeu, int c, int l) override {
        if (!EstSurPlateau(c, l)) return;
        QPainter p(&image_);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect r((c - 1) * TailleCase, (l - 1) * TailleCase, TailleCase, TailleCase);
        const int32_t code = jeu.Plateau[c][l];
        // The sign is dropped, then tens give the type and units the gem: -47 is type 4, gem 7.
        const int type = static_cast<int>((code < 0 ? -code : code) / 10 % 10);
        const int couleur = static_cast<int>((code < 0 ? -code : code) % 10);
        p.fillRect(r, QColor(0x6b, 0x4a, 0x2b));
        if (type == 0) {
            p.fillRect(r, QColor(255, 255, 255, 84));
            return;
        }
        // Types 1 to 9 combine two things: the remainder picks the background, the group of three
        // the lock drawn below. Type 5 has remainder 1 (light grey) and a white lock, type 8 the
        // same grey and a black one.
        const int couches = (type - 1) % 3;
        p.fillRect(r, couches == 0 ? QColor(0x8a, 0x64, 0x3c) : couches == 1 ? QColor(221, 221, 221)
                                                                                : QColor(49, 49, 49));
        p.setPen(QColor(0, 0, 0, 60));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        const PointCase ici{c, l};
        QRectF disque = QRectF(r).adjusted(4.5, 4.5, -4.5, -4.5);
        p.setPen(Qt::NoPen);
        // Selection wins over hovering. The wider white disc shows as a ring around the gem; when
        // hovered, the dark disc stays put and the gem shifts up and left, leaving a shadow.
        if (ici == jeu.Selection) {
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(r).adjusted(2, 2, -2, -2));
        } else if (ici == jeu.Survol) {
            p.setBrush(QColor(60, 60, 60));
            p.drawEllipse(disque);
            if (couleur) disque.translate(-1, -2);
        }
        if (couleur) {
            p.setBrush(QColor::fromRgb(CouleursGemmes[couleur]));
            p.drawEllipse(disque);
        }
        if (type >= 4) {
            p.setBrush(type >= 7 ? Qt::black : Qt::white);
            p.drawRect(QRect(r.center() - QPoint(7, 5), QSize(14, 12)));
        }
        // The veil thickens over counts 1 to 5 and thins over 6 to 10: counts 3 and 8 both give
        // level 3, alpha 153. Drawn last, it covers gem and lock too.
        if (jeu.Sup_Cpt >= 1 && jeu.Sup_Cpt <= 10 && jeu.Marques[c][l] != 0) {
            const int niveau = jeu.Sup_Cpt <= 5 ? jeu.Sup_Cpt : 11 - jeu.Sup_Cpt;
            p.fillRect(r, QColor(255, 255, 255, niveau == 5 ? 255 : 51 * niveau));
        }
    }

    void DessinerCadreRotation(Jeu& jeu) override {
        // The two cells, each gem slid towards the other by Rot_CptLargeur.
        for (const CaseSauvee* cs : {&jeu.RotOrig, &jeu.RotDest}) {
            const QRect r((cs->Colonne - 1) * TailleCase, (cs->Ligne - 1) * TailleCase, TailleCase,
                          TailleCase);
            // The temporary painter ends with this statement, so the image is free for the next
            // one. Both backgrounds are filled before any gem is drawn, or the second fill would
            // cut into a gem sliding across.
            QPainter(&image_).fillRect(r, QColor(0x8a, 0x64, 0x3c));
        }
        QPainter p(&image_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const int dx = jeu.RotDest.Colonne - jeu.RotOrig.Colonne;
        const int dy = jeu.RotDest.Ligne - jeu.RotOrig.Ligne;
        const int d = jeu.Rot_CptLargeur;
        // The step runs from origin to destination, so the destination's gem takes it negated.
        // From column 3 to 4 with d = 10, the origin's gem moves 10 right and the other 10 left.
        // The origin's is drawn last and passes on top.
        for (const auto& [cs, signe] : {std::pair{&jeu.RotDest, -1}, std::pair{&jeu.RotOrig, 1}}) {
            const int couleur = static_cast<int>((cs->Code < 0 ? -cs->Code : cs->Code) % 10);
            if (!couleur) continue;
            const QRectF r((cs->Colonne - 1) * TailleCase + 4.5 + signe * dx * d,
                           (cs->Ligne - 1) * TailleCase + 4.5 + signe * dy * d, 31, 31);
            p.setBrush(QColor::fromRgb(CouleursGemmes[couleur]));
            p.drawEllipse(r);
        }
    }

    // Blends over what the cell already shows, so a second call without DessinerCase in between
    // whitens it further.
    void DessinerConseil(int c, int l) override {
        QPainter p(&image_);
        QLinearGradient voile(0, (l - 1) * TailleCase, 0, l * TailleCase);
        voile.setColorAt(0, QColor(255, 255, 255, 220));
        voile.setColorAt(0.5, QColor(255, 255, 255, 40));
        voile.setColorAt(1, QColor(255, 255, 255, 220));
        p.fillRect(QRect((c - 1) * TailleCase, (l - 1) * TailleCase, TailleCase, TailleCase), voile);
    }

    void DessinerCadresRobot(int c1, int l1, int c2, int l2) override {
        QPainter p(&image_);
        // The pen is centred on the cell's edge, so 4 pixels spill onto the neighbours: redrawing
        // just the two cells leaves that part behind.
        p.setPen(QPen(Qt::red, 8));
        p.setBrush(Qt::NoBrush);
        for (const auto& [c, l] : {std::pair{c1, l1}, std::pair{c2, l2}})
            p.drawRect(QRect((c - 1) * TailleCase, (l - 1) * TailleCase, TailleCase, TailleCase));
    }

private:
    QImage image_;
};

} // namespace

std::unique_ptr<Peintre> CreerPeintre(qreal ratio) {
    return std::make_unique<PeintreProvisoire>(ratio);
}

} // namespace kwintel
