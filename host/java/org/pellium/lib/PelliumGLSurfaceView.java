package org.pellium.lib;

import whiskerwell.hosttest.CallLog;

/** Stand-in for the game's surface view: records the multi-touch switch. */
public class PelliumGLSurfaceView {
    public static void multitouchon() { CallLog.record(); }
    public static void multitouchoff() { CallLog.record(); }
}
