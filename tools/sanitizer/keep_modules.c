/* Sanitizer builds only: libraries are never unloaded, so that at exit the
 * leak checker can still name the module of every allocation (the OpenGL
 * driver is loaded and unloaded behind the game's back, and what it keeps
 * would otherwise show as "unknown module" that no suppression can match). */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
