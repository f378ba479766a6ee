/*
 * Maps each ActivityId to a class name and a function that builds its scene. Every query goes
 * through entryFor(), which searches one table by id, so callers never see the table itself. The
 * table can be changed while the program runs: a factory set through setActivitySceneFactory() is
 * what later calls to createActivityScene() use.
 */
#include "activities/ActivityScenes.h"

#include "activities/bath/Phase1_CatCleanView.h"
#include "activities/dressup/Phase7_DressUp.h"
#include "activities/feeding/Phase_3.h"
#include "activities/health/Phase2_CatWaight.h"
#include "activities/nose/View4_Cat.h"
#include "activities/trampoline/Phase6.h"
#include "activities/treadmill/Phase_5.h"

// Each activity adds its header and its scene factory to the table below.

namespace {
struct ActivityEntry {
    ActivityId id;
    const char* className;
    ActivitySceneFactory factory;  // nullptr while the activity is not built
};

// Rows are found by id, so their order is free. A new activity needs its enum value, a larger
// kActivityCount and a row here; a row too many does not compile.
ActivityEntry kActivities[kActivityCount] = {
    {ActivityId::Bath, Phase1_CatCleanView::kClassName, &Phase1_CatCleanView::createScene},
    {ActivityId::Treadmill, Phase_5::kClassName, &Phase_5::createScene},
    {ActivityId::DressUp, Phase7_DressUp::kClassName, &Phase7_DressUp::createScene},
    {ActivityId::Feeding, Phase_3::kClassName, &Phase_3::createScene},
    {ActivityId::HealthCheck, Phase2_CatWaight::kClassName, &Phase2_CatWaight::createScene},
    {ActivityId::Trampoline, Phase6::kClassName, &Phase6::createScene},
    {ActivityId::NoseCare, View4_Cat::kClassName, &View4_Cat::createScene},
};

ActivityEntry* entryFor(ActivityId id) {
    for (auto& e : kActivities)
        if (e.id == id) return &e;
    // Reached only by a value without a row, such as a number cast to ActivityId.
    return nullptr;
}
}  // namespace

const char* activityClassName(ActivityId id) {
    const ActivityEntry* e = entryFor(id);
    // Gives an empty string rather than nullptr for an unknown id, so the result can go straight
    // into a log line.
    return e ? e->className : "";
}

bool hasActivityScene(ActivityId id) {
    const ActivityEntry* e = entryFor(id);
    return e && e->factory;
}

ww::Scene* createActivityScene(ActivityId id) {
    const ActivityEntry* e = entryFor(id);
    // An unknown id and an activity without a factory both give nullptr, so callers must test the
    // result.
    return (e && e->factory) ? e->factory() : nullptr;
}

void setActivitySceneFactory(ActivityId id, ActivitySceneFactory factory) {
    // An unknown id is ignored. The change lasts until the next call, so a test should read the
    // old factory with activitySceneFactory() and put it back.
    if (ActivityEntry* e = entryFor(id)) e->factory = factory;
}

ActivitySceneFactory activitySceneFactory(ActivityId id) {
    const ActivityEntry* e = entryFor(id);
    return e ? e->factory : nullptr;
}
