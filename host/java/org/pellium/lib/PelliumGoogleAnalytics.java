package org.pellium.lib;

import whiskerwell.hosttest.CallLog;

/** Stand-in for the analytics service: records the tracker and screen names. */
public class PelliumGoogleAnalytics {
    public static void setTrackerWithTrackingId(String id) { CallLog.record(id); }
    public static void sendScreen(String name) { CallLog.record(name); }
}
