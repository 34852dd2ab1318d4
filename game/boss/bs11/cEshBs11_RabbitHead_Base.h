#pragma once
// The base of the rabbit heads' shells: a boss-11 shell that also keeps a weak link to the head
// that fired it. The shells read their work parameter 1 as the firing head's facing.
#include "game/boss/bs11/cEsh_Base.h"

class cEmBs11;

class cEshBs11_RabbitHead_Base : public cEshBs11_Base {
public:
    using SPtr = QorTSharedPointer<cEshBs11_RabbitHead_Base>;

    struct cCreateParam : cEshBs11_Base::cCreateParam {
        cEmBs11* rabbitHead = nullptr;  // null: no link
    };

    explicit cEshBs11_RabbitHead_Base(const cCreateParam& param);
    ~cEshBs11_RabbitHead_Base() override;

    // Null once the head is gone.
    cEmBs11* getRabbitHead() const;

    QorTWeakPointer<cEmBs11> rabbitHead;
};
