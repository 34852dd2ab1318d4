#pragma once
// What the ending pictures of the ending demo and the credits take from the party: whether the
// second player's character came along, whether character 4 wears the alternative costume, and
// which companions of the final episode have joined.
class QorObjSeq;

namespace EndingPictures {

// Game-data flag 71 of the current slot.
bool hasSecondPlayer();
// The system data's costume word of character 4 is 1.
bool wearsBackerCostume();
// The nodes "Luvira" to "Kessrane" of the picture's current animation show exactly when their
// character (1 to 7) has joined the current slot; a node the picture lacks is skipped.
void showJoinedCompanions(QorObjSeq& picture);

} // namespace EndingPictures
