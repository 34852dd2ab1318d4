#include "engine/render/QorFileLoaderTable.h"

#include "engine/render/QorResUpdaterLoadBFB.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSFB.h"
#include "engine/render/QorResUpdaterLoadSSBPI.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/storage/QorSFileEng.h"

#include <cstdio>

namespace {

// The loaders over bytes in memory complete in their constructors; the table keeps their
// resources.
template <class Loader>
QorRes::SPtr byHash(uint32_t nameHash, const QorSharedBuffer::SPtr& buffer) {
    QorTSharedPointer<Loader> loader(new Loader(nameHash, buffer));
    return loader->resource;
}

QorRes::SPtr spriteSequence(uint32_t nameHash, const QorSharedBuffer::SPtr& buffer) {
    char name[9];
    std::snprintf(name, sizeof name, "%08x", nameHash);
    QorTSharedPointer<QorResUpdaterLoadOSB> loader(new QorResUpdaterLoadOSB(name, buffer));
    return loader->resource;
}

QorRes::SPtr bitmapFont(uint32_t nameHash, const QorSharedBuffer::SPtr& buffer) {
    QorTSharedPointer<QorResUpdaterLoadBFB> loader(new QorResUpdaterLoadBFB(nameHash, buffer->data, buffer->size));
    return loader->resource;
}

} // namespace

void fillFileLoaderTable(QorSFileEng& engine) {
    engine.registerLoader("osb", &spriteSequence);
    engine.registerLoader("scb", &byHash<QorResUpdaterLoadSCB>);
    engine.registerLoader("stb", &byHash<QorResUpdaterLoadSTB>);
    engine.registerLoader("ssbpi", &byHash<QorResUpdaterLoadSSBPI>);
    engine.registerLoader("bisar", &QorSFileEng::loadSoundBank);
    engine.registerLoader("bigrp", &QorSFileEng::loadSoundGroup);
    engine.registerLoader("bfb", &bitmapFont);
    engine.registerLoader("sfb", &byHash<QorResUpdaterLoadSFB>);
}
