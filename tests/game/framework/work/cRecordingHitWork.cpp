/*
 * Stands in for a real work in hit tests and writes down, in order, which operations are called on
 * it. The can and on overrides go through ask or tell, which append to a log that several works
 * may share. The constructor creates no sprite part, so playPart must follow before the work has
 * boxes, and hitSequenceJson builds the sequence text that describes them.
 */
#include "tests/game/framework/work/cRecordingHitWork.h"

#include <cstdio>

#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"

// The log is held by reference and must outlive the work.
cRecordingHitWork::cRecordingHitWork(const char* workName, Log& calls, uint32_t kind, uint32_t key,
                                     uint32_t mask, uint32_t ownGroup)
    : cHitWork(0, 0, 0, 0), name(workName), log(calls) {
    reservedWord = kind;
    hits().attackMask = mask;
    hits().ownGroupBits = ownGroup;
    hits().flags = kHitActive | kHitAttack | kHitDamage | kHitFlash;
    hits().params->attackKey = key;
    hits().params->damageKey = key;
    hits().params->callback = &cHitWork::standardHitCallback;
}

void cRecordingHitWork::playPart(const char* osbName, const char* label, uint32_t renderPass) {
    // The part has to be created first, as the next two calls address it by index 0.
    createObjSeq(osbName, renderPass, 0);
    attachHitParamsToObjSeq(0);
    playObjSeq(hashName(label), 0);
}

void cRecordingHitWork::startCounters() {
    // The counters run in separate groups, so halting one group shows as one number standing still
    // while the other grows.
    startCo<&cRecordingHitWork::coCount>(this, kGroupAction, 0);
    startCo<&cRecordingHitWork::coCount>(this, kGroupSubAction, 1);
}

QorCo cRecordingHitWork::coCount(QorCoArgscoCount& args) {
    for (;;) {
        ++counted[args.index];
        co_await qorNextFrame();
    }
    co_return;
}

void cRecordingHitWork::onDamage(DamageInfo& info) {
    // Logged before the base runs, so the entry holds the info as it arrived.
    tell("onDamage", info);
    cHitWork::onDamage(info);
}

void cRecordingHitWork::onDamageFrozen(DamageInfo& info) {
    tell("onDamageFrozen", info);
    // The base's frozen damage goes through onDamage, which would log a second call.
    cHitWork::onDamage(info);
}

bool cRecordingHitWork::ask(const char* operation, const HitInfo& info) {
    // Denied questions are logged as well. The denied set holds plain operation names such as
    // canGuard, without the work's name.
    tell(operation, info);
    return denied.count(operation) == 0;
}

void cRecordingHitWork::tell(const char* operation, const HitInfo& info) {
    log.push_back(Call{name + "." + operation, info, applicationFrameCounter});
}

std::vector<std::string> cRecordingHitWork::names(const Log& log) {
    std::vector<std::string> out;
    for (const Call& c : log) out.push_back(c.name);
    return out;
}

std::string hitSequenceJson(const float attack[4], uint32_t attackWord, const float damage[4], uint32_t damageWord,
                            const std::vector<std::string>& labels) {
    auto box = [](const float* b, uint32_t word) {
        if (b == nullptr) return std::string();
        char text[128];
        // The outer brackets make a list of one box, for example [[0, 0, 16, 16, 1]].
        std::snprintf(text, sizeof text, "[[%g, %g, %g, %g, %u]]", b[0], b[1], b[2], b[3], word);
        return std::string(text);
    };
    std::string cell = R"({"size": [16, 16])";
    if (attack != nullptr) cell += R"(, "attack": )" + box(attack, attackWord);
    if (damage != nullptr) cell += R"(, "damage": )" + box(damage, damageWord);
    cell += "}";
    std::string json = R"({"cells": [)" + cell + R"(], "labels": {)";
    for (size_t i = 0; i < labels.size(); ++i) {
        if (i != 0) json += ", ";
        // Labels go in unescaped, so they must not contain quotes or backslashes.
        json += "\"" + labels[i] + R"(": {"length": 600, "nodes": {"body": {"cell": 0}}})";
    }
    return json + "}}";
}
