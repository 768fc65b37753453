// SPDX-License-Identifier: GPL-3.0-or-later
// The view tests draw text, and fonts need a QGuiApplication. One is made for
// the whole run (on the offscreen platform unless told otherwise), unless a
// test file already made its own.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <memory>

namespace {

class EnvironnementQt : public ::testing::Environment {
public:
    void SetUp() override {
        if (QGuiApplication::instance()) return;
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char nom_[19] = "kwintel_view_tests";
    char* argv_[2] = {nom_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

[[maybe_unused]] ::testing::Environment* const environnement =
    ::testing::AddGlobalTestEnvironment(new EnvironnementQt);

} // namespace
