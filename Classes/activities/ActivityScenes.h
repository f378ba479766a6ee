#pragma once
// The map's way into the seven activities: one scene factory per vignette.
// An activity that is not built yet has no factory; its vignette on the map
// still reacts to a tap but the map stays.
#include <cstddef>

namespace ww {
class Scene;
}

enum class ActivityId {
    Bath,         // Phase1_CatCleanView
    Treadmill,    // Phase_5
    DressUp,      // Phase7_DressUp
    Feeding,      // Phase_3
    HealthCheck,  // Phase2_CatWaight
    Trampoline,   // Phase6
    NoseCare,     // View4_Cat
};
constexpr std::size_t kActivityCount = 7;

using ActivitySceneFactory = ww::Scene* (*)();

// The activity's class name, for log lines ("Phase1_CatCleanView").
const char* activityClassName(ActivityId id);
// Whether the activity has a factory yet.
bool hasActivityScene(ActivityId id);
// A new scene of the activity, or nullptr when it is not built yet.
ww::Scene* createActivityScene(ActivityId id);
// Replaces an activity's factory (nullptr: not built); tools and tests use it.
void setActivitySceneFactory(ActivityId id, ActivitySceneFactory factory);
// The factory in the table now (nullptr: not built).
ActivitySceneFactory activitySceneFactory(ActivityId id);
