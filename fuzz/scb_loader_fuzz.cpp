// Feeds bytes, as the storage engine hands them over after unscrambling and inflating, to the
// scroll-map parser; what it accepts is built into a resource (no graphics engine runs, so
// nothing is recorded), and a scroll built from it runs a few frames around a moving camera,
// plays its events, sequences and animations and answers queries.
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorResScroll.h"
#include "engine/render/QorScroll.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    std::optional<QorResScroll::Contents> contents = QorResScroll::parse(file);
    if (!contents) return 0;
    QorResScroll::SPtr res(new QorResScroll(""));
    res->build(file, *contents);
    // A small view keeps the windows small; the engine's own size is tried for the check alone.
    (void)QorScroll::canBuild(res->data.get(), QorScroll::kDefaultViewSize);
    if (!QorScroll::canBuild(res->data.get(), 128)) return 0;
    QorScroll::SPtr scroll(new QorScroll(res->data, res->textures, 128, 0, 1.0f, 0.0f));

    const QorByteView& view = scroll->view();
    const QorScroll::Header& h = scroll->header();
    for (uint32_t id = 0; id < 4; ++id) scroll->runEvent(id);
    scroll->playSequence(view.u32or0(h.sequences));
    scroll->playChipAnime(view.u32or0(h.anims));
    QorObjParams camera;
    scroll->QorObjParams::parent = &camera;
    for (int frame = 0; frame < 6; ++frame) {
        const float x = 37.0f * frame - 40.0f, y = 23.0f * frame - 30.0f;
        camera.localMatrix.setTranslation(QorVec3(-x, -y, 0.0f));
        ++applicationFrameCounter;
        scroll->frame();
        (void)scroll->getChipAttrAt(QorVec3(x, y, 0.0f));
        (void)scroll->getAreaAt(QorVec3(x, y, 0.0f));
        (void)scroll->getChip(0, frame, frame);
    }
    return 0;
}
