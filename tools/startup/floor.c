/* Starts SDL's video and audio on whatever drivers the environment names, opens an audio device,
   and quits: the start-up cost of any SDL program on this machine. */
#include <SDL.h>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(NULL, 0, &want, NULL, 0);
  if (dev != 0) SDL_CloseAudioDevice(dev);
  SDL_Quit();
  return 0;
}
