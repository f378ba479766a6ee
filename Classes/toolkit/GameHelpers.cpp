/*
 * Puts nodes on screens, tests points against them, starts sounds and switches the puppet's slots,
 * all through free functions that keep no state of their own. The createSprite overloads end in
 * the one taking a Vec2 and a z-order, and the voice and tool helpers end in playSound. The slot
 * helpers look slots up by name and change only the alpha of their colour. The hit test, the
 * format helper and the slot helpers accept a null pointer and then answer false, return an empty
 * string or do nothing.
 */
#include "toolkit/GameHelpers.h"

#include <cstdio>
#include <cstring>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "toolkit/CaptionBar.h"
#include "toolkit/TransitionRoundFade.h"

using namespace ww;

namespace {
Vec2 windowCentre() {
    const Size win = Director::getInstance()->getWinSize();
    return Vec2(win.width / 2, win.height / 2);
}

// True when the format has exactly one conversion and it takes an int
// (flags, width and precision allowed; "%%" is a literal percent sign).
bool hasOneIntConversion(const char* format) {
    // "%03d" counts as one conversion: the 0 is skipped as a flag and the 3 as the width. "P%d_%d"
    // counts two and is refused at the end.
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        // p now stands on the second percent sign and the loop steps past it, so "%%d" holds no
        // conversion.
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0", *p)) ++p;
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') ++p;
        }
        // The end of the string is tested first because strchr also finds the terminating zero: a
        // format ending in "%" would otherwise count, and the loop would run past the end. Length
        // modifiers and "*" fail here too, as they call for other arguments than the single int.
        if (!*p || !std::strchr("diouxXc", *p)) return false;
        ++conversions;
    }
    return conversions == 1;
}
}  // namespace

Sprite* createSprite(Node* parent, const std::string& file, float x, float y) {
    return createSprite(parent, file, Vec2(x, y), 0);
}

Sprite* createSprite(Node* parent, const std::string& file, Vec2 position) {
    return createSprite(parent, file, position, 0);
}

Sprite* createSprite(Node* parent, const std::string& file, float x, float y, int z) {
    return createSprite(parent, file, Vec2(x, y), z);
}

Sprite* createSprite(Node* parent, const std::string& file, Vec2 position, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(position);
    // A null parent fails this cast as well, so such a sprite comes back unscaled and unattached.
    if (dynamic_cast<Layer*>(parent)) sprite->setScale(POSX, POSY);
    if (parent) parent->addChild(sprite, z);
    return sprite;
}

Sprite* createBackground(Node* parent, const std::string& file, const char* tallFile) {
    Sprite* sprite = nullptr;
    if (tallFile && isIphone5) {
        sprite = Sprite::create(tallFile);
    } else {
        sprite = Sprite::create(file);
        sprite->setScale(POSX, POSY);
    }
    sprite->setPosition(windowCentre());
    if (parent) parent->addChild(sprite, 0);
    return sprite;
}

SkeletonAnimation* createSkeletonAnimation(Node* parent, const std::string& jsonFile,
                                           const std::string& atlasFile, float scale, Vec2 position,
                                           int z) {
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(jsonFile, atlasFile, 1.0f);
    // Nothing is added to the parent when loading fails, and callers have to test for null.
    if (!skeleton) return nullptr;
    skeleton->setScale(scale, scale);
    skeleton->setPosition(position);
    if (parent) parent->addChild(skeleton, z);
    return skeleton;
}

ParticleSystem* AddParticle(Node* parent, const std::string& file, Vec2 position, bool stop,
                            bool autoRemove, int z) {
    ParticleSystem* emitter = ParticleSystem::create(file);
    if (!emitter) return nullptr;
    emitter->setPosition(position);
    if (parent) parent->addChild(emitter, z);
    emitter->setAutoRemoveOnFinish(autoRemove);
    if (stop) emitter->stopSystem();
    return emitter;
}

bool goToScene(Scene* next, float fade, const char* what) {
    // A null next skips the fade and reaches the test below as null, just like a fade that could
    // not be made.
    Scene* shown = (next && fade > 0) ? TransitionRoundFade::create(fade, next) : next;
    if (!shown) {
        log("%s could not be made: the game stays where it is", what);
        return false;
    }
    Director::getInstance()->replaceScene(shown);
    return true;
}

bool isObjectIntersect(Vec2 point, Node* object, Node* space) {
    if (!object || !space) return false;
    Node* parent = object->getParent();
    if (parent == space) return object->getBoundingBox().containsPoint(point);

    // Deeper in the tree: the unscaled size, centred where the node's
    // position lands in `space` (a centred anchor is assumed).
    const Vec2 world =
        parent ? parent->convertToWorldSpace(object->getPosition()) : object->getPosition();
    const Vec2 c = space->convertToNodeSpace(world);
    const Size size = object->getContentSize();
    // A 100 by 40 node whose position lands at (200, 300) covers x 150 to 250 and y 280 to 320,
    // whatever its own scale.
    const Rect box(c.x - size.width / 2, c.y - size.height / 2, size.width, size.height);
    return box.containsPoint(point);
}

std::string getFormatedString(const char* format, int value) {
    if (!format) return {};
    // The format is checked before it reaches snprintf, where a conversion without a matching
    // argument is undefined behaviour.
    if (!hasOneIntConversion(format)) {
        log("getFormatedString: \"%s\" is not a format with one integer", format);
        return format;
    }
    char buffer[256];
    int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n < 0) return {};
    // snprintf returns the full length without the terminator. 255 characters just fit the buffer;
    // at 256 the text was cut, so it is written again into 257 bytes and the spare last one is
    // dropped.
    if (size_t(n) < sizeof buffer) return std::string(buffer, size_t(n));
    std::string text(size_t(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(size_t(n));
    return text;
}

unsigned playSound(const std::string& file, bool loop, SoundRole role) {
    // The sound starts first because the caption is tied to its effect id.
    const unsigned id = AudioEngine::shared().playEffect(file, loop, 1.0f, 0.0f, 1.0f, role);
    // Every spoken line, however it is played: its sentence on screen while
    // it plays, when captions are shown.
    if (role == SoundRole::Voice) CaptionBar::lineStarted(file, id);
    return id;
}

unsigned playVoiceLine(const std::string& file) {
    return playSound(file, false, SoundRole::Voice);
}

unsigned playToolNoise(const std::string& file) {
    return playSound(file, true, SoundRole::ToolLoop);
}

void TapSound() {
    playSound("Other button.mp3");
}

void TapButtonSound() {
    playSound("Other button.mp3");
}

namespace {
skel::Slot* slotNamed(SkeletonAnimation* skeleton, const std::string& name) {
    if (!skeleton || !skeleton->getSkeleton()) return nullptr;
    return skeleton->getSkeleton()->findSlot(name);
}

// Whole slot names, for ShowSlot and HideSlot; they have to match the puppet's data letter for
// letter, odd spellings included.
const char* const kLeavesAndDirt[] = {"Leaf_1", "Leaf_2", "Durt_1", "Durt_2", "Durt_3", "Durt_4"};
// Parts of names, for HideSlotSubStr: "Hat" would hide a slot called Hat and also one called
// Hat_2.
const char* const kOutfitGroups[] = {"Hat", "Gogolas", "Dress", "Collars"};
}  // namespace

void ShowSlot(SkeletonAnimation* skeleton, const std::string& slot) {
    if (skel::Slot* s = slotNamed(skeleton, slot)) s->color.a = 1.0f;
}

void HideSlot(SkeletonAnimation* skeleton, const std::string& slot) {
    if (skel::Slot* s = slotNamed(skeleton, slot)) s->color.a = 0.0f;
}

void HideSlotSubStr(SkeletonAnimation* skeleton, const std::string& text) {
    if (!skeleton || !skeleton->getSkeleton()) return;
    for (skel::Slot& s : skeleton->getSkeleton()->slots())
        if (s.data && s.data->name.find(text) != std::string::npos) s.color.a = 0.0f;
}

float GetAnimationDuration(SkeletonAnimation* skeleton, const std::string& animation) {
    if (!skeleton || !skeleton->getSkeleton()) return 0.0f;
    for (const skel::Animation& a : skeleton->getSkeleton()->data().animations())
        if (a.name == animation) return a.duration;
    return 0.0f;
}

void PrintAllAnimation(SkeletonAnimation* skeleton) {
    if (!skeleton || !skeleton->getSkeleton()) return;
    for (const skel::Animation& a : skeleton->getSkeleton()->data().animations())
        log("%s,%f", a.name.c_str(), a.duration);
}

void SetUpKittenLook(SkeletonAnimation* kitten, KittenLook look) {
    switch (look) {
        case KittenLook::Bath:
            for (const char* slot : kLeavesAndDirt) ShowSlot(kitten, slot);
            break;
        case KittenLook::Clean:
            for (const char* slot : kLeavesAndDirt) HideSlot(kitten, slot);
            break;
        // This reaches further than Clean: a slot named Leaf_3 would be hidden here but not by the
        // six exact names.
        case KittenLook::CleanBySubstr:
            HideSlotSubStr(kitten, "Leaf_");
            HideSlotSubStr(kitten, "Durt_");
            break;
    }
    for (const char* group : kOutfitGroups) HideSlotSubStr(kitten, group);
}
