#pragma once
// The host activity through JNI: each call finds the static method by class
// path, name and signature, calls it with the call variant its return type
// needs, clears any Java exception it leaves, and frees its local refs. The
// JavaVM comes from the library's load hook (JNI_OnLoad) or from a test.
#include <jni.h>

#include "engine/platform/host_bridge.h"

namespace ww {

class JniHost : public HostBridge {
public:
    static JniHost& shared();

    void setJavaVM(JavaVM* vm) { _vm = vm; }
    JavaVM* javaVM() const { return _vm; }
    // The calling thread's JNIEnv, attaching the thread when needed; null
    // without a VM.
    JNIEnv* env();

    // Only text ("Ljava/lang/String;") parameters are passed, one argument
    // each; a signature that needs anything else is refused (false).
    bool callStaticMethod(const std::string& classPath, const std::string& method,
                          const std::string& signature,
                          const std::vector<std::string>& args) override;

private:
    JavaVM* _vm = nullptr;
};

}  // namespace ww
