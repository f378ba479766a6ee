#pragma once
// Each host call as the host activity's Java side has it (the class path,
// the static method and its JNI signature) and as the game's bridge classes
// name it. The JNI host finds the method by these; the desktop host writes
// both names into its record, so that a session read from it says what a
// phone would have been asked.
#include "engine/platform/host_bridge.h"

namespace ww {

struct JavaCall {
    const char* game;       // "ZentroPromotion_ShowHomeScreenPopup"
    const char* classPath;  // "org/pellium/cpp/AppActivity"
    const char* method;     // "mainScreenFalse"
    const char* signature;  // "()Lorg/pellium/cpp/AppActivity;"
};

const JavaCall& javaCallOf(HostCall call);

}  // namespace ww
