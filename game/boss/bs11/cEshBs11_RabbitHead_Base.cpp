/*
 * Takes the firing head's link from the creation record and hands it out as a plain pointer on
 * request.
 */
#include "game/boss/bs11/cEshBs11_RabbitHead_Base.h"

#include "game/boss/bs11/cEmBs11.h"

cEshBs11_RabbitHead_Base::cEshBs11_RabbitHead_Base(const cCreateParam& param)
    : cEshBs11_Base(param), rabbitHead(param.rabbitHead) {}

cEshBs11_RabbitHead_Base::~cEshBs11_RabbitHead_Base() { rabbitHead = nullptr; }

cEmBs11* cEshBs11_RabbitHead_Base::getRabbitHead() const { return rabbitHead.get(); }
