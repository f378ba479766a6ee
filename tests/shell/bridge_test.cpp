// The game's host bridges: every call asks the host for what it means, with
// its text, and on a phone is that Java method with its signature; a call
// the host cannot do is skipped.
#include <gtest/gtest.h>

#include <functional>

#include "host/host_calls.h"
#include "recording_host.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"
#include "tagged_log.h"

using ww::HostCall;

namespace {

// JNI writes class paths with slashes. The names are spelled out here, apart from what javaCallOf
// gives, so that a changed name there fails a test.
constexpr const char* kActivity = "org/pellium/cpp/AppActivity";
// No arguments, returning an AppActivity object; kText below takes one String and returns nothing.
constexpr const char* kActivitySig = "()Lorg/pellium/cpp/AppActivity;";
constexpr const char* kJni = "com/brindlework/pellium/jni/AndroidJNI";
constexpr const char* kView = "org/pellium/lib/PelliumGLSurfaceView";
constexpr const char* kGa = "org/pellium/lib/PelliumGoogleAnalytics";
constexpr const char* kText = "(Ljava/lang/String;)V";

struct JavaMethod {
    const char* classPath;
    const char* method;
    const char* signature;
};

// One call into the game's code with what both kinds of host should see: expected and text for the
// recording host, java for a phone. The text stays empty for calls that send none.
struct BridgeCase {
    const char* name;
    std::function<void()> call;
    HostCall expected;
    std::string text;
    JavaMethod java;  // what a phone's host is asked
};

// GoogleTest finds this by its name and prints the case's name instead of the object's bytes.
void PrintTo(const BridgeCase& c, std::ostream* os) {
    *os << c.name;
}

// One list, built at first use, serves the parameterised tests and the test without a host. Some
// cases pin a value the caller does not choose: language 7 still sends 13, and the share call
// sends Image_Save.png by itself. The popup and multi-touch switches pass no argument to the host,
// so true and false are separate host calls.
const std::vector<BridgeCase>& bridgeCases() {
    static const std::vector<BridgeCase> cases = {
        {"getInstance",
         [] { demoClass::getInstance(); },
         HostCall::ActivityInstance,
         "",
         {kActivity, "getInstance", kActivitySig}},
        {"showMore",
         [] { demoClass::ZentroPromotion_ShowMoreButton(); },
         HostCall::ShowMoreButton,
         "",
         {kActivity, "showMore", kActivitySig}},
        {"hideMore",
         [] { demoClass::ZentroPromotion_HideMoreButton(); },
         HostCall::HideMoreButton,
         "",
         {kActivity, "hideMore", kActivitySig}},
        {"popupTrue",
         [] { demoClass::ZentroPromotion_ShowHomeScreenPopup(true); },
         HostCall::ShowHomePopup,
         "",
         {kActivity, "mainScreenTrue", kActivitySig}},
        {"popupFalse",
         [] { demoClass::ZentroPromotion_ShowHomeScreenPopup(false); },
         HostCall::HideHomePopup,
         "",
         {kActivity, "mainScreenFalse", kActivitySig}},
        {"multiTouchOn",
         [] { demoClass::setMultiTouchOn(true); },
         HostCall::MultiTouchOn,
         "",
         {kView, "multitouchon", "()V"}},
        {"multiTouchOff",
         [] { demoClass::setMultiTouchOn(false); },
         HostCall::MultiTouchOff,
         "",
         {kView, "multitouchoff", "()V"}},
        {"languageAlways13",
         [] { demoClass::My_LanguageCodeIs(7); },
         HostCall::LanguageCode,
         "13",
         {kActivity, "call_multilang", kText}},
        {"share",
         [] { demoClass::Open_Share_Sheet(); },
         HostCall::SharePicture,
         "Image_Save.png",
         {kJni, "SaveImageAndroidJNI", kText}},
        {"gallery",
         [] { demoClass::saveToGallry("MyImage.png"); },
         HostCall::SaveToGallery,
         "MyImage.png",
         {kJni, "SaveImageToGallery", kText}},
        {"resume",
         [] { demoClass::vellumResumeCallback(); },
         HostCall::ResumeCallback,
         "",
         {kJni, "vellumResumeCallback", "()V"}},
        {"tracker",
         [] { GoogleAnalytics::setTrackerWithTrackingId("UA-1"); },
         HostCall::StartAnalytics,
         "UA-1",
         {kGa, "setTrackerWithTrackingId", kText}},
        {"screen",
         [] { GoogleAnalytics::sendScreen("Whiskerwell : MainScreen"); },
         HostCall::SendScreen,
         "Whiskerwell : MainScreen",
         {kGa, "sendScreen", kText}},
    };
    return cases;
}

class BridgeTest : public ::testing::TestWithParam<BridgeCase> {
protected:
    // setHostBridge returns the bridge it replaces; TearDown puts that one back before the host
    // member is destroyed.
    void SetUp() override { previous = ww::setHostBridge(&host); }
    void TearDown() override { ww::setHostBridge(previous); }
    wwtest::RecordingHost host;
    ww::HostBridge* previous = nullptr;
};

}  // namespace

TEST_P(BridgeTest, ReachesTheHostMethodWithItsSignatureAndArguments) {
    GetParam().call();
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].call, GetParam().expected);
    EXPECT_EQ(host.requests[0].text, GetParam().text);
    // The Java side is looked up from the host call alone, so no Java machine is needed to check
    // it.
    const ww::JavaCall& java = ww::javaCallOf(GetParam().expected);
    EXPECT_STREQ(java.classPath, GetParam().java.classPath);
    EXPECT_STREQ(java.method, GetParam().java.method);
    EXPECT_STREQ(java.signature, GetParam().java.signature);
}

TEST_P(BridgeTest, IsSkippedWhenTheHostLacksTheMethod) {
    // From here the recording host acts as one that cannot do this call.
    host.missing.insert(GetParam().expected);
    wwtest::TaggedLog log;
    GetParam().call();
    EXPECT_TRUE(host.requests.empty());
    // Only the analytics calls say so.
    const bool analytics = GetParam().java.classPath == std::string(kGa);
    EXPECT_EQ(log.count("GoogleAnalyticsJni",
                        std::string("Failed to find static method of ") + GetParam().java.method),
              analytics ? 1 : 0);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Calls, BridgeTest, ::testing::ValuesIn(bridgeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BridgeWithoutHost, CallsAreSkippedAndAnalyticsSaysSo) {
    ww::HostBridge* previous = ww::setHostBridge(nullptr);
    wwtest::TaggedLog log;
    // Each case runs once with no bridge at all. The list has one sendScreen and one tracker call,
    // hence one line for each below.
    for (const auto& c : bridgeCases()) c.call();
    EXPECT_EQ(log.count("GoogleAnalyticsJni", "Failed to find static method of sendScreen"), 1);
    EXPECT_EQ(
        log.count("GoogleAnalyticsJni", "Failed to find static method of setTrackerWithTrackingId"),
        1);
    ww::setHostBridge(previous);
}

TEST(BridgeSendScreen, LogsCalledBeforeTheLookup) {
    wwtest::RecordingHost host;
    host.missing.insert(HostCall::SendScreen);
    ww::HostBridge* previous = ww::setHostBridge(&host);
    wwtest::TaggedLog log;
    GoogleAnalytics::sendScreen("Whiskerwell : LevelScreen");
    int called = log.indexOf("GoogleAnalyticsJni", "called");
    int failed = log.indexOf("GoogleAnalyticsJni", "Failed to find static method of sendScreen");
    EXPECT_GE(called, 0);
    // Compares positions in the log: "called" is written before the method is looked up, so it
    // appears even when the lookup fails.
    EXPECT_GT(failed, called);
    // The host is a local object, so the global bridge must stop pointing at it before the test
    // returns.
    ww::setHostBridge(previous);
}
