/*
 * Gives the host a C-linkage function that logs finished shares.
 */
#include "shell/platform_entry.h"

#include "engine/base/log.h"

extern "C" void Java_com_brindlework_pellium_jni_AndroidJNI_saveShareCallback(void*, void*) {
    ww::log("Sharing Done");
}
