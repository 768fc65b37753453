// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit1.h"

#include "Aide.h"
#include "BoitePeinture.h"
#include "CartePause.h"
#include "EchangeUtile.h"
#include "Effets.h"
#include "FenetreNiveaux.h"
#include "HoteQt.h"
#include "Langue.h"
#include "LigneEtat.h"
#include "Modalite.h"
#include "Niveaux.h"
#include "PanneauDebug.h"
#include "PauseJeu.h"
#include "Sons.h"
#include "SuiviPartie.h"
#include "Textes.h"
#include "Unit2.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kwintel {

namespace {

uint32_t GraineDeLHorloge() {
    const auto maintenant = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<uint32_t>(maintenant) ^ static_cast<uint32_t>(maintenant >> 32);
}

} // namespace

TForm1::TForm1(Registre registre, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      reglages_(std::move(registre)), hote_(std::make_unique<HoteQt>()) {
    jeu_ = std::make_unique<Jeu>(*hote_, 0);
    souris_ = std::make_unique<Souris>(*jeu_);
    clavier_ = std::make_unique<Clavier>(*jeu_, *souris_);
    assistant_ = std::make_unique<Assistant>(*jeu_, *souris_);
    tmrDebug_ = std::make_unique<Minuterie>(*hote_, 375, [this] { TmrDebugTimer(); });
    // The board's pictures are decoded on another thread while the window
    // builds its menus, texts and fonts: those of the level about to start,
    // for the screen the window most likely opens on.
    // At the board's size too: an enlarged board is drawn from the @2x art.
    tailleChoisie_ = reglages_.Taille();
    const QScreen* ecran = QGuiApplication::primaryScreen();
    renduEnFond_ =
        RenduEnFond((ecran ? ecran->devicePixelRatio() : 1.0) * EchelleDe(tailleChoisie_),
                    NumeroFond(NiveauStockeJouable()));

    // The controls, as the form describes them; FormCreate then sets them up.
    CreerMenus();
    client_ = new QWidget(this);
    setCentralWidget(client_);
    client_->installEventFilter(this);
    fondPleinEcran_ = new QWidget(client_);
    fondPleinEcran_->setObjectName(QStringLiteral("FondPleinEcran"));
    {
        QPalette noir = fondPleinEcran_->palette();
        noir.setColor(QPalette::Window, Qt::black);
        fondPleinEcran_->setPalette(noir);
        fondPleinEcran_->setAutoFillBackground(true);
        fondPleinEcran_->hide();
    }
    PbxJeu = new BoitePeinture(*jeu_, *souris_, *clavier_, client_);
    PbxJeu->setObjectName(QStringLiteral("PbxJeu"));
    // The board draws the easy mode's arrows from the option's mark, told of
    // every change of it, the player's or the rules'.
    PbxJeu->DefinirJeuFacile(MnuJeuFacile->isChecked());
    connect(MnuJeuFacile, &QAction::toggled, PbxJeu, &BoitePeinture::DefinirJeuFacile);
    PbxJeu->PremierePeinture = [this] {
#ifdef __GLIBC__
        // Then give back to the system the heap the start-up freed (image
        // decoders, fonts, menus built once): it would stay resident unused.
        QTimer::singleShot(0, this, [] { malloc_trim(0); });
#endif
        if (PremierPlateauPeint) PremierPlateauPeint();
    };
    Panneau = new PanneauDebug(client_);
    Panneau->setObjectName(QStringLiteral("Panneau"));
    LigneStatut = new LigneEtat(client_);
    LigneStatut->setObjectName(QStringLiteral("LigneStatut"));
    LigneStatut->setGeometry(0, HauteurPlateau, LargeurPlateau, HauteurStatut);
    BandeauNiveau = new Bandeau(PbxJeu);
    BandeauNiveau->setObjectName(QStringLiteral("BandeauNiveau"));
    // The board is drawn, not written: a screen reader learns where the
    // level stands from its description, the status line's text.
    LigneStatut->TexteChange = [this](const QString& texte) {
        if (PbxJeu->accessibleDescription() != texte) PbxJeu->setAccessibleDescription(texte);
    };
    CarteEnPause = new CartePause(PbxJeu);
    pause_ = std::make_unique<PauseJeu>(*hote_, this, CarteEnPause);
    // Left alone, the robot plays on: only the player's own pause stops it.
    pause_->PauseAutoPermise = [this] {
        return !arret_ && activee_ && jeu_->Etat().Niveau >= 1 && !MnuRobot->isChecked();
    };
    pause_->Changement = [this](bool enPause) {
        MnuPause->setChecked(enPause);
        // The level's goal, if the banner is showing it, waits under the
        // card and shows again for its full time once resumed.
        if (enPause)
            suivi_->RetenirDepart();
        else
            suivi_->RendreDepart();
    };
    sons_ = new Sons(this);
    // A level's play time counts neither dialogs nor pauses.
    suiviRecords_ = std::make_unique<SuiviRecords>(
        *jeu_, records_, [this] { return pause_->Horloge(); },
        [this](const Victoire&) {
            // Kept at once: the last level has no next start to save it.
            reglages_.SauvegarderRecords(records_.Table());
        });
    suivi_ = std::make_unique<SuiviPartie>(
        *jeu_, LigneStatut, BandeauNiveau, [this] { return langue_; },
        [this] { sons_->JouerCarillon(); });
    suivi_->RecordDe = [this](int32_t niveau) { return records_.De(niveau); };
    suivi_->DerniereVictoire = [this] { return suiviRecords_->DerniereVictoire(); };
    sauvegardeAuDepart_ = std::make_unique<SauvegardeAuDepart>(*jeu_, *this);
    Form2 = new TForm2(this);
    Form2->setObjectName(QStringLiteral("Form2"));

    hote_->Relier(PbxJeu, this, sons_,
                  {MnuConseil, MnuRobot, MnuJeuFacile, MnuJeuRapide, MnuDebug});
    hote_->AuDebutArret = [this] { DebutArret(); };
    hote_->AvantMessage = [this](QMessageBox& boite) { PreparerMessage(boite); };
    hote_->Langue = [this] { return langue_; };
    hote_->ApresMessage = [this](QMessageBox& boite) { SuivreMessage(boite); };
    rappel_ = std::make_unique<RappelCouches>(*jeu_, *PbxJeu);
    suiviMelange_ = std::make_unique<SuiviMelange>(*jeu_, *PbxJeu);
    guetImpasse_ = std::make_unique<GuetImpasse>(*jeu_, *this);
    gardePartie_ = std::make_unique<GardePartie>(*jeu_, *this);
    effacementEchange_ = std::make_unique<EffacementEchange>(*jeu_, *PbxJeu);
    // After the records' listener: a won level's stars are those it weighed.
    suiviEffets_ = std::make_unique<SuiviEffets>(
        *jeu_, *PbxJeu, [this] { return langue_; }, [this] { return MnuJeuRapide->isChecked(); },
        [this] { return suiviRecords_->DerniereVictoire(); });
    hote_->Immobiliser = [this] { Immobiliser(); };

    cheminPartie_ = reglages_.Chemin() == CheminReglages() || reglages_.Chemin().empty()
                        ? CheminPartieEnCours()
                        : reglages_.Chemin().parent_path() / "partie.txt";
    FormCreate();
}

TForm1::~TForm1() {
    FormDestroy();
    // Nothing the game does from here on may reach the widgets going away.
    hote_->Relier(nullptr, nullptr, nullptr, {});
}

void TForm1::Relier(QAction* action, std::function<void()> gestionnaire) {
    connect(action, &QAction::triggered, this,
            [action, gestionnaire = std::move(gestionnaire)](bool coche) {
                action->setChecked(!coche);
                gestionnaire();
            });
}

void TForm1::CreerMenus() {
    QMenuBar* barre = menuBar();
    // In the window, whatever the desktop: the client area is measured below it.
    barre->setNativeMenuBar(false);

    MnuJeu = barre->addMenu(QString());

    MnuJeu->setObjectName(QStringLiteral("MnuJeu"));
    MnuNouvellePartie = MnuJeu->addAction(QString());
    MnuNouvellePartie->setObjectName(QStringLiteral("MnuNouvellePartie"));
    MnuNouvellePartie->setShortcut(Qt::Key_F2);
    MnuRecommencerNiveau = MnuJeu->addAction(QString());
    MnuRecommencerNiveau->setObjectName(QStringLiteral("MnuRecommencerNiveau"));
    MnuRecommencerNiveau->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    MnuNiveaux = MnuJeu->addAction(QString());
    MnuNiveaux->setObjectName(QStringLiteral("MnuNiveaux"));
    MnuNiveaux->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    MnuSeparateur11 = MnuJeu->addSeparator();
    MnuSeparateur11->setObjectName(QStringLiteral("MnuSeparateur11"));
    MnuConseil = MnuJeu->addAction(QString());
    MnuConseil->setObjectName(QStringLiteral("MnuConseil"));
    MnuConseil->setShortcut(Qt::Key_F3);
    MnuConseil->setCheckable(true);
    MnuEchangeUtile = MnuJeu->addAction(QString());
    MnuEchangeUtile->setObjectName(QStringLiteral("MnuEchangeUtile"));
    MnuEchangeUtile->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    MnuRobot = MnuJeu->addAction(QString());
    MnuRobot->setObjectName(QStringLiteral("MnuRobot"));
    MnuRobot->setShortcut(Qt::Key_F4);
    MnuRobot->setCheckable(true);
    MnuPause = MnuJeu->addAction(QString());
    MnuPause->setObjectName(QStringLiteral("MnuPause"));
    MnuPause->setShortcuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
    MnuPause->setCheckable(true);
    MnuSeparateur12 = MnuJeu->addSeparator();
    MnuSeparateur12->setObjectName(QStringLiteral("MnuSeparateur12"));
    MnuQuitter = MnuJeu->addAction(QString());
    MnuQuitter->setObjectName(QStringLiteral("MnuQuitter"));
    MnuQuitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    MnuOptions = barre->addMenu(QString());

    MnuOptions->setObjectName(QStringLiteral("MnuOptions"));
    MnuJeuFacile = MnuOptions->addAction(QString());
    MnuJeuFacile->setObjectName(QStringLiteral("MnuJeuFacile"));
    MnuJeuFacile->setShortcut(Qt::Key_F9);
    MnuJeuFacile->setCheckable(true);
    MnuJeuRapide = MnuOptions->addAction(QString());
    MnuJeuRapide->setObjectName(QStringLiteral("MnuJeuRapide"));
    MnuJeuRapide->setShortcut(Qt::Key_F10);
    MnuJeuRapide->setCheckable(true);
    MenuSeparateur21 = MnuOptions->addSeparator();
    MenuSeparateur21->setObjectName(QStringLiteral("MenuSeparateur21"));
    // Our own options come after the first version's separator.
    MnuSon = MnuOptions->addAction(QString());
    MnuSon->setObjectName(QStringLiteral("MnuSon"));
    MnuSon->setCheckable(true);
    MnuSon->setChecked(true);
    MnuLangue = MnuOptions->addMenu(QString());
    MnuLangue->setObjectName(QStringLiteral("MnuLangue"));
    // Each language by its own name, whatever the language shown.
    MnuLangueFrancais = MnuLangue->addAction(QStringLiteral("&Français"));
    MnuLangueFrancais->setObjectName(QStringLiteral("MnuLangueFrancais"));
    MnuLangueAnglais = MnuLangue->addAction(QStringLiteral("&English"));
    MnuLangueAnglais->setObjectName(QStringLiteral("MnuLangueAnglais"));
    GroupeLangues = new QActionGroup(this);
    for (QAction* langue : {MnuLangueFrancais, MnuLangueAnglais}) {
        langue->setCheckable(true);
        GroupeLangues->addAction(langue);
    }

    MnuAffichage = barre->addMenu(QString());
    MnuAffichage->setObjectName(QStringLiteral("MnuAffichage"));
    GroupeTailles = new QActionGroup(this);
    auto taille = [this](const char* nom, TaillePlateau choix) {
        QAction* action = MnuAffichage->addAction(QString());
        action->setObjectName(QString::fromLatin1(nom));
        action->setCheckable(true);
        GroupeTailles->addAction(action);
        connect(action, &QAction::triggered, this, [this, choix] { ChoisirTaille(choix); });
        return action;
    };
    MnuTailleNormale = taille("MnuTailleNormale", TaillePlateau::Normale);
    MnuTailleGrande = taille("MnuTailleGrande", TaillePlateau::Grande);
    MnuTailleTresGrande = taille("MnuTailleTresGrande", TaillePlateau::TresGrande);
    MnuTailleNormale->setChecked(true);
    MnuAffichage->addSeparator();
    MnuPleinEcran = MnuAffichage->addAction(QString());
    MnuPleinEcran->setObjectName(QStringLiteral("MnuPleinEcran"));
    MnuPleinEcran->setShortcut(Qt::Key_F11);
    MnuPleinEcran->setCheckable(true);
    connect(MnuPleinEcran, &QAction::triggered, this, &TForm1::MnuPleinEcranClick);

    // Its Alt letter is the sign itself.
    MnuPointInterrogation = barre->addMenu(QStringLiteral("&?"));

    MnuPointInterrogation->setObjectName(QStringLiteral("MnuPointInterrogation"));
    MnuCommentJouer = MnuPointInterrogation->addAction(QString());
    MnuCommentJouer->setObjectName(QStringLiteral("MnuCommentJouer"));
    MnuCommentJouer->setShortcut(Qt::Key_F1);
    MnuApropos = MnuPointInterrogation->addAction(QString());
    MnuApropos->setObjectName(QStringLiteral("MnuApropos"));

    // DEBUG belongs to the window, not to the bar: a hidden menu item would
    // lose its shortcut. It flips its own check mark, then runs its handler.
    MnuDebug = new QAction(QStringLiteral("DEBUG"), this);
    MnuDebug->setObjectName(QStringLiteral("MnuDebug"));
    MnuDebug->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    MnuDebug->setCheckable(true);
    addAction(MnuDebug);

    Relier(MnuConseil, [this] {
        SortirDePause();
        assistant_->MnuConseilClick();
    });
    Relier(MnuRobot, [this] { MnuRobotClick(); });
    Relier(MnuPause, [this] { MnuPauseClick(); });
    Relier(MnuJeuFacile, [this] { jeu_->MnuJeuFacileClick(); });
    Relier(MnuJeuRapide, [this] { jeu_->MnuJeuRapideClick(); });
    connect(MnuEchangeUtile, &QAction::triggered, this, &TForm1::MnuEchangeUtileClick);
    connect(MnuNouvellePartie, &QAction::triggered, this, &TForm1::MnuNouvellePartieClick);
    connect(MnuRecommencerNiveau, &QAction::triggered, this, &TForm1::MnuRecommencerNiveauClick);
    connect(MnuNiveaux, &QAction::triggered, this, &TForm1::MnuNiveauxClick);
    connect(MnuLangueFrancais, &QAction::triggered, this,
            [this] { ChoisirLangue(LangueFrancais); });
    connect(MnuLangueAnglais, &QAction::triggered, this, [this] { ChoisirLangue(LangueAnglais); });
    connect(MnuCommentJouer, &QAction::triggered, this, &TForm1::MnuCommentJouerClick);
    connect(MnuSon, &QAction::toggled, this, [this](bool actif) { sons_->DefinirActif(actif); });
    // The robot's mark on the status line is its check mark, whoever sets it.
    connect(MnuRobot, &QAction::toggled, this, [this](bool joue) {
        Progression progression = LigneStatut->Courante();
        progression.Robot = joue;
        LigneStatut->Afficher(progression, langue_);
    });
    connect(MnuQuitter, &QAction::triggered, this, &TForm1::MnuQuitterClick);
    connect(MnuApropos, &QAction::triggered, this, &TForm1::MnuAProposClick);
    connect(MnuDebug, &QAction::triggered, this, &TForm1::MnuDebugClick);
}

void TForm1::CreerBoutonsTriche(QWidget* client) {
    // Just below the board: outside the normal client area, shown only by the
    // enlarged window of debug mode.
    constexpr int haut = HauteurPlateau;
    constexpr int hauteur = 20;
    auto bouton = [&](const QString& nom, const QString& texte, int gauche, int largeur,
                      auto gestionnaire) {
        auto* b = new QPushButton(texte, client);
        b->setGeometry(gauche, haut, largeur, hauteur);
        b->setFocusPolicy(Qt::NoFocus);
        b->setObjectName(nom);
        b->setProperty("triche", true);
        // From the board's left edge, wherever the board stands (Disposer).
        b->setProperty("gauche", gauche);
        // Out of debug mode the status line takes that strip of the window.
        b->hide();
        connect(b, &QPushButton::clicked, this, gestionnaire);
        return b;
    };
    BtnTricheNiveauPrecedent =
        bouton(QStringLiteral("BtnTricheNiveauPrecedent"), QStringLiteral("<"), 0, 17, [this] {
            SortirDePause();
            OublierImpasse();
            jeu_->BtnTricheNiveauPrecedentClick();
        });
    for (int n = 1; n <= NbNiveaux; ++n) {
        const QString numero = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        BtnTricheNiveau[n - 1] = bouton(QStringLiteral("BtnTricheNiveau") + numero, numero,
                                        16 + 16 * (n - 1), 17, [this, n] {
                                            SortirDePause();
                                            OublierImpasse();
                                            jeu_->BtnTricheNiveauClick(n);
                                        });
    }
    BtnTricheNiveauSuivant = bouton(QStringLiteral("BtnTricheNiveauSuivant"), QStringLiteral(">"),
                                    16 + 16 * NbNiveaux, 17, [this] {
                                        SortirDePause();
                                        OublierImpasse();
                                        jeu_->BtnTricheNiveauSuivantClick();
                                    });
    BtnTricheAccelerer = bouton(QStringLiteral("BtnTricheAccelerer"), QStringLiteral("Accélérer"),
                                632, 65, [this] { jeu_->BtnTricheAccelererClick(); });
    BtnTricheRalentir = bouton(QStringLiteral("BtnTricheRalentir"), QStringLiteral("Ralentir"), 696,
                               65, [this] { jeu_->BtnTricheRalentirClick(); });
    // Small captions on tight buttons, the way the first version drew them.
    client->setStyleSheet(QStringLiteral(
        "QPushButton[triche=\"true\"] { padding: 0px; font-size: 7pt; min-width: 0px; }"));
    NommerBoutonsTriche();
}

void TForm1::FormCreate() {
    // A player new to the game has no settings file yet; the first level
    // start writes it, so this is looked at before anything is saved.
    premierLancement_ = !reglages_.Stockes();

    // 1. The game's one generator, seeded from the clock.
    jeu_->Semer(GraineDeLHorloge());

    // 2. The paint box at the client origin, and the client area fitted to it
    //    and to the status line under it; the window then keeps the size its
    //    contents ask for.
    PbxJeu->move(0, 0);
    client_->setFixedSize(TailleClient);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // 3. The hand cursor is the platform's own (Qt::PointingHandCursor).

    // 4. The sound slots. Loaded here, before the window shows, not after its
    // first frame: the sound backend starts threads of its own, and a close
    // asked for while they were still starting (a signal right after the
    // first frame) could hang the process on its way out.
    sons_->Charger();

    // 5. The two options, whose only copy is their check mark.
    MnuJeuFacile->setChecked(reglages_.Facile());
    MnuJeuRapide->setChecked(reglages_.Rapide());

    // 6. Pacing from the fast-mode mark, from the window's creation on. The
    //    game's start-up (FormActivate) sets it again from the same mark.
    jeu_->initTimers();

    // 7. The renderer: backgrounds, work bitmaps and sprites, and the board as
    //    it is (all holes until the first level starts), composed when first
    //    shown: the level start draws every cell before that.
    PbxJeu->PreparerRendu(std::move(renduEnFond_));

    // 8. The move list, empty; 9. anomaly counters and debug mode.
    jeu_->RemiseAZero();

    // 10. The language: stored, or on the first run the system's.
    langue_ = reglages_.Langue(LangueParDefaut(QLocale::system()));
    InitialiserLangue();

    // The player's records, each value checked: a damaged one is dropped.
    records_.Charger(reglages_);

    // Sound, on unless the player switched it off.
    MnuSon->setChecked(reglages_.Son());

    // The board's size: the one chosen, or the largest below it the screen
    // can hold.
    AppliquerTaille();

    // The keys go to the board from the start.
    PbxJeu->setFocus();

    adjustSize();
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - frameGeometry().center() + pos());
}

void TForm1::InitialiserLangue() {
    const TextesJeu& textes = TextesDuJeu(langue_);
    MnuJeu->setTitle(TexteQt(textes.MnuJeu));
    MnuNouvellePartie->setText(TexteQt(textes.MnuNouvellePartie));
    MnuConseil->setText(TexteQt(textes.MnuConseil));
    MnuEchangeUtile->setText(TexteQt(textes.MnuEchangeUtile));
    MnuRobot->setText(TexteQt(textes.MnuRobot));
    MnuPause->setText(TexteQt(textes.MnuPause));
    CarteEnPause->Traduire(langue_);
    MnuQuitter->setText(TexteQt(textes.MnuQuitter));
    MnuOptions->setTitle(TexteQt(textes.MnuOptions));
    MnuJeuFacile->setText(TexteQt(textes.MnuJeuFacile));
    MnuJeuRapide->setText(TexteQt(textes.MnuJeuRapide));
    MnuApropos->setText(TexteQt(textes.MnuApropos));
    MnuRecommencerNiveau->setText(TexteQt(textes.MnuRecommencerNiveau));
    MnuSon->setText(TexteQt(textes.MnuSon));
    MnuLangue->setTitle(TexteQt(textes.MnuLangue));
    MnuCommentJouer->setText(TexteQt(textes.MnuCommentJouer));
    MnuNiveaux->setText(TexteQt(textes.MnuNiveaux));
    MnuAffichage->setTitle(TexteQt(textes.MnuAffichage));
    MnuTailleNormale->setText(TexteQt(textes.MnuTailleNormale));
    MnuTailleGrande->setText(TexteQt(textes.MnuTailleGrande));
    MnuTailleTresGrande->setText(TexteQt(textes.MnuTailleTresGrande));
    MnuPleinEcran->setText(TexteQt(textes.MnuPleinEcran));
    LigneStatut->Afficher(LigneStatut->Courante(), langue_);
    // Any value but French is English, as the texts are.
    (langue_ == LangueFrancais ? MnuLangueFrancais : MnuLangueAnglais)->setChecked(true);
    setWindowTitle(QString::fromStdString(TitreFenetre(langue_, jeu_->Etat().Niveau)));
    Form2->setWindowTitle(TexteQt(textes.TitreAPropos));
    Form2->LabelAboutAuteur->setText(TexteQt(textes.AuteurAPropos));
    Form2->LabelAboutLicence->setText(TexteQt(textes.LicenceAPropos));
    PbxJeu->setAccessibleName(TexteQt(textes.NomPlateau));
    LigneStatut->setAccessibleName(TexteQt(textes.NomLigneEtat));
    BandeauNiveau->setAccessibleName(TexteQt(textes.NomBandeau));
    NommerBoutonsTriche();
    if (suivi_) suivi_->Retraduire();
}

void TForm1::NommerBoutonsTriche() {
    if (!BtnTricheNiveauPrecedent) return;
    // Their captions are the same in both languages, and too short to say
    // what they do: a screen reader says it in the player's.
    const TextesJeu& textes = TextesDuJeu(langue_);
    BtnTricheNiveauPrecedent->setAccessibleName(TexteQt(textes.NomBoutonPrecedent));
    BtnTricheNiveauSuivant->setAccessibleName(TexteQt(textes.NomBoutonSuivant));
    for (int n = 1; n <= NbNiveaux; ++n)
        BtnTricheNiveau[n - 1]->setAccessibleName(TexteQt(textes.NomBoutonNiveau).arg(n));
    BtnTricheAccelerer->setAccessibleDescription(TexteQt(textes.DescriptionAccelerer));
    BtnTricheRalentir->setAccessibleDescription(TexteQt(textes.DescriptionRalentir));
}

void TForm1::showEvent(QShowEvent* evenement) {
    QMainWindow::showEvent(evenement);
    // The screen the window shows on decides which sizes it holds, and so
    // does the next one it is moved to.
    if (!pleinEcran_) AppliquerTaille();
    if (!suitEcran_ && windowHandle()) {
        suitEcran_ = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] {
            if (!pleinEcran_) AppliquerTaille();
        });
    }
    // The level is loaded once the window is up, from the event loop, so the
    // window shows before the level's one-second pause begins.
    if (!activee_) QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
}

void TForm1::FormActivate() {
    if (activee_ || arret_) return;
    activee_ = true;
    // The game's start-up, as every run of the rules makes it. The options
    // were applied at creation for the menus to show them;
    // they are passed as they stand now, so applying them again changes
    // nothing, and the stored level starts.
    const int32_t stocke = reglages_.Niveau();
    niveauAtteint_ = NiveauStockeJouable();
    if (ReprendrePartie(stocke)) return;
    jeu_->Demarrer({.Facile = MnuJeuFacile->isChecked(),
                    .Rapide = MnuJeuRapide->isChecked(),
                    .Niveau = stocke});
}

void TForm1::MnuRobotClick() {
    if (arret_) return;
    SortirDePause();
    DemanderRobot();
}

void TForm1::DemanderRobot() {
    if (arret_) return;
    // The robot waits for the game to come to rest. Waiting here, on top of
    // such a pause, would keep that pause from ever returning: the level
    // would never fill, the hint never end, and the game would freeze. The
    // command is taken again a moment later instead, until that pause is over.
    if (jeu_->PauseBloquanteEnCours()) {
        QTimer::singleShot(100, this, &TForm1::DemanderRobot);
        return;
    }
    assistant_->MnuRobotClick();
}

void TForm1::MnuPauseClick() {
    if (pause_->EnPause()) {
        pause_->Reprendre();
        return;
    }
    // Before the first level there is nothing to pause, and nothing after the end.
    if (arret_ || jeu_->Etat().Niveau < 1) return;
    pause_->Suspendre();
}

void TForm1::SortirDePause() {
    if (pause_->EnPause()) pause_->Reprendre();
}

void TForm1::MnuEchangeUtileClick() {
    if (arret_) return;
    SortirDePause();
    if (jeu_->Etat().Niveau < 1 || jeu_->MoulinageEnCours()) return;
    const std::optional<EchangeUtile> echange = ChoisirEchangeUtile(*jeu_);
    Progression progression = LigneStatut->Courante();
    progression.SansEchangeUtile = !echange;
    LigneStatut->Afficher(progression, langue_);
    if (echange)
        PbxJeu->MontrerEchange(echange->Echange);
    else
        PbxJeu->CacherEchange();
}

void TForm1::FormClose() {
    if (MnuRobot->isChecked()) MnuRobot->setChecked(false);
}

void TForm1::closeEvent(QCloseEvent* evenement) {
    FormClose();
    hote_->Arreter();
    evenement->accept();
}

void TForm1::DebutArret() {
    // However the end comes (the window closed, the session ending), the
    // robot stops first, or its loop would play on without end.
    FormClose();
    // What the next run starts with is decided now, while the game is as the
    // player left it; stopping it below would change the answer.
    niveauASauver_ = NiveauASauver();
    NoterRepos();
    arret_ = true;
    if (Form2->isVisible()) Form2->done(QDialog::Accepted);
    if (FormAide && FormAide->isVisible()) FormAide->done(QDialog::Accepted);
    if (FormNiveaux && FormNiveaux->isVisible()) FormNiveaux->done(QDialog::Rejected);
    if (question_) question_->done(QMessageBox::No);
    Immobiliser();
}

void TForm1::Immobiliser() {
    tmrDebug_->SetEnabled(false);
    jeu_->Arreter();
}

int32_t TForm1::NiveauASauver() const {
    // Closed before the first level was loaded: the board says nothing yet,
    // and the level the player had reached must not become level 1.
    if (jeu_->Etat().Niveau == 0) return reglages_.Niveau();
    const int32_t niveau =
        (jeu_->MoulinageEnCours() || !jeu_->Etat().LstCoups.empty()) ? jeu_->Etat().Niveau : 1;
    // A lower level replayed, even one left stuck, does not undo the progress.
    return rejeu_ ? std::max(niveau, niveauAtteint_) : niveau;
}

int32_t TForm1::NiveauStockeJouable() const {
    // A stored level outside the catalogue starts level 1, as the game's
    // start-up makes it.
    const int32_t stocke = reglages_.Niveau();
    return (stocke < 1 || stocke > NbNiveaux) ? 1 : stocke;
}

int32_t TForm1::NiveauAtteint() const {
    const int32_t courant = jeu_->Etat().Niveau;
    if (courant == 0) return NiveauStockeJouable();
    return rejeu_ ? std::max(courant, niveauAtteint_) : courant;
}

int32_t TForm1::NiveauxOuverts() const {
    return std::max(NiveauAtteint(), std::min(records_.DernierNiveauGagne() + 1, NbNiveaux));
}

bool TForm1::Sauvegarder(int32_t niveau) {
    return reglages_.Sauvegarder({.Langue = langue_,
                                  .Niveau = niveau,
                                  .Facile = MnuJeuFacile->isChecked(),
                                  .Rapide = MnuJeuRapide->isChecked(),
                                  .Son = MnuSon->isChecked(),
                                  .Taille = tailleChoisie_},
                                 records_.Table());
}

void TForm1::SauvegarderNiveau() {
    if (arret_) return;
    const bool enregistre = Sauvegarder(NiveauASauver());
    // A new player gets How to play once, over the first level, now ready.
    // Where nothing can be saved every run would be the first: the failure
    // is told instead.
    if (premierLancement_) {
        premierLancement_ = false;
        if (enregistre) QTimer::singleShot(0, this, &TForm1::MnuCommentJouerClick);
    }
    if (enregistre || echecSauvegardeSignale_) return;
    echecSauvegardeSignale_ = true;
    // The player is told what went wrong where the game can name it.
    const bool boucle = reglages_.CauseDernierEchec() == CauseEchec::BoucleDeLiens;
    // From the event loop: the level start that called us is inside a phase
    // of the game, which a message box would hold up.
    QTimer::singleShot(0, this, [this, boucle] {
        if (arret_) return;
        messageSauvegarde_ = true;
        const TextesJeu& textes = TextesDuJeu(langue_);
        hote_->AfficherMessage(
            std::string(boucle ? textes.EchecSauvegardeBoucle : textes.EchecSauvegarde));
        messageSauvegarde_ = false;
    });
}

bool TForm1::PartieBloquee() const {
    const EtatJeu& etat = jeu_->Etat();
    return etat.Niveau >= 1 && !etat.InitNiveauEnCours && !jeu_->PhaseEnCours() &&
           etat.LstCoups.empty() && jeu_->MesurerAvancement().CouchesRestantes > 0;
}

void TForm1::PreparerMessage(QMessageBox& boite) {
    if (messageSauvegarde_ || (!messagePerdu_ && !PartieBloquee())) return;
    const TextesJeu& textes = TextesDuJeu(langue_);
    // Nothing is left for the robot to play: it stops now, and says so on
    // the status line, rather than after a second message.
    if (MnuRobot->isChecked()) MnuRobot->setChecked(false);
    QPushButton* recommencer =
        boite.addButton(TexteQt(textes.BoutonRecommencer), QMessageBox::AcceptRole);
    recommencer->setObjectName(QStringLiteral("BtnRecommencerNiveau"));
    boite.setDefaultButton(recommencer);
    boite.setEscapeButton(boite.button(QMessageBox::Ok));
    if (messagePerdu_) return; // OK to look at the board, or start again
    if (jeu_->MelangePossible()) {
        QPushButton* melanger =
            boite.addButton(TexteQt(textes.BoutonMelanger), QMessageBox::AcceptRole);
        melanger->setObjectName(QStringLiteral("BtnMelanger"));
        melanger->setAccessibleDescription(TexteQt(textes.DescriptionMelanger));
        boite.setDefaultButton(melanger);
    } else {
        // Only a new start can help: it is the one answer, Escape included.
        boite.setText(boite.text() + QStringLiteral("\n\n") + TexteQt(textes.MelangeImpossible));
        boite.removeButton(boite.button(QMessageBox::Ok));
        boite.setEscapeButton(recommencer);
    }
}

void TForm1::SuivreMessage(QMessageBox& boite) {
    const QAbstractButton* bouton = boite.clickedButton();
    if (!bouton) return;
    // From the event loop: the message may have been shown from inside the
    // turn's last phase, which has to end before a level can start or the
    // board be shuffled.
    if (bouton->objectName() == QLatin1String("BtnRecommencerNiveau"))
        QTimer::singleShot(0, this, &TForm1::MnuRecommencerNiveauClick);
    else if (bouton->objectName() == QLatin1String("BtnMelanger"))
        QTimer::singleShot(0, this, [this] {
            if (!arret_) jeu_->Melanger();
        });
}

void TForm1::VerifierImpasse() {
    const EtatJeu& etat = jeu_->Etat();
    if (arret_ || etat.Niveau < 1 || etat.InitNiveauEnCours) return;
    const bool perdu = !CasesHorsDAtteinte(etat.Plateau).empty();
    LigneStatut->DefinirPerdu(perdu, langue_);
    // A stuck board's own message already offers the new start.
    if (!perdu || impasseSignalee_ || PartieBloquee()) return;
    impasseSignalee_ = true;
    // From the event loop: the turn that ended here is still unwinding.
    QTimer::singleShot(0, this, [this] {
        if (arret_ || !LigneStatut->Perdu()) return;
        messagePerdu_ = true;
        hote_->AfficherMessage(std::string(TextesDuJeu(langue_).MessageNiveauPerdu));
        messagePerdu_ = false;
    });
}

void TForm1::OublierImpasse() {
    impasseSignalee_ = false;
    LigneStatut->DefinirPerdu(false, langue_);
}

void TForm1::FormDestroy() { SauvegarderFin(); }

void TForm1::SauvegarderFin() {
    if (finSauvegardee_) return;
    finSauvegardee_ = true;
    // An end that unwound nothing (the display gone) finds the game as the
    // player left it: at rest, it is kept as it stands.
    if (!arret_) NoterRepos();
    const int32_t niveau = arret_ ? niveauASauver_ : NiveauASauver();
    // One save, told once when it fails: the settings' failure says it all.
    const bool reglagesSauves = Sauvegarder(niveau);
    SauvegarderPartie(niveau, reglagesSauves);
}

void TForm1::NoterRepos() {
    if (arret_) return;
    const std::optional<InstantanePartie> instantane = jeu_->Sauvegarder();
    if (!instantane) return;
    PartieSauvee partie;
    partie.Jeu = *instantane;
    partie.Coups = suiviRecords_->CoupsJoues();
    partie.TempsMs = suiviRecords_->TempsJoue();
    // A level that can set no record (the robot played, or the last level
    // was won and is played on) takes that back with it.
    partie.Robot = suiviRecords_->AideDuRobot() || !suiviRecords_->NiveauEnCompte();
    repos_ = std::move(partie);
}

void TForm1::GardePartie::NiveauCommence(const Avancement&) {
    fenetre_.repos_.reset();
    SupprimerFichierJeu(fenetre_.cheminPartie_);
}

void TForm1::SauvegarderPartie(int32_t niveauSauve, bool signalerEchec) {
    // The next run starts the level saved: a game of another level (a lower
    // one replayed, a stuck board that sends the player back to level 1)
    // would be set aside there.
    if (!repos_ || repos_->Jeu.Etat.Niveau != niveauSauve) {
        SupprimerFichierJeu(cheminPartie_);
        return;
    }
    std::string pourquoi;
    if (!EcrireFichierJeu(cheminPartie_, EcrireEtatPartie(*repos_), pourquoi) && signalerEchec)
        std::fprintf(stderr, "kwintel: could not keep the game in progress in %s (%s)\n",
                     cheminPartie_.c_str(), pourquoi.c_str());
}

bool TForm1::ReprendrePartie(int32_t niveauStocke) {
    std::string texte;
    const LectureFichierJeu lecture = LireFichierJeu(cheminPartie_, texte, TailleEtatPartieMax);
    if (lecture.issue == LectureFichierJeu::Absent) return false;
    std::string pourquoi = lecture.pourquoi;
    std::optional<PartieSauvee> partie;
    if (lecture.issue == LectureFichierJeu::Lu) {
        if (lecture.tropLong)
            pourquoi = "larger than any saved game";
        else
            partie = LireEtatPartie(texte, pourquoi);
    }
    if (partie && partie->Jeu.Etat.Niveau != niveauStocke) {
        pourquoi = "a game of level " + std::to_string(partie->Jeu.Etat.Niveau) +
                   ", not of the stored level " + std::to_string(niveauStocke);
        partie.reset();
    }
    if (!partie) {
        // Kept aside for whoever wants to look, and never read again.
        const bool misDeCote = MettreDeCoteFichierJeu(cheminPartie_);
        std::fprintf(stderr, "kwintel: the game in progress %s %s (%s); the level starts afresh\n",
                     cheminPartie_.c_str(), misDeCote ? "is set aside" : "is left alone",
                     pourquoi.c_str());
        return false;
    }
    jeu_->Restaurer(partie->Jeu);
    suiviRecords_->Reprendre(partie->Jeu.Etat.Niveau, partie->Coups, partie->TempsMs,
                             partie->Robot);
    NoterRepos();
    return true;
}

void TForm1::MnuQuitterClick() { close(); }

void TForm1::MnuAProposClick() {
    if (arret_) return;
    ExecuterModal(*Form2, this);
}

void TForm1::MnuNouvellePartieClick() {
    if (arret_) return;
    SortirDePause();
    // Busy, the command is ignored: no question for nothing.
    if (jeu_->MoulinageEnCours()) return;
    // Replaying a lower level, the progress at stake is the level reached.
    if (NiveauAtteint() > 1) {
        const TextesJeu& textes = TextesDuJeu(langue_);
        QMessageBox question(QMessageBox::Question, QStringLiteral("Kwintel"),
                             TexteQt(textes.QuestionNouvellePartie).arg(NiveauAtteint()),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName(QStringLiteral("QuestionNouvellePartie"));
        question.button(QMessageBox::Yes)->setText(TexteQt(textes.Oui));
        question.button(QMessageBox::No)->setText(TexteQt(textes.Non));
        // Losing the progress takes a deliberate answer: Enter keeps it.
        question.setDefaultButton(QMessageBox::No);
        question.setEscapeButton(QMessageBox::No);
        question_ = &question;
        const int reponse = ExecuterModal(question, this);
        question_ = nullptr;
        if (reponse != QMessageBox::Yes || arret_) return;
    }
    // The game may have got busy while the question was open: the command
    // then does nothing, as it would have without the question.
    if (jeu_->MoulinageEnCours()) return;
    rejeu_ = false;
    OublierImpasse();
    jeu_->MnuNouvellePartieClick();
}

void TForm1::MnuNiveauxClick() {
    if (arret_ || jeu_->Etat().Niveau < 1) return;
    SortirDePause();
    if (!FormNiveaux) {
        FormNiveaux = new FenetreNiveaux(this);
        FormNiveaux->setObjectName(QStringLiteral("FormNiveaux"));
    }
    FormNiveaux->Preparer(records_, NiveauxOuverts(), jeu_->Etat().Niveau, langue_);
    ExecuterModal(*FormNiveaux, this);
    const int32_t choisi = FormNiveaux->NiveauChoisi();
    if (choisi < 1 || arret_) return;
    // From the event loop: the level start pauses, and this may run inside
    // a pause of the game's.
    QTimer::singleShot(0, this, [this, choisi] { JouerNiveau(choisi); });
}

void TForm1::JouerNiveau(int32_t niveau) {
    if (arret_ || niveau < 1 || niveau > NiveauxOuverts()) return;
    if (MnuRobot->isChecked()) MnuRobot->setChecked(false);
    // A turn or a hint under way ends first, as for the debug panel's level
    // buttons; the choice is then taken again.
    if (jeu_->MoulinageEnCours() || jeu_->PauseBloquanteEnCours()) {
        QTimer::singleShot(50, this, [this, niveau] { JouerNiveau(niveau); });
        return;
    }
    const int32_t atteint = NiveauAtteint();
    if (niveau < atteint) {
        niveauAtteint_ = atteint;
        rejeu_ = true;
    }
    OublierImpasse();
    jeu_->Demarrer({.Facile = MnuJeuFacile->isChecked(),
                    .Rapide = MnuJeuRapide->isChecked(),
                    .Niveau = niveau});
}

void TForm1::MnuRecommencerNiveauClick() {
    if (arret_ || jeu_->Etat().Niveau < 1) return;
    SortirDePause();
    OublierImpasse();
    jeu_->InitNiveau();
}

void TForm1::ChoisirLangue(int32_t langue) {
    langue_ = langue;
    InitialiserLangue();
}

void TForm1::MnuCommentJouerClick() {
    if (arret_) return;
    // Made when first asked for: most starts never show it, and its texts,
    // legend and buttons cost the start a fifth of its work.
    if (!FormAide) {
        FormAide = new DialogueAide(this);
        FormAide->setObjectName(QStringLiteral("FormAide"));
    }
    FormAide->Preparer(langue_, EchellePlateau());
    // The level's goal, on the banner, would be gone under the help (a
    // first run opens it as the level starts): it is shown once the help
    // is closed instead.
    suivi_->RetenirDepart();
    ExecuterModal(*FormAide, this);
    suivi_->RendreDepart();
}

void TForm1::MontrerBoutonsTriche(bool visibles) {
    for (QPushButton* bouton : client_->findChildren<QPushButton*>())
        if (bouton->property("triche").toBool()) bouton->setVisible(visibles);
}

void TForm1::MnuDebugClick() {
    if (!jeu_->Etat().ModeDebug) {
        jeu_->DefinirModeDebug(true);
        Panneau->Effacer();
        // Made the first time they are needed: few players ever see them,
        // and 35 buttons under a style sheet weigh on every start.
        if (!BtnTricheNiveauPrecedent) CreerBoutonsTriche(client_);
        // The strips right of and under the board, at whatever size it shows.
        Disposer();
        MontrerBoutonsTriche(true);
        tmrDebug_->SetEnabled(true);
    } else {
        jeu_->DefinirModeDebug(false);
        Disposer();
        MontrerBoutonsTriche(false);
        tmrDebug_->SetEnabled(false);
        PbxJeu->Repeindre();
    }
}

void TForm1::TmrDebugTimer() { Panneau->Ecrire(*jeu_, tmrDebug_->Enabled()); }

QSize TailleClientA(double echelle, bool debug) noexcept {
    const QSize plateau = BoitePeinture::TaillePour(echelle);
    return {plateau.width() + (debug ? LargeurPanneauDebug : 0),
            plateau.height() + (debug ? HauteurBoutonsDebug : 0) + HauteurStatut};
}

double EchellePleinEcran(QSize client, bool debug) noexcept {
    const int largeur = client.width() - (debug ? LargeurPanneauDebug : 0);
    const int hauteur = client.height() - HauteurStatut - (debug ? HauteurBoutonsDebug : 0);
    // A cell's side in window pixels: whole, so every cell is drawn alike
    // and the pointer's cell is plain division.
    const int cote = std::max(10, std::min(largeur / NbColonnes, hauteur / NbLignes));
    return static_cast<double>(cote) / TailleCase;
}

TaillePlateau TailleQuiTient(TaillePlateau voulue, QSize disponible, QSize horsClient) noexcept {
    // No screen to measure: the choice stands.
    if (disponible.isEmpty()) return voulue;
    TaillePlateau tient = TaillePlateau::Normale;
    for (TaillePlateau taille : TaillesPlateau) {
        if (static_cast<int32_t>(taille) > static_cast<int32_t>(voulue)) break;
        const QSize fenetre = TailleClientA(EchelleDe(taille), false) + horsClient;
        if (fenetre.width() <= disponible.width() && fenetre.height() <= disponible.height())
            tient = taille;
    }
    return tient;
}

QAction* TForm1::ActionDeTaille(TaillePlateau taille) const {
    switch (taille) {
    case TaillePlateau::Grande: return MnuTailleGrande;
    case TaillePlateau::TresGrande: return MnuTailleTresGrande;
    case TaillePlateau::Normale: break;
    }
    return MnuTailleNormale;
}

double TForm1::EchellePlateau() const noexcept { return PbxJeu->Echelle(); }

QRect TForm1::EcranDisponible(bool entier) const {
    if (Ecran) return Ecran(entier);
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!ecran) return {};
    return entier ? ecran->geometry() : ecran->availableGeometry();
}

QSize TForm1::HorsClient() const {
    // The frame is known once the window is shown (and decorated, where a
    // window manager decorates it).
    const QSize cadre = frameGeometry().size() - geometry().size();
    return {std::max(0, cadre.width()),
            std::max(0, cadre.height()) + menuBar()->sizeHint().height()};
}

void TForm1::ChoisirTaille(TaillePlateau taille) {
    tailleChoisie_ = taille;
    if (pleinEcran_)
        DefinirPleinEcran(false); // shows the size chosen
    else
        AppliquerTaille();
}

void TForm1::AppliquerTaille() {
    const QSize disponible = EcranDisponible(false).size();
    const QSize horsClient = HorsClient();
    for (TaillePlateau taille : TaillesPlateau)
        ActionDeTaille(taille)->setEnabled(TailleQuiTient(taille, disponible, horsClient) ==
                                           taille);
    tailleMontree_ = TailleQuiTient(tailleChoisie_, disponible, horsClient);
    ActionDeTaille(tailleMontree_)->setChecked(true);
    if (pleinEcran_) return;
    const QPoint centre = frameGeometry().center();
    const QSize avant = size();
    Disposer();
    if (!isVisible() || size() == avant) return;
    // Grown or shrunk about its centre, and kept on the screen.
    move(pos() + centre - frameGeometry().center());
    GarderALEcran();
}

void TForm1::Disposer() {
    const bool debug = jeu_->Etat().ModeDebug;
    const double echelle =
        pleinEcran_ ? EchellePleinEcran(client_->size(), debug) : EchelleDe(tailleMontree_);
    PbxJeu->DefinirEchelle(echelle);
    BandeauNiveau->DefinirEchelle(echelle);
    const QSize plateau = BoitePeinture::TaillePour(echelle);
    const QSize bloc = TailleClientA(echelle, debug) - QSize(0, HauteurStatut);
    QPoint origine(0, 0);
    if (pleinEcran_) {
        // Centred above the status line, which runs along the bottom.
        const QSize client = client_->size();
        origine = QPoint(std::max(0, (client.width() - bloc.width()) / 2),
                         std::max(0, (client.height() - HauteurStatut - bloc.height()) / 2));
        fondPleinEcran_->setGeometry(0, 0, client.width(), client.height() - HauteurStatut);
        LigneStatut->setGeometry(0, client.height() - HauteurStatut, client.width(), HauteurStatut);
    } else {
        LigneStatut->setGeometry(0, bloc.height(), plateau.width(), HauteurStatut);
    }
    fondPleinEcran_->setVisible(pleinEcran_);
    fondPleinEcran_->lower();
    PbxJeu->move(origine);
    Panneau->setGeometry(origine.x() + plateau.width(), origine.y(), LargeurPanneauDebug,
                         plateau.height() + HauteurBoutonsDebug);
    // Out of debug mode the fixed window leaves it outside; full screen would
    // show it beside the board.
    Panneau->setVisible(debug);
    for (QPushButton* bouton : client_->findChildren<QPushButton*>())
        if (bouton->property("triche").toBool())
            bouton->move(origine.x() + bouton->property("gauche").toInt(),
                         origine.y() + plateau.height());
    if (pleinEcran_) return;
    client_->setFixedSize(TailleClientA(echelle, debug));
    // The window takes its new fixed size now, not at the next layout pass.
    layout()->activate();
}

void TForm1::GarderALEcran() {
    const QRect disponible = EcranDisponible(false);
    if (disponible.isEmpty() || pleinEcran_) return;
    const QRect cadre = frameGeometry();
    QPoint coin = cadre.topLeft();
    coin.setX(
        std::max(disponible.left(), std::min(coin.x(), disponible.right() - cadre.width() + 1)));
    coin.setY(
        std::max(disponible.top(), std::min(coin.y(), disponible.bottom() - cadre.height() + 1)));
    if (coin != cadre.topLeft()) move(pos() + coin - cadre.topLeft());
}

void TForm1::MnuPleinEcranClick() { DefinirPleinEcran(!pleinEcran_); }

void TForm1::DefinirPleinEcran(bool plein) {
    MnuPleinEcran->setChecked(plein);
    if (plein == pleinEcran_) return;
    pleinEcran_ = plein;
    if (plein) {
        positionFenetre_ = pos();
        // The fixed size is the window's at each size; full screen lifts it.
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        client_->setMinimumSize(0, 0);
        client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
        // Where no window manager places it, the window covers the screen
        // itself.
        const QRect ecran = EcranDisponible(true);
        if (!ecran.isEmpty()) setGeometry(ecran);
        Disposer();
    } else {
        showNormal();
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        AppliquerTaille();
        adjustSize();
        move(positionFenetre_);
        GarderALEcran();
    }
    PbxJeu->setFocus();
}

bool TForm1::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == client_ && evenement->type() == QEvent::Resize && pleinEcran_) Disposer();
    return QMainWindow::eventFilter(objet, evenement);
}

void TForm1::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier &&
        pleinEcran_) {
        DefinirPleinEcran(false);
        evenement->accept();
        return;
    }
    QMainWindow::keyPressEvent(evenement);
}

} // namespace kwintel
