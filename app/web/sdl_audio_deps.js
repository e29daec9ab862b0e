// SDL's Web Audio code calls autoResumeAudioContext and dynCall from its own JavaScript, which the
// linker cannot see; the web session calls this function, which needs them, so they are kept.
mergeInto(LibraryManager.library, {
  nimbora_keep_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  nimbora_keep_sdl_audio_helpers: function () {},
});
