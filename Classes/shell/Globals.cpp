/*
 * Defines the state the screens share and works out the layout factors from the current window
 * size.
 */
#include "shell/Globals.h"

#include "engine/scene/director.h"

int music = 1;
int effects = 1;
bool isIphone5 = false;
int I5_Width = 0;
int I5_Height = 0;
int whichLevel = 0;

// A portrait window is measured against 768, a landscape or square one against 1024.
float designFactorX() {
    const ww::Size win = ww::Director::getInstance()->getWinSize();
    return win.width / (win.height > win.width ? 768.0f : 1024.0f);
}

float designFactorY() {
    const ww::Size win = ww::Director::getInstance()->getWinSize();
    return win.height / (win.width > win.height ? 768.0f : 1024.0f);
}
