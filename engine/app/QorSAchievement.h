#pragma once
// Unlocks the game's achievements through the store client's user statistics. Without a running
// client nothing happens and nothing fails.
#include "engine/core/QorSingleton.h"

class QorSAchievement : public QorTSingleton<QorSAchievement> {
public:
    // Sets the achievement of that index and stores the statistics; an index outside the name
    // table does nothing.
    static void unlock(int index);
    // The store name of the achievement; null outside the table.
    static const char* name(int index);
};
