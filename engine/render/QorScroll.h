#pragma once
// One loaded scroll map at run time. Each frame the scroll places its chip layers around the
// camera (parallax, fixed offsets, endless auto-scroll and a per-row sine wave) and fills the
// visible window of chips into each layer's chip object; it runs the chip sequences and chip
// animations that rewrite chip definitions and the palette animations of the palette texture,
// and watches trigger grids whose bytes start scenery events (byte-coded command lists). The
// game asks it for chips, chip attributes with their slope shapes and room numbers.
//
// Every read of the scroll data goes through a bounds-checked view: a table that leads outside
// the data reads as absent, a chip outside its table as 0, and tree searches end after as many
// steps as the tree can hold records.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorByteView.h"
#include "engine/render/QorPaletteAnimePlayer.h"
#include "engine/render/QorSOMapChip.h"
#include "engine/render/QorTextureSet.h"

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <vector>

class QorResScroll;
class QorSceneGraph;

class QorScroll : public QorTask, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<QorScroll>;
    class QorLayer;
    class QorMapTaskLayer;
    class QorChipPlayer;
    class QorSequencePlayer;
    class QorCAnimePlayer;

    // The side of the square around the camera that the scroll engine fills with chips.
    static constexpr int32_t kDefaultViewSize = 864;
    // Scene-graph layers of chip layers: the scroll's own, and the shared one that layers with
    // bit 7 of their flags join.
    static constexpr uint8_t kOwnRenderPass = 16;
    static constexpr uint8_t kSharedRenderPass = 17;
    // The expanded chip grids of one scroll hold at most this many chips.
    static constexpr uint64_t kMaxGridChips = 1u << 24;
    // A player never advances more frames than this in one step.
    static constexpr uint32_t kMaxFramesPerStep = 1u << 16;
    static constexpr uint16_t kPlayOnce = 0x8000;

    // The header values the scroll works with; offsets are 0 where a part is absent.
    struct Header {
        uint32_t version = 0;
        uint32_t sequenceRecordSize = 0, sequenceFrameSize = 0;
        uint32_t chipTexelWidth = 0, chipTexelHeight = 0, chipScaleX = 0, chipScaleY = 0;
        uint32_t blockWidth = 0, blockHeight = 0, areaColumns = 0, areaRows = 0;
        uint32_t chipDefs = 0, chipAttrs = 0, blocks = 0, layerCount = 0, layers = 0, areaGrid = 0;
        uint32_t triggerLayerCount = 0, triggerLayers = 0, events = 0, sequences = 0;
        uint32_t textureWidth = 0, textureHeight = 0;
        uint32_t groupSize = 0, groups = 0, animRecordSize = 0, animFrameSize = 0, anims = 0;
        uint32_t paletteAnims = 0, renderPassHash = 0, hasAreaTable = 0, areaTable = 0;
    };
    // The header of scroll data, or nothing when it is too short or its chip, block or texture
    // sizes cannot be worked with (a size of 0, chip sizes that are not powers of two).
    static std::optional<Header> readHeader(const QorByteView& data);
    // Whether a scroll can be built from data with the view size: a sound header and a window
    // of chips that the 16-bit indices of a chip object can address.
    static bool canBuild(const QorSharedBuffer* data, int32_t viewSize);

    // What a trigger grid does with a new byte under the camera: returns a task that lives under
    // the scroll until the byte changes again, or null.
    using TriggerCallback = QorTask::SPtr (*)(QorMapTaskLayer& layer, QorScroll& scroll, uint32_t userWord,
                                              uint8_t byte);
    // The default: runs the scenery event whose id is the byte.
    static QorTask::SPtr runEventCallback(QorMapTaskLayer& layer, QorScroll& scroll, uint32_t userWord, uint8_t byte);

    // A scroll of the resource's data and texture set, or null when the resource holds no data
    // (still loading, failed) or none a scroll of the view size can be built from.
    static SPtr fromResource(const QorResScroll& resource, int32_t viewSize, float zScale, float zBase);

    // data must pass canBuild (the scroll engine checks). notRead is kept for the callers'
    // sake; the depth of a layer's chip object is its render pass x zScale + zBase.
    QorScroll(const QorSharedBuffer::SPtr& data, const QorSGraEng::QorTextureSet::SPtr& textureSet, int32_t viewSize,
              uint32_t notRead, float zScale, float zBase);
    ~QorScroll() override;
    const QorKEMTypeInfo* getKEMTypeInfo() const override;

    bool main(QorContext& context, Stack& entry) override;
    // Ends the scroll and takes it out of its task tree at once, so that a replaced scroll
    // leaves no chips behind for the frame being drawn.
    void endAndDetach();
    // One frame of the main coroutine.
    void frame();

    // The chip at a column and row of a layer (row 0 at the bottom); 0 outside.
    uint16_t getChip(uint32_t layer, int32_t column, int32_t row) const;
    void setChip(uint32_t layer, int32_t column, int32_t row, uint16_t chip);
    // The attribute of layer 0's chip at a world position: whole when the point lies in the
    // solid part of the chip's shape, with its low byte cleared above the surface, 0 for shape
    // codes 32 and above. Points off the grid are clamped to its edge.
    uint32_t getChipAttrAt(const QorVec3& position) const;
    // The highest solid row of a slope shape (1-15, 17-31) at column x of a chip of the given
    // size, counted from the chip's bottom row 0.
    static uint32_t slopeTopRow(uint32_t shape, uint32_t x, uint32_t chipWidth, uint32_t chipHeight);
    // The room number at a world position; 0 without room data.
    uint32_t getAreaAt(const QorVec3& position) const;

    void playSequence(uint32_t id);
    void stopSequence(uint32_t id);
    void playChipAnime(uint32_t id);
    void stopChipAnime(uint32_t id);
    // Executes the scenery event's commands; an unknown event does nothing.
    void runEvent(uint32_t eventId);

    void usePointMinFilter();
    void usePointMagFilter();
    void setLayerClipRect(float x, float y, float width, float height);

    // The layer the scenery commands address, or null when there is none of that number.
    QorLayer* layerAt(uint32_t index) const;
    // A chip definition (texture u of the left edge, v of the top edge); 0, 0 outside the table.
    void chipDef(uint32_t chip, float& u, float& v) const { chipDefs().read(chip, u, v); }
    // The chip definitions that lie inside the data, for reading many at a time.
    struct ChipDefs {
        const uint8_t* first = nullptr;
        uint64_t count = 0;
        void read(uint32_t chip, float& u, float& v) const {
            u = 0.0f;
            v = 0.0f;
            if (chip >= count) return;
            u = qorLoadF32(first + 8ull * chip);
            v = qorLoadF32(first + 8ull * chip + 4);
        }
    };
    ChipDefs chipDefs() const;
    // Copies one chip definition over another; nothing when either lies outside the data.
    void copyChipDef(uint32_t from, uint32_t to);
    const QorByteView& view() const { return view_; }
    const Header& header() const { return header_; }

    QorSharedBuffer::SPtr scrollData;
    QorSceneGraph* sceneGraph = nullptr;  // set by the owner
    uint32_t chipScale = 0;
    int32_t chipWidth = 0;
    int32_t chipHeight = 0;
    uint32_t chipsPerBlock = 0;
    std::vector<QorTSharedPointer<QorLayer>> layers;
    // Visited in descending layer flags; layers of equal flags in file order.
    std::multimap<uint8_t, QorTSharedPointer<QorLayer>> drawOrder;
    std::list<QorTSharedPointer<QorMapTaskLayer>> triggerLayers;
    std::map<uint32_t, QorTSharedPointer<QorSequencePlayer>> sequencePlayers;
    std::map<uint32_t, QorTSharedPointer<QorCAnimePlayer>> animPlayers;
    std::map<uint64_t, QorPaletteAnimePlayer::SPtr> palettePlayers;
    int32_t viewSize = 0;
    int32_t viewChipsX = 0;
    int32_t viewChipsY = 0;
    uint32_t words[3] = {0, 0, 0};
    uint8_t minFilterPoint = 1;
    uint8_t magFilterPoint = 1;
    QorSGraEng::QorTextureSet::SPtr textures;
    QorSGraEng::QorResTexture::SPtr paletteTexture;
    float zScale = 0.0f;
    float zBase = 0.0f;
    // Counts the changes of the layers' chips and of the chip definitions (setChip, copyChipDef).
    uint64_t chipGeneration = 0;
    uint8_t currentLayer = 0;
    uint32_t drawnLayers = 0;

private:
    QorCo coMain(QorCoArgs& args);
    void executeCommand(uint64_t at, uint8_t code);
    // The record of id in a tree of 32-bit ids and 16-bit child indices, or nothing.
    std::optional<uint64_t> findRecord(uint32_t table, uint32_t recordSize, uint32_t id) const;
    QorVec3 cameraPosition();

    QorByteView view_;
    Header header_;
    int32_t shiftX_ = 0;
    int32_t shiftY_ = 0;
};

class QorScroll::QorLayer : public QorTSharedInstance<QorScroll::QorLayer> {
public:
    using SPtr = QorTSharedPointer<QorLayer>;
    // Expands the layer record at recordOffset; a grid that would exceed the chip budget (or
    // whose data lies outside) is left empty.
    QorLayer(QorScroll& owner, uint64_t recordOffset, uint64_t& chipBudget);
    virtual ~QorLayer();

    // Auto-scroll and wave, once per frame before placing.
    void advance(float dt);
    // Places the layer and rewrites its chip object's quads for the camera position.
    void place(const QorVec3& camera);

    QorObjParams params;
    QorScroll* scroll;
    QorSOMapChip::SPtr chipObject;
    uint8_t visible = 1;
    QorVec3 viewPosition;
    QorVec3 baseOffset;
    float parallax[3] = {1.0f, 1.0f, 1.0f};
    QorVec3 scrollVelocity;
    float scrollWrap[2] = {0.0f, 0.0f};
    QorVec3 scrollOffset;
    float waveAmplitude[2] = {0.0f, 0.0f};
    QorVec3 waveSpeed;
    float waveFrequency[2] = {0.0f, 0.0f};
    QorVec3 wavePhase;
    QorSharedBuffer::SPtr vertexData;
    // A row of quads made before it is compared with the chip object's.
    std::vector<float> rowQuads;
    // What the quads were last placed from, when that is all they depend on (no wave).
    struct Placed {
        int32_t firstColumn = 0, firstRow = 0;
        uint64_t chipGeneration = 0;
        bool operator==(const Placed&) const = default;
    };
    std::optional<Placed> placed;
    uint64_t record = 0;
    uint8_t layerFlags = 0;
    std::vector<uint16_t> chips;
    uint8_t renderPass = kOwnRenderPass;
    int32_t columns = 0;
    int32_t rows = 0;
};

class QorScroll::QorMapTaskLayer : public QorTSharedInstance<QorScroll::QorMapTaskLayer> {
public:
    using SPtr = QorTSharedPointer<QorMapTaskLayer>;
    // Copies the grid of the trigger record at recordOffset; one that lies outside the data,
    // or has no columns, stays empty and never triggers.
    QorMapTaskLayer(QorScroll& owner, uint64_t recordOffset);
    virtual ~QorMapTaskLayer();

    // Looks at the byte under the camera; a new byte replaces the task and calls the callback.
    void update(const QorVec3& camera);

    QorScroll* scroll;
    QorSharedBuffer::SPtr grid;
    int32_t columns = 0;
    int32_t rows = 0;
    TriggerCallback callback = &QorScroll::runEventCallback;
    uint32_t userWord = 0;
    uint32_t words[4] = {0, 0, 0, 0};
    uint8_t lastByte = 255;
    QorTask::SPtr task;
};

// The timing both chip players share: frames of stored durations (0 counts as 1), a loop frame
// or the end after the last one; a frame is applied when it becomes current.
class QorScroll::QorChipPlayer : public QorTSharedInstance<QorScroll::QorChipPlayer> {
public:
    virtual ~QorChipPlayer();
    // Advances by dt; true when the player has ended (its last frame stays applied).
    bool step(float dt);
    void restart();

    QorScroll* scroll = nullptr;
    uint64_t record = 0;
    uint64_t frames = 0;
    uint32_t frameStride = 0;
    uint32_t frameCount = 0;
    uint16_t loopFrame = 0;
    float time = 0.0f;
    int32_t lastApplied = -1;
    uint32_t current = 0;

protected:
    virtual void apply(uint32_t frame) = 0;
    uint16_t frameWord(uint32_t frame, uint32_t at) const;
};

class QorScroll::QorSequencePlayer : public QorScroll::QorChipPlayer {
public:
    using SPtr = QorTSharedPointer<QorSequencePlayer>;
    QorSequencePlayer(QorScroll& owner, uint64_t recordOffset);

protected:
    // Copies chipCount definitions from the frame's source chip over those from the first chip.
    void apply(uint32_t frame) override;
};

class QorScroll::QorCAnimePlayer : public QorScroll::QorChipPlayer {
public:
    using SPtr = QorTSharedPointer<QorCAnimePlayer>;
    QorCAnimePlayer(QorScroll& owner, uint64_t recordOffset);

    uint64_t group = 0;

protected:
    // Copies the frame's set of source chips over the group's target chips.
    void apply(uint32_t frame) override;
};
