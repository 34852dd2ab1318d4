/*
 * Holds the table of gimmick sheets and calls the registrations that have been installed in it.
 * They run in row order, whatever order the installs came in, and one installed after
 * registerGimmickParamSheets has run waits for its next call.
 */
#include "game/framework/sheets/GimmickParamSheets.h"

#include <cstring>

namespace {

// "[Gmk]" and "[GMK]" both occur; the titles are hashed as they stand.
GimmickSheetRow gRows[kGimmickSheetCount] = {
    {"[Gmk] リトライポイント", nullptr},
    {"[GMK]汎用リフト（起動型）", nullptr},
    {"[Gmk]04 汎用リフト（自動型）", nullptr},
    {"[Gmk]07_生成 汎用リフト（レール型）", nullptr},
    {"[Gmk]09 シャンデリア", nullptr},
    {"[Gmk]12 ランタン", nullptr},
    {"[Gmk]15 水流書き換え処理", nullptr},
    {"[Gmk]43 落ちる水流", nullptr},
    {"[Gmk]44 回転リフト", nullptr},
    {"[Gmk]45 天井の棘", nullptr},
    {"[Gmk]47 プロミネンス", nullptr},
    {"[Gmk]48 逆火山", nullptr},
    {"[Gmk]49 溶岩リフト", nullptr},
    {"[Gmk]50 突き上げ柱", nullptr},
    {"[GMK]51 ヒエログリフ足場", nullptr},
    {"[GMK]52 スウォーム", nullptr},
    {"[GMK]53 グレイトスウォーム", nullptr},
    {"[GMK]53 グレイトスウォーム ステージ8頭型", nullptr},
    {"[Gmk]59 津波", nullptr},
};

} // namespace

const GimmickSheetRow* getGimmickSheetRows() { return gRows; }

bool setGimmickSheetRegistration(const char* title, GimmickSheetRegistration registration) {
    if (title == nullptr) return false;
    for (GimmickSheetRow& row : gRows) {
        // Byte-exact match: a title written with "[Gmk]" does not find a "[GMK]" row.
        if (std::strcmp(row.title, title) == 0) {
            // An earlier registration of the row is overwritten, not chained.
            row.registration = registration;
            return true;
        }
    }
    return false;
}

void registerGimmickParamSheets() {
    for (const GimmickSheetRow& row : gRows) {
        if (row.registration != nullptr) row.registration();
    }
}
