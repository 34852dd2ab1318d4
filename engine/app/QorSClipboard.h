#pragma once
// The clipboard service: owns its (empty) platform part for its whole life.
#include "engine/core/QorSingleton.h"

#include <memory>

class QorSClipboard : public QorTSingleton<QorSClipboard> {
public:
    class QorImpl {};

    QorSClipboard() : impl(std::make_unique<QorImpl>()) {}

    std::unique_ptr<QorImpl> impl;
};
