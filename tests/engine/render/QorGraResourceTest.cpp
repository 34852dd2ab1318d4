/*
 * Checks how graphics resources live and die, using an engine, a pool and a back end that logs
 * what reaches it. A resource that dies after begin() appends a delete command to the recording
 * list, and submit() executes that list, so the back end's stream shows the order of deaths.
 * Device release and restore go through the pool instead and land in a separate device log. The
 * last two tests cover the edges: a pool with no engine, and an engine torn down with its list
 * still unexecuted.
 */
#include "engine/render/QorGraResource.h"

#include "engine/render/QorGraCmd.h"
#include "engine/storage/QorSResPool.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using Eng = QorSGraEng;

namespace {
std::string id(const QorRes& res) { return "#" + std::to_string(res.serial); }
} // namespace

TEST(QorGraResource, DyingResourcesRecordTheirDeleteCommands) {
    RecordingGraphics gfx;
    gfx.begin();
    Eng::QorResIB::SPtr ib(new Eng::QorResIB());
    Eng::QorResVB::SPtr vb(new Eng::QorResVB());
    Eng::QorResShader::SPtr shader(new Eng::QorResShader());
    Eng::QorResSeparateShader::SPtr separate(new Eng::QorResSeparateShader(Eng::kPixelStage, nullptr));
    Eng::QorResRTarget::SPtr target(new Eng::QorResRTarget());
    // The names are taken while the objects live, because the serials can't be read after the
    // resets. A render target brings its own texture as a second resource, so five pointers
    // account for six pool entries.
    const std::string ids[] = {id(*ib), id(*vb), id(*shader), id(*separate), id(*target), id(*target->texture)};
    EXPECT_EQ(gfx.pool().resourceCount(), 6u);
    ib.reset();
    vb.reset();
    shader.reset();
    separate.reset();
    target.reset();
    EXPECT_EQ(gfx.pool().resourceCount(), 0u);
    gfx.submit();
    EXPECT_THAT(gfx.backEnd().stream(),
                ElementsAre("DeleteIB " + ids[0], "DeleteVB " + ids[1], "DeleteShader " + ids[2],
                            "DeleteSeparateShader " + ids[3], "DeleteRTarget " + ids[4], "DeleteTex " + ids[5]));
}

TEST(QorGraResource, LastReferenceInAPendingCommandIsDeletedLaterInTheSamePass) {
    RecordingGraphics gfx;
    gfx.begin();
    Eng::QorResRTarget::SPtr target(new Eng::QorResRTarget());
    const std::string rt = id(*target);
    const std::string tex = id(*target->texture);
    // The recorded command keeps its own reference to the target, so resetting the local pointer
    // below leaves both the target and its texture in the pool.
    gfx.engine().record<Eng::CmdCreateRTarget>(*target, QorGraCode::kFormatARGB8, 256u, 128u);
    gfx.engine().record<Eng::CmdFlip>();
    target.reset();  // only the create command holds it now
    EXPECT_EQ(gfx.pool().resourceCount(), 2u);
    gfx.submit();
    EXPECT_THAT(gfx.backEnd().stream(),
                ElementsAre("CreateRTarget " + rt + " 0 256 128", "Flip", "DeleteRTarget " + rt, "DeleteTex " + tex));
    EXPECT_EQ(gfx.pool().resourceCount(), 0u);
    // The deletes were appended to the list being executed and ran in that same pass.
    EXPECT_EQ(gfx.backEnd().listsExecuted(), 1u);
    // Equal positions mean the reader reached the end of the list, including the deletes added
    // while it was running.
    EXPECT_EQ(gfx.engine().getRecordingList()->readPos, gfx.engine().getRecordingList()->used);
}

TEST(QorGraResource, DeviceResetWalkReachesEveryGraphicsResource) {
    RecordingGraphics gfx;
    Eng::QorResIB::SPtr ib(new Eng::QorResIB());
    Eng::QorResVB::SPtr vb(new Eng::QorResVB());
    Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
    Eng::QorResRTarget::SPtr target(new Eng::QorResRTarget());
    Eng::QorResShader::SPtr shader(new Eng::QorResShader());  // has no device objects to reset
    gfx.pool().releaseDeviceObjects();
    // The matcher ignores order, so the test fixes which resources the walk reaches but not the
    // sequence. An extra shader entry would fail it.
    EXPECT_THAT(gfx.backEnd().deviceLog(),
                UnorderedElementsAre("release IB " + id(*ib), "release VB " + id(*vb), "release Tex " + id(*texture),
                                     "release RTarget " + id(*target), "release Tex " + id(*target->texture)));
    gfx.backEnd().clear();
    gfx.pool().restoreDeviceObjects();
    EXPECT_THAT(gfx.backEnd().deviceLog(),
                UnorderedElementsAre("restore IB " + id(*ib), "restore VB " + id(*vb), "restore Tex " + id(*texture),
                                     "restore RTarget " + id(*target), "restore Tex " + id(*target->texture)));
}

TEST(QorGraResource, HandlesCarryTheirResourceSerial) {
    RecordingGraphics gfx;
    Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
    Eng::QorResSeparateShader::SPtr separate(new Eng::QorResSeparateShader(Eng::kVertexStage, nullptr));
    EXPECT_EQ(texture->handle->impl->id, texture->serial);
    EXPECT_EQ(separate->handle->impl->id, separate->serial);
    EXPECT_EQ(separate->handle->impl->stage, Eng::kVertexStage);
    EXPECT_STREQ(texture->getName(), "");
}

TEST(QorGraResource, ResourceDyingWithoutAnEngineRecordsNothing) {
    // With no engine there is no list to take a delete command, yet the texture must still leave
    // the pool. The inner scope ends its life before the count is read and the pool is deleted.
    auto* pool = new QorSResPool();
    {
        Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
        EXPECT_EQ(texture->handle->impl->id, texture->serial);
    }
    EXPECT_EQ(pool->resourceCount(), 0u);
    delete pool;
}

TEST(QorGraResource, TeardownReleasesWhatAnUnexecutedListHeld) {
    // Declared outside the inner scope so that it outlives the engine and the pool, and its handle
    // count can be compared before and after teardown.
    Eng::QorResTexture::SPtr kept(new Eng::QorResTexture());
    QorTWeakPointer<Eng::QorHandleTexture> orphanHandle;
    {
        RecordingGraphics gfx;
        gfx.begin();
        Eng::QorResTexture::SPtr orphan(new Eng::QorResTexture());
        orphanHandle = orphan->handle;
        gfx.engine().record<Eng::CmdSetCurrentTex>(kept->handle, 0u);
        gfx.engine().record<Eng::CmdCreateTex>(*orphan, 0u, QorGraCode::kFormatARGB8, 4u, 4u, 0u);
        orphan.reset();  // its delete lands in the list too; the list is never handed over
        // One reference belongs to the texture and one to the recorded set-texture command.
        EXPECT_EQ(kept->handle->sharedCount(), 2);
    }
    // The pool went first and the engine after it; the records' references went with the list.
    EXPECT_EQ(kept->handle->sharedCount(), 1);
    // The weak pointer is empty only if discarding the list let go of the last references to the
    // orphan's handle.
    EXPECT_FALSE(orphanHandle);
}
