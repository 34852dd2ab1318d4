#pragma once
// The fixed words of the fifth battle: its sheet titles, the entries its boss reads and the
// labels of its death.
#include "game/boss/cLabelWord.h"

namespace Bs12Label {

inline constexpr cLabelWord kSheetMain{"BS12_堕天使ネフィラス:cBs12_Params.h"};
inline constexpr cLabelWord kSheetHelper{"BS12_堕天使ネフィラス_助っ人:cBs12_Params_Helper.h"};
inline constexpr cLabelWord kSheetSpearAlly{"BS12_堕天使ネフィラス_パルヴェナ:cBs12_Params_HelperPalvena.h"};

// The main sheet.
inline constexpr cLabelWord kHeadsOutWait{"登場：ウサギヘッド登場後の待機時間"};
inline constexpr cLabelWord kHeadsRoarWait{"登場：ウサギヘッド咆哮後の待機時間"};
inline constexpr cLabelWord kLastHeadRates{"ウサギヘッド_5戦目_0：行動選択率[火炎放射:叩きつけ:ジャベリン:エネルギー]"};
// The spear-ally sheet.
inline constexpr cLabelWord kCrescentReturnWait{"クレッセントサイズ：最後の赤いシェル起動後からの復帰待機時間"};

// The death on the boss's sprite.
inline constexpr cLabelWord kBodyDamage{"body_damage"};
inline constexpr cLabelWord kWingOpen1{"body_wingopen1"};
inline constexpr cLabelWord kWingOpen2{"body_wingopen2"};
inline constexpr cLabelWord kPurge1{"body_purge1"};
inline constexpr cLabelWord kPurge2{"body_purge2"};
inline constexpr cLabelWord kPurge3{"body_purge3"};
inline constexpr cLabelWord kPurge4{"body_purge4"};
inline constexpr cLabelWord kPurgeBigFace{"body_purge_bigface"};
inline constexpr cLabelWord kPurgeFly{"body_purge_fly"};
inline constexpr cLabelWord kChainPiece1{"chain_hahen1"};
inline constexpr cLabelWord kChainPiece2{"chain_hahen2"};
inline constexpr cLabelWord kChainPiece3{"chain_hahen3"};
inline constexpr cLabelWord kChainPiece4{"chain_hahen4"};

}  // namespace Bs12Label
