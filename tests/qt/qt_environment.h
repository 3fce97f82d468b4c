// One QApplication for a whole test binary, created only when the tests run, so that
// listing them needs no display.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <utility>

#include "platform/qt/qt_platform.h"

namespace ralvo::test {

class QtEnvironment : public ::testing::Environment {
public:
    // beforeApp runs first, for settings Qt reads when the application is created.
    explicit QtEnvironment(std::function<void()> beforeApp = {}) : beforeApp_(std::move(beforeApp)) {}
    void SetUp() override {
        static int argc = 1;
        static char name[] = "ralvo_qt_tests";
        static char* argv[] = {name, nullptr};
        if (beforeApp_) beforeApp_();
        app_ = new QApplication(argc, argv);
        InstallJapanese(*app_);
    }
    void TearDown() override { delete app_; }

private:
    std::function<void()> beforeApp_;
    QApplication* app_ = nullptr;
};

}  // namespace ralvo::test
