/*
 * Holds the fifth battle's tuning values as constant rows, each a label with its numbers, and
 * registers them grouped under four sheet titles. Readers look values up by title and label, so
 * both must match the reading side's words character for character.
 */
#include "game/boss/bs12/Bs12ParamSheets.h"

#include "game/boss/cBossParamRow.h"

namespace {
using namespace BossParam;

// The four rates stand in the order of kKinds in cBs12::selectHeadAction: flame 4, slam 3, javelin
// 4, energy 3, out of 14.
constexpr cBossParamRow kMain[] = {
    F("登場：ウサギヘッド登場後の待機時間", 60.0f),
    F("登場：ウサギヘッド咆哮後の待機時間", 60.0f),
    B("ウサギヘッド_5戦目_0：行動選択率[火炎放射:叩きつけ:ジャベリン:エネルギー]", 4, 3, 4, 3),
};

// Three rows for each helper: wait before the entrance, x offset, action time.
constexpr cBossParamRow kHelper[] = {
    F("パンブル：登場待機時間", 100.0f),
    F("パンブル：登場オフセット位置X", 32.0f),
    F("パンブル：登場行動時間", 20.0f),
    F("ドレヴァン：登場待機時間", 90.0f),
    F("ドレヴァン：登場オフセット位置X", -32.0f),
    F("ドレヴァン：登場行動時間", 30.0f),
    F("オルヴィック：登場待機時間", 62.0f),
    F("オルヴィック：登場オフセット位置X", 16.0f),
    F("オルヴィック：登場行動時間", 50.0f),
    F("テムリック：登場待機時間", 60.0f),
    F("テムリック：登場オフセット位置X", -32.0f),
    F("テムリック：登場行動時間", 50.0f),
    F("ルヴィラ：登場待機時間", 70.0f),
    F("ルヴィラ：登場オフセット位置X", 32.0f),
    F("ルヴィラ：登場行動時間", 50.0f),
};

constexpr cBossParamRow kSpearAlly[] = {
    F("クレッセントサイズ：最後の赤いシェル起動後からの復帰待機時間", 60.0f),
    F("サテライトフォース：登場00_ジャンプ移動時間", 60.0f),
    F("サテライトフォース：登場00_移動オフセット位置X", -128.0f),
    F("サテライトフォース：登場01_定位置Xジャンプ移動時間", 60.0f),
    F("サテライトフォース：協力_定位置X", 48.0f),
    F("サテライトフォース：協力_定位置ジャンプ移動時間", 50.0f),
    F("サテライトフォース：協力_ジャンプ時間", 180.0f),
    F("サテライトフォース：協力_ジャンプの高さ（セル数）", 13.0f),
};

constexpr cBossParamRow kDeadAssault[] = {
    F("死亡突撃：退場移動時間", 30.0f),
    F("死亡突撃：突撃待機時間", 60.0f),
    F("死亡突撃：衝突移動時間", 30.0f),
    F("死亡突撃：抵抗時間", 100.0f),
    F("死亡突撃：抵抗時の揺れ幅", 3.0f),
    F("死亡突撃：最後の突進速度", 10.0f),
};

// The row tables have static storage, so they outlive the registration.
constexpr cBossSheet kSheets[] = {
    {"BS12_堕天使ネフィラス:cBs12_Params.h", kMain},
    {"BS12_堕天使ネフィラス_助っ人:cBs12_Params_Helper.h", kHelper},
    {"BS12_堕天使ネフィラス_パルヴェナ:cBs12_Params_HelperPalvena.h", kSpearAlly},
    {"BS12_ウサギヘッド_死亡突撃:cBs12_Params_RabbitHead_DeadAssault.h", kDeadAssault},
};

} // namespace

void registerBs12ParamSheets() { registerBossSheets(kSheets); }
