#pragma once
// Key codes delivered to keyboard listeners. BACK has the fixed value 6
// (listeners may compare with it as a number); it is Escape on desktop and
// the platform's back button.
namespace ww {

enum class KeyCode : int {
    NONE = 0,
    PAUSE = 1,
    SCROLL_LOCK = 2,
    PRINT = 3,
    SYSREQ = 4,
    BREAK = 5,
    BACK = 6,
    ESCAPE = 6,
    BACKSPACE = 7,
    TAB = 8,
    BACK_TAB = 9,
    RETURN = 10,
    ENTER = 10,
    SPACE = 11,
    MENU = 12,
    F11 = 13,
    LEFT_ARROW = 14,
    RIGHT_ARROW = 15,
    UP_ARROW = 16,
    DOWN_ARROW = 17,
    UNKNOWN = 999,
};

inline int keyCodeValue(KeyCode k) {
    return static_cast<int>(k);
}

}  // namespace ww
