#pragma once
// Process-wide state shared by the screens. Plain variables, not saved;
// each starts at its initial value when the game loads.

extern int music;       // background music on (1) or off (0)
extern int effects;     // sound effects and vocals on (1) or off (0)
extern bool isIphone5;  // tall-screen layout; set on every device at launch
extern int I5_Width;    // vertical layout offset unit (44 after launch)
extern int I5_Height;   // vertical layout offset (stays 0)
extern int whichLevel;  // which checklist activity runs (1 to 4)

// Design-space factors, computed from the window each time they are used;
// 1.0 with the game's 768 x 1024 design resolution.
float designFactorX();
float designFactorY();
#define POSX designFactorX()
#define POSY designFactorY()

#include "engine/base/types.h"

// The mean design scale M: the uniform resting scale of buttons, tools and effects.
inline float meanScale() {
    return (POSX + POSY) / 2.0f;
}
// A design point in points: (POSX x, POSY y).
inline ww::Vec2 design(float x, float y) {
    return ww::Vec2(POSX * x, POSY * y);
}
