#pragma once
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "forms/Control.h"
#include "forms/Form.h"
#include "qt/QtRuntime.h"

// Each test gets a fresh Qt runtime (peer factory, modal driver, queue pump) on the offscreen
// platform; errors that reach the runtime are collected and fail the test unless it takes them.
class QtTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The widget that shows control (fails the test when there is none).
    QWidget* WidgetOf(const forms::Control& control);
    QWidget* WindowOf(const forms::Form& form);
    // Lets Qt deliver what is queued (deferred deletes, timers) for a moment.
    static void Settle(int ms = 0);
    std::vector<std::string> TakeErrors();

    std::unique_ptr<qtpeer::QtRuntime> runtime;
    std::vector<std::string> errors;
};

// The push button of window with that text that is shown (nullptr when there is none).
QPushButton* ShownButton(QWidget* window, const QString& text);
// The shown item with that text in a menu of window's menu bar (nullptr when there is none).
QAction* MenuAction(QWidget* window, const QString& text);
