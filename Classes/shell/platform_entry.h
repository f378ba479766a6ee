#pragma once
// The game library's entry points for the platform: the load hook lives
// with AppShell (whiskerwell_app_init); on a phone the JNI host's load hook
// (JNI_OnLoad, with the JNI host) installs itself and runs it. The host
// calls back when a share is done.
extern "C" {
// "Sharing Done" in the log; nothing else. The arguments are not used.
void Java_com_brindlework_pellium_jni_AndroidJNI_saveShareCallback(void* env, void* clazz);
}
