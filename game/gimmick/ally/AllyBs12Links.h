#pragma once
// The last boss's fifth battle reaches its helper characters and the exorcist through the boss
// library's links; the allies answer them from here.
namespace GmkAlly {

void installBs12AllyLinks();

}  // namespace GmkAlly
