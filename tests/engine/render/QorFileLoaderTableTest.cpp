/*
 * Fills the file engine's loader table, checks the order of its extensions, then creates resources
 * from three bytes: an extension without a loader gives a plain binary resource, and refused bytes
 * still give a ready one.
 */
#include "engine/render/QorFileLoaderTable.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorResBin.h"
#include "engine/storage/QorSFileEng.h"
#include "engine/storage/QorSResPool.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(FileLoaderTable, HoldsEveryFormatByExtensionInOrderAndOtherFilesStayBytes) {
    // Never passed to the file engine, yet created resources are found in it, so it must exist
    // first.
    QorSResPool pool;
    QorSFileEng files;
    fillFileLoaderTable(files);
    EXPECT_EQ(files.loaderOrder(),
              (std::vector<std::string>{"osb", "scb", "stb", "ssbpi", "bisar", "bigrp", "bfb", "sfb"}));
    QorSharedBuffer::SPtr bytes(new QorSharedBuffer(3));
    std::memcpy(bytes->data, "abc", 3);
    const QorRes::SPtr res = files.createResource(hashName("txt"), hashName("notes.txt"), bytes);
    ASSERT_NE(dynamic_cast<QorResBin*>(res.get()), nullptr);
    EXPECT_EQ(res->nameKey, hashName("notes.txt"));
    EXPECT_EQ(pool.findResource(hashName("notes.txt")), res.get());
    // Bytes that their format refuses give a finished resource, not a crash.
    EXPECT_EQ(files.createResource(hashName("scb"), hashName("bad.scb"), bytes)->ready, 1);
}

} // namespace
