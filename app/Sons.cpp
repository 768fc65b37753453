#include "Sons.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace kwintel {

Sons::Sons(QObject* parent) : QObject(parent) {}

Sons::~Sons() = default;

void Sons::Charger(const QString& sonErreur) {
    if (!QFile::exists(sonErreur)) return;
    auto* effet = new QSoundEffect(this);
    effet->setSource(sonErreur.startsWith(u':') ? QUrl(QStringLiteral("qrc") + sonErreur)
                                                : QUrl::fromLocalFile(sonErreur));
    slots_[static_cast<int>(Son::SonErreur)] = effet;
}

void Sons::Jouer(Son son) {
    // stop() also drops a play still waiting for the sound to load.
    for (QSoundEffect* effet : slots_)
        if (effet) effet->stop();
    if (QSoundEffect* effet = slots_[static_cast<int>(son)]) effet->play();
}

} // namespace kwintel
