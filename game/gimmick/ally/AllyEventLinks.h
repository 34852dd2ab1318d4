#pragma once
// The final battles' events reach the scripted party through the event library's links; the
// allies answer them from here.
namespace GmkAlly {

void installFinalBattleAllyLinks();

}  // namespace GmkAlly
