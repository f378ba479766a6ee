/*
 * Passes the game's host calls to static Java methods through JNI. A call is looked up in the
 * table of Java names, its signature is checked against the arguments, and only then are the class
 * and method found and run on the calling thread. The shared host needs its JavaVM before it can
 * reach Java, which JNI_OnLoad provides.
 */
#include "host/jni_host.h"

#include "engine/base/log.h"
#include "engine/platform/app_delegate.h"
#include "host/host_calls.h"

namespace ww {

namespace {

constexpr const char* kTag = "JniHost";

// Clears a pending Java exception; true if there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The parameter list of a signature, when every parameter is a text.
bool countTextParams(const std::string& signature, size_t& count, char& returnKind) {
    static const std::string kText = "Ljava/lang/String;";
    if (signature.empty() || signature[0] != '(') return false;
    // "(Ljava/lang/String;)V" gives a count of 1 and 'V', and "()[I" gives 0 and '['. "(I)V" is
    // turned down, as its parameter is not a text.
    size_t i = 1;
    count = 0;
    while (i < signature.size() && signature[i] != ')') {
        if (signature.compare(i, kText.size(), kText) != 0) return false;
        i += kText.size();
        ++count;
    }
    // Catches both a missing ')' and a signature that stops right after it, such as "()", before
    // the return type is read.
    if (i + 1 >= signature.size()) return false;
    returnKind = signature[i + 1];
    return true;
}

}  // namespace

JniHost& JniHost::shared() {
    static JniHost host;
    return host;
}

JNIEnv* JniHost::env() {
    // A JNIEnv belongs to one thread, so it is asked for on each call and not kept. A thread the
    // JVM does not know yet is attached first.
    if (!_vm) return nullptr;
    void* env = nullptr;
    jint got = _vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        if (_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    } else if (got != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

bool JniHost::call(HostCall call, const std::string& text) {
    const JavaCall& java = javaCallOf(call);
    std::vector<std::string> args;
    // hostCallTakesText has to agree with the signature in the table, or callStaticMethod refuses
    // the call for its argument count.
    if (hostCallTakesText(call)) args.push_back(text);
    return callStaticMethod(java.classPath, java.method, java.signature, args);
}

bool JniHost::callStaticMethod(const std::string& classPath, const std::string& method,
                               const std::string& signature, const std::vector<std::string>& args) {
    size_t params = 0;
    char returnKind = 0;
    // The count must match because the JNI call reads as many values as the signature names,
    // whatever the array holds.
    if (!countTextParams(signature, params, returnKind) || params != args.size()) {
        logTag(kTag, "cannot pass %zu text argument(s) to %s.%s%s", args.size(), classPath.c_str(),
               method.c_str(), signature.c_str());
        return false;
    }
    JNIEnv* e = env();
    if (!e) return false;

    jclass cls = e->FindClass(classPath.c_str());
    if (!cls) {
        // A failed lookup leaves an exception pending, and most JNI functions may not be called
        // until it is cleared.
        clearException(e);  // NoClassDefFoundError
        return false;
    }
    jmethodID id = e->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!id) {
        clearException(e);  // NoSuchMethodError
        e->DeleteLocalRef(cls);
        return false;
    }

    std::vector<jvalue> values(args.size());
    bool argsOk = true;
    for (size_t i = 0; i < args.size(); ++i) {
        values[i].l = e->NewStringUTF(args[i].c_str());
        if (!values[i].l) argsOk = false;
    }
    if (argsOk) {
        const jvalue* v = values.empty() ? nullptr : values.data();
        // JNI has one call function for each return type, and the one used must match the
        // signature. The results are dropped; an object or array is a local reference and is
        // released as well.
        switch (returnKind) {
            case 'V':
                e->CallStaticVoidMethodA(cls, id, v);
                break;
            case 'L':
            case '[': {
                jobject result = e->CallStaticObjectMethodA(cls, id, v);
                if (result) e->DeleteLocalRef(result);
                break;
            }
            case 'Z':
                e->CallStaticBooleanMethodA(cls, id, v);
                break;
            case 'B':
                e->CallStaticByteMethodA(cls, id, v);
                break;
            case 'C':
                e->CallStaticCharMethodA(cls, id, v);
                break;
            case 'S':
                e->CallStaticShortMethodA(cls, id, v);
                break;
            case 'I':
                e->CallStaticIntMethodA(cls, id, v);
                break;
            case 'J':
                e->CallStaticLongMethodA(cls, id, v);
                break;
            case 'F':
                e->CallStaticFloatMethodA(cls, id, v);
                break;
            case 'D':
                e->CallStaticDoubleMethodA(cls, id, v);
                break;
            default:
                break;
        }
    }
    // Also clears the error left when a text could not be made and the call was skipped. The
    // function still returns true after an exception: true does not mean that the Java method
    // succeeded.
    if (clearException(e))
        logTag(kTag, "%s.%s left a Java exception; cleared", classPath.c_str(), method.c_str());
    // Local references otherwise last until native code returns to Java, so many calls in one
    // stretch would pile them up.
    for (auto& v : values)
        if (v.l) e->DeleteLocalRef(v.l);
    e->DeleteLocalRef(cls);
    return true;
}

}  // namespace ww

// The JVM loads the game: the JNI host becomes the game's host, then the
// game's load hook creates its application.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // The order matters: the VM and the bridge must be in place before the application is created,
    // so that host calls made from then on can reach Java.
    ww::JniHost::shared().setJavaVM(vm);
    ww::setHostBridge(&ww::JniHost::shared());
    whiskerwell_app_init();
    return JNI_VERSION_1_6;
}
