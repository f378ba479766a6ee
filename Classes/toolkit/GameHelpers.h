#pragma once
// Free functions every screen uses: putting sprites, backgrounds, the kitten
// puppet and particle effects on a layer, moving to another screen,
// hit-testing a touch against a node, numbered asset names, the two tap
// sounds, and the kitten's slot and animation helpers. Positions are in
// points; callers apply POSX / POSY.
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/types.h"

namespace ww {
class Node;
class Scene;
class Sprite;
class SkeletonAnimation;
class ParticleSystem;
}  // namespace ww

// ---- building scenes --------------------------------------------------------
// Sprite from the file at the position, added to the parent at z-order 0 (or
// z). Under a layer it gets scale (POSX, POSY); under any other node it keeps
// (1, 1), since it inherits its parent's scale.
ww::Sprite* createSprite(ww::Node* parent, const std::string& file, float x, float y);
ww::Sprite* createSprite(ww::Node* parent, const std::string& file, ww::Vec2 position);
ww::Sprite* createSprite(ww::Node* parent, const std::string& file, ww::Vec2 position, int z);
ww::Sprite* createSprite(ww::Node* parent, const std::string& file, float x, float y, int z);

// Centred on the window at z-order 0. On a tall screen with a tall-screen
// file: that file, unscaled; otherwise the normal file scaled (POSX, POSY).
ww::Sprite* createBackground(ww::Node* parent, const std::string& file, const char* tallFile);

// Skeleton node from the two files (load scale 1.0), scaled uniformly by
// `scale`, placed and added at z. No animation is started.
ww::SkeletonAnimation* createSkeletonAnimation(ww::Node* parent, const std::string& jsonFile,
                                               const std::string& atlasFile, float scale,
                                               ww::Vec2 position, int z);

// Particle emitter from the description, placed and added at z. With
// autoRemove it leaves its parent when its emission ends; with stop it is
// stopped at once and shows nothing until reset.
ww::ParticleSystem* AddParticle(ww::Node* parent, const std::string& file, ww::Vec2 position,
                                bool stop, bool autoRemove, int z);

// ---- changing scenes -----------------------------------------------------------
// Replaces the running scene with `next` through a round fade of `fade`
// seconds, or at once when `fade` is 0. With nothing to go to (`what` could
// not be made) the running scene stays: one log line, and false.
bool goToScene(ww::Scene* next, float fade, const char* what);

// ---- hit test ----------------------------------------------------------------
// `point` is in `space`'s coordinates. A direct child of `space` answers with
// its real bounding box; a deeper node with its unscaled content size centred
// on its position converted into `space`. Edges count as inside.
bool isObjectIntersect(ww::Vec2 point, ww::Node* object, ww::Node* space);

// ---- names and sounds ---------------------------------------------------------
// ("P1_Leaf_%d.png", 2) gives "P1_Leaf_2.png". The format must hold exactly
// one integer conversion; any other format comes back unformatted.
std::string getFormatedString(const char* format, int value);

// Plays a sound effect as every sound of the game plays: pitch 1, pan 0,
// gain 1, looped only when asked; the role tells the mix what it is. Returns
// its effect id. A voice line (SoundRole::Voice) shows its caption while it
// plays when captions are shown (toolkit/CaptionBar.h).
unsigned playSound(const std::string& file, bool loop = false,
                   ww::SoundRole role = ww::SoundRole::Effect);
// A spoken line: the music and the tool noises make room for it.
unsigned playVoiceLine(const std::string& file);
// A working tool's noise, looped; it goes down while a line is spoken.
unsigned playToolNoise(const std::string& file);
// Both play "Other button.mp3" once.
void TapSound();
void TapButtonSound();

// ---- the kitten puppet ---------------------------------------------------------
// A slot is shown or hidden through its colour's alpha only. Unknown names
// are ignored.
void ShowSlot(ww::SkeletonAnimation* skeleton, const std::string& slot);
void HideSlot(ww::SkeletonAnimation* skeleton, const std::string& slot);
// Hides every slot whose name contains the text (case-sensitive), in slot order.
void HideSlotSubStr(ww::SkeletonAnimation* skeleton, const std::string& text);
// Duration of the first animation with exactly that name; 0 when none.
float GetAnimationDuration(ww::SkeletonAnimation* skeleton, const std::string& animation);
// Writes "name,duration" for every animation to the development log.
void PrintAllAnimation(ww::SkeletonAnimation* skeleton);

// What the kitten wears when a scene opens. Nothing is carried between
// scenes: every scene but the bath hides the same mess, so a kitten cleaned
// in the bath looks clean elsewhere and the bath always starts dirty.
enum class KittenLook {
    Bath,          // leaves and dirt shown; outfits hidden
    Clean,         // leaves and dirt hidden by exact name; outfits hidden
    CleanBySubstr  // leaves and dirt hidden by "Leaf_" / "Durt_" (the feeding); outfits hidden
};
void SetUpKittenLook(ww::SkeletonAnimation* kitten, KittenLook look);
