// The game's host bridges: every call reaches the host with its class path,
// method, signature and arguments; a call the host cannot find is skipped.
#include <gtest/gtest.h>

#include <functional>

#include "recording_host.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"
#include "tagged_log.h"

using wwtest::HostRequest;

namespace {

constexpr const char* kActivity = "org/pellium/cpp/AppActivity";
constexpr const char* kActivitySig = "()Lorg/pellium/cpp/AppActivity;";
constexpr const char* kJni = "com/brindlework/pellium/jni/AndroidJNI";
constexpr const char* kView = "org/pellium/lib/PelliumGLSurfaceView";
constexpr const char* kGa = "org/pellium/lib/PelliumGoogleAnalytics";
constexpr const char* kText = "(Ljava/lang/String;)V";

struct BridgeCase {
    const char* name;
    std::function<void()> call;
    HostRequest expected;
};

void PrintTo(const BridgeCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<BridgeCase>& bridgeCases() {
    static const std::vector<BridgeCase> cases = {
        {"getInstance",
         [] { demoClass::getInstance(); },
         {kActivity, "getInstance", kActivitySig, {}}},
        {"showMore",
         [] { demoClass::ZentroPromotion_ShowMoreButton(); },
         {kActivity, "showMore", kActivitySig, {}}},
        {"hideMore",
         [] { demoClass::ZentroPromotion_HideMoreButton(); },
         {kActivity, "hideMore", kActivitySig, {}}},
        {"popupTrue",
         [] { demoClass::ZentroPromotion_ShowHomeScreenPopup(true); },
         {kActivity, "mainScreenTrue", kActivitySig, {}}},
        {"popupFalse",
         [] { demoClass::ZentroPromotion_ShowHomeScreenPopup(false); },
         {kActivity, "mainScreenFalse", kActivitySig, {}}},
        {"multiTouchOn",
         [] { demoClass::setMultiTouchOn(true); },
         {kView, "multitouchon", "()V", {}}},
        {"multiTouchOff",
         [] { demoClass::setMultiTouchOn(false); },
         {kView, "multitouchoff", "()V", {}}},
        {"languageAlways13",
         [] { demoClass::My_LanguageCodeIs(7); },
         {kActivity, "call_multilang", kText, {"13"}}},
        {"share",
         [] { demoClass::Open_Share_Sheet(); },
         {kJni, "SaveImageAndroidJNI", kText, {"Image_Save.png"}}},
        {"gallery",
         [] { demoClass::saveToGallry("MyImage.png"); },
         {kJni, "SaveImageToGallery", kText, {"MyImage.png"}}},
        {"resume",
         [] { demoClass::vellumResumeCallback(); },
         {kJni, "vellumResumeCallback", "()V", {}}},
        {"tracker",
         [] { GoogleAnalytics::setTrackerWithTrackingId("UA-1"); },
         {kGa, "setTrackerWithTrackingId", kText, {"UA-1"}}},
        {"screen",
         [] { GoogleAnalytics::sendScreen("Whiskerwell : MainScreen"); },
         {kGa, "sendScreen", kText, {"Whiskerwell : MainScreen"}}},
    };
    return cases;
}

class BridgeTest : public ::testing::TestWithParam<BridgeCase> {
protected:
    void SetUp() override { previous = ww::setHostBridge(&host); }
    void TearDown() override { ww::setHostBridge(previous); }
    wwtest::RecordingHost host;
    ww::HostBridge* previous = nullptr;
};

}  // namespace

TEST_P(BridgeTest, ReachesTheHostMethodWithItsSignatureAndArguments) {
    GetParam().call();
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0], GetParam().expected);
}

TEST_P(BridgeTest, IsSkippedWhenTheHostLacksTheMethod) {
    host.missing.insert(GetParam().expected.method);
    wwtest::TaggedLog log;
    GetParam().call();
    EXPECT_TRUE(host.requests.empty());
    // Only the analytics calls say so.
    const bool analytics = GetParam().expected.classPath == kGa;
    EXPECT_EQ(log.count("GoogleAnalyticsJni",
                        "Failed to find static method of " + GetParam().expected.method),
              analytics ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Calls, BridgeTest, ::testing::ValuesIn(bridgeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BridgeWithoutHost, CallsAreSkippedAndAnalyticsSaysSo) {
    ww::HostBridge* previous = ww::setHostBridge(nullptr);
    wwtest::TaggedLog log;
    for (const auto& c : bridgeCases()) c.call();
    EXPECT_EQ(log.count("GoogleAnalyticsJni", "Failed to find static method of sendScreen"), 1);
    EXPECT_EQ(
        log.count("GoogleAnalyticsJni", "Failed to find static method of setTrackerWithTrackingId"),
        1);
    ww::setHostBridge(previous);
}

TEST(BridgeSendScreen, LogsCalledBeforeTheLookup) {
    wwtest::RecordingHost host;
    host.missing.insert("sendScreen");
    ww::HostBridge* previous = ww::setHostBridge(&host);
    wwtest::TaggedLog log;
    GoogleAnalytics::sendScreen("Whiskerwell : LevelScreen");
    int called = log.indexOf("GoogleAnalyticsJni", "called");
    int failed = log.indexOf("GoogleAnalyticsJni", "Failed to find static method of sendScreen");
    EXPECT_GE(called, 0);
    EXPECT_GT(failed, called);
    ww::setHostBridge(previous);
}
