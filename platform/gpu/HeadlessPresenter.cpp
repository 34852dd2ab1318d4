/*
 * Keeps one Surface as the last frame: present copies the back buffer into it, and writeLastFrame
 * hands it to writePng.
 */
#include "platform/gpu/HeadlessPresenter.h"

#include "platform/gpu/PngImage.h"

#include <cstring>
#include <utility>

namespace gpu {

bool HeadlessPresenter::present(Surface& backBuffer, bool) {
    // The copy is reallocated only when size or format changes, so a pointer from lastFrame() then
    // dangles; otherwise its pixels change with the next present.
    if (!frame_ || frame_->width() != backBuffer.width() || frame_->height() != backBuffer.height() ||
        frame_->format() != backBuffer.format())
        frame_ = std::make_unique<Surface>(backBuffer.format(), backBuffer.width(), backBuffer.height());
    std::memcpy(frame_->data(), std::as_const(backBuffer).data(), size_t(backBuffer.pitch()) * backBuffer.height());
    ++presents_;
    return true;
}

bool HeadlessPresenter::writeLastFrame(const std::string& path) const {
    return frame_ && writePng(path, *frame_);
}

} // namespace gpu
