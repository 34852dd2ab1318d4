#pragma once
// What the main-game scene asks of the player bodies, answered by the players' own classes: the
// scene sits below them and reaches them through the framework's links.
void installMainGameLinks();
