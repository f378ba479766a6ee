#pragma once
// The host activity through JNI: each call finds its static method by class
// path, name and signature (host_calls.h), calls it with the call variant its
// return type needs, clears any Java exception it leaves, and frees its local
// refs. The JavaVM comes from the library's load hook (JNI_OnLoad, at the end
// of jni_host.cpp) or from a test.
#include <jni.h>

#include <string>
#include <vector>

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

    // The call's Java method, with its text when it takes one.
    bool call(HostCall call, const std::string& text) override;

    // Any static method. Only text ("Ljava/lang/String;") parameters are
    // passed, one argument each; a signature that needs anything else is
    // refused (false), as is a class or method that is not there.
    bool callStaticMethod(const std::string& classPath, const std::string& method,
                          const std::string& signature, const std::vector<std::string>& args);

private:
    JavaVM* _vm = nullptr;
};

}  // namespace ww
