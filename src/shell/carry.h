// carry.h: the piece carried in move mode, from the pick-up to the drop, and how it is hidden.
#pragma once

// The slot of the piece being carried, -1 when none. Kept apart from spriteclickedon because
// a delete-mode press during a carry runs the hit test again and overwrites that.
extern int carriedslot;

// While a piece is carried its slot keeps its type and point and has spriteon 0, so that it
// is neither drawn nor hit; to a file, and to the changes since one, it stands where it was
// picked up. These are the only writers of the carried slot's spriteon.
void startcarry(int slot);  // the piece of slot in the hand, its type the cursor
void endcarry();            // the carry over without a drop: the piece shown where it was
int showcarried();          // the carried piece shown where it was; its slot, -1 when none
void hidecarried(int slot); // a slot showcarried gave hidden again
void carry();               // the main loop's carry: every key works, until the release drops it

void resetcarry(); // nothing carried (for tests)
