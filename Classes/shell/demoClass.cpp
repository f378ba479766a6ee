/*
 * Turns each static call into one callHost request, with a fixed argument or a name where the
 * request needs one. No state is kept here, and callers get no result back.
 */
#include "shell/demoClass.h"

#include "engine/platform/host_bridge.h"

using ww::callHost;
using ww::HostCall;

void demoClass::getInstance() {
    callHost(HostCall::ActivityInstance);
}

void demoClass::ZentroPromotion_ShowMoreButton() {
    callHost(HostCall::ShowMoreButton);
}

void demoClass::ZentroPromotion_HideMoreButton() {
    callHost(HostCall::HideMoreButton);
}

void demoClass::ZentroPromotion_ShowHomeScreenPopup(bool show) {
    callHost(show ? HostCall::ShowHomePopup : HostCall::HideHomePopup);
}

void demoClass::setMultiTouchOn(bool on) {
    callHost(on ? HostCall::MultiTouchOn : HostCall::MultiTouchOff);
}

void demoClass::My_LanguageCodeIs(int) {
    callHost(HostCall::LanguageCode, "13");
}

void demoClass::Open_Share_Sheet() {
    callHost(HostCall::SharePicture, "Image_Save.png");
}

// The name goes on as given: no folder or ending is added and nothing is checked here.
void demoClass::saveToGallry(const std::string& fileName) {
    callHost(HostCall::SaveToGallery, fileName);
}

void demoClass::vellumResumeCallback() {
    callHost(HostCall::ResumeCallback);
}
