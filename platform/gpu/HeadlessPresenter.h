#pragma once
// A window without a display: keeps a copy of every presented frame for read-back.
#include "platform/gpu/Presenter.h"
#include "platform/gpu/Surface.h"

#include <memory>
#include <string>

namespace gpu {

class HeadlessPresenter final : public Presenter {
public:
    HeadlessPresenter(uint32_t width, uint32_t height) : size_{width, height} {}

    ClientSize clientSize() const override { return size_; }
    bool present(Surface& backBuffer, bool waitForVerticalBlank) override;

    void setClientSize(uint32_t width, uint32_t height) { size_ = {width, height}; }
    uint32_t presentCount() const { return presents_; }
    // The last presented frame, or null before the first present.
    const Surface* lastFrame() const { return frame_.get(); }
    // Writes the last frame as PNG; false without a frame or on a write error.
    bool writeLastFrame(const std::string& path) const;

private:
    ClientSize size_;
    uint32_t presents_ = 0;
    std::unique_ptr<Surface> frame_;
};

} // namespace gpu
