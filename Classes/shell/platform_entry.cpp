#include "shell/platform_entry.h"

#include "engine/base/log.h"
#include "shell/AppShell.h"

#ifdef WW_HAVE_JNI
#include "engine/platform/host_bridge.h"
#include "host/jni_host.h"

// The JVM loads the game: the JNI host becomes the game's host, then the
// load hook creates the AppShell.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    ww::JniHost::shared().setJavaVM(vm);
    ww::setHostBridge(&ww::JniHost::shared());
    whiskerwell_app_init();
    return JNI_VERSION_1_6;
}
#endif

extern "C" void Java_com_brindlework_pellium_jni_AndroidJNI_saveShareCallback(void*, void*) {
    ww::log("Sharing Done");
}
