package org.pellium.cpp;

import whiskerwell.hosttest.CallLog;

/** Stand-in for the host activity: records the cross-promotion and language calls. */
public class AppActivity {
    private static final AppActivity instance = new AppActivity();

    public static AppActivity getInstance() { CallLog.record(); return instance; }
    public static AppActivity showMore() { CallLog.record(); return instance; }
    public static AppActivity hideMore() { CallLog.record(); return instance; }
    public static AppActivity mainScreenTrue() { CallLog.record(); return instance; }
    public static AppActivity mainScreenFalse() { CallLog.record(); return instance; }
    public static void call_multilang(String code) { CallLog.record(code); }
}
