/*
 * Maps each host call to its Java class, method and signature through a constant table indexed by
 * the enum's value. A new HostCall needs its row at the same position: a row out of place would
 * send calls to the wrong method, and a missing one leaves null pointers at the end.
 */
#include "host/host_calls.h"

namespace ww {

namespace {
constexpr const char* kActivity = "org/pellium/cpp/AppActivity";
// In JNI notation this takes nothing and returns an AppActivity, while kText below takes one
// String and returns nothing.
constexpr const char* kActivitySig = "()Lorg/pellium/cpp/AppActivity;";
constexpr const char* kSurfaceView = "org/pellium/lib/PelliumGLSurfaceView";
constexpr const char* kAndroidJni = "com/brindlework/pellium/jni/AndroidJNI";
constexpr const char* kAnalytics = "org/pellium/lib/PelliumGoogleAnalytics";
constexpr const char* kText = "(Ljava/lang/String;)V";

// In the order of HostCall.
constexpr JavaCall kCalls[kHostCallCount] = {
    {"getInstance", kActivity, "getInstance", kActivitySig},
    {"ZentroPromotion_ShowMoreButton", kActivity, "showMore", kActivitySig},
    {"ZentroPromotion_HideMoreButton", kActivity, "hideMore", kActivitySig},
    {"ZentroPromotion_ShowHomeScreenPopup", kActivity, "mainScreenTrue", kActivitySig},
    {"ZentroPromotion_ShowHomeScreenPopup", kActivity, "mainScreenFalse", kActivitySig},
    {"setMultiTouchOn", kSurfaceView, "multitouchon", "()V"},
    {"setMultiTouchOn", kSurfaceView, "multitouchoff", "()V"},
    {"My_LanguageCodeIs", kActivity, "call_multilang", kText},
    {"Open_Share_Sheet", kAndroidJni, "SaveImageAndroidJNI", kText},
    {"saveToGallry", kAndroidJni, "SaveImageToGallery", kText},
    {"vellumResumeCallback", kAndroidJni, "vellumResumeCallback", "()V"},
    {"setTrackerWithTrackingId", kAnalytics, "setTrackerWithTrackingId", kText},
    {"sendScreen", kAnalytics, "sendScreen", kText},
};
}  // namespace

const JavaCall& javaCallOf(HostCall call) {
    // The index is not checked, so call must be a real HostCall below kHostCallCount. The row is
    // static, so the reference stays valid.
    return kCalls[int(call)];
}

}  // namespace ww
