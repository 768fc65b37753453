// SPDX-License-Identifier: GPL-3.0-or-later
// The window's tests need a QApplication, and must never reach the player's
// own settings: every test writes into a scratch configuration folder (and
// state folder).
#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toUtf8());
    // The game in progress, too, is kept nowhere near the player's own.
    QTemporaryDir etat;
    qputenv("XDG_STATE_HOME", etat.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    // A test closes many windows; none of them may end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
