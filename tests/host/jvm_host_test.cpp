// The game's host calls through JNI into a real JVM. The JVM runs the
// stand-in host classes (host/java), which record each call with the
// descriptor of the Java method that was reached; the JVM loads the game
// library itself, as a phone's activity does, and the game calls back.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/host_bridge.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_default.h"
#include "host/jni_host.h"
#include "shell/AppShell.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"
#include "tagged_log.h"

namespace {

// Both are set once by JvmEnvironment before the tests run and stay null if the JVM cannot start.
// A JNIEnv belongs to one thread, so g_env may be used only on the thread that created the JVM.
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
// Tag and text of the lines logged while the game library was loading. They are kept because
// loading happens once, long before JvmLoad looks at them.
std::vector<std::pair<std::string, std::string>> g_loadLog;

// A variable that is set but empty counts as unset.
std::string envOr(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Starts the one JVM that the whole test program shares and has it load the game library, in that
// order, before the first test. The JVM is not shut down here.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The environment variable overrides the path built in, so the same binary can run with
        // another set of classes. The string must live until JNI_CreateJavaVM returns, because the
        // options only point into it.
        const std::string classPath =
            "-Djava.class.path=" + envOr("WW_JAVA_CLASSES", WW_JAVA_CLASSES);
        JavaVMOption options[2];
        options[0].optionString = const_cast<char*>(classPath.c_str());
        // Tells the JVM to use fewer operating system signals, which leaves them to the test
        // process.
        options[1].optionString = const_cast<char*>("-Xrs");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // An option the JVM does not know makes the start fail instead of being dropped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, &env, &args), JNI_OK);
        g_env = static_cast<JNIEnv*>(env);

        // The JVM loads the game; its load hook runs now.
        wwtest::TaggedLog log;
        jclass jni = g_env->FindClass("com/brindlework/pellium/jni/AndroidJNI");
        ASSERT_NE(jni, nullptr);
        jmethodID load = g_env->GetStaticMethodID(jni, "loadGame", "(Ljava/lang/String;)V");
        jstring path = g_env->NewStringUTF(WW_GAME_LIBRARY);
        g_env->CallStaticVoidMethod(jni, load, path);
        // A Java exception does not unwind C++ code; it stays pending, and most JNI calls are not
        // allowed until it is dealt with. A library that cannot be loaded shows up here.
        if (g_env->ExceptionCheck()) {
            g_env->ExceptionDescribe();
            FAIL() << "the JVM could not load " << WW_GAME_LIBRARY;
        }
        // This thread never returns into Java, which is when local references would be released by
        // themselves, so they are deleted by hand.
        g_env->DeleteLocalRef(path);
        g_env->DeleteLocalRef(jni);
        g_loadLog = log.lines;
    }
};

// Runs during static initialisation, so the environment is registered before the tests start.
// GoogleTest takes ownership of the object and deletes it.
const auto* const g_jvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// Every call the stand-in classes saw since the last look, as
// "class/path.method(descriptor) args".
std::vector<std::string> javaCalls() {
    std::vector<std::string> out;
    jclass log = g_env->FindClass("whiskerwell/hosttest/CallLog");
    // Taking also empties the log on the Java side, so tests call javaCalls once just to throw
    // away older entries.
    jmethodID take = g_env->GetStaticMethodID(log, "take", "()[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(g_env->CallStaticObjectMethod(log, take));
    for (jsize i = 0; i < g_env->GetArrayLength(calls); ++i) {
        auto s = static_cast<jstring>(g_env->GetObjectArrayElement(calls, i));
        const char* chars = g_env->GetStringUTFChars(s, nullptr);
        // The text is copied into the vector before the characters are given back to the JVM.
        out.emplace_back(chars);
        g_env->ReleaseStringUTFChars(s, chars);
        g_env->DeleteLocalRef(s);
    }
    g_env->DeleteLocalRef(calls);
    g_env->DeleteLocalRef(log);
    return out;
}

// For static Java methods without arguments or result. An exception they throw stays pending, and
// the caller has to check for it.
void callJavaStatic(const char* cls, const char* method) {
    jclass c = g_env->FindClass(cls);
    jmethodID id = g_env->GetStaticMethodID(c, method, "()V");
    g_env->CallStaticVoidMethod(c, id);
    g_env->DeleteLocalRef(c);
}

// One row of the table below: a label for the test name, the game function to run, and the exact
// text the Java side must have logged.
struct GameCall {
    const char* name;
    std::function<void()> call;
    const char* reached;  // what the Java side recorded
};

// GoogleTest finds this by its name and prints the label; without it a failing parameter would be
// shown as raw bytes.
void PrintTo(const GameCall& c, std::ostream* os) {
    *os << c.name;
}

// `reached` is compared whole: class path, method, descriptor and, if there is one, a space and
// the argument. The number given to the language call is not what arrives: 2 goes in and "13" is
// expected in Java.
const std::vector<GameCall> kGameCalls = {
    {"getInstance", [] { demoClass::getInstance(); },
     "org/pellium/cpp/AppActivity.getInstance()Lorg/pellium/cpp/AppActivity;"},
    {"showMore", [] { demoClass::ZentroPromotion_ShowMoreButton(); },
     "org/pellium/cpp/AppActivity.showMore()Lorg/pellium/cpp/AppActivity;"},
    {"hideMore", [] { demoClass::ZentroPromotion_HideMoreButton(); },
     "org/pellium/cpp/AppActivity.hideMore()Lorg/pellium/cpp/AppActivity;"},
    {"popupTrue", [] { demoClass::ZentroPromotion_ShowHomeScreenPopup(true); },
     "org/pellium/cpp/AppActivity.mainScreenTrue()Lorg/pellium/cpp/AppActivity;"},
    {"popupFalse", [] { demoClass::ZentroPromotion_ShowHomeScreenPopup(false); },
     "org/pellium/cpp/AppActivity.mainScreenFalse()Lorg/pellium/cpp/AppActivity;"},
    {"multiTouchOn", [] { demoClass::setMultiTouchOn(true); },
     "org/pellium/lib/PelliumGLSurfaceView.multitouchon()V"},
    {"multiTouchOff", [] { demoClass::setMultiTouchOn(false); },
     "org/pellium/lib/PelliumGLSurfaceView.multitouchoff()V"},
    {"language", [] { demoClass::My_LanguageCodeIs(2); },
     "org/pellium/cpp/AppActivity.call_multilang(Ljava/lang/String;)V 13"},
    {"share", [] { demoClass::Open_Share_Sheet(); },
     "com/brindlework/pellium/jni/AndroidJNI.SaveImageAndroidJNI(Ljava/lang/String;)V "
     "Image_Save.png"},
    {"gallery", [] { demoClass::saveToGallry("MyImage.png"); },
     "com/brindlework/pellium/jni/AndroidJNI.SaveImageToGallery(Ljava/lang/String;)V MyImage.png"},
    {"resume", [] { demoClass::vellumResumeCallback(); },
     "com/brindlework/pellium/jni/AndroidJNI.vellumResumeCallback()V"},
    {"tracker", [] { GoogleAnalytics::setTrackerWithTrackingId("UA-123-4"); },
     "org/pellium/lib/PelliumGoogleAnalytics.setTrackerWithTrackingId(Ljava/lang/String;)V "
     "UA-123-4"},
    {"screen", [] { GoogleAnalytics::sendScreen("Whiskerwell : Phase_3"); },
     "org/pellium/lib/PelliumGoogleAnalytics.sendScreen(Ljava/lang/String;)V Whiskerwell : "
     "Phase_3"},
};

class JvmHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(g_env, nullptr);
        // Drops what loading or an earlier test left in the log, so each test sees only its own
        // calls.
        javaCalls();
    }
};

class JvmGameCall : public JvmHost, public ::testing::WithParamInterface<GameCall> {};

}  // namespace

TEST(JvmLoad, TheLoadHookInstallsTheJniHostAndCreatesTheShell) {
    ASSERT_NE(g_env, nullptr);
    // The hook ran inside the library that the JVM loaded. These checks hold only if the test and
    // that library share one set of globals; with two copies the bridge set there would not be
    // seen here.
    EXPECT_EQ(ww::getHostBridge(), &ww::JniHost::shared());
    EXPECT_EQ(ww::JniHost::shared().javaVM(), g_vm);
    EXPECT_NE(AppShell::getInstance(), nullptr);
    int mainLines = 0;
    // The comparison adds 1 for each line tagged "main" and 0 for the others.
    for (const auto& [tag, line] : g_loadLog) mainLines += tag == "main";
    EXPECT_EQ(mainLines, 1);
}

TEST_P(JvmGameCall, ReachesTheJavaMethodWithItsSignatureAndArgument) {
    GetParam().call();
    // The whole list is compared, so a second call to Java fails the test just as a missing one
    // does.
    EXPECT_EQ(javaCalls(), std::vector<std::string>{GetParam().reached});
    EXPECT_FALSE(g_env->ExceptionCheck());
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Calls, JvmGameCall, ::testing::ValuesIn(kGameCalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JvmHost, MissingClassOrMethodIsSkippedWithoutLeavingAnException) {
    auto& host = ww::JniHost::shared();
    // A failed JNI lookup leaves an exception pending. The host must return false and clear it as
    // well, or the next JNI call would run into it.
    EXPECT_FALSE(host.callStaticMethod("org/pellium/lib/NoSuchHost", "showMore", "()V", {}));
    EXPECT_FALSE(g_env->ExceptionCheck());
    EXPECT_FALSE(host.callStaticMethod("org/pellium/cpp/AppActivity", "noSuchMethod", "()V", {}));
    EXPECT_FALSE(g_env->ExceptionCheck());
    // Right name, wrong signature.
    EXPECT_FALSE(host.callStaticMethod("org/pellium/cpp/AppActivity", "showMore", "()V", {}));
    // The return type belongs to the descriptor: showMore returns an AppActivity, so a lookup with
    // "()V" finds nothing.
    EXPECT_FALSE(g_env->ExceptionCheck());
    // Arguments that the signature does not take.
    EXPECT_FALSE(host.callStaticMethod("org/pellium/cpp/AppActivity", "call_multilang",
                                       "(Ljava/lang/String;)V", {}));
    EXPECT_TRUE(javaCalls().empty());

    // After all the refusals an ordinary call must still get through.
    demoClass::ZentroPromotion_HideMoreButton();
    EXPECT_EQ(javaCalls().size(), 1u);
}

TEST_F(JvmHost, AJavaExceptionFromTheHostIsCleared) {
    wwtest::TaggedLog log;
    demoClass::saveToGallry("throw.png");
    EXPECT_FALSE(g_env->ExceptionCheck());
    EXPECT_EQ(log.countContaining("left a Java exception"), 1);
    demoClass::vellumResumeCallback();
    // Two entries: the call that threw was logged before it threw, and the one after it still
    // reached Java.
    EXPECT_EQ(javaCalls().size(), 2u);
}

TEST_F(JvmHost, TheHostCallsTheGameBackWhenSharingIsDone) {
    wwtest::TaggedLog log;
    // The opposite direction: Java runs shareDone, which calls into the game, and the game's log
    // line is the proof that it arrived.
    callJavaStatic("com/brindlework/pellium/jni/AndroidJNI", "shareDone");
    EXPECT_FALSE(g_env->ExceptionCheck());
    EXPECT_EQ(log.countContaining("Sharing Done"), 1);
}

TEST_F(JvmHost, LaunchTellsTheHostTheLanguageThenStartsTheTracker) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("ww-jvm-" + std::to_string(::getpid()));
    ww::FileUtils::shared().setWritablePath(dir.string());
    ww::FileUtils::shared().setResourceRoot(WW_RESOURCES_DIR);
    ww::UserDefault::getInstance()->reload();
    // Must be set before the launch, which passes it on to the tracker.
    AppShell::setTrackingId("UA-9");
    ASSERT_TRUE(AppShell::getInstance()->applicationDidFinishLaunching());
    auto calls = javaCalls();
    // Only the first two calls and their order are fixed; the launch may make more.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "org/pellium/cpp/AppActivity.call_multilang(Ljava/lang/String;)V 13");
    EXPECT_EQ(calls[1],
              "org/pellium/lib/PelliumGoogleAnalytics.setTrackerWithTrackingId(Ljava/lang/"
              "String;)V UA-9");
    ww::Director::getInstance()->reset();
    fs::remove_all(dir);
}

// Run with a class path that lacks the analytics service.
TEST(JvmWithoutAnalytics, AnalyticsCallsAreSkippedAndSaySo) {
    ASSERT_NE(g_env, nullptr);
    javaCalls();
    wwtest::TaggedLog log;
    GoogleAnalytics::setTrackerWithTrackingId("UA-1");
    GoogleAnalytics::sendScreen("Whiskerwell : MainScreen");
    EXPECT_FALSE(g_env->ExceptionCheck());
    // The failure is logged by the game's own code, and no Java exception may be left behind by
    // it.
    EXPECT_EQ(
        log.count("GoogleAnalyticsJni", "Failed to find static method of setTrackerWithTrackingId"),
        1);
    // A negative index would let the order check below pass by itself, so it is ruled out first.
    const int called = log.indexOf("GoogleAnalyticsJni", "called");
    EXPECT_GE(called, 0);
    EXPECT_GT(log.indexOf("GoogleAnalyticsJni", "Failed to find static method of sendScreen"),
              called);
    demoClass::ZentroPromotion_HideMoreButton();  // the rest of the host still answers
    EXPECT_EQ(javaCalls().size(), 1u);
}
