// The game's calls into the page (linked with --js-library). Each hands its
// work to the page's script (web/page.js), which owns the page's state.
mergeInto(LibraryManager.library, {
  // SDL's audio asks for this when it makes its AudioContext; browsers keep
  // the context asleep until a gesture they accept, which the page waits for.
  $autoResumeAudioContext: function (ctx) {
    if (Module.wwAudioContext) Module.wwAudioContext(ctx);
  },

  // The writable folder changed: copy it to IndexedDB.
  ww_web_persist: function () {
    if (Module.wwPersist) Module.wwPersist();
  },

  // A screen name for analytics: kept in the page's local storage only.
  ww_web_send_screen: function (name, storageKey) {
    const text = UTF8ToString(name);
    const key = UTF8ToString(storageKey);
    if (Module.wwDevLog) Module.wwDevLog("analytics screen: " + text);
    try {
      localStorage.setItem(key, (localStorage.getItem(key) || "") + text + "\n");
    } catch (e) {
      // Private windows may refuse storage; nothing else needs it.
    }
  },

  // A picture of the writable folder for sharing ("share") or the gallery
  // ("save").
  ww_web_hand_over: function (path, name, what) {
    if (Module.wwHandOver) Module.wwHandOver(UTF8ToString(path), UTF8ToString(name), UTF8ToString(what));
  },
});
