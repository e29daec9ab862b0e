#pragma once
// The first start of the game: the player who has never passed the start screen (first-time
// level 0) moves to level 1, and that is saved at once.

// Moves the first-time level from 0 to 1 and saves; any other level is left as it is, unsaved.
void MarkFirstStart();
