#pragma once
// The game's bouncy little animations: button pops, jelly wobbles, a hop.
// Each runs one action on the node at once and leaves its other actions alone.

namespace ww {
class Node;
class Sprite;
}  // namespace ww

// Pop: up to 1.1 of the resting scale in 0.2, back in 0.2.
void ScaleInOutEffectOnce(ww::Node* node);
// The same pop with a back-out overshoot over the whole of it.
void TapEffect(ww::Node* node);

class MyEffect {
public:
    // Waits t, then wobbles in five steps of d, ending at the mean scale.
    static void ShakingJelly(ww::Sprite* sprite, float d, float t);
    // Waits t, then squashes, stretches, hops once in place and settles at
    // (POSX, POSY): five steps of d in all (the hop takes two).
    static void BouncingJelly(ww::Sprite* sprite, float d, float t);
};
