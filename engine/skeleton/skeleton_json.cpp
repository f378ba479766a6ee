// Reader of the common JSON skeleton format, older (3.x keys: "angle",
// normalised curves, object skins, "transform" / inheritRotation) and newer
// (4.x keys: "value", curves per value in absolute units, array skins,
// "inherit"). Everything is checked: a file that breaks a rule is refused
// with one log line instead of half-loading.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/skeleton/json_tree.h"
#include "engine/skeleton/skeleton_data.h"

namespace ww::skel {

using json = JsonValue;

namespace {

// Being below 2^31, the limit also means a float that passed toFloat can be cast to int without
// overflow; readVertices relies on this for its bone counts and indices.
constexpr double kMaxMagnitude = 1e9;   // any number past this is nonsense in a skeleton
// With at most 65535 vertices the highest index is 65534, so the uint16_t cast in the mesh reader
// cannot cut anything off.
constexpr size_t kMaxVertices = 65535;  // triangle indices are 16-bit
// Every deform key holds a whole vertex list, so a short file could ask for
// a great deal of memory; no real skeleton comes near this.
constexpr size_t kMaxDeformFloats = size_t(1) << 22;

// Not derived from std::exception, so the parse function needs a handler of its own for it. The
// text becomes the one log line for the refused file.
struct LoadError {
    std::string what;
};

// Because it is marked noreturn, functions such as inheritFromName and slotByName can end on a
// call to it, or use an iterator after the check, without a dummy return value.
[[noreturn]] void fail(const std::string& what) {
    throw LoadError{what};
}

// A key whose value is JSON null counts as absent, so every reader built on this treats {"parent":
// null} like a bone without a parent and falls back to its default. The object check is left to
// the caller, which runs objectOf first.
const json* member(const json& obj, const char* key) {
    const json* v = obj.find(key);
    return v && !v->isNull() ? v : nullptr;
}

// `what` names the value for the log line (a view: most numbers are fine).
float toFloat(const json& v, std::string_view what) {
    // Text that looks like a number is refused too; nothing is converted from strings.
    if (!v.isNumber()) fail(std::string(what) + " is not a number");
    double d = v.number();
    // The finite test has to stand beside the magnitude test, because a NaN compares false with
    // everything and would pass the second one alone.
    if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude)
        fail(std::string(what) + " is out of range");
    return float(d);
}

// The default is returned as given, without a range check, and the key doubles as the name in the
// error text. Callers multiply by the load scale afterwards, so a default is scaled as well.
float numberOr(const json& obj, const char* key, float def) {
    const json* v = member(obj, key);
    return v ? toFloat(*v, key) : def;
}

// A key that is absent or null gives `def`, but one that is present with the wrong type or a
// fraction refuses the file rather than falling back.
int intOr(const json& obj, const char* key, int def) {
    const json* v = member(obj, key);
    if (!v) return def;
    if (!v->isNumber()) fail(std::string(key) + " is not a number");
    double d = v->number();
    // Whole numbers written as 3.0 are accepted, 3.5 is not. The bound is tested on the double
    // before the cast, since casting a value outside the int range is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2147483647.0)
        fail(std::string(key) + " is not an integer");
    return int(d);
}

std::string stringOr(const json& obj, const char* key, const std::string& def) {
    const json* v = member(obj, key);
    if (!v) return def;
    if (!v->isString()) fail(std::string(key) + " is not a string");
    // Makes a copy, so the result does not depend on how long the parsed tree lives.
    return std::string(v->text());
}

bool boolOr(const json& obj, const char* key, bool def) {
    const json* v = member(obj, key);
    if (!v) return def;
    // Only real JSON booleans pass; 0 and 1 or "true" in quotes refuse the file.
    if (!v->isBool()) fail(std::string(key) + " is not true or false");
    return v->boolean();
}

// Hands back the same reference it was given, so the check can sit directly in the header of a
// range-for. The reference points into the JSON tree, not at a temporary, and stays good during
// the loop.
const json& arrayOf(const json& v, const std::string& what) {
    if (!v.isArray()) fail(what + " is not an array");
    return v;
}

const json& objectOf(const json& v, const std::string& what) {
    if (!v.isObject()) fail(what + " is not an object");
    return v;
}

// Gives 0 to 15, or -1 for any other character, which parseColor uses to spot bad digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "rrggbbaa" (alpha optional).
Color4F parseColor(std::string_view s) {
    // The length is settled first, so the digit pairs below can be indexed without further checks.
    if (s.size() != 8 && s.size() != 6) fail("colour \"" + std::string(s) + "\" is not rrggbbaa");
    // Starting from 1 is what makes a colour without alpha opaque: with six digits the loop stops
    // after three channels and c[3] keeps its value.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) fail("colour \"" + std::string(s) + "\" is not hexadecimal");
        // Two digits make 0 to 255, mapped to 0 to 1. For example "ff8000" gives 1, 128/255 (about
        // 0.502), 0, and alpha 1.
        c[i] = float(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

// An absent colour gives `def`, while a malformed one throws out of parseColor, so a typing error
// never turns silently into the default.
Color4F colorOr(const json& obj, const char* key, Color4F def) {
    const json* v = member(obj, key);
    if (!v) return def;
    if (!v->isString()) fail(std::string(key) + " is not a colour text");
    return parseColor(v->text());
}

// The match is exact, including upper and lower case. The same names serve the "inherit" key and
// the older "transform" key of a bone, and an unknown name refuses the file instead of being taken
// as normal.
Inherit inheritFromName(const std::string& s) {
    if (s == "normal") return Inherit::Normal;
    if (s == "onlyTranslation") return Inherit::OnlyTranslation;
    if (s == "noRotationOrReflection") return Inherit::NoRotationOrReflection;
    if (s == "noScale") return Inherit::NoScale;
    if (s == "noScaleOrReflection") return Inherit::NoScaleOrReflection;
    fail("unknown inherit mode \"" + s + "\"");
}

// A slot without a "blend" key arrives here as "normal", because readSlots supplies that default;
// an unknown name refuses the file.
SlotBlend blendFromName(const std::string& s) {
    if (s == "normal") return SlotBlend::Normal;
    if (s == "additive") return SlotBlend::Additive;
    if (s == "multiply") return SlotBlend::Multiply;
    if (s == "screen") return SlotBlend::Screen;
    fail("unknown blend mode \"" + s + "\"");
}

}  // namespace

// The pair holds the source factor and then the destination factor. Additive gives src * alpha +
// dst, multiply gives src * dst + dst * (1 - src alpha), and screen gives src + dst * (1 - src).
// Normal and any value not listed share the standard alpha blend.
BlendFunc blendFuncFor(SlotBlend blend) {
    switch (blend) {
        case SlotBlend::Additive:
            return {blend::SRC_ALPHA, blend::ONE};
        case SlotBlend::Multiply:
            return {blend::DST_COLOR, blend::ONE_MINUS_SRC_ALPHA};
        case SlotBlend::Screen:
            return {blend::ONE, blend::ONE_MINUS_SRC_COLOR};
        default:
            return BlendFunc::alphaBlend();
    }
}

// Reads one file into a SkeletonData; throws LoadError on the first problem.
class JsonReader {
public:
    // Keeps a reference to `data` and a plain pointer to `atlas`, so both must outlive the reader.
    // A null atlas is allowed and leaves the regions unresolved. The load scale applies to lengths
    // and positions, not to angles, scale factors or weights.
    JsonReader(SkeletonData& data, const Atlas* atlas, float scale)
        : _d(data), _atlas(atlas), _scale(scale) {}

    // The order of the calls matters, since each section looks up names stored by an earlier one:
    // slots need bones, constraints need bones, skins need slots and constraints, linked meshes
    // need all skins, and animations need everything before them, events included. A reader moved
    // ahead of its source would refuse good files with "unknown ..." errors.
    void read(const json& root) {
        objectOf(root, "the file");
        if (const json* sk = member(root, "skeleton")) {
            objectOf(*sk, "skeleton");
            _d._version = stringOr(*sk, "spine", "");
            _d._width = numberOr(*sk, "width", 0) * _scale;
            _d._height = numberOr(*sk, "height", 0) * _scale;
        }
        // Decided by the first character of the version alone: "4.1.20" selects the newer layout,
        // "3.8.99" or an absent version the older one. It has to be set before any animation is
        // read, since it settles how four-number curves and rotation keys are understood.
        _newLayout = !_d._version.empty() && _d._version[0] >= '4' && _d._version[0] <= '9';
        readBones(root);
        readSlots(root);
        readIkConstraints(root);
        readTransformConstraints(root);
        // These are checked for being arrays and mentioned in the log, but no data is kept. An
        // empty array is not worth a mention.
        for (const char* key : {"path", "physics"})
            if (const json* v = member(root, key); v && !arrayOf(*v, key).empty())
                note(std::string(key) + " constraints");
        readSkins(root);
        resolveLinkedMeshes();
        readEvents(root);
        if (const json* anims = member(root, "animations")) {
            objectOf(*anims, "animations");
            for (const json& anim : *anims) readAnimation(std::string(anim.key()), anim);
        }
    }

private:
    // A feature the file uses that is read but not shown or applied.
    void note(const std::string& feature) {
        // Each feature is listed once, in the order first met, however many slots or attachments
        // use it. The search is linear, which is fine for a handful of fixed texts.
        auto& list = _d._unapplied;
        if (std::find(list.begin(), list.end(), feature) == list.end()) list.push_back(feature);
    }

    // A bone's index is its place in the file. As a parent must already be in the name map, a
    // parent's index is always lower than its child's, and one pass from front to back meets
    // parents first.
    void readBones(const json& root) {
        const json* bones = member(root, "bones");
        if (!bones) return;
        for (const json& b : arrayOf(*bones, "bones")) {
            objectOf(b, "a bone");
            BoneData bd;
            bd.name = stringOr(b, "name", "");
            // Refusing empty names also lets the other readers use "" for an absent reference:
            // looking up "" among the bones is sure to fail.
            if (bd.name.empty()) fail("a bone has no name");
            if (_d._boneIndex.count(bd.name)) fail("bone \"" + bd.name + "\" appears twice");
            bd.index = int(_d._bones.size());
            std::string parent = stringOr(b, "parent", "");
            if (!parent.empty()) {
                // Parents come before their children, which also rules out cycles.
                auto it = _d._boneIndex.find(parent);
                // A bone naming itself fails here too, because its own name is entered in the map
                // only at the end of the loop body.
                if (it == _d._boneIndex.end())
                    fail("bone \"" + bd.name + "\" names parent \"" + parent +
                         "\" that is not before it");
                bd.parent = it->second;
            }
            // Only length and position take the load scale. Rotation and shear are angles and
            // scaleX and scaleY are factors, so those stay as written.
            bd.length = numberOr(b, "length", 0) * _scale;
            bd.x = numberOr(b, "x", 0) * _scale;
            bd.y = numberOr(b, "y", 0) * _scale;
            bd.rotation = numberOr(b, "rotation", 0);
            bd.scaleX = numberOr(b, "scaleX", 1);
            bd.scaleY = numberOr(b, "scaleY", 1);
            bd.shearX = numberOr(b, "shearX", 0);
            bd.shearY = numberOr(b, "shearY", 0);
            if (member(b, "inherit"))
                bd.inherit = inheritFromName(stringOr(b, "inherit", "normal"));
            else if (member(b, "transform"))
                bd.inherit = inheritFromName(stringOr(b, "transform", "normal"));
            else {
                // The oldest form gives two switches instead of a mode, and is consulted only if
                // neither "inherit" nor "transform" is present. With rotation off and scale on the
                // result is NoRotationOrReflection, with rotation on and scale off it is NoScale,
                // and with both off only the translation is left.
                bool rot = boolOr(b, "inheritRotation", true),
                     scl = boolOr(b, "inheritScale", true);
                bd.inherit = rot && scl     ? Inherit::Normal
                             : !rot && !scl ? Inherit::OnlyTranslation
                             : !rot         ? Inherit::NoRotationOrReflection
                                            : Inherit::NoScale;
            }
            // Must come before the push, which moves `bd` away and leaves its name unspecified.
            _d._boneIndex[bd.name] = bd.index;
            _d._bones.push_back(std::move(bd));
        }
    }

    // Like bones, slots are numbered by their place in the file. That index is used to address the
    // attachments of a skin, the targets of slot timelines and the draw order lists.
    void readSlots(const json& root) {
        const json* slots = member(root, "slots");
        if (!slots) return;
        for (const json& s : arrayOf(*slots, "slots")) {
            objectOf(s, "a slot");
            SlotData sd;
            sd.name = stringOr(s, "name", "");
            if (sd.name.empty()) fail("a slot has no name");
            if (_d._slotIndex.count(sd.name)) fail("slot \"" + sd.name + "\" appears twice");
            sd.index = int(_d._slots.size());
            std::string bone = stringOr(s, "bone", "");
            auto it = _d._boneIndex.find(bone);
            // A slot without a "bone" key ends here as well, as "" is never a bone's name.
            if (it == _d._boneIndex.end())
                fail("slot \"" + sd.name + "\" names unknown bone \"" + bone + "\"");
            sd.bone = it->second;
            sd.color = colorOr(s, "color", Color4F{});
            // Only the name is kept. Skins have not been read yet, so it cannot be checked here,
            // and a name that no skin holds does not refuse the file.
            sd.attachment = stringOr(s, "attachment", "");
            sd.blend = blendFromName(stringOr(s, "blend", "normal"));
            if (member(s, "dark")) note("two-colour tints");
            _d._slotIndex[sd.name] = sd.index;
            _d._slots.push_back(std::move(sd));
        }
    }

    // Throws rather than returning -1, so callers may use the result as an index straight away.
    // readSlots must have run.
    int slotByName(const std::string& name) {
        auto it = _d._slotIndex.find(name);
        if (it == _d._slotIndex.end()) fail("unknown slot \"" + name + "\"");
        return it->second;
    }

    // Throws on an unknown name, the empty one included, so the result is a valid index into the
    // bones.
    int boneByName(const std::string& name) {
        auto it = _d._boneIndex.find(name);
        if (it == _d._boneIndex.end()) fail("unknown bone \"" + name + "\"");
        return it->second;
    }

    // The bones a constraint moves and its target, by name.
    void readConstrainedBones(const json& c, const std::string& what, std::vector<int>& bones,
                              int& target) {
        // The error text differs by case: an absent list and an empty one both report that there
        // are no bones, while an entry of another type is reported by itself. After a normal
        // return `bones` holds at least one valid index.
        const json* list = member(c, "bones");
        if (!list) fail(what + " has no bones");
        for (const json& b : arrayOf(*list, what + "'s bones")) {
            if (!b.isString()) fail(what + " names a bone that is not a text");
            bones.push_back(boneByName(std::string(b.text())));
        }
        if (bones.empty()) fail(what + " has no bones");
        // An absent target becomes "", which no bone is called, so the target is in effect
        // required.
        target = boneByName(stringOr(c, "target", ""));
    }

    // Constraints are stored in file order, and that position is what skins and timelines refer
    // to. The "order" value is only kept with the data; nothing is sorted here.
    void readIkConstraints(const json& root) {
        const json* list = member(root, "ik");
        if (!list) return;
        for (const json& c : arrayOf(*list, "ik")) {
            objectOf(c, "an IK constraint");
            IkConstraintData ik;
            ik.name = stringOr(c, "name", "");
            if (ik.name.empty()) fail("an IK constraint has no name");
            if (findIk(ik.name) >= 0) fail("IK constraint \"" + ik.name + "\" appears twice");
            const std::string what = "IK constraint \"" + ik.name + "\"";
            ik.order = intOr(c, "order", 0);
            ik.skinRequired = boolOr(c, "skin", false);
            readConstrainedBones(c, what, ik.bones, ik.target);
            if (ik.bones.size() > 2) fail(what + " has more than two bones");
            // With two bones the second must hang directly from the first. A chain with another
            // bone between them is refused, as is a pair listed child first. The size test comes
            // first, so bones[1] exists when it is read.
            if (ik.bones.size() == 2 && _d._bones[size_t(ik.bones[1])].parent != ik.bones[0])
                fail(what + "'s second bone is not a child of its first");
            ik.mix = numberOr(c, "mix", 1);
            // Softness is a distance, so it takes the load scale; readIkKeys scales its keys in
            // the same way, and the two must stay alike.
            ik.softness = numberOr(c, "softness", 0) * _scale;
            // The file's yes or no becomes a sign, with bending in the positive direction as the
            // default.
            ik.bendDirection = boolOr(c, "bendPositive", true) ? 1 : -1;
            ik.compress = boolOr(c, "compress", false);
            ik.stretch = boolOr(c, "stretch", false);
            ik.uniform = boolOr(c, "uniform", false);
            _d._ik.push_back(std::move(ik));
        }
    }

    // Works like the IK reader but puts no limit on the number of bones and asks for no relation
    // between them.
    void readTransformConstraints(const json& root) {
        const json* list = member(root, "transform");
        if (!list) return;
        for (const json& c : arrayOf(*list, "transform")) {
            objectOf(c, "a transform constraint");
            TransformConstraintData t;
            t.name = stringOr(c, "name", "");
            if (t.name.empty()) fail("a transform constraint has no name");
            if (findTransform(t.name) >= 0)
                fail("transform constraint \"" + t.name + "\" appears twice");
            t.order = intOr(c, "order", 0);
            t.skinRequired = boolOr(c, "skin", false);
            readConstrainedBones(c, "transform constraint \"" + t.name + "\"", t.bones, t.target);
            // Offsets default to 0, the scale ones too, since they are amounts to add and not
            // factors. Only x and y are lengths and take the load scale.
            t.offsetRotation = numberOr(c, "rotation", 0);
            t.offsetX = numberOr(c, "x", 0) * _scale;
            t.offsetY = numberOr(c, "y", 0) * _scale;
            t.offsetScaleX = numberOr(c, "scaleX", 0);
            t.offsetScaleY = numberOr(c, "scaleY", 0);
            t.offsetShearY = numberOr(c, "shearY", 0);
            readTransformMixes(c, &t.mixRotate);
            t.local = boolOr(c, "local", false);
            t.relative = boolOr(c, "relative", false);
            // The two flags are stored, and their use is also reported in the load summary.
            if (t.local || t.relative) note("local or relative transform constraints");
            _d._transform.push_back(std::move(t));
        }
    }

    // The six mixes (rotate, x, y, scale x, scale y, shear y) of a transform
    // constraint or of one of its keys. Older files give one translate and
    // one scale mix for both axes; newer ones let y follow x unless given.
    void readTransformMixes(const json& c, float* mixes) {
        // A single newer key is enough to choose the newer reading, judged per object and not by
        // the file's version. With none present the older branch is taken, where absent keys give
        // 1 throughout, so an object without mixes gets the same result either way.
        const bool newer = member(c, "mixRotate") || member(c, "mixX") || member(c, "mixY") ||
                           member(c, "mixScaleX") || member(c, "mixScaleY") ||
                           member(c, "mixShearY");
        if (newer) {
            mixes[0] = numberOr(c, "mixRotate", 1);
            // For example, {"mixX": 0.5} gives x 0.5 and y 0.5, while rotate, both scales and
            // shear stay at 1. Adding "mixY": 0.2 changes y alone. The x value must be read first
            // because it is the default for y, and likewise for the scales.
            mixes[1] = numberOr(c, "mixX", 1);
            mixes[2] = numberOr(c, "mixY", mixes[1]);
            mixes[3] = numberOr(c, "mixScaleX", 1);
            mixes[4] = numberOr(c, "mixScaleY", mixes[3]);
            mixes[5] = numberOr(c, "mixShearY", 1);
        } else {
            mixes[0] = numberOr(c, "rotateMix", 1);
            mixes[1] = mixes[2] = numberOr(c, "translateMix", 1);
            mixes[3] = mixes[4] = numberOr(c, "scaleMix", 1);
            mixes[5] = numberOr(c, "shearMix", 1);
        }
    }

    // Returns the position in the list, or -1 if there is none. readIkConstraints uses the -1 to
    // make sure a name is new, while ikByName turns it into an error.
    int findIk(const std::string& name) const {
        for (size_t i = 0; i < _d._ik.size(); ++i)
            if (_d._ik[i].name == name) return int(i);
        return -1;
    }
    int findTransform(const std::string& name) const {
        for (size_t i = 0; i < _d._transform.size(); ++i)
            if (_d._transform[i].name == name) return int(i);
        return -1;
    }
    // For references from skins and animations, where an unknown name is a fault in the file.
    int ikByName(const std::string& name) const {
        int i = findIk(name);
        if (i < 0) fail("unknown IK constraint \"" + name + "\"");
        return i;
    }
    int transformByName(const std::string& name) const {
        int i = findTransform(name);
        if (i < 0) fail("unknown transform constraint \"" + name + "\"");
        return i;
    }

    // The names of a skin's own constraints (newer files).
    std::vector<int> skinConstraints(const json& s, const char* key, bool ik) {
        std::vector<int> out;
        const json* list = member(s, key);
        if (!list) return out;
        for (const json& n : arrayOf(*list, std::string("a skin's ") + key)) {
            if (!n.isString()) fail(std::string("a skin's ") + key + " names are not texts");
            if (ik)
                out.push_back(ikByName(std::string(n.text())));
            else
                out.push_back(transformByName(std::string(n.text())));
        }
        return out;
    }

    // Takes two layouts: an object whose keys are the skin names, and an array of objects with
    // "name" and "attachments". Only the array form carries the skin's own constraint lists.
    void readSkins(const json& root) {
        const json* skins = member(root, "skins");
        if (!skins) return;
        if (skins->isObject()) {
            for (const json& skin : *skins) readSkin(std::string(skin.key()), &skin);
        } else if (skins->isArray()) {
            for (const json& s : *skins) {
                objectOf(s, "a skin");
                std::string name = stringOr(s, "name", "");
                if (name.empty()) fail("a skin has no name");
                const json* atts = member(s, "attachments");
                readSkin(name, atts);
                // readSkin has just appended the skin or thrown, so the last entry is the one that
                // these constraint lists belong to.
                Skin& skin = *_d._skins.back();
                skin.ikConstraints = skinConstraints(s, "ik", true);
                skin.transformConstraints = skinConstraints(s, "transform", false);
            }
        } else {
            fail("skins is neither an object nor an array");
        }
    }

    // `slots` null: a skin with no attachments.
    void readSkin(const std::string& name, const json* slots) {
        if (slots) objectOf(*slots, "skin \"" + name + "\"");
        if (_d.findSkin(name)) fail("skin \"" + name + "\" appears twice");
        auto skin = std::make_unique<Skin>();
        skin->name = name;
        // One attachment map per slot, empty where the skin has nothing, so that a slot index can
        // address the vector directly. This is why slots must be read before skins.
        skin->attachments.resize(_d._slots.size());
        // A null `slots` gives no range to walk, so the loop starts from a null pointer and the
        // `slots &&` test ends it before that pointer is compared.
        for (const json* s = slots ? slots->begin() : nullptr; slots && s != slots->end(); ++s) {
            int slot = slotByName(std::string(s->key()));
            objectOf(*s, "skin slot \"" + std::string(s->key()) + "\"");
            for (const json& a : *s) {
                // The map uses the key from the skin, which is what slots, animations and linked
                // meshes ask for. The attachment's own "name" can differ from it and serves as the
                // default for the picture path.
                auto att = readAttachment(std::string(a.key()), a, slot, name);
                if (att) skin->attachments[size_t(slot)][std::string(a.key())] = std::move(att);
            }
        }
        // Must be taken before the move in the next step. The pointer stays valid because moving
        // the unique_ptr hands over ownership without moving the Skin itself.
        if (name == "default") _d._defaultSkin = skin.get();
        _d._skins.push_back(std::move(skin));
    }

    // The layout is told by the length alone: exactly two numbers per vertex means plain x, y
    // pairs. A weighted vertex bound to one bone takes five numbers and each further bone adds
    // four, so a list with at least one bone on every vertex is longer than that.
    void readVertices(const json& obj, int vertexCount, Attachment& att) {
        const json* v = member(obj, "vertices");
        if (!v) fail("attachment \"" + att.name + "\" has no vertices");
        const json& arr = arrayOf(*v, "vertices");
        att.vertexCount = vertexCount;
        if (arr.size() == size_t(vertexCount) * 2) {
            att.weighted = false;
            att.vertices.reserve(arr.size());
            // Plain vertices are stored as x, y, x, y, all scaled, and `bones` stays empty.
            for (const json& n : arr) att.vertices.push_back(toFloat(n, "a vertex") * _scale);
            return;
        }
        // Weighted: per vertex a bone count, then (bone, x, y, weight) per bone.
        att.weighted = true;
        size_t i = 0, n = arr.size();
        for (int vtx = 0; vtx < vertexCount; ++vtx) {
            if (i >= n) fail("attachment \"" + att.name + "\" has too few weighted vertices");
            float countF = toFloat(arr[i++], "a bone count");
            int count = int(countF);
            // Counts arrive as floats, so comparing with the cast value rejects fractions. The
            // division makes sure that four numbers per bone are still left, which is why the
            // inner loop can step `i` without testing it, and it keeps a huge count from being
            // acted on.
            if (countF != float(count) || count < 0 || size_t(count) > (n - i) / 4)
                fail("attachment \"" + att.name + "\" has a bad bone count");
            att.bones.push_back(count);
            for (int k = 0; k < count; ++k) {
                float boneF = toFloat(arr[i++], "a bone index");
                int bone = int(boneF);
                if (boneF != float(bone) || bone < 0 || bone >= int(_d._bones.size()))
                    fail("attachment \"" + att.name + "\" names a bone that does not exist");
                att.bones.push_back(bone);
                att.vertices.push_back(toFloat(arr[i++], "a vertex") * _scale);
                att.vertices.push_back(toFloat(arr[i++], "a vertex") * _scale);
                // Weights are shares, not lengths, so they are left unscaled. Their sum is not
                // checked.
                att.vertices.push_back(toFloat(arr[i++], "a weight"));
            }
        }
        // A remainder means the counts and the vertex number do not agree, in which case the
        // vertices read so far would be wrong as well.
        if (i != n) fail("attachment \"" + att.name + "\" has vertices left over");
    }

    // Builds one attachment according to its "type"; an absent type means a region. Lengths are
    // scaled here, so later steps deal in scaled units. Linked meshes come back incomplete and are
    // only queued, since their parent may not have been read yet.
    std::unique_ptr<Attachment> readAttachment(const std::string& key, const json& a, int slot,
                                               const std::string& skinName) {
        objectOf(a, "attachment \"" + key + "\"");
        auto att = std::make_unique<Attachment>();
        // The defaults form a chain: the name falls back to the key in the skin, and the path
        // falls back to the name. A plain {"x": 3} under "arm" therefore looks up the region
        // "arm".
        att->name = stringOr(a, "name", key);
        att->path = stringOr(a, "path", att->name);
        att->color = colorOr(a, "color", Color4F{});
        if (member(a, "sequence")) note("picture sequences");
        std::string type = stringOr(a, "type", "region");
        if (type == "region") {
            att->type = AttachmentType::Region;
            att->x = numberOr(a, "x", 0) * _scale;
            att->y = numberOr(a, "y", 0) * _scale;
            att->rotation = numberOr(a, "rotation", 0);
            att->scaleX = numberOr(a, "scaleX", 1);
            att->scaleY = numberOr(a, "scaleY", 1);
            // The default of 32 is in file units and is scaled too, so at scale 0.5 a region
            // without a width becomes 16 wide.
            att->width = numberOr(a, "width", 32) * _scale;
            att->height = numberOr(a, "height", 32) * _scale;
            resolveRegion(*att);
            // Called last, when the placement, the size and the region of the attachment have been
            // set.
            att->keepRegionQuad();
        } else if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh") {
            att->type = AttachmentType::Mesh;
            att->width = numberOr(a, "width", 0) * _scale;
            att->height = numberOr(a, "height", 0) * _scale;
            const json* uvs = member(a, "uvs");
            if (!uvs) fail("mesh \"" + att->name + "\" has no uvs");
            const json& uv = arrayOf(*uvs, "uvs");
            // The uvs decide how many vertices the mesh has, two numbers for each. The triangle
            // indices and the vertex list are then checked against that number.
            if (uv.size() % 2 || uv.size() / 2 > kMaxVertices)
                fail("mesh \"" + att->name + "\" has bad uvs");
            for (const json& n : uv) att->uvs.push_back(toFloat(n, "a uv"));
            int vertexCount = int(uv.size() / 2);
            const json* tris = member(a, "triangles");
            if (!tris) fail("mesh \"" + att->name + "\" has no triangles");
            const json& tr = arrayOf(*tris, "triangles");
            if (tr.size() % 3) fail("mesh \"" + att->name + "\" has a broken triangle list");
            for (const json& n : tr) {
                // Checked before integer() is called, so an index such as 1.5 is refused and not
                // rounded.
                if (!n.isInteger())
                    fail("mesh \"" + att->name + "\" has a triangle index that is not an integer");
                auto idx = n.integer();
                // Every stored index therefore points at an existing vertex. A mesh with no uvs in
                // its list can only have an empty triangle list.
                if (idx < 0 || idx >= vertexCount)
                    fail("mesh \"" + att->name + "\" has a triangle pointing past its vertices");
                att->triangles.push_back(uint16_t(idx));
            }
            readVertices(a, vertexCount, *att);
            resolveRegion(*att);
        } else if (type == "linkedmesh") {
            att->type = AttachmentType::Mesh;
            att->width = numberOr(a, "width", 0) * _scale;
            att->height = numberOr(a, "height", 0) * _scale;
            std::string parent = stringOr(a, "parent", "");
            if (parent.empty()) fail("linked mesh \"" + att->name + "\" has no parent");
            // Remembers where to look for the parent: in the named skin, or "default" if none is
            // given, and in the same slot. The pointer goes on pointing at the attachment after
            // the unique_ptr is moved into the skin, for as long as the skin keeps it.
            _linked.push_back({att.get(), slot, stringOr(a, "skin", "default"), parent});
            // A linked mesh is looked up by its own path, so it can show a different picture on
            // its parent's shape.
            resolveRegion(*att);
        } else if (type == "boundingbox" || type == "path" || type == "clipping") {
            att->type = type == "boundingbox" ? AttachmentType::BoundingBox
                        : type == "path"      ? AttachmentType::Path
                                              : AttachmentType::Clipping;
            // These types have no uvs to count, so the file must give the number. An absent count
            // reads as 0, which readVertices accepts only with an empty vertex list.
            int count = intOr(a, "vertexCount", 0);
            if (count < 0 || size_t(count) > kMaxVertices)
                fail("attachment \"" + att->name + "\" has a bad vertex count");
            readVertices(a, count, *att);
            // The mask's shape is loaded and can be keyed by deform timelines; the note tells the
            // log that masking is not applied.
            if (type == "clipping") note("clipping masks");
        } else if (type == "point") {
            att->type = AttachmentType::Point;
            att->x = numberOr(a, "x", 0) * _scale;
            att->y = numberOr(a, "y", 0) * _scale;
            att->rotation = numberOr(a, "rotation", 0);
        } else {
            fail("attachment \"" + key + "\" in skin \"" + skinName + "\" has unknown type \"" +
                 type + "\"");
        }
        return att;
    }

    // Looks up by path and not by name. A missing region does not refuse the file: the attachment
    // is kept without one.
    void resolveRegion(Attachment& att) {
        if (!_atlas) return;
        att.region = _atlas->findRegion(att.path);
        // The counter goes up for every miss but only the first is logged, so a wrong atlas gives
        // one line and not one for each attachment.
        if (!att.region && _missingLogged++ == 0)
            log("skeleton: region \"%s\" is not in atlas %s; that attachment draws nothing",
                att.path.c_str(), _atlas->file().c_str());
    }

    void resolveLinkedMeshes() {
        // Done after all skins are stored, so a linked mesh may refer to a skin that stands later
        // in the file.
        for (const auto& l : _linked) {
            const Skin* skin = _d.findSkin(l.skin);
            if (!skin)
                fail("linked mesh \"" + l.mesh->name + "\" names unknown skin \"" + l.skin + "\"");
            const Attachment* parent = skin->find(l.slot, l.parent);
            if (!parent || parent->type != AttachmentType::Mesh || parent->parentMesh)
                fail("linked mesh \"" + l.mesh->name +
                     "\" names a parent mesh that does not exist");
            // Only the vertex count and the weighted flag are copied. Triangles, uvs and vertices
            // stay with the parent and are reached through this pointer, as readDeform does for
            // its geometry.
            l.mesh->parentMesh = parent;
            l.mesh->vertexCount = parent->vertexCount;
            l.mesh->weighted = parent->weighted;
        }
    }

    // The values stored here are the event's defaults; readEventKeys uses them for whatever a key
    // leaves out.
    void readEvents(const json& root) {
        const json* events = member(root, "events");
        if (!events) return;
        objectOf(*events, "events");
        for (const json& event : *events) {
            objectOf(event, "event \"" + std::string(event.key()) + "\"");
            EventData e;
            e.name = std::string(event.key());
            e.intValue = intOr(event, "int", 0);
            e.floatValue = numberOr(event, "float", 0);
            e.stringValue = stringOr(event, "string", "");
            e.audioPath = stringOr(event, "audio", "");
            _d._events.push_back(std::move(e));
        }
    }

    // ---- timelines --------------------------------------------------------

    // Curve of key `i` into the frames; `normalised` tells whether control
    // points are fractions (older files) or absolute units (newer files).
    void readCurve(const json& key, CurveFrames& f, bool& normalised) {
        // Expects keyTime to have run for the key and the caller to have set _keyIsNew. `n` is the
        // number of values per key, and each key owns 4 * n control numbers.
        const int n = f.valueCount;
        size_t base = f.kinds.size();
        // All three arrays grow for every key, curved or not, so that the key's index finds its
        // kind, its control numbers and its normalised flag. Leaving early for an absent or named
        // curve is therefore harmless.
        f.kinds.push_back(CurveKind::Linear);
        f.bezier.resize(f.bezier.size() + size_t(4 * n), 0.0f);
        _keyNormalised.push_back(false);
        const json* c = member(key, "curve");
        if (!c) return;
        if (c->isString()) {
            const std::string_view s = c->text();
            if (s == "stepped")
                f.kinds[base] = CurveKind::Stepped;
            else if (s != "linear")
                fail("unknown curve \"" + std::string(s) + "\"");
            return;
        }
        // The largest timeline here has six values per key, which needs 24 numbers. The length is
        // checked against 4 and 4 * n before anything is copied in.
        float cp[64];
        size_t count = 0;
        if (c->isNumber()) {
            // 3.8 layout: "curve": c1, "c2": .., "c3": .., "c4": ..
            cp[0] = toFloat(*c, "curve");
            // Left-out points take their places in a straight line's ends: c2 is 0, and c3 and c4
            // are 1.
            cp[1] = numberOr(key, "c2", 0);
            cp[2] = numberOr(key, "c3", 1);
            cp[3] = numberOr(key, "c4", 1);
            count = 4;
        } else if (c->isArray()) {
            count = c->size();
            if (count != 4 && count != size_t(4 * n))
                fail("a curve has the wrong number of control points");
            for (size_t i = 0; i < count; ++i) cp[i] = toFloat((*c)[i], "a curve control point");
        } else {
            fail("a curve is neither a name nor numbers");
        }
        // With several values the length tells the layouts apart: a colour of four channels has 16
        // absolute numbers or 4 shared fractions. With one value both layouts have four numbers,
        // so _keyIsNew has to decide.
        bool absolute = count == size_t(4 * n) && (n > 1 || _keyIsNew);
        if (!absolute && count != 4) fail("a curve has the wrong number of control points");
        normalised = normalised || !absolute;
        f.kinds[base] = CurveKind::Bezier;
        float* out = &f.bezier[base * size_t(4 * n)];
        // The order for each value is time 1, value 1, time 2, value 2. Fractions are copied
        // unchanged to every value here, and finishCurve later stretches each copy over its own
        // value range.
        for (int v = 0; v < n; ++v)
            for (int k = 0; k < 4; ++k) out[4 * v + k] = absolute ? cp[4 * v + k] : cp[k];
        // Normalised and absolute keys are told apart per key.
        _keyNormalised[base] = !absolute;
    }

    // Must be called once per key, before the curve is read. An absent time means 0. Two keys may
    // share a time, but going backwards is refused, as finishCurve needs t0 <= t1 for its clamps
    // and the animation's duration is taken from the last key.
    float keyTime(const json& key, CurveFrames& f) {
        float t = numberOr(key, "time", 0);
        if (t < 0) fail("a key has a negative time");
        if (!f.times.empty() && t < f.times.back()) fail("keys are not in time order");
        f.times.push_back(t);
        return t;
    }

    // Turns normalised control points into absolute (time, value) units and
    // keeps absolute ones inside their segment so that time maps one to one.
    void finishCurve(CurveFrames& f) {
        const int n = f.valueCount;
        // The points of a key describe the stretch up to the next key, so they can be converted
        // only after all keys are read. The last key has no such stretch and its points are left
        // alone.
        for (int i = 0; i + 1 < f.frameCount(); ++i) {
            if (f.kinds[size_t(i)] != CurveKind::Bezier) continue;
            float t0 = f.times[size_t(i)], t1 = f.times[size_t(i) + 1];
            float* b = &f.bezier[size_t(i) * size_t(4 * n)];
            for (int v = 0; v < n; ++v) {
                float v0 = f.values[size_t(i * n + v)], v1 = f.values[size_t((i + 1) * n + v)];
                float* p = b + 4 * v;
                // For keys at 1 s with value 10 and 3 s with value 30, the fractions 0.25, 0,
                // 0.75, 1 become time 1.5, value 10, time 2.5, value 30.
                if (_keyNormalised[size_t(i)]) {
                    p[0] = t0 + p[0] * (t1 - t0);
                    p[1] = v0 + p[1] * (v1 - v0);
                    p[2] = t0 + p[2] * (t1 - t0);
                    p[3] = v0 + p[3] * (v1 - v0);
                }
                // Only the times are held inside the segment. The values may go beyond v0 and v1,
                // which is how a curve overshoots.
                p[0] = std::clamp(p[0], t0, t1);
                p[2] = std::clamp(p[2], t0, t1);
            }
        }
        // The flags are indexed by key within one timeline, so they must be empty before the next
        // timeline starts. It follows that a timeline has to be finished before another curved one
        // is read.
        _keyNormalised.clear();
        f.prepare();
    }

    // A timeline of numeric keys: `names` are the value keys to read per key
    // (for one-value timelines, "value" and the older name are both tried).
    Timeline readNumeric(const json& keys, TimelineType type, int target,
                         std::initializer_list<const char*> names, float def, float valueScale) {
        Timeline tl;
        tl.type = type;
        tl.target = target;
        // One value per name, so the list of names also fixes how many control numbers each key
        // owns.
        tl.curve.valueCount = int(names.size());
        bool normalised = false, anyValueKey = false;
        for (const json& key : arrayOf(keys, "a timeline")) {
            objectOf(key, "a key");
            keyTime(key, tl.curve);
            // Per key, because a "value" key marks the newer form even if the file's version does
            // not. It must be set before readCurve, which consults it for one-value timelines.
            _keyIsNew = _newLayout || member(key, "value") != nullptr;
            for (const char* name : names) {
                // "value" wins over the older name when both are there. An absent value takes
                // `def`, the neutral one for the timeline: 0 for angles and offsets, 1 for scale
                // and alpha.
                float v = def;
                if (names.size() == 1 && member(key, "value"))
                    v = numberOr(key, "value", def);
                else
                    v = numberOr(key, name, def);
                tl.curve.values.push_back(v * valueScale);
            }
            if (member(key, "value")) anyValueKey = true;
            readCurve(key, tl.curve, normalised);
        }
        // Applies only to rotation in older files, and a single key with "value" switches it off
        // for the whole timeline.
        tl.shortestRotation = type == TimelineType::Rotate && !_newLayout && !anyValueKey;
        if (tl.shortestRotation) {
            // Older files turn the short way round between keys.
            auto& v = tl.curve.values;
            for (size_t i = 1; i < v.size(); ++i) {
                // The remainder lies between -180 and 180. Keys of 170 and -170 differ by -340,
                // which becomes 20, so the second is stored as 190 and the bone turns 20 degrees
                // forward. Each step builds on the value already adjusted, so angles can grow past
                // 360.
                float d = std::remainder(v[i] - v[i - 1], 360.0f);
                v[i] = v[i - 1] + d;
            }
        }
        // Must follow the rotation step, because the control points are computed from the stored
        // values and would otherwise aim at the old angles.
        finishCurve(tl.curve);
        return tl;
    }

    // IK keys: mix and softness curve between keys; the bend direction and
    // the compress and stretch switches step.
    Timeline readIkKeys(const json& keys, int constraint) {
        Timeline tl;
        tl.type = TimelineType::IkConstraint;
        tl.target = constraint;
        tl.curve.valueCount = 2;
        bool normalised = false;
        for (const json& key : arrayOf(keys, "IK keys")) {
            objectOf(key, "an IK key");
            keyTime(key, tl.curve);
            _keyIsNew = _newLayout;
            // A key does not fall back to the constraint's own settings: whatever it leaves out
            // takes the format's default, such as mix 1 and softness 0.
            tl.curve.values.push_back(numberOr(key, "mix", 1));
            tl.curve.values.push_back(numberOr(key, "softness", 0) * _scale);
            Timeline::IkSwitches sw;
            sw.bendDirection = boolOr(key, "bendPositive", true) ? 1 : -1;
            sw.compress = boolOr(key, "compress", false);
            sw.stretch = boolOr(key, "stretch", false);
            tl.ikSwitches.push_back(sw);
            readCurve(key, tl.curve, normalised);
        }
        finishCurve(tl.curve);
        return tl;
    }

    // Each key holds six values in the order that readTransformMixes writes them, the same order
    // as for the constraint itself, so a curve carries either 4 shared fractions or 24 absolute
    // numbers.
    Timeline readTransformKeys(const json& keys, int constraint) {
        Timeline tl;
        tl.type = TimelineType::TransformConstraint;
        tl.target = constraint;
        tl.curve.valueCount = 6;
        bool normalised = false;
        for (const json& key : arrayOf(keys, "transform keys")) {
            objectOf(key, "a transform key");
            keyTime(key, tl.curve);
            _keyIsNew = _newLayout;
            float mixes[6];
            readTransformMixes(key, mixes);
            tl.curve.values.insert(tl.curve.values.end(), mixes, mixes + 6);
            readCurve(key, tl.curve, normalised);
        }
        finishCurve(tl.curve);
        return tl;
    }

    // `channels` is 4 for colour with alpha and 3 for colour alone. The text is parsed in the same
    // way for both, and with 3 an alpha given in the text is dropped.
    Timeline readColor(const json& keys, int slot, int channels) {
        Timeline tl;
        tl.type = TimelineType::Color;
        tl.target = slot;
        tl.curve.valueCount = channels;
        bool normalised = false;
        for (const json& key : arrayOf(keys, "a colour timeline")) {
            objectOf(key, "a key");
            keyTime(key, tl.curve);
            _keyIsNew = _newLayout;
            Color4F c = colorOr(key, "color", Color4F{});
            float ch[4] = {c.r, c.g, c.b, c.a};
            for (int i = 0; i < channels; ++i) tl.curve.values.push_back(ch[i]);
            readCurve(key, tl.curve, normalised);
        }
        finishCurve(tl.curve);
        return tl;
    }

    // Deform keys interpolate a whole vertex list by one fraction: the values
    // are frame indices (0, 1, 2, ...) so that valueAt gives "frame + fraction".
    // Their curves are fractions in older files; newer files give the time in
    // seconds and the value as a fraction.
    void readIndexCurve(const json& key, CurveFrames& f) {
        // Needs keyTime to have run, as the frame's index is taken from the number of times so
        // far. The third key gets the value 2.
        f.values.push_back(float(f.times.size() - 1));
        size_t frame = f.kinds.size();
        f.kinds.push_back(CurveKind::Linear);
        f.bezier.resize(f.bezier.size() + 4, 0.0f);
        // Marked as fractions for both layouts, since finishIndexCurve brings the newer times into
        // that form before finishCurve runs.
        _keyNormalised.push_back(true);
        const json* c = member(key, "curve");
        if (!c) return;
        if (c->isString()) {
            const std::string_view s = c->text();
            if (s == "stepped")
                f.kinds[frame] = CurveKind::Stepped;
            else if (s != "linear")
                fail("unknown curve \"" + std::string(s) + "\"");
            return;
        }
        float* p = &f.bezier[frame * 4];
        if (c->isNumber()) {
            p[0] = toFloat(*c, "curve");
            p[1] = numberOr(key, "c2", 0);
            p[2] = numberOr(key, "c3", 1);
            p[3] = numberOr(key, "c4", 1);
        } else if (c->isArray() && c->size() == 4) {
            for (size_t i = 0; i < 4; ++i) p[i] = toFloat((*c)[i], "a curve control point");
            // The next key's time is not known yet, so the frame and its own time are remembered
            // and the conversion waits until the timeline is complete.
            if (_newLayout) _absoluteTimes.push_back({frame, f.times.back()});
        } else {
            fail("a deform curve is neither a name nor four numbers");
        }
        f.kinds[frame] = CurveKind::Bezier;
    }

    // For a key at 2 s followed by one at 4 s, a control time of 2.5 becomes (2.5 - 2) / 2 = 0.25,
    // and finishCurve turns that back into 2.5. The detour lets both layouts share one ending,
    // which also maps the value fraction onto the step between two frame indices.
    void finishIndexCurve(CurveFrames& f) {
        // Newer deform curves: the times were absolute; make them fractions first.
        for (auto [frame, t0] : _absoluteTimes) {
            // The last key has no following time to divide by, and finishCurve does not use its
            // points either.
            if (frame + 1 >= f.times.size()) continue;
            float span = f.times[frame + 1] - t0;
            float* p = &f.bezier[frame * 4];
            // Two keys at the same time have no length, so the handles go to the ends, 0 and 1,
            // instead of dividing by zero.
            p[0] = span > 0 ? (p[0] - t0) / span : 0;
            p[2] = span > 0 ? (p[2] - t0) / span : 1;
        }
        // The entries are frame numbers of this timeline only, and left in place they would alter
        // the next one.
        _absoluteTimes.clear();
        finishCurve(f);
    }

    // `nested` tells the two layouts apart: in the older one an attachment holds its keys
    // directly, in the newer one it holds an object with the keys under "deform". The attachment
    // must exist in the very skin that is named, with no fallback to the default skin.
    void readDeform(Animation& anim, const std::string& skinName, const json& slots, bool nested) {
        const Skin* skin = _d.findSkin(skinName);
        if (!skin) fail("deform names unknown skin \"" + skinName + "\"");
        objectOf(slots, "deform skin");
        for (const json& s : slots) {
            int slot = slotByName(std::string(s.key()));
            objectOf(s, "deform slot");
            for (const json& a : s) {
                const Attachment* att = skin->find(slot, std::string(a.key()));
                // Meshes, bounding boxes, paths and clipping masks have vertices to key.
                if (!att || att->type == AttachmentType::Region ||
                    att->type == AttachmentType::Point)
                    fail("deform names unknown mesh \"" + std::string(a.key()) + "\"");
                const json* keys = &a;
                if (nested) {
                    if (member(a, "sequence")) note("picture sequences");
                    keys = member(a, "deform");
                    // A nested entry can hold a picture sequence alone, which is no error.
                    if (!keys) continue;
                }
                // A linked mesh has no vertices of its own, so lengths and rest positions come
                // from its parent, while the timeline still points at the linked mesh.
                const Attachment* geom = att->parentMesh ? att->parentMesh : att;
                const int length = geom->deformLength();
                Timeline tl;
                tl.type = TimelineType::Deform;
                tl.target = slot;
                tl.attachment = att;
                for (const json& key : arrayOf(*keys, "deform keys")) {
                    objectOf(key, "a deform key");
                    keyTime(key, tl.curve);
                    std::vector<float> frame;
                    const json* verts = member(key, "vertices");
                    if (!verts) {
                        // A key without vertices means the undeformed shape. Weighted meshes store
                        // offsets, so that is all zeros; the others store full positions, so it is
                        // the rest positions.
                        frame = geom->weighted ? std::vector<float>(size_t(length), 0.0f)
                                               : geom->vertices;
                    } else {
                        const json& vs = arrayOf(*verts, "deform vertices");
                        int offset = intOr(key, "offset", 0);
                        // The test of `offset` against `length` comes first, so the subtraction
                        // cannot go negative and wrap into a huge size.
                        if (offset < 0 || offset > length || vs.size() > size_t(length - offset))
                            fail("a deform key of \"" + std::string(a.key()) +
                                 "\" reaches past the mesh");
                        // A key may list just the part that changes. With length 8, offset 2 and
                        // vertices 1, 2 at scale 1 the frame starts as 0, 0, 1, 2, 0, 0, 0, 0; for
                        // an unweighted mesh the rest positions are then added to all eight.
                        frame.assign(size_t(length), 0.0f);
                        for (size_t i = 0; i < vs.size(); ++i)
                            frame[size_t(offset) + i] = toFloat(vs[i], "a deform vertex") * _scale;
                        if (!geom->weighted)
                            for (int i = 0; i < length; ++i)
                                frame[size_t(i)] += geom->vertices[size_t(i)];
                    }
                    // Counts over the whole file, not per timeline. Each key costs the full length
                    // even if it lists few numbers, and the limit of 4194304 floats is 16 MiB at
                    // four bytes each.
                    _deformFloats += frame.size();
                    if (_deformFloats > kMaxDeformFloats) fail("deform keys are too large");
                    tl.deforms.push_back(std::move(frame));
                    readIndexCurve(key, tl.curve);
                }
                finishIndexCurve(tl.curve);
                if (tl.curve.frameCount()) anim.timelines.push_back(std::move(tl));
            }
        }
    }

    // Each key stores the slot index for every place in the drawing order, or an empty list if the
    // key has no "offsets".
    void readDrawOrder(Animation& anim, const json& keys) {
        Timeline tl;
        tl.type = TimelineType::DrawOrder;
        const int slotCount = int(_d._slots.size());
        for (const json& key : arrayOf(keys, "draw order")) {
            objectOf(key, "a draw order key");
            keyTime(key, tl.curve);
            // A step timeline has no real value, but it gets one value, a kind and four control
            // numbers per key so that its arrays keep the shape of a one-value curve. No
            // normalised flag is added, so finishCurve is not needed to clear any.
            tl.curve.values.push_back(0);
            tl.curve.kinds.push_back(CurveKind::Stepped);
            tl.curve.bezier.resize(tl.curve.bezier.size() + 4);
            std::vector<int> order;
            if (const json* offsets = member(key, "offsets")) {
                // -1 marks a place still free. With four slots and slot 0 moved by 2, order[2]
                // becomes 0 and slots 1, 2, 3 are left as unchanged; filling from the back gives
                // 1, 2, 0, 3.
                order.assign(size_t(slotCount), -1);
                std::vector<int> unchanged;
                int original = 0;
                for (const json& o : arrayOf(*offsets, "draw order offsets")) {
                    objectOf(o, "a draw order offset");
                    int slot = slotByName(stringOr(o, "slot", ""));
                    // `original` has already passed every slot handled so far, so this catches a
                    // slot listed twice as well as a wrong order.
                    if (slot < original) fail("draw order offsets are not in slot order");
                    while (original != slot) unchanged.push_back(original++);
                    int target = original + intOr(o, "offset", 0);
                    if (target < 0 || target >= slotCount || order[size_t(target)] != -1)
                        fail("a draw order offset moves a slot out of the list");
                    // Moving `original` on keeps the slot out of the unchanged list.
                    order[size_t(target)] = original++;
                }
                while (original < slotCount) unchanged.push_back(original++);
                // Each moved slot takes exactly one place, so there are as many free places as
                // unchanged slots and back() always finds one. Going from the end while taking
                // from the end keeps the unchanged slots in their original order.
                for (int i = slotCount - 1; i >= 0; --i)
                    if (order[size_t(i)] == -1) {
                        order[size_t(i)] = unchanged.back();
                        unchanged.pop_back();
                    }
            }
            tl.drawOrders.push_back(std::move(order));
        }
        if (tl.curve.frameCount()) anim.timelines.push_back(std::move(tl));
    }

    // Events must have been read, as keys refer to them by name and store their index.
    void readEventKeys(Animation& anim, const json& keys) {
        Timeline tl;
        tl.type = TimelineType::Event;
        for (const json& key : arrayOf(keys, "events")) {
            objectOf(key, "an event key");
            keyTime(key, tl.curve);
            tl.curve.values.push_back(0);
            tl.curve.kinds.push_back(CurveKind::Stepped);
            tl.curve.bezier.resize(tl.curve.bezier.size() + 4);
            std::string name = stringOr(key, "name", "");
            int index = -1;
            // The search runs to the end, so if two events have the same name the later one is
            // used.
            for (size_t i = 0; i < _d._events.size(); ++i)
                if (_d._events[i].name == name) index = int(i);
            if (index < 0) fail("an event key names unknown event \"" + name + "\"");
            const EventData& e = _d._events[size_t(index)];
            Timeline::FiredEvent fe;
            fe.event = index;
            // Each value falls back to the event's own by itself, so a key may replace just the
            // number and keep the text.
            fe.intValue = intOr(key, "int", e.intValue);
            fe.floatValue = numberOr(key, "float", e.floatValue);
            fe.stringValue = stringOr(key, "string", e.stringValue);
            tl.events.push_back(std::move(fe));
        }
        if (tl.curve.frameCount()) anim.timelines.push_back(std::move(tl));
    }

    // Collects every timeline into one list and adds the animation only at the end. Names are
    // resolved to indices here, so any reference to an unknown slot, bone or constraint refuses
    // the file.
    void readAnimation(const std::string& name, const json& a) {
        objectOf(a, "animation \"" + name + "\"");
        Animation anim;
        anim.name = name;
        if (const json* slots = member(a, "slots")) {
            objectOf(*slots, "animation slots");
            for (const json& s : *slots) {
                int slot = slotByName(std::string(s.key()));
                objectOf(s, "slot timelines");
                for (const json& t : s) {
                    const std::string_view type = t.key();
                    if (type == "attachment") {
                        Timeline tl;
                        tl.type = TimelineType::Attachment;
                        tl.target = slot;
                        for (const json& key : arrayOf(t, "attachment keys")) {
                            objectOf(key, "an attachment key");
                            keyTime(key, tl.curve);
                            tl.curve.values.push_back(0);
                            tl.curve.kinds.push_back(CurveKind::Stepped);
                            tl.curve.bezier.resize(tl.curve.bezier.size() + 4);
                            // An absent or null name becomes "", and such a key has no default
                            // attachment looked up for it.
                            tl.names.push_back(stringOr(key, "name", ""));
                            // The default skin's attachment is looked up once at load time. The
                            // entry is null if there is no default skin or the key's name is
                            // empty. Both lists get one entry per key and must stay the same
                            // length.
                            const Skin* d = _d._defaultSkin;
                            tl.defaultAttachments.push_back(d && !tl.names.back().empty()
                                                                ? d->find(slot, tl.names.back())
                                                                : nullptr);
                        }
                        if (tl.curve.frameCount()) anim.timelines.push_back(std::move(tl));
                    } else if (type == "color" || type == "rgba") {
                        anim.timelines.push_back(readColor(t, slot, 4));
                    } else if (type == "rgb") {
                        anim.timelines.push_back(readColor(t, slot, 3));
                    } else if (type == "alpha") {
                        anim.timelines.push_back(
                            readNumeric(t, TimelineType::Alpha, slot, {"value"}, 1, 1));
                    } else {
                        if (type == "twoColor" || type == "rgba2" || type == "rgb2")
                            note("two-colour tints");
                        // Timelines that are not used are still checked for being arrays, so a
                        // broken file does not slip through just because the feature is ignored.
                        arrayOf(t, "slot timeline \"" + std::string(type) +
                                       "\"");  // two-colour and the like: not drawn
                    }
                }
            }
        }
        if (const json* bones = member(a, "bones")) {
            objectOf(*bones, "animation bones");
            for (const json& b : *bones) {
                int bone = boneByName(std::string(b.key()));
                objectOf(b, "bone timelines");
                for (const json& t : b) {
                    const std::string_view type = t.key();
                    const json& keys = t;
                    Timeline tl;
                    // The last two arguments are the value for a key that leaves it out and the
                    // factor. Translations are lengths and take the load scale; rotation and shear
                    // rest at 0 and scale at 1, all with a factor of 1.
                    if (type == "rotate")
                        tl = readNumeric(keys, TimelineType::Rotate, bone, {"angle"}, 0, 1);
                    else if (type == "translate")
                        tl =
                            readNumeric(keys, TimelineType::Translate, bone, {"x", "y"}, 0, _scale);
                    else if (type == "translatex")
                        tl =
                            readNumeric(keys, TimelineType::TranslateX, bone, {"value"}, 0, _scale);
                    else if (type == "translatey")
                        tl =
                            readNumeric(keys, TimelineType::TranslateY, bone, {"value"}, 0, _scale);
                    else if (type == "scale")
                        tl = readNumeric(keys, TimelineType::Scale, bone, {"x", "y"}, 1, 1);
                    else if (type == "scalex")
                        tl = readNumeric(keys, TimelineType::ScaleX, bone, {"value"}, 1, 1);
                    else if (type == "scaley")
                        tl = readNumeric(keys, TimelineType::ScaleY, bone, {"value"}, 1, 1);
                    else if (type == "shear")
                        tl = readNumeric(keys, TimelineType::Shear, bone, {"x", "y"}, 0, 1);
                    else if (type == "shearx")
                        tl = readNumeric(keys, TimelineType::ShearX, bone, {"value"}, 0, 1);
                    else if (type == "sheary")
                        tl = readNumeric(keys, TimelineType::ShearY, bone, {"value"}, 0, 1);
                    else {
                        arrayOf(keys, "bone timeline \"" + std::string(type) + "\"");
                        if (type == "inherit") note("inherit keys");
                        // Skips the push below, as `tl` was never filled.
                        continue;
                    }
                    if (tl.curve.frameCount()) anim.timelines.push_back(std::move(tl));
                }
            }
        }
        if (const json* ik = member(a, "ik")) {
            objectOf(*ik, "ik keys");
            for (const json& c : *ik) {
                Timeline tl = readIkKeys(c, ikByName(std::string(c.key())));
                if (tl.curve.frameCount()) anim.timelines.push_back(std::move(tl));
            }
        }
        if (const json* tr = member(a, "transform")) {
            objectOf(*tr, "transform keys");
            for (const json& c : *tr) {
                Timeline tl = readTransformKeys(c, transformByName(std::string(c.key())));
                if (tl.curve.frameCount()) anim.timelines.push_back(std::move(tl));
            }
        }
        // Keys of constraints that are not applied (noted with the constraints).
        for (const char* key : {"path", "paths", "physics"})
            if (const json* v = member(a, key)) objectOf(*v, key);
        // "ffd" is the older name for the same data and is read only if "deform" is absent.
        if (const json* d = member(a, "deform")) {
            objectOf(*d, "deform");
            for (const json& s : *d) readDeform(anim, std::string(s.key()), s, false);
        } else if (const json* ffd = member(a, "ffd")) {
            objectOf(*ffd, "ffd");
            for (const json& s : *ffd) readDeform(anim, std::string(s.key()), s, false);
        }
        // Tested separately from the two above, with its keys one level deeper, hence the `true`.
        if (const json* atts = member(a, "attachments")) {
            objectOf(*atts, "attachments");
            for (const json& s : *atts) readDeform(anim, std::string(s.key()), s, true);
        }
        if (const json* d = member(a, "drawOrder"))
            readDrawOrder(anim, *d);
        else if (const json* d2 = member(a, "draworder"))
            readDrawOrder(anim, *d2);
        if (const json* e = member(a, "events")) readEventKeys(anim, *e);

        // The duration is the latest key of any timeline; the last time is enough because keyTime
        // enforces the order. Colour and alpha timelines are stored even without keys, so the
        // count has to be tested before back() is called.
        for (const auto& tl : anim.timelines)
            if (tl.curve.frameCount())
                anim.duration = std::max(anim.duration, tl.curve.times.back());
        _d._animations.push_back(std::move(anim));
    }

    // A linked mesh waiting for its parent: the mesh to complete, the slot it sits in, and the
    // skin and key under which its parent is to be found. The mesh is not owned here.
    struct Linked {
        Attachment* mesh;
        int slot;
        std::string skin, parent;
    };

    SkeletonData& _d;
    // Not owned, and may be null.
    const Atlas* _atlas;
    float _scale;
    bool _newLayout = false;
    // Set by each timeline reader for the key at hand, just before readCurve reads it.
    bool _keyIsNew = false;
    int _missingLogged = 0;
    // Running total over all animations, compared with kMaxDeformFloats.
    size_t _deformFloats = 0;
    // One flag per key of the timeline being read; emptied by finishCurve.
    std::vector<bool> _keyNormalised;
    // Frame index and key time of the newer deform curves in the current timeline; emptied by
    // finishIndexCurve.
    std::vector<std::pair<size_t, float>> _absoluteTimes;
    std::vector<Linked> _linked;
};

// Gives a complete skeleton or null, with a log line for each refusal. It takes no share in the
// atlas; the overload with a shared pointer does that.
std::unique_ptr<SkeletonData> SkeletonData::parse(const std::string& text, const Atlas* atlas,
                                                  float scale, const std::string& nameForLog) {
    // NaN and infinity are caught by the first test, and zero or a negative scale by the second,
    // before any text is parsed.
    if (!std::isfinite(scale) || scale <= 0) {
        log("skeleton %s: bad load scale %f", nameForLog.c_str(), double(scale));
        return nullptr;
    }
    // Must outlive the reader, which walks the tree by reference and takes views of its texts.
    JsonTree tree;
    if (!tree.read(text)) {
        log("skeleton %s: not valid JSON", nameForLog.c_str());
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    try {
        JsonReader reader(*data, atlas, scale);
        reader.read(tree.root());
    } catch (const LoadError& e) {
        log("skeleton %s: %s", nameForLog.c_str(), e.what.c_str());
        // Returning destroys `data` with whatever had been read, so a half-filled skeleton never
        // reaches the caller.
        return nullptr;
    } catch (const std::exception& e) {
        // For failures raised by the standard library, such as running out of memory.
        log("skeleton %s: %s", nameForLog.c_str(), e.what());
        return nullptr;
    }
    // One line for the whole file, for example "clipping masks, inherit keys". These files still
    // load.
    if (!data->_unapplied.empty()) {
        std::string list;
        for (const std::string& f : data->_unapplied) list += (list.empty() ? "" : ", ") + f;
        log("skeleton %s: read but not applied: %s", nameForLog.c_str(), list.c_str());
    }
    return data;
}

}  // namespace ww::skel

namespace ww::skel {

std::unique_ptr<SkeletonData> SkeletonData::parse(const std::string& text,
                                                  std::shared_ptr<const Atlas> atlas, float scale,
                                                  const std::string& nameForLog) {
    // The plain pointer is taken before the shared one is moved below. The attachments' regions
    // were looked up in this atlas, and the skeleton then holds a share in it.
    auto data = parse(text, atlas.get(), scale, nameForLog);
    // If parsing failed there is nothing to attach it to, and this function's share is released on
    // return.
    if (data) data->_atlas = std::move(atlas);
    return data;
}

}  // namespace ww::skel
