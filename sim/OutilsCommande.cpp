// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutilsCommande.h"

namespace kwintel {

std::unique_ptr<QGuiApplication> ApplicationSansEcran() {
    if (QGuiApplication::instance()) return nullptr;
    // Qt keeps references to both for the application's lifetime.
    static int argc = 1;
    static char nom[] = "kwintel-sim";
    static char* argv[] = {nom, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace kwintel
