#pragma once
// The bridge to the host activity: more-games button and popup, multi-touch,
// language, sharing, the gallery and the resume callback. Each asks the host
// for one thing by what it means; when the host cannot, nothing happens.
#include <string>

class demoClass {
public:
    static void getInstance();
    static void ZentroPromotion_ShowMoreButton();
    static void ZentroPromotion_HideMoreButton();
    static void ZentroPromotion_ShowHomeScreenPopup(bool show);
    static void setMultiTouchOn(bool on);
    // The host always hears "13"; the code passed in is not used.
    static void My_LanguageCodeIs(int code);
    // Shares the home screen's picture "Image_Save.png".
    static void Open_Share_Sheet();
    // Copies the named picture of the writable folder into the gallery.
    static void saveToGallry(const std::string& fileName);
    static void vellumResumeCallback();
};
