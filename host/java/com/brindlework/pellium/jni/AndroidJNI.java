package com.brindlework.pellium.jni;

import whiskerwell.hosttest.CallLog;

/** Stand-in for the host's share, gallery and resume calls; it also loads
 *  the game library and calls the game back when a share is done. */
public class AndroidJNI {
    /** Implemented by the game library. */
    public static native void saveShareCallback();

    public static void SaveImageAndroidJNI(String fileName) { CallLog.record(fileName); }

    /** A gallery that fails: a picture named "throw.png" makes it throw. */
    public static void SaveImageToGallery(String fileName) {
        CallLog.record(fileName);
        if (fileName.equals("throw.png")) throw new IllegalStateException("gallery is full");
    }

    public static void vellumResumeCallback() { CallLog.record(); }

    /** Loads the game as a phone's activity does. */
    public static void loadGame(String libraryPath) { System.load(libraryPath); }

    /** The share sheet closed: tell the game. */
    public static void shareDone() { saveShareCallback(); }
}
