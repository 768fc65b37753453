// SPDX-License-Identifier: GPL-3.0-or-later
// The paint box turns real pointer events into the drag the click logic
// expects: what the player sees for each press, drag and release.
#include "Aides.h"

#include "BoitePeinture.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>

#include <vector>

namespace kwintel::test {
namespace {

// Each case below holds a state of the selection, one left-button gesture in board pixels, and the
// state expected after it. The fixture builds a window that is never shown and lays out a known
// board, then the test plays the gesture on the board's widget and compares the selection, the
// rotation timer and the two swapped cells. The two tests at the end check what lies outside such
// gestures: the right button, and motion with no button held. They prepare their own window the
// same way, level first, then the board.
struct CasPointeur {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* nom;
    PointCase selectionAvant;
    QPoint presse;
    std::vector<QPoint> mouvements; // with the button held
    QPoint relache;
    PointCase selectionApres;
    bool echange;                   // a swap started
    PointCase origine, destination; // ... of these cells
};
// Found by googletest through the argument's namespace, so a failure shows the case's name rather
// than its bytes.
void PrintTo(const CasPointeur& c, std::ostream* os) { *os << c.nom; }

// googletest makes a new fixture for each case, so no selection or running swap passes from one
// gesture to the next.
class Pointeur : public testing::TestWithParam<CasPointeur> {
protected:
    void SetUp() override {
        fenetre_ = std::make_unique<TForm1>(reglages_.Registre());
        Jeu& jeu = fenetre_->Partie();
        Modifier(jeu).Niveau = 1;
        // The fill comes before the two special cells, since it rewrites the whole board and would
        // wipe them out.
        RemplirSansLigne(jeu);
        Modifier(jeu).Plateau[3][3] = 41; // a locked gem
        // Plateau is indexed by column, then row, both counted from 1: this is the cell under
        // Centre(8, 2), where ReleaseOnAHoleIsIgnored lets go.
        Modifier(jeu).Plateau[8][2] = 0;  // a hole
    }
    ReglagesTemporaires reglages_;
    // Declared after reglages_ so that it is destroyed first, while the temporary settings it was
    // made from still exist.
    std::unique_ptr<TForm1> fenetre_;
};

// A press counts as a click, and a release in another cell as a second one. A release in the
// press's own cell must add nothing, or ClickSelects would end with its gem let go again.
TEST_P(Pointeur, ReachesTheClickLogicAsADrag) {
    const CasPointeur& cas = GetParam();
    Jeu& jeu = fenetre_->Partie();
    // Set directly rather than by a click, so that the gesture of the case is the only input the
    // window gets.
    Modifier(jeu).Selection = cas.selectionAvant;
    QWidget* boite = Controle<BoitePeinture>(*fenetre_, "PbxJeu");

    QTest::mousePress(boite, Qt::LeftButton, {}, cas.presse);
    // With an empty list the release follows the press with no motion between, so its position
    // alone must be enough to tell where the drag ended.
    for (const QPoint& point : cas.mouvements) QTest::mouseMove(boite, point);
    QTest::mouseRelease(boite, Qt::LeftButton, {}, cas.relache);

    EXPECT_EQ(jeu.Etat().Selection, cas.selectionApres);
    // The running rotation timer is the sign that a swap began. Checking it in every case also
    // catches a swap that should not have started.
    EXPECT_EQ(jeu.TmrRotation().Enabled(), cas.echange);
    // Cases without a swap leave both cells empty in the table, so they are compared only when one
    // is expected.
    if (cas.echange) {
        // The outer parentheses are needed: the preprocessor would otherwise split the macro's
        // arguments at the comma inside the braces.
        EXPECT_EQ((PointCase{jeu.Etat().RotOrig.Colonne, jeu.Etat().RotOrig.Ligne}), cas.origine);
        EXPECT_EQ((PointCase{jeu.Etat().RotDest.Colonne, jeu.Etat().RotDest.Ligne}),
                  cas.destination);
    }
}

// An undefined cell: no gem selected, before or after the gesture.
const PointCase Aucune{};

// Cells are 40 pixels wide, so the board ends at x = 19 * 40 = 760 and y = 13 * 40 = 520, and 770
// or 530 is off it. Moving 25 pixels right from the centre of column 5, near x = 180, gives 205;
// 205 / 40 = 5, plus 1, is column 6. On the left, -5 / 40 truncates to 0, hence column 1, while
// -60 / 40 gives -1, hence column 0, which is no cell. Where a drag starts on the selected gem,
// the press lets it go, so the neighbour is then selected and not swapped.
INSTANTIATE_TEST_SUITE_P(
    Fenetre, Pointeur,
    testing::Values(
        CasPointeur{"ClickSelects", Aucune, Centre(5, 5), {}, Centre(5, 5), {5, 5}, false, {}, {}},
        CasPointeur{"ClickOnSelectionDeselects",
                    {5, 5},
                    Centre(5, 5),
                    {},
                    Centre(5, 5),
                    Aucune,
                    false,
                    {},
                    {}},
        CasPointeur{"ClickFartherMovesSelection",
                    {5, 5},
                    Centre(8, 8),
                    {},
                    Centre(8, 8),
                    {8, 8},
                    false,
                    {},
                    {}},
        CasPointeur{"ClickOnNeighbourSwapsOnThePress",
                    {5, 5},
                    Centre(6, 5),
                    {},
                    Centre(6, 5),
                    Aucune,
                    true,
                    {5, 5},
                    {6, 5}},
        CasPointeur{"DragOntoNeighbourSwaps",
                    Aucune,
                    Centre(5, 5),
                    {Centre(5, 5) + QPoint(25, 0)},
                    Centre(6, 5),
                    Aucune,
                    true,
                    {5, 5},
                    {6, 5}},
        CasPointeur{"DragFartherMovesSelection",
                    Aucune,
                    Centre(5, 5),
                    {Centre(7, 5)},
                    Centre(9, 5),
                    {9, 5},
                    false,
                    {},
                    {}},
        CasPointeur{"DragFromSelectionToNeighbourReselects",
                    {5, 5},
                    Centre(5, 5),
                    {Centre(5, 6)},
                    Centre(5, 6),
                    {5, 6},
                    false,
                    {},
                    {}},
        CasPointeur{"PressOnLockedGemThenReleaseOnGem",
                    Aucune,
                    Centre(3, 3),
                    {Centre(3, 4)},
                    Centre(3, 4),
                    {3, 4},
                    false,
                    {},
                    {}},
        CasPointeur{"ReleaseOnAHoleIsIgnored",
                    Aucune,
                    Centre(7, 3),
                    {},
                    Centre(8, 2),
                    {7, 3},
                    false,
                    {},
                    {}},
        CasPointeur{"ReleaseBeyondTheRightEdge",
                    Aucune,
                    Centre(19, 5),
                    {QPoint(770, 180)},
                    QPoint(775, 180),
                    {19, 5},
                    false,
                    {},
                    {}},
        CasPointeur{"ReleaseBeyondTheBottomEdgeWithNoMotion",
                    Aucune,
                    Centre(5, 13),
                    {},
                    QPoint(180, 530),
                    {5, 13},
                    false,
                    {},
                    {}},
        // Left of the board the division truncates toward zero: column 1.
        CasPointeur{"ReleaseJustLeftOfTheBoardCountsAsColumnOne",
                    Aucune,
                    Centre(2, 5),
                    {},
                    QPoint(-5, 180),
                    Aucune,
                    true,
                    {2, 5},
                    {1, 5}},
        // The leave comes at the first point off the board, 5 pixels left of
        // it: column 1 again. The release farther out is then ignored.
        CasPointeur{"LeavingLeftwardsClicksColumnOneOnTheWayOut",
                    Aucune,
                    Centre(2, 5),
                    {QPoint(-5, 180)},
                    QPoint(-60, 180),
                    Aucune,
                    true,
                    {2, 5},
                    {1, 5}},
        // Back on the board the drag enters again: a click where it comes in,
        // and the release is judged against that point.
        CasPointeur{"ComingBackOntoTheBoardEntersAgain",
                    Aucune,
                    Centre(19, 5),
                    {QPoint(780, 180), Centre(19, 7), Centre(18, 7)},
                    Centre(18, 7),
                    Aucune,
                    true,
                    {19, 7},
                    {18, 7}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Fenetre, RightPressDoesNothing) {
    ReglagesTemporaires reglages;
    TForm1 fenetre(reglages.Registre());
    Jeu& jeu = fenetre.Partie();
    Modifier(jeu).Niveau = 1;
    RemplirSansLigne(jeu);
    // Switched on as a witness: were the right press taken for a drag, the robot would be switched
    // off, even if the selection came out empty.
    Controle<QAction>(fenetre, "MnuRobot")->setChecked(true);
    QTest::mouseClick(Controle<BoitePeinture>(fenetre, "PbxJeu"), Qt::RightButton, {},
                      Centre(5, 5));
    EXPECT_EQ(jeu.Etat().Selection, PointCase{});
    EXPECT_TRUE(Controle<QAction>(fenetre, "MnuRobot")->isChecked());
    // Any left press is a drag, and a drag switches the robot off.
    QTest::mouseClick(Controle<BoitePeinture>(fenetre, "PbxJeu"), Qt::LeftButton, {}, Centre(5, 5));
    // The same spot with the left button does switch it off, which shows that the check after the
    // right click was able to fail.
    EXPECT_FALSE(Controle<QAction>(fenetre, "MnuRobot")->isChecked());
}

// Motion with no button held, as the window system sends it.
void Survoler(QWidget* boite, QPoint point) {
    // The first NoButton says that no button caused the event, the second that none is held; the
    // second is what makes this a hover and not a drag.
    QMouseEvent mouvement(QEvent::MouseMove, point, boite->mapToGlobal(point), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    // Delivered before the call returns, so the callers can check the cursor and Survol at once.
    // sendEvent does not take ownership, so the event can live on the stack.
    QApplication::sendEvent(boite, &mouvement);
}

TEST(Fenetre, HoverShowsTheHandOverAFreeGem) {
    ReglagesTemporaires reglages;
    TForm1 fenetre(reglages.Registre());
    Jeu& jeu = fenetre.Partie();
    Modifier(jeu).Niveau = 1;
    RemplirSansLigne(jeu);
    // Emptied after the fill, which would otherwise put a gem back here.
    Modifier(jeu).Plateau[8][2] = 0;
    Survoler(Controle<BoitePeinture>(fenetre, "PbxJeu"), Centre(4, 4));
    EXPECT_EQ(Controle<BoitePeinture>(fenetre, "PbxJeu")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(jeu.Etat().Survol, (PointCase{4, 4}));
    // The order matters: going from a gem to the hole shows that the hand is taken away again, not
    // merely that it was never set.
    Survoler(Controle<BoitePeinture>(fenetre, "PbxJeu"), Centre(8, 2));
    EXPECT_EQ(Controle<BoitePeinture>(fenetre, "PbxJeu")->cursor().shape(), Qt::ArrowCursor);
    // The hole changes the cursor only; Survol still holds the last gem hovered, not the hole and
    // not an empty cell.
    EXPECT_EQ(jeu.Etat().Survol, (PointCase{4, 4}));
}

} // namespace
} // namespace kwintel::test
