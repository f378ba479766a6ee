package whiskerwell.hosttest;

import java.util.ArrayList;
import java.util.List;

/** What the stand-in host classes were asked, one line per call:
 *  "class/path.method(descriptor) arg1 arg2". The descriptor is the calling
 *  method's own, as the JVM declares it. */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    public static synchronized void record(String... args) {
        StackWalker.StackFrame caller = StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE)
                .walk(frames -> frames.skip(1).findFirst()).get();
        StringBuilder line = new StringBuilder();
        line.append(caller.getDeclaringClass().getName().replace('.', '/'))
            .append('.').append(caller.getMethodName()).append(caller.getDescriptor());
        for (String a : args) line.append(' ').append(a);
        calls.add(line.toString());
    }

    /** Every call since the last take, oldest first. */
    public static synchronized String[] take() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }
}
