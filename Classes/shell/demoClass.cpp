#include "shell/demoClass.h"

#include "engine/platform/host_bridge.h"

namespace {

constexpr const char* kActivity = "org/pellium/cpp/AppActivity";
constexpr const char* kActivitySig = "()Lorg/pellium/cpp/AppActivity;";
constexpr const char* kSurfaceView = "org/pellium/lib/PelliumGLSurfaceView";
constexpr const char* kAndroidJni = "com/brindlework/pellium/jni/AndroidJNI";
constexpr const char* kTextArg = "(Ljava/lang/String;)V";

void call(const char* classPath, const char* method, const char* signature,
          std::vector<std::string> args = {}) {
    ww::callHostStaticMethod(classPath, method, signature, args);
}

}  // namespace

void demoClass::getInstance() {
    call(kActivity, "getInstance", kActivitySig);
}

void demoClass::ZentroPromotion_ShowMoreButton() {
    call(kActivity, "showMore", kActivitySig);
}

void demoClass::ZentroPromotion_HideMoreButton() {
    call(kActivity, "hideMore", kActivitySig);
}

void demoClass::ZentroPromotion_ShowHomeScreenPopup(bool show) {
    call(kActivity, show ? "mainScreenTrue" : "mainScreenFalse", kActivitySig);
}

void demoClass::setMultiTouchOn(bool on) {
    call(kSurfaceView, on ? "multitouchon" : "multitouchoff", "()V");
}

void demoClass::My_LanguageCodeIs(int) {
    call(kActivity, "call_multilang", kTextArg, {"13"});
}

void demoClass::Open_Share_Sheet() {
    call(kAndroidJni, "SaveImageAndroidJNI", kTextArg, {"Image_Save.png"});
}

void demoClass::saveToGallry(const std::string& fileName) {
    call(kAndroidJni, "SaveImageToGallery", kTextArg, {fileName});
}

void demoClass::vellumResumeCallback() {
    call(kAndroidJni, "vellumResumeCallback", "()V");
}
