/*
 * Builds a scrolling chip map from a scroll resource and moves it with the camera. fromResource
 * checks the header, then the constructor unpacks the layers and trigger grids. In each frame the
 * trigger grids come first, and their callbacks can run events that change the layers; then the
 * visible layers are placed and put back into the scene graph; last, the players step. Sequence
 * and chip players edit chip definitions in the data and raise chipGeneration, which makes the
 * next placing rebuild the quads.
 */
#include "engine/render/QorScroll.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorWorkBase.h"
#include "engine/render/QorResRenderingPass.h"
#include "engine/render/QorResScroll.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/storage/QorSResPool.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t kEventRecordSize = 12;
constexpr uint8_t kNoEvent = 255;
constexpr uint16_t kNoRecord = 0xffff;
// The players read as far as the 32-bit word at offset 16 of a record, so a smaller record size
// would run into the next one.
constexpr uint32_t kChipRecordMin = 20;
constexpr uint32_t kFrameMin = 4;

// Command lengths by code; codes beyond the table end their event.
constexpr uint32_t kCommandLength[18] = {4, 4, 4, 4, 12, 4, 12, 28, 8, 8, 20, 20, 8, 8, 16, 8, 12, 12};
// Command 5 picks from these by index: with 1 the view crosses the layer as fast as the camera
// moves, with 0.25 at a quarter of that, and with 0 the camera's motion leaves the layer fixed on
// the screen.
constexpr float kParallaxFactor[5] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};

bool powerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

int32_t log2Of(uint32_t v) {
    int32_t s = 0;
    while ((1u << s) < v) ++s;
    return s;
}

// A world coordinate as a whole number that the chip arithmetic can shift and mask.
int32_t whole(float v) {
    // The negated tests also catch NaN, which goes to the lower bound; casting it or a value too
    // large for the integer would be undefined. The bounds of 2^30 leave room to add and subtract
    // afterwards. The cast cuts toward zero, so -0.5 becomes 0.
    if (!(v > -1073741824.0f)) return -1073741824;
    if (!(v < 1073741824.0f)) return 1073741824;
    return static_cast<int32_t>(v);
}

// A cell index of a grid: the truncated quotient, clamped into [0, count - 1].
int32_t clampedCell(float position, float cellSize, int32_t count) {
    const float q = position / cellSize;
    // NaN and negative positions land in cell 0. With cells of 256 and a count of 4, position 700
    // gives 2 and position 5000 gives 3. The count must be at least 1, which the callers check
    // first.
    if (!(q > 0.0f)) return 0;
    if (!(q < static_cast<float>(count))) return count - 1;
    return std::min(static_cast<int32_t>(q), count - 1);
}

uint64_t tableCapacity(const QorByteView& view, uint64_t table, uint32_t recordSize) {
    if (recordSize == 0 || table >= view.size()) return 0;
    return (view.size() - table) / recordSize;
}

// The surface height of a slope shape at x in a chip of height S; shapes 1-15 rise to the right,
// 17-31 are their mirrors. base is in eighths of the chip.
struct Slope {
    uint32_t base;
    uint32_t divisor;
};
constexpr Slope kSlopes[16] = {{0, 1}, {0, 1}, {0, 2}, {4, 2}, {0, 4}, {2, 4}, {4, 4}, {6, 4},
                               {0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}};

} // namespace

std::optional<QorScroll::Header> QorScroll::readHeader(const QorByteView& d) {
    Header h;
    if (!d.u32(0, h.version)) return std::nullopt;
    // Older layouts end with the word at 128 and version 140 adds two more, so the size is settled
    // here once and the reads below stay inside the data.
    if (!d.has(0, h.version >= 140 ? 140 : 132)) return std::nullopt;
    h.sequenceRecordSize = d.u32or0(8);
    h.sequenceFrameSize = d.u32or0(12);
    h.chipTexelWidth = d.u8or0(16);
    h.chipTexelHeight = d.u8or0(17);
    h.chipScaleX = d.u8or0(18);
    h.chipScaleY = d.u8or0(19);
    h.blockWidth = d.u8or0(20);
    h.blockHeight = d.u8or0(21);
    h.areaColumns = d.u8or0(22);
    h.areaRows = d.u8or0(23);
    h.chipDefs = d.u32or0(28);
    h.chipAttrs = d.u32or0(32);
    h.blocks = d.u32or0(40);
    h.layerCount = d.u32or0(44);
    h.layers = d.u32or0(48);
    h.areaGrid = d.u32or0(52);
    h.triggerLayerCount = d.u32or0(56);
    h.triggerLayers = d.u32or0(60);
    h.events = d.u32or0(64);
    h.sequences = d.u32or0(68);
    h.textureWidth = d.u16or0(72);
    h.textureHeight = d.u16or0(74);
    if (h.version >= 108) {
        h.groupSize = d.u32or0(88);
        h.groups = d.u32or0(92);
        h.animRecordSize = d.u32or0(96);
        h.animFrameSize = d.u32or0(100);
        h.anims = d.u32or0(104);
    }
    if (h.version >= 132) h.paletteAnims = d.u32or0(128);
    h.renderPassHash = d.u32or0(120);
    if (h.version >= 140) {
        h.hasAreaTable = d.u32or0(132);
        h.areaTable = d.u32or0(136);
    }
    // The constructor turns the chip size into shifts and masks, which only work for powers of
    // two: 16 texels at scale 2 give 32, while 16 at scale 3 give 48 and are refused.
    if (!powerOfTwo(h.chipTexelWidth * h.chipScaleX) || !powerOfTwo(h.chipTexelHeight * h.chipScaleY)) return std::nullopt;
    // These sizes are divisors later on, and a texture width of 0 also serves the constructor as
    // the sign of a refused header.
    if (h.blockWidth == 0 || h.blockHeight == 0 || h.textureWidth == 0 || h.textureHeight == 0) return std::nullopt;
    return h;
}

bool QorScroll::canBuild(const QorSharedBuffer* data, int32_t size) {
    if (data == nullptr || size <= 0) return false;
    const std::optional<Header> h = readHeader(QorByteView(data->data, data->size));
    if (!h) return false;
    // The visible window has to fit one chip object: chips of 32 by 32 in a view of 864 make 27 *
    // 27 = 729.
    const uint64_t chips = uint64_t(size / int32_t(h->chipTexelWidth * h->chipScaleX)) *
                           uint64_t(size / int32_t(h->chipTexelHeight * h->chipScaleY));
    return chips <= QorSOMapChip::kMaxChips;
}

QorTask::SPtr QorScroll::runEventCallback(QorMapTaskLayer&, QorScroll& scroll, uint32_t, uint8_t byte) {
    // Fits the call that a trigger layer makes, so that a grid byte can name an event. The null
    // task tells update that there is nothing to add or to remove later.
    scroll.runEvent(byte);
    return QorTask::SPtr();
}

QorScroll::SPtr QorScroll::fromResource(const QorResScroll& resource, int32_t size, float depthScale,
                                        float depthBase) {
    QorSharedBuffer::SPtr data;
    QorSGraEng::QorTextureSet::SPtr textures;
    {
        // Both references are copied under one lock so that they belong together; the building
        // afterwards works on the copies and need not hold it.
        QorScopedLock guard(sharedReferenceLock());
        data = resource.data;
        textures = resource.textures;
    }
    if (!canBuild(data.get(), size)) return SPtr();
    return SPtr(new QorScroll(data, textures, size, 0, depthScale, depthBase));
}

void QorScroll::endAndDetach() {
    requestEnd();
    if (parentNode() != nullptr) removeFromParent(true);
}

QorScroll::QorScroll(const QorSharedBuffer::SPtr& data, const QorSGraEng::QorTextureSet::SPtr& textureSet,
                     int32_t size, uint32_t notRead, float depthScale, float depthBase)
    : scrollData(data), viewSize(size), textures(textureSet), zScale(depthScale), zBase(depthBase) {
    (void)notRead;
    if (data) view_ = QorByteView(data->data, data->size);
    header_ = readHeader(view_).value_or(Header{});
    // readHeader lets no zero width through, so zero means that the header was refused; returning
    // here leaves the scroll without layers and avoids the divisions by the chip size below.
    if (header_.textureWidth == 0) return;
    chipScale = header_.chipScaleX * header_.chipScaleY;
    chipWidth = static_cast<int32_t>(header_.chipTexelWidth * header_.chipScaleX);
    chipHeight = static_cast<int32_t>(header_.chipTexelHeight * header_.chipScaleY);
    chipsPerBlock = header_.blockWidth * header_.blockHeight;
    shiftX_ = log2Of(static_cast<uint32_t>(chipWidth));
    shiftY_ = log2Of(static_cast<uint32_t>(chipHeight));
    viewChipsX = std::max(viewSize, 0) / chipWidth;
    viewChipsY = std::max(viewSize, 0) / chipHeight;
    if (textures) paletteTexture = textures->getTexture(hashName("PALETTE"));

    // One budget for the whole map: each layer takes its chips from it in file order, and one that
    // needs more than is left stays empty while a smaller one after it can still fit.
    uint64_t budget = kMaxGridChips;
    const uint64_t layerCount = std::min<uint64_t>(header_.layerCount, tableCapacity(view_, header_.layers, 8));
    for (uint64_t i = 0; i < layerCount; ++i) {
        QorLayer::SPtr layer(new QorLayer(*this, header_.layers + 8 * i, budget));
        // A map with events starts hidden, and command 1 of an event shows a layer.
        if (header_.events != 0) layer->visible = 0;
        layers.push_back(layer);
        // The key counts down from 255: flag byte 128 gives 127, flag byte 0 gives 255. frame
        // visits the layers in this container's order and re-inserts them one by one, so the order
        // decides which is drawn first among layers that share a render pass.
        drawOrder.emplace(static_cast<uint8_t>(255 - layer->layerFlags), layer);
    }
    const uint64_t triggerCount =
        std::min<uint64_t>(header_.triggerLayerCount, tableCapacity(view_, header_.triggerLayers, 8));
    for (uint64_t i = 0; i < triggerCount; ++i)
        triggerLayers.emplace_back(new QorMapTaskLayer(*this, header_.triggerLayers + 8 * i));
}

QorScroll::~QorScroll() {
    QorScopedLock guard(sharedReferenceLock());
    for (QorMapTaskLayer::SPtr& t : triggerLayers) t->task.reset();
    triggerLayers.clear();
    palettePlayers.clear();
    animPlayers.clear();
    sequencePlayers.clear();
    drawOrder.clear();
    for (QorLayer::SPtr& layer : layers) {
        if (layer->chipObject) layer->chipObject->unlink();
    }
    layers.clear();
    paletteTexture.reset();
    textures.reset();
    scrollData.reset();
}

const QorKEMTypeInfo* QorScroll::getKEMTypeInfo() const { return &QorTask::MyKEMTypeInfo(); }

bool QorScroll::main(QorContext& context, Stack& entry) { return qorCoRun<&QorScroll::coMain>(this, context, entry); }

QorCo QorScroll::coMain(QorCoArgs&) {
    for (;;) {
        frame();
        co_await qorNextFrame();
    }
}

QorVec3 QorScroll::cameraPosition() {
    QorObjParams* camera = QorObjParams::parent;
    if (camera == nullptr) return QorVec3();
    // The parent's matrix takes the world into the camera's space, so its inverse has the camera's
    // position in the translation row. X and y are cut to whole units and z is kept; without a
    // camera or an inverse the view stands at the origin.
    const std::optional<QorMatrix> inverse = camera->getWorldMatrix().inverse();
    if (!inverse) return QorVec3();
    return QorVec3(std::trunc(inverse->m[3][0]), std::trunc(inverse->m[3][1]), inverse->m[3][2]);
}

void QorScroll::frame() {
    const float dt = getTimeScale() * (QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f);
    const QorVec3 camera = cameraPosition();
    for (const QorMapTaskLayer::SPtr& trigger : triggerLayers) trigger->update(camera);

    drawnLayers = 0;
    for (auto& [order, layer] : drawOrder) {
        (void)order;
        QorSOMapChip* chip = layer->chipObject.get();
        if (layer->visible == 0) {
            // A hidden layer is neither advanced nor placed: its scrolling and wave stand still
            // until it is shown again.
            chip->unlink();
            continue;
        }
        layer->advance(dt);
        layer->place(camera);
        if (sceneGraph != nullptr && layer->renderPass < QorSceneGraph::kLayerCount) {
            sceneGraph->moveToLayer(chip, layer->renderPass);
        } else {
            chip->unlink();
        }
        ++drawnLayers;
    }

    for (auto it = sequencePlayers.begin(); it != sequencePlayers.end();) {
        // The local reference keeps the player alive while its entry is erased. Chip definitions
        // written here show from the next frame, as the layers have already been placed.
        QorSequencePlayer::SPtr player = it->second;
        it = player->step(dt) ? sequencePlayers.erase(it) : std::next(it);
    }
    for (auto it = animPlayers.begin(); it != animPlayers.end();) {
        QorCAnimePlayer::SPtr player = it->second;
        it = player->step(dt) ? animPlayers.erase(it) : std::next(it);
    }
    for (auto it = palettePlayers.begin(); it != palettePlayers.end();) {
        QorPaletteAnimePlayer::SPtr player = it->second;
        // A player that ended in this step goes without writing: the row it reached is not shown.
        const bool ended = player->step(dt) != 0;
        if (!ended && player->changed != 0 && paletteTexture) player->writeCurrentRow(*paletteTexture);
        it = ended ? palettePlayers.erase(it) : std::next(it);
    }
}

QorScroll::QorLayer* QorScroll::layerAt(uint32_t index) const {
    return index < layers.size() ? layers[index].get() : nullptr;
}

uint16_t QorScroll::getChip(uint32_t layer, int32_t column, int32_t row) const {
    const QorLayer* l = layerAt(layer);
    if (l == nullptr || column < 0 || row < 0 || column >= l->columns || row >= l->rows) return 0;
    return l->chips[static_cast<size_t>(row) * l->columns + column];
}

void QorScroll::setChip(uint32_t layer, int32_t column, int32_t row, uint16_t chip) {
    QorLayer* l = layerAt(layer);
    if (l == nullptr || column < 0 || row < 0 || column >= l->columns || row >= l->rows) return;
    l->chips[static_cast<size_t>(row) * l->columns + column] = chip;
    // Without this a still layer would keep its old quads, because place compares the generation
    // it last built for.
    ++chipGeneration;
}

QorScroll::ChipDefs QorScroll::chipDefs() const {
    ChipDefs defs;
    if (header_.chipDefs == 0 || !view_.has(header_.chipDefs, 0)) return defs;
    defs.first = view_.data() + header_.chipDefs;
    defs.count = (view_.size() - header_.chipDefs) / 8;
    return defs;
}

void QorScroll::copyChipDef(uint32_t from, uint32_t to) {
    const uint64_t source = uint64_t(header_.chipDefs) + 8ull * from;
    const uint64_t target = uint64_t(header_.chipDefs) + 8ull * to;
    if (header_.chipDefs == 0 || !view_.has(source, 8) || !view_.has(target, 8)) return;
    // This edits the buffer that the resource also refers to, so the change stays when the scroll
    // is gone. memmove allows for from and to being the same.
    std::memmove(scrollData->data + target, scrollData->data + source, 8);
    ++chipGeneration;
}

uint32_t QorScroll::getChipAttrAt(const QorVec3& p) const {
    const QorLayer* layer = layerAt(0);
    if (layer == nullptr || layer->columns == 0 || layer->rows == 0) return 0;
    const int32_t px = whole(p.x), py = whole(p.y);
    int32_t column = px >> shiftX_, row = py >> shiftY_;
    int32_t x = px & (chipWidth - 1), y = py & (chipHeight - 1);
    // Outside the map the nearest edge counts: with 10 columns of 32, x = 400 gives column 12,
    // which becomes column 9 at pixel 31, and x = -5 becomes column 0 at pixel 0.
    if (px < 0) column = 0, x = 0;
    else if (column >= layer->columns) column = layer->columns - 1, x = chipWidth - 1;
    if (py < 0) row = 0, y = 0;
    else if (row >= layer->rows) row = layer->rows - 1, y = chipHeight - 1;

    const uint16_t chip = layer->chips[static_cast<size_t>(row) * layer->columns + column];
    const uint32_t attr = header_.chipAttrs != 0 ? view_.u32or0(uint64_t(header_.chipAttrs) + 4ull * chip) : 0;
    const uint32_t shape = attr & 0xff;
    if (shape >= 32) return 0;
    if (shape == 0 || shape == 16) return attr;
    const uint32_t h = slopeTopRow(shape, static_cast<uint32_t>(x), static_cast<uint32_t>(chipWidth),
                                   static_cast<uint32_t>(chipHeight));
    // Up to the surface the attribute is whole; above it the shape byte is cleared and the other
    // flags remain. Shape 4 in a chip of 32 gives 20 / 4 = 5 at x = 20: y = 5 still meets the
    // slope, y = 6 does not.
    return static_cast<uint32_t>(y) <= h ? attr : attr & ~0xffu;
}

uint32_t QorScroll::slopeTopRow(uint32_t shape, uint32_t x, uint32_t chipWidth, uint32_t chipHeight) {
    // Shape 7 starts at 6 eighths and rises 1 in 4: at x = 20 in a chip of 32 by 32 that is 24 + 5
    // = 29. Its mirror 23 measures from the right edge, 32 - 20 - 1 = 11, which gives 24 + 2 = 26.
    const uint32_t run = shape < 16 ? x : chipWidth - x - 1;
    const Slope& slope = kSlopes[shape & 15];
    return slope.base * chipHeight / 8 + run / slope.divisor;
}

uint32_t QorScroll::getAreaAt(const QorVec3& p) const {
    const float blockW = static_cast<float>(header_.blockWidth) * chipWidth;
    const float blockH = static_cast<float>(header_.blockHeight) * chipHeight;
    if (header_.version < 140) {
        const int32_t columns = static_cast<int32_t>(header_.areaColumns), rows = static_cast<int32_t>(header_.areaRows);
        if (header_.areaGrid == 0 || columns == 0 || rows == 0) return 0;
        const int32_t c = clampedCell(p.x, blockW, columns), r = clampedCell(p.y, blockH, rows);
        return view_.u8or0(uint64_t(header_.areaGrid) + uint64_t(r) * columns + c);
    }
    if (header_.hasAreaTable == 0 || header_.areaTable == 0) return 0;
    const int32_t columns = view_.u8or0(header_.areaTable), rows = view_.u8or0(uint64_t(header_.areaTable) + 1);
    if (columns == 0 || rows == 0) return 0;
    // The cells lie at an offset from the start of the data, not of this table, and are 32-bit
    // words here instead of bytes.
    const uint32_t cells = view_.u32or0(uint64_t(header_.areaTable) + 4);
    const int32_t c = clampedCell(p.x, blockW, columns), r = clampedCell(p.y, blockH, rows);
    return view_.u32or0(uint64_t(cells) + 4ull * (uint64_t(r) * columns + c));
}

std::optional<uint64_t> QorScroll::findRecord(uint32_t table, uint32_t recordSize, uint32_t id) const {
    if (table == 0 || recordSize < kChipRecordMin) return std::nullopt;
    // The records form a search tree with its root at index 0: the key at 0, the link for smaller
    // ids at 4, for larger ones at 6. Links are 16-bit, which bounds the capacity, and counting
    // the steps against it ends a search whose links run in a circle.
    const uint64_t capacity = std::min<uint64_t>(tableCapacity(view_, table, recordSize), 0x10000);
    uint64_t index = 0;
    for (uint64_t step = 0; step < capacity && index < capacity; ++step) {
        const uint64_t at = table + index * recordSize;
        const uint32_t key = view_.u32or0(at);
        if (key == id) return at;
        const uint16_t next = view_.u16or0(at + (id < key ? 4 : 6));
        if (next == kNoRecord) return std::nullopt;
        index = next;
    }
    return std::nullopt;
}

void QorScroll::playSequence(uint32_t id) {
    const std::optional<uint64_t> record = findRecord(header_.sequences, header_.sequenceRecordSize, id);
    if (!record) return;
    auto found = sequencePlayers.find(id);
    if (found != sequencePlayers.end()) found->second->restart();
    else sequencePlayers[id] = new QorSequencePlayer(*this, *record);
}

void QorScroll::stopSequence(uint32_t id) { sequencePlayers.erase(id); }

void QorScroll::playChipAnime(uint32_t id) {
    const std::optional<uint64_t> record = findRecord(header_.anims, header_.animRecordSize, id);
    if (!record) return;
    auto found = animPlayers.find(id);
    if (found != animPlayers.end()) found->second->restart();
    else animPlayers[id] = new QorCAnimePlayer(*this, *record);
}

void QorScroll::stopChipAnime(uint32_t id) { animPlayers.erase(id); }

void QorScroll::runEvent(uint32_t eventId) {
    if (header_.events == 0) return;
    // Indices are bytes, so no tree holds more than 255 records.
    uint64_t index = 0;
    std::optional<uint64_t> record;
    // The same kind of tree as in findRecord, with byte links at 1 and 2. The step limit ends a
    // circle of links, and a record outside the data ends the event.
    for (uint32_t step = 0; step < 256 && index != kNoEvent; ++step) {
        const uint64_t at = uint64_t(header_.events) + index * kEventRecordSize;
        if (!view_.has(at, kEventRecordSize)) return;
        const uint32_t key = view_.u8or0(at);
        if (key == eventId) {
            record = at;
            break;
        }
        index = view_.u8or0(at + (eventId < key ? 1 : 2));
    }
    if (!record) return;
    const uint32_t count = view_.u32or0(*record + 4);
    uint64_t at = uint64_t(header_.events) + view_.u32or0(*record + 8);
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t code = 0;
        // An unknown code gives no length to skip, so the rest of the list is given up; commands
        // already run stay in effect. Each command has at least 4 bytes, so even a huge count ends
        // with the data.
        if (!view_.u8(at, code) || code >= std::size(kCommandLength)) return;
        if (!view_.has(at, kCommandLength[code])) return;
        executeCommand(at, code);
        at += kCommandLength[code];
    }
}

void QorScroll::executeCommand(uint64_t at, uint8_t code) {
    // runEvent has checked that the command's full length is there: code 7, the longest, has 28
    // bytes, and its last float starts at 24.
    const uint8_t b1 = view_.u8or0(at + 1), b2 = view_.u8or0(at + 2);
    const auto f = [&](uint64_t offset) { return view_.f32or0(at + offset); };
    const auto w = [&](uint64_t offset) { return view_.u32or0(at + offset); };
    if (code == 0) {
        // The choice is kept in the scroll, so it holds for later commands and later events until
        // the next code 0.
        currentLayer = b1;
        return;
    }
    switch (code) {
    case 8: playSequence(w(4)); return;
    case 9: stopSequence(w(4)); return;
    case 12: playChipAnime(w(4)); return;
    case 13: stopChipAnime(w(4)); return;
    case 16:
    case 17: {
        const uint32_t a = w(4), b = w(8);
        const uint32_t high = (uint32_t(b1) << 24) | (a >> 8);
        const uint32_t low = ((a >> 4) << 28) | (b >> 4);
        // The key joins b1, the upper 28 bits of a and the upper 28 bits of b: 2, 0x12345678 and
        // 0x9ABCDEF0 give 0x0212345679ABCDEF. The low 4 bits of a and b do not tell players apart.
        // A player already running under the key goes on undisturbed, unlike a sequence, which
        // starts over.
        const uint64_t key = (uint64_t(high) << 32) | low;
        if (code == 17) {
            palettePlayers.erase(key);
        } else if (palettePlayers.find(key) == palettePlayers.end()) {
            palettePlayers[key] = new QorPaletteAnimePlayer(scrollData, header_.paletteAnims, a, b, b1);
        }
        return;
    }
    default: break;
    }
    // The rest change the current layer; one that does not exist is left alone.
    QorLayer* layer = layerAt(currentLayer);
    if (layer == nullptr) return;
    QorSOMapChip& chip = *layer->chipObject;
    switch (code) {
    case 1: layer->visible = b1; break;
    case 2: layer->renderPass = b1; break;
    case 3: chip.blendMode = b1; break;
    case 4: layer->baseOffset = QorVec3(f(4), f(8), 0.0f); break;
    case 5:
        // An index beyond the table leaves its axis as it is.
        if (b1 < std::size(kParallaxFactor)) layer->parallax[0] = kParallaxFactor[b1];
        if (b2 < std::size(kParallaxFactor)) layer->parallax[1] = kParallaxFactor[b2];
        layer->parallax[2] = 0.0f;
        break;
    case 6:
        layer->scrollVelocity = QorVec3(f(4), f(8), 0.0f);
        // The scroll repeats after b1 by b2 blocks: 2 blocks of 8 chips of 32 make a wrap of 512.
        // If both are 0, advance holds the offset at zero and the layer stops scrolling by itself.
        layer->scrollWrap[0] = static_cast<float>(header_.blockWidth * static_cast<uint32_t>(chipWidth) * b1);
        layer->scrollWrap[1] = static_cast<float>(header_.blockHeight * static_cast<uint32_t>(chipHeight) * b2);
        layer->scrollOffset = QorVec3();
        break;
    case 7:
        layer->waveAmplitude[0] = f(4);
        layer->waveAmplitude[1] = f(16);
        layer->waveSpeed = QorVec3(f(8), f(20), 0.0f);
        layer->waveFrequency[0] = f(12);
        layer->waveFrequency[1] = f(24);
        layer->wavePhase = QorVec3();
        break;
    case 10: chip.modColor = {f(4), f(8), f(12), f(16)}; break;
    case 11: chip.addColor = {f(4), f(8), f(12), f(16)}; break;
    case 14:
        layer->parallax[0] = f(4);
        layer->parallax[1] = f(8);
        layer->parallax[2] = 0.0f;
        break;
    case 15: {
        const uint32_t key = w(4);
        // Key 0 takes the layer's shader set away; a pass or set that cannot be found leaves the
        // present one in place.
        if (key == 0) {
            chip.shaderSet.reset();
            break;
        }
        QorSResPool* pool = QorSResPool::instance();
        auto* pass = dynamic_cast<QorSceneGraph::QorResRenderingPass*>(
            pool != nullptr ? pool->findResource(header_.renderPassHash) : nullptr);
        if (pass == nullptr) break;
        if (QorSceneGraph::QorShaderSet* set = pass->findShaderSet(key)) chip.shaderSet = set;
        break;
    }
    default: break;
    }
}

void QorScroll::usePointMinFilter() {
    minFilterPoint = 0;
    for (const QorLayer::SPtr& layer : layers) layer->chipObject->minFilter = 0;
}

void QorScroll::usePointMagFilter() {
    magFilterPoint = 0;
    for (const QorLayer::SPtr& layer : layers) layer->chipObject->magFilter = 0;
}

void QorScroll::setLayerClipRect(float x, float y, float width, float height) {
    for (const QorLayer::SPtr& layer : layers) {
        float* r = layer->chipObject->clipRect;
        r[0] = x;
        r[1] = y;
        r[2] = width;
        r[3] = height;
    }
}

// ---- layers ----

QorScroll::QorLayer::QorLayer(QorScroll& owner, uint64_t recordOffset, uint64_t& chipBudget)
    : scroll(&owner), record(recordOffset) {
    const QorByteView& v = owner.view();
    const Header& h = owner.header();
    params.parent = &owner;
    const uint32_t widthInBlocks = v.u8or0(recordOffset), heightInBlocks = v.u8or0(recordOffset + 1);
    layerFlags = v.u8or0(recordOffset + 2);
    if ((layerFlags & 0x80) != 0) renderPass = kSharedRenderPass;
    const uint32_t indices = v.u32or0(recordOffset + 4);
    const uint64_t cells = uint64_t(widthInBlocks) * heightInBlocks;
    const uint64_t chipCount = cells * owner.chipsPerBlock;
    // Four by two blocks of 8 by 8 chips need 8 block indices, 16 bytes, and 512 chips of the
    // budget. When either does not fit, the layer gets no chips and the budget is left as it was.
    if (chipCount <= chipBudget && v.has(indices, cells * 2)) {
        chipBudget -= chipCount;
        columns = static_cast<int32_t>(widthInBlocks * h.blockWidth);
        rows = static_cast<int32_t>(heightInBlocks * h.blockHeight);
        chips.assign(chipCount, 0);
        const int32_t bw = static_cast<int32_t>(h.blockWidth), bh = static_cast<int32_t>(h.blockHeight);
        // The file lists block rows and each block's chip rows from the top; the grid's row 0 is
        // the bottom one. Columns keep their order.
        for (uint32_t i = 0; i < heightInBlocks; ++i) {
            const int32_t base = static_cast<int32_t>(heightInBlocks - 1 - i) * bh;
            for (uint32_t k = 0; k < widthInBlocks; ++k) {
                const uint16_t block = v.u16or0(indices + 2 * (uint64_t(i) * widthInBlocks + k));
                const uint64_t first = uint64_t(h.blocks) + 2ull * block * owner.chipsPerBlock;
                for (int32_t r = 0; r < bh; ++r) {
                    // With 3 block rows of 8, the first row of the first block lands on 16 + 8 - 1
                    // = 23 and the last row of the last block on 0.
                    const int32_t row = base + bh - 1 - r;
                    for (int32_t c = 0; c < bw; ++c) {
                        const uint16_t chip = h.blocks != 0 ? v.u16or0(first + 2 * (uint64_t(r) * bw + c)) : 0;
                        chips[static_cast<size_t>(row) * columns + static_cast<int32_t>(k) * bw + c] = chip;
                    }
                }
            }
        }
    }
    // The window fills viewChipsX by viewChipsY chips, each CW by CH.
    chipObject = new QorSOMapChip(static_cast<uint32_t>(owner.viewChipsX * owner.viewChipsY));
    chipObject->textureSet = owner.textures;
    // The chip object hangs below params, and params below the scroll, so place can move the layer
    // and its chips separately.
    chipObject->parent = &params;
    vertexData = chipObject->getVertexData();
}

QorScroll::QorLayer::~QorLayer() {
    QorScopedLock guard(sharedReferenceLock());
    // params is a member of the layer, so a chip object still held elsewhere would otherwise point
    // into the destroyed layer.
    if (chipObject) chipObject->parent = nullptr;
    vertexData.reset();
    chipObject.reset();
}

void QorScroll::QorLayer::advance(float dt) {
    if (scrollWrap[0] != 0.0f || scrollWrap[1] != 0.0f) {
        scrollOffset = scrollOffset + scrollVelocity * dt;
        float* axes[2] = {&scrollOffset.x, &scrollOffset.y};
        for (int a = 0; a < 2; ++a) {
            float& offset = *axes[a];
            const float wrap = scrollWrap[a];
            // An offset that became infinite or NaN would never recover, so it starts again from
            // zero. A wrap of 0 on one axis lets that axis run on without repeating; with 512, an
            // offset of 520 becomes 8 and -520 becomes -8.
            if (!std::isfinite(offset)) offset = 0.0f;
            // One repeat is as good as many: the offset stays within [-wrap, wrap].
            if (wrap > 0.0f && (offset < -wrap || offset > wrap)) offset = std::fmod(offset, wrap);
        }
    } else {
        scrollOffset = QorVec3();
    }
    if (waveAmplitude[0] != 0.0f || waveAmplitude[1] != 0.0f) wavePhase = wavePhase + waveSpeed * dt;
}

void QorScroll::QorLayer::place(const QorVec3& c) {
    QorScroll& s = *scroll;
    const QorVec3 p = QorVec3(c.x * parallax[0], c.y * parallax[1], c.z) + baseOffset + scrollOffset;
    viewPosition = p;
    params.localMatrix.setTranslation(c - p);

    const int32_t px = whole(p.x), py = whole(p.y);
    const int32_t cw = s.chipWidth, ch = s.chipHeight;
    // The mask and the shift agree below zero as well: -5 with chips of 32 gives column -1 and
    // rest 27, and -32 + 27 is -5 again.
    const int32_t restX = px & (cw - 1), restY = py & (ch - 1);
    // The chip object sits at -(P mod CW), -(P mod CH) in the camera's frame; the layer's own
    // block lies at c - P below a scroll that hangs under the camera, so the local position
    // takes both back out.
    const float depth = static_cast<float>(renderPass) * s.zScale + s.zBase;
    // With the camera at 100 and a parallax of 0.5, p is 50 and the layer stands at 100 - 50 = 50.
    // Chips of 32 leave a rest of 18, so the chip object stands at 50 - 18 = 32 in it, together
    // 82, which is 18 short of the camera.
    chipObject->localMatrix.setTranslation(
        QorVec3(p.x - static_cast<float>(restX), p.y - static_cast<float>(restY), p.z + depth));

    const int32_t nx = s.viewChipsX, ny = s.viewChipsY;
    const int32_t firstColumn = (px >> s.shiftX_) - nx / 2;
    const int32_t firstRow = (py >> s.shiftY_) - ny / 2;
    const float left = -static_cast<float>((nx / 2) * cw), bottom = -static_cast<float>((ny / 2) * ch);
    const Header& h = s.header();
    const float tw = static_cast<float>(h.textureWidth), th = static_cast<float>(h.textureHeight);
    // The texel size of a chip, inset by 1/256 texel on every side.
    const float spanU = static_cast<float>(h.chipTexelWidth) / tw, spanV = static_cast<float>(h.chipTexelHeight) / th;
    const float insetU = 1.0f / (256.0f * tw), insetV = 1.0f / (256.0f * th);

    const bool waveX = waveAmplitude[0] != 0.0f, waveY = waveAmplitude[1] != 0.0f;
    // Without a wave the quads follow from the first chip column and row and from the chips and
    // their definitions alone: while the view stays within one chip they are as they were.
    const Placed placing{firstColumn, firstRow, s.chipGeneration};
    // The matrices above are set before this return because the rest within a chip changes even
    // when the quads do not.
    if (!waveX && !waveY && placed && *placed == placing) return;
    // A layer with a wave never records a placement, so the quads are rebuilt once more after the
    // wave ends and lose its bend.
    placed.reset();
    auto waveOf = [&](int32_t n, float& offX, float& offY) {
        const float fn = static_cast<float>(n);
        offX = waveX ? std::sin(waveFrequency[0] * fn + wavePhase.x) * waveAmplitude[0] : 0.0f;
        offY = waveY ? std::sin(waveFrequency[1] * fn + wavePhase.y) * waveAmplitude[1] : 0.0f;
    };

    float* out = reinterpret_cast<float*>(vertexData->data);
    const uint32_t capacity = vertexData->size / QorSOMapChip::kChipBytes;
    const ChipDefs defs = s.chipDefs();
    // The quads mostly stay as they were (until the view crosses a chip): each row is made
    // aside and written only when it changed, and the chip object takes a new snapshot only
    // after a change.
    bool changed = false;
    rowQuads.resize(static_cast<size_t>(std::max(nx, 0)) * 20);
    float* made = rowQuads.data();
    float belowY = 0.0f;
    for (int32_t j = 0; j < ny; ++j) {
        float offX = 0.0f, offY = 0.0f;
        waveOf(j, offX, offY);
        const int32_t row = firstRow + j;
        // The bottom edge takes the offset that the row below gave its top edge, so the rows stay
        // joined when the wave lifts them. The lowest row has none below it and keeps a straight
        // base.
        const float y0 = bottom + static_cast<float>(j * ch) + belowY;
        const float y1 = bottom + static_cast<float>((j + 1) * ch) + offY;
        const uint32_t rowStart = static_cast<uint32_t>(j * nx);
        if (rowStart >= capacity) break;
        const int32_t count = static_cast<int32_t>(std::min<uint32_t>(static_cast<uint32_t>(nx), capacity - rowStart));
        // The quads [from, to) lie on the layer; those beyond it have no area.
        int32_t from = 0, to = 0;
        if (row >= 0 && row < rows) {
            // With firstColumn = -10, 27 quads and a layer of 12 columns, from is 10 and to is 22,
            // which shows columns 0 to 11. A view wholly beside the layer gives from = to.
            from = std::clamp(-firstColumn, 0, count);
            to = std::clamp(columns - firstColumn, from, count);
        }
        std::fill(made, made + static_cast<size_t>(from) * 20, 0.0f);
        std::fill(made + static_cast<size_t>(to) * 20, made + static_cast<size_t>(count) * 20, 0.0f);
        const size_t rowChips = static_cast<size_t>(row) * columns;
        for (int32_t i = from; i < to; ++i) {
            float u = 0.0f, v = 0.0f;
            defs.read(chips[rowChips + static_cast<size_t>(firstColumn + i)], u, v);
            const float x0 = left + static_cast<float>(i * cw) + offX, x1 = x0 + static_cast<float>(cw);
            const float uL = u + insetU, uR = u + spanU - insetU, vT = v - insetV, vB = v - spanV + insetV;
            // The corners bottom left, top left, top right, bottom right, as {x, y, z, u, v}.
            float* q = made + static_cast<size_t>(i) * 20;
            q[0] = x0, q[1] = y0, q[2] = 0.0f, q[3] = uL, q[4] = vB;
            q[5] = x0, q[6] = y1, q[7] = 0.0f, q[8] = uL, q[9] = vT;
            q[10] = x1, q[11] = y1, q[12] = 0.0f, q[13] = uR, q[14] = vT;
            q[15] = x1, q[16] = y0, q[17] = 0.0f, q[18] = uR, q[19] = vB;
        }
        float* target = out + static_cast<size_t>(rowStart) * 20;
        const size_t bytes = static_cast<size_t>(count) * QorSOMapChip::kChipBytes;
        if (std::memcmp(target, made, bytes) != 0) {
            std::memcpy(target, made, bytes);
            changed = true;
        }
        belowY = offY;
    }
    if (changed) chipObject->markVertexDataChanged();
    if (!waveX && !waveY) placed = placing;
}

// ---- trigger grids ----

QorScroll::QorMapTaskLayer::QorMapTaskLayer(QorScroll& owner, uint64_t recordOffset) : scroll(&owner) {
    const QorByteView& v = owner.view();
    const uint32_t cols = v.u8or0(recordOffset), rowCount = v.u8or0(recordOffset + 1);
    const uint32_t offset = v.u32or0(recordOffset + 4);
    const uint64_t size = uint64_t(cols) * rowCount;
    // Without a usable grid the layer stays inert, since update returns at once. The rows keep the
    // file's order, with the first at the smallest y, while QorLayer turns its rows over.
    if (size == 0 || !v.has(offset, size)) return;
    grid = new QorSharedBuffer(static_cast<uint32_t>(size));
    std::memcpy(grid->data, v.data() + offset, size);
    columns = static_cast<int32_t>(cols);
    rows = static_cast<int32_t>(size / cols);
}

QorScroll::QorMapTaskLayer::~QorMapTaskLayer() {
    QorScopedLock guard(sharedReferenceLock());
    task.reset();
    grid.reset();
}

void QorScroll::QorMapTaskLayer::update(const QorVec3& c) {
    if (!grid || columns == 0 || rows == 0) return;
    const Header& h = scroll->header();
    const int32_t column = clampedCell(c.x, static_cast<float>(h.blockWidth) * scroll->chipWidth, columns);
    const int32_t row = clampedCell(c.y, static_cast<float>(h.blockHeight) * scroll->chipHeight, rows);
    const uint8_t byte = grid->data[static_cast<size_t>(row) * columns + column];
    // Crossing into a cell with the same byte changes nothing: the callback is for a new value,
    // not for a new cell.
    if (byte == lastByte) return;
    if (task) {
        // The member is cleared before the removal, so whatever runs during it finds no task here,
        // and the local reference keeps the task alive until it is out of the tree.
        QorTask::SPtr old = task;
        task.reset();
        old->removeFromParent(true);
    }
    lastByte = byte;
    QorTask::SPtr started = callback != nullptr ? callback(*this, *scroll, userWord, byte) : QorTask::SPtr();
    if (started) {
        task = started;
        scroll->addChild(started.get());
    }
}

// ---- chip players ----

QorScroll::QorChipPlayer::~QorChipPlayer() = default;

void QorScroll::QorChipPlayer::restart() {
    time = 0.0f;
    current = 0;
    // Matches no frame, so the next step applies frame 0 even if that was the last one applied.
    lastApplied = -1;
}

uint16_t QorScroll::QorChipPlayer::frameWord(uint32_t frame, uint32_t at) const {
    return scroll->view().u16or0(frames + uint64_t(frame) * frameStride + at);
}

bool QorScroll::QorChipPlayer::step(float dt) {
    if (frameCount == 0 || frameStride < kFrameMin) return true;
    for (uint32_t advanced = 0; advanced < kMaxFramesPerStep; ++advanced) {
        // A stored duration of 0 lasts one frame, so that a step always ends.
        const uint16_t stored = frameWord(current, 2);
        const float duration = stored == 0 ? 1.0f : static_cast<float>(stored);
        // A long step passes several frames: at time 9 with durations of 4, two go by and 1 is
        // left. Time beyond the frame limit stays for the next step.
        if (!(time >= duration)) break;
        time -= duration;
        if (++current >= frameCount) {
            // The end comes either by the play-once bit or by a loop frame that does not exist;
            // the last frame is not applied again.
            if ((loopFrame & kPlayOnce) != 0 || loopFrame >= frameCount) return true;
            current = loopFrame;
        }
    }
    // Only the frame reached is applied, not those passed over, and not again while it lasts.
    if (static_cast<int64_t>(current) != lastApplied) {
        apply(current);
        lastApplied = static_cast<int32_t>(current);
    }
    time += dt;
    return false;
}

QorScroll::QorSequencePlayer::QorSequencePlayer(QorScroll& owner, uint64_t recordOffset) {
    const QorByteView& v = owner.view();
    scroll = &owner;
    record = recordOffset;
    frameCount = v.u16or0(recordOffset + 12);
    loopFrame = v.u16or0(recordOffset + 14);
    frames = uint64_t(owner.header().sequences) + v.u32or0(recordOffset + 16);
    frameStride = owner.header().sequenceFrameSize;
}

void QorScroll::QorSequencePlayer::apply(uint32_t frame) {
    const QorByteView& v = scroll->view();
    const uint32_t first = v.u16or0(record + 8), count = v.u16or0(record + 10);
    const uint32_t source = frameWord(frame, 0);
    // Copies a run of definitions: with first 40, count 4 and source 200, chips 200 to 203 replace
    // 40 to 43.
    for (uint32_t i = 0; i < count; ++i) scroll->copyChipDef(source + i, first + i);
}

QorScroll::QorCAnimePlayer::QorCAnimePlayer(QorScroll& owner, uint64_t recordOffset) {
    const QorByteView& v = owner.view();
    const Header& h = owner.header();
    scroll = &owner;
    record = recordOffset;
    group = uint64_t(h.groups) + uint64_t(v.u16or0(recordOffset + 8)) * h.groupSize;
    // Without a group table there is nothing to write to; a frame count of 0 makes the first step
    // end the player.
    frameCount = h.groups != 0 ? v.u16or0(recordOffset + 12) : 0;
    loopFrame = v.u16or0(recordOffset + 14);
    frames = uint64_t(h.anims) + v.u32or0(recordOffset + 16);
    frameStride = h.animFrameSize;
}

void QorScroll::QorCAnimePlayer::apply(uint32_t frame) {
    const QorByteView& v = scroll->view();
    const uint64_t count = v.u16or0(group);
    const uint64_t list = uint64_t(scroll->header().groups) + v.u32or0(group + 4);
    const uint64_t set = frameWord(frame, 0);
    for (uint64_t i = 0; i < count; ++i) {
        // The list starts with the count target chips, followed by sets of sources of the same
        // length: with 3 targets, set 1 and i = 2 the source is entry 3 * 2 + 2 = 8.
        const uint64_t target = list + 2 * i, source = list + 2 * (count * (set + 1) + i);
        if (!v.has(target, 2) || !v.has(source, 2)) return;
        scroll->copyChipDef(v.u16or0(source), v.u16or0(target));
    }
}
